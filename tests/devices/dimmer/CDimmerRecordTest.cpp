/*
 * Checks how a dimmer panel is written to a job and read back. JobWithRecord wraps code and value
 * pairs into a complete job text, DimmerJob loads it through the bus document and hands out the
 * resulting panel, and the tests then look at its fields, its record or the bytes of a second
 * save. Two kinds of fault are kept apart: a single value out of range leaves the field as it was
 * and reading goes on, while certain breaks in the nesting or numbering of blocks end the load.
 * The last tests cut a saved file inside the record and check that what remains is consistent.
 */
#include "DimmerTestPanels.h"

#include "CScriptedPrompt.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CJobArchive.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Header = CSceneTable::SSceneRecord;
using Setting = CSceneTable::SOutputSetting;

// JobWithRecord writes the same number as text in its record head. If one changes without the
// other, Dimmer() finds no panel at its default address.
constexpr int kAddress = 5;

// A job read into a bus document, and the dimmer panel it gives at ID#5.
class DimmerJob {
public:
    CLoadReport Load(const QByteArray& bytes) {
        CJobArchive ar = CJobArchive::ForLoading(bytes);
        return m_doc.Serialize(ar);
    }
    QByteArray Save() {
        CJobArchive ar = CJobArchive::ForStoring();
        m_doc.Serialize(ar);
        return ar.Data();
    }
    // The cast gives null for an item of another type, so a null result means that there is no
    // dimmer panel at the address.
    CDimmerDoc* Dimmer(int a = kAddress) const { return dynamic_cast<CDimmerDoc*>(m_doc.GetItem(a)); }
    CBolvarDoc& Doc() { return m_doc; }

private:
    // The prompt is declared first because the document is constructed from it.
    CScriptedPrompt m_prompt;
    CBolvarDoc m_doc{m_prompt};
};

// One BUSITEM record for a dimmer panel at ID#5 in a job of its own. The record is given as
// lines "code value" (the value may be empty) and closed here with its end pair.
QByteArray JobWithRecord(const QByteArray& pairs) {
    QByteArray text = "0\nBUSITEMS\n2\nBUSITEM\n12\n5\n13\n8\n";
    for (const QByteArray& line : pairs.split('\n')) {
        if (line.isEmpty())
            continue;
        // The value is everything after the first blank, so "25 4 X" gives code 25 with the value
        // "4 X". Both "25 " and a bare "25" give an empty value line; without that line the reader
        // would take the next code for the value.
        const qsizetype blank = line.indexOf(' ');
        text += (blank < 0 ? line : line.left(blank)) + '\n' +
                (blank < 0 ? QByteArray() : line.mid(blank + 1)) + '\n';
    }
    return text + "3\nENDBUSITEM\n1\nENDBUSITEMS\n0\nEOF\n";
}

TEST(CDimmerRecordTest, FullPanelReadsBackAndWritesTheSameFile) {
    DimmerJob first;
    first.Doc().EnterItem(10, MakeFullPanel(&first.Doc()));
    const QByteArray saved = first.Save();

    DimmerJob second;
    ASSERT_TRUE(second.Load(saved).IsComplete());
    CDimmerDoc* read = second.Dimmer(10);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->m_bLoaded);
    EXPECT_EQ(read->m_sceneTable, first.Dimmer(10)->m_sceneTable);
    EXPECT_EQ(read->m_aLoadProperties, first.Dimmer(10)->m_aLoadProperties);
    // Comparing the bytes of a second save also covers the fields that are not compared one by one
    // above: a value lost in reading would be missing or different here.
    EXPECT_EQ(second.Save(), saved);
}

// Only the kinds of outputs 5 to 8 differ: a read panel has them as relays, as its form
// would show them. The -1 words (input types, scene links and sources) read back as -1.
TEST(CDimmerRecordTest, DefaultPanelReadsBackItsDefaults) {
    DimmerJob first;
    auto fresh = std::make_unique<CDimmerDoc>(&first.Doc());
    fresh->m_nLcpIndex = 0; // the job gives every panel an LCP number when it is read
    first.Doc().EnterItem(kAddress, std::move(fresh));
    const QByteArray saved = first.Save();
    // A -1 is written as an unsigned 32-bit number, 2^32 - 1 = 4294967295. This check makes sure
    // that the file really holds that form, so the test reads it back and not a plain "-1". Saved
    // lines end in CR LF, while the texts built by JobWithRecord use LF alone.
    ASSERT_TRUE(saved.contains("40\r\n4294967295\r\n"));

    DimmerJob second;
    ASSERT_TRUE(second.Load(saved).IsComplete());
    CDimmerDoc* read = second.Dimmer();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_anInputType, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(read->m_anOutputKind, (std::array<int, 8>{0, 0, 0, 0, 2, 2, 2, 2}));
    EXPECT_EQ(read->m_sceneTable, CSceneTable{});

    // The expected panel is a new one with the changes that loading makes: the address from the
    // record head, the LCP number and the aligned output kinds. Without the alignment, outputs 5
    // to 8 would still be dimmers.
    CDimmerDoc expected(nullptr);
    expected.m_nFirstAddress = kAddress;
    expected.m_nLcpIndex = 0;
    expected.AlignSceneOutputKinds();
    EXPECT_EQ(RecordOf(*read), RecordOf(expected));
}

TEST(CDimmerRecordTest, FixtureLoadsToItsFields) {
    QFile file(QStringLiteral(BOLVAR_TEST_DATA "/dimmer-scenes.bus2"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    DimmerJob job;
    ASSERT_TRUE(job.Load(file.readAll()).IsComplete());
    const CDimmerDoc* d = job.Dimmer();
    ASSERT_NE(d, nullptr);

    EXPECT_EQ(d->m_nAddressCount, 3);
    EXPECT_EQ(d->m_strName, u"DIM4");
    EXPECT_EQ(d->m_strLocation, u"Hall");
    EXPECT_EQ(d->m_strFloor, u"2");
    EXPECT_EQ(d->m_nLcpIndex, 2);
    EXPECT_EQ(d->m_nOutputCount, 4);
    EXPECT_EQ(d->m_nBoardType, CDimmerDoc::BoardRelay4);
    EXPECT_EQ(d->m_nClockOption, CDimmerDoc::ClockDtcModem);
    EXPECT_EQ(d->m_nDoor, 2);
    EXPECT_EQ(d->m_nMounting, CDimmerDoc::MountingFlush);
    EXPECT_EQ(d->m_strPowerSupplyCircuit, u"PP-3");
    EXPECT_EQ(d->m_nSupplyVoltage, 4);
    EXPECT_EQ(d->m_strDimensions, u"24x20x6");
    EXPECT_EQ(d->m_nNemaRating, 3);
    EXPECT_EQ(d->m_nEmergencyEnclosure, 1);
    EXPECT_EQ(d->m_strPartnerName, u"MAIN8");
    EXPECT_EQ(d->m_strSerialNumber, u"SN-77");
    EXPECT_EQ(d->m_nPolarity, CDimmerDoc::PolarityNO);
    EXPECT_EQ(d->m_nPanelMode, 1);
    EXPECT_EQ(d->m_strComments, u"first line\r\nsecond line");
    EXPECT_EQ(d->m_anInputType, (std::array<int, 4>{0, -1, 5, 4}));
    EXPECT_EQ(d->m_astrInputComment,
              (std::array<QString, 4>{QStringLiteral("north"), {}, {}, QStringLiteral("roof")}));

    EXPECT_EQ(d->m_astrLineFeedPanel[0], u"LP1");
    EXPECT_EQ(d->m_astrLineFeedCircuit[0], u"12");
    EXPECT_EQ(d->m_anRelayType[0], 6);
    EXPECT_EQ(d->m_anVoltage[0], 3);
    EXPECT_EQ(d->m_astrZoneText[0], u"Z1");
    EXPECT_EQ(d->m_astrLoadName[0], u"Lobby");
    EXPECT_EQ(d->m_aLoadProperties[0].anWord, (std::array<int, 12>{1, 9, 30, 15, 1, 2, 5, 3, 10, 1, 20, 40}));
    // Output 1 has relay type 6, which takes two positions, and voltage index 3. Output 2 is
    // therefore its second pole and reads 480V-E, although index 1 is stored for it and stays
    // stored.
    EXPECT_TRUE(d->IsSecondPole(1));
    EXPECT_EQ(d->GetVoltageLabel(1), u"480V-E");
    EXPECT_EQ(d->m_astrLineFeedCircuit[1], u"14");
    EXPECT_EQ(d->m_anVoltage[1], 1);
    EXPECT_EQ(d->m_astrLoadName[1], u"SPARE");
    EXPECT_EQ(d->m_aLoadProperties[1], CLoadProperties{});
    EXPECT_TRUE(d->m_astrLoadName[2].isEmpty());
    EXPECT_EQ(d->m_anRelayType[3], 8);
    EXPECT_EQ(d->m_anVoltage[3], 5);
    EXPECT_EQ(d->m_astrLoadName[3], u"Stage");
    // Output 2 was read with a kind no board has; the scenes follow the panel's kinds.
    const std::array<int, 8> kinds = {1, 0, 0, 2, 2, 2, 2, 2};
    EXPECT_EQ(d->m_anOutputKind, kinds);
    for (int s = 0; s < CSceneTable::kSceneCount; ++s) {
        for (int m = 0; m < 8; ++m)
            EXPECT_EQ(d->m_sceneTable.m_aRecord[s].aOutput[m].anWord[Setting::Kind], kinds[m])
                << s << "/" << m;
    }

    // Scene 5 (record 0), each key with a value of its own.
    CSceneTable expected;
    // The expected table starts from the defaults and gets just what the fixture sets, so the
    // comparison at the end also shows that no other scene, output or word was touched.
    Header& evening = expected.m_aRecord[0];
    evening.strName = QStringLiteral("Evening");
    evening.strComments = QStringLiteral("after six\r\nthen dark");
    // The Source word combines two numbers, 5 in the high byte and 3 in the low one, which makes
    // 1283.
    const std::pair<int, int> header[] = {
        {Header::Type, 9},
        {Header::FadeMinutes, 2},
        {Header::FadeSeconds, 30},
        {Header::InputType, -1},
        {Header::Timer, 1},
        {Header::TimerHours, 11},
        {Header::TimerMinutes, 15},
        {Header::TimerSeconds, 45},
        {Header::InputMode, 4},
        {Header::OverrideBand, 10},
        {Header::Source, 5 * 256 + 3},
        {Header::LocalPercent, 80},
        {Header::MonitorPercent, 60},
        {Header::Minimum, 5},
        {Header::TapJump, 12},
        {Header::LinkScene, 6},
        {Header::FreezeScene, 14},
        {Header::ScheduleEnd, 7},
        {Header::Trigger, 8},
    };
    for (const auto& [word, value] : header)
        evening.anWord[word] = value;
    const std::pair<int, int> setting[] = {
        {Setting::Mode, 7},          {Setting::Source, 2},          {Setting::FadeUpMinutes, 1},
        {Setting::FadeUpSeconds, 5}, {Setting::FadeDownMinutes, 3}, {Setting::FadeDownSeconds, 10},
        {Setting::MustOn, 300},      {Setting::CurveStart, 40},     {Setting::CurveMiddle, 90},
        {Setting::CurveEnd, 140},    {Setting::EndAction, 0},       {Setting::OffMinutes, 6},
        {Setting::OffSeconds, 30},   {Setting::Level, 75},          {Setting::FirstFrom, 900},
        {Setting::FirstTo, 400},     {Setting::SecondFrom, 450},    {Setting::SecondTo, 50},
        {Setting::IgnoredOutput, 4},
    };
    for (const auto& [word, value] : setting)
        evening.aOutput[0].anWord[word] = value;
    evening.aOutput[2].anWord[Setting::Mode] = 2;
    evening.aOutput[2].anWord[Setting::Level] = 35;
    expected.m_aRecord[11].strName = QStringLiteral("Night");
    // The loaded scenes carry the panel's kinds, so the expected table needs them too. A default
    // table would differ at output 1, which is 1 here instead of 0, and at output 4, which is 2
    // instead of 0.
    for (int m = 0; m < 8; ++m)
        expected.SetOutputState(m, kinds[m]);
    EXPECT_EQ(d->m_sceneTable, expected);
}

struct FieldCase {
    // This becomes part of the test's name, so it may hold only letters, digits and underscores
    // and must be unique within its suite.
    const char* name;
    const char* pairs;
    // The flag is needed because a code's meaning depends on where it stands: 16 is the output
    // count in the panel but the voltage in an output element, and 17 is the board type in one and
    // the output kind in the other.
    bool inOutput = false; // the pairs belong in an output element
};

// GoogleTest finds this function by the argument's type and uses it to describe a case in its
// messages, where it would otherwise print the struct's raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

// A value outside its field's range leaves the panel as a record without it leaves it.
class DimmerOutOfRange : public testing::TestWithParam<FieldCase> {};

TEST_P(DimmerOutOfRange, KeepsTheDefault) {
    auto record = [](const char* panelPairs, const char* outputPairs) {
        // The count is set to 4 first, so a refused "16 0" or "16 9" must leave 4 standing and not
        // bring back the default 8. The pair "12 1" selects output 1 before the output's own
        // pairs. The comment and the end pairs that follow show that the reader is still in step
        // after a refused value.
        return JobWithRecord(QByteArray("16 4\n") + panelPairs + "\n30 x\n4 DIMMERS\n6 DIMMER1\n12 1\n" +
                             outputPairs + "\n7 ENDDIMMER\n5 ENDDIMMERS\n");
    };
    DimmerJob plain;
    ASSERT_TRUE(plain.Load(record("", "")).IsComplete());
    DimmerJob faulty;
    const FieldCase& c = GetParam();
    // The pair under test goes to one of the two places and the other stays empty; JobWithRecord
    // skips the blank lines this leaves. The two loads therefore differ by that pair alone.
    ASSERT_TRUE(faulty.Load(record(c.inOutput ? "" : c.pairs, c.inOutput ? c.pairs : "")).IsComplete());
    ASSERT_NE(faulty.Dimmer(), nullptr);
    EXPECT_EQ(RecordOf(*faulty.Dimmer()), RecordOf(*plain.Dimmer()));
}

// Some cases sit right on the limit: address count 7 and output kind 17 are refused here, while
// the next test sees 6 and 16 accepted. For the relay type, 4294967295 is the written form of -1.
INSTANTIATE_TEST_SUITE_P(
    CDimmerRecordTest, DimmerOutOfRange,
    testing::Values(FieldCase{"addressCount0", "14 0"}, FieldCase{"addressCount7", "14 7"},
                    FieldCase{"outputCount0", "16 0"}, FieldCase{"outputCount9", "16 9"},
                    FieldCase{"board8", "17 8"}, FieldCase{"boardNegative", "17 -1"},
                    FieldCase{"clock3", "18 3"}, FieldCase{"door3", "19 3"}, FieldCase{"mounting2", "20 2"},
                    FieldCase{"supply6", "23 6"}, FieldCase{"polarity2", "27 2"},
                    FieldCase{"panelMode3", "28 3"}, FieldCase{"nemaSplit", "25 4 X"},
                    FieldCase{"nemaUnknown", "25 5"}, FieldCase{"nemaEmpty", "25 "},
                    FieldCase{"relayTypeNegative", "15 4294967295", true},
                    FieldCase{"voltage6", "16 6", true}, FieldCase{"voltageNegative", "16 -1", true},
                    FieldCase{"kind17", "17 17", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CDimmerRecordTest, InRangeValuesAreTakenEvenWhenTheyNameNothing) {
    DimmerJob job;
    ASSERT_TRUE(job.Load(JobWithRecord("17 5\n14 6\n50 7\n43 -1\n4 DIMMERS\n6 DIMMER1\n12 1\n15 300\n17 16\n"
                                       "7 ENDDIMMER\n5 ENDDIMMERS\n"))
                    .IsComplete());
    const CDimmerDoc* d = job.Dimmer();
    EXPECT_EQ(d->m_nBoardType, 5);
    EXPECT_EQ(d->m_nAddressCount, 6);
    EXPECT_EQ(d->m_nEmergencyEnclosure, 7);
    // The 7 is kept as it was read but does not make the panel an emergency enclosure, so callers
    // should ask the method and not test the field for a value other than 0.
    EXPECT_FALSE(d->IsEmergencyEnclosure());
    EXPECT_EQ(d->m_anInputType[3], -1);
    EXPECT_EQ(d->m_anRelayType[0], 300);
    // Kinds beyond the known three are read, then made dimmers for the scenes.
    EXPECT_EQ(d->m_anOutputKind[0], CSceneTable::KindDimmer);
}

TEST(CDimmerRecordTest, OutputElementsAreCheckedAgainstTheCountKnownSoFar) {
    // The order in the record decides. The count is still the default 8 when the first list is
    // read, so outputs 9 and 0 are dropped and 6 is taken. After "16 4" output 5 is dropped as
    // well, but the name already read for output 6 is not withdrawn.
    DimmerJob job;
    ASSERT_TRUE(job.Load(JobWithRecord("4 DIMMERS\n"
                                       "6 DIMMER9\n12 9\n19 lost\n7 ENDDIMMER\n"
                                       "6 DIMMER0\n12 0\n19 lost\n7 ENDDIMMER\n"
                                       "6 DIMMER6\n12 6\n19 six\n7 ENDDIMMER\n"
                                       "5 ENDDIMMERS\n"
                                       "16 4\n"
                                       "4 DIMMERS\n6 DIMMER5\n12 5\n19 five\n7 ENDDIMMER\n5 ENDDIMMERS\n"
                                       "30 read on\n"))
                    .IsComplete());
    const CDimmerDoc* d = job.Dimmer();
    EXPECT_TRUE(d->m_bLoaded);
    EXPECT_EQ(d->m_nOutputCount, 4);
    EXPECT_EQ(d->m_astrLoadName[5], u"six");
    EXPECT_TRUE(d->m_astrLoadName[4].isEmpty());
    // An output number that is too high must be dropped, not moved to the last output, so "lost"
    // may not turn up here.
    EXPECT_TRUE(d->m_astrLoadName[7].isEmpty());
    EXPECT_EQ(d->m_strComments, u"read on");
}

// Scene values are taken as they come; a broken output-setting block ends quietly and the
// scene reads on.
TEST(CDimmerRecordTest, SceneBlocksAreReadTolerantly) {
    DimmerJob job;
    ASSERT_TRUE(
        job.Load(JobWithRecord("8 SCENES\n"
                               "10 SCENE2\n101 3\n"
                               "1000 DIMMERRELAYS\n1002 DIMMERRELAY1\n200 1\n214 15\n1003 ENDDIMMERRELAY1\n"
                               "1001 ENDDIMMERRELAYS\n"
                               "100 2\n102 7\n121 nothing\n"
                               "1000 DIMMERRELAYS\n1002 DIMMERRELAY1\n200 1\n201 5\n1003 ENDDIMMERRELAY1\n"
                               "1002 DIMMERRELAY9\n200 9\n201 4\n1003 ENDDIMMERRELAY9\n"
                               "1002 DIMMERRELAY2\n200 2\n201 3\n1003 ENDDIMMERRELAY2\n"
                               "1001 ENDDIMMERRELAYS\n"
                               "120 Late name\n"
                               "1000 DIMMERRELAYS\n1002 DIMMERRELAY3\n201 6\n200 3\n208 2147483647\n"
                               "203 -2147483648\n204 99999999999\n215 -7\n1003 ENDDIMMERRELAY3\n"
                               "1001 ENDDIMMERRELAYS\n"
                               "11 ENDSCENE\n"
                               "9 ENDSCENES\n"))
            .IsComplete());
    CSceneTable expected;
    // The file counts scenes from 1 and the table from 0, so "100 2" selects record 1. The "101 3"
    // before it had no scene to go to and leaves no trace.
    Header& scene = expected.m_aRecord[1];
    // Keys before the scene's number and the block read before it are dropped.
    scene.anWord[Header::FadeMinutes] = 7;
    scene.strName = QStringLiteral("Late name");
    // Output 1 is set; output 9 ends its block, so output 2 is not reached.
    scene.aOutput[0].anWord[Setting::Mode] = 5;
    // Output 3: keys before its number are dropped; saturated numbers stand for -1.
    auto& third = scene.aOutput[2].anWord;
    third[Setting::CurveStart] = -1;
    third[Setting::FadeUpMinutes] = -1;
    third[Setting::FadeUpSeconds] = -1;
    // An ordinary negative number is not one of those limits and is kept: -7 stays -7, with no
    // range check.
    third[Setting::FirstFrom] = -7;
    EXPECT_EQ(job.Dimmer()->m_sceneTable, expected);
}

// Each of these faults stops the load; the panel stays in the job without its loaded flag.
class DimmerBrokenRecord : public testing::TestWithParam<FieldCase> {};

TEST_P(DimmerBrokenRecord, StopsTheLoad) {
    DimmerJob job;
    // The pairs come straight after the record head, so the panel already stands in the job when
    // the fault is met. That is why it can still be fetched after a load that stopped.
    const CLoadReport report = job.Load(JobWithRecord(GetParam().pairs));
    EXPECT_EQ(report.outcome, CLoadReport::Outcome::StoppedEarly);
    ASSERT_NE(job.Dimmer(), nullptr);
    EXPECT_FALSE(job.Dimmer()->m_bLoaded);
}

// An output's values need its number from code 12 first; in a scene, early keys are merely
// dropped. In the same way an output number out of range is skipped, but a scene number outside 1
// to 12 ends the load. The cases cut short meet an outer end code while an inner block is open: 5
// inside an element, 9 inside a scene, and the record's own end inside the output list.
INSTANTIATE_TEST_SUITE_P(
    CDimmerRecordTest, DimmerBrokenRecord,
    testing::Values(FieldCase{"loadNameBeforeNumber", "4 DIMMERS\n6 DIMMER1\n13 LP\n12 1\n7 END\n5 END\n"},
                    FieldCase{"relayTypeBeforeNumber", "4 DIMMERS\n6 DIMMER1\n15 0\n12 1\n7 END\n5 END\n"},
                    FieldCase{"elementCutShort", "4 DIMMERS\n6 DIMMER1\n12 1\n5 END\n"},
                    FieldCase{"dimmersCutShort", "4 DIMMERS\n"},
                    FieldCase{"scene13", "8 SCENES\n10 SCENE13\n100 13\n11 END\n9 END\n"},
                    FieldCase{"scene0", "8 SCENES\n10 SCENE0\n100 0\n11 END\n9 END\n"},
                    FieldCase{"sceneCutShort", "8 SCENES\n10 SCENE1\n100 1\n9 END\n"},
                    FieldCase{"strayEndOfDimmers", "5 ENDDIMMERS\n"},
                    FieldCase{"strayElement", "6 DIMMER1\n12 1\n7 ENDDIMMER\n"},
                    FieldCase{"strayEndOfScenes", "9 ENDSCENES\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A panel kept from a file that ends inside its record saves the same file as the job read
// back from that save: the kinds are aligned whether or not the record ended properly.
class DimmerCutShort : public testing::TestWithParam<const char*> {};

TEST_P(DimmerCutShort, SavesAsItReadsBack) {
    DimmerJob first;
    first.Doc().EnterItem(kAddress, MakeFullPanel(&first.Doc()));
    // This kind makes a missing alignment visible: if the broken load kept the 1, the first save
    // would hold it, the complete reload would turn it into a relay, and the two saves would
    // differ.
    first.Dimmer()->m_anOutputKind[6] = 1; // an HID kind beyond the physical outputs, as files may hold
    const QByteArray full = first.Save();
    // A pattern that does not occur in the save gives -1. The assertion then ends the test before
    // it cuts at a meaningless place, for example after a change to the saved format.
    const qsizetype cut = full.indexOf(GetParam());
    ASSERT_GT(cut, 0);

    DimmerJob cutShort;
    EXPECT_EQ(cutShort.Load(full.left(cut)).outcome, CLoadReport::Outcome::StoppedEarly);
    ASSERT_NE(cutShort.Dimmer(), nullptr);
    const QByteArray saved = cutShort.Save();

    DimmerJob reread;
    ASSERT_TRUE(reread.Load(saved).IsComplete());
    // The comparison is with the save of the shortened panel, not with the full one, since what
    // stood after the cut is lost for good.
    EXPECT_EQ(reread.Save(), saved);
}

// Each cut falls just before a value whose code line is kept, so the text ends on a code without
// its value. The places are the end of the output list, the open element of output 7, the start of
// scene 2 and the end of the scene list.
INSTANTIATE_TEST_SUITE_P(CDimmerRecordTest, DimmerCutShort,
                         testing::Values("ENDDIMMERS", "ENDDIMMER\r\n6\r\nDIMMER8", "SCENE2\r\n",
                                         "ENDSCENES"));

} // namespace
