/*
 * Checks the relay panel's data model: its counts, pairing, barriers, labels, zones, copies, file
 * records and warnings about old relay types. Most groups are tables of named cases, each run on a
 * fresh panel whose fields are set directly before one method is called. Positions count from 0
 * while relay numbers count from 1, so position 0 is relay 1. The record tests go through a job
 * archive, either for the panel alone or through a document that creates the panel while reading.
 * Type texts come from the global option lists, so the fixtures that need them reset those lists
 * first.
 */
#include "devices/relay/CRelayDoc.h"

#include "CScriptedPrompt.h"
#include "document/CBolvarDoc.h"
#include "document/CDeviceFactory.h"
#include "document/CJobArchive.h"
#include "document/COptionLists.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

// Lets gtest print the whole set of counts when a comparison fails. It is found through the
// namespace of its argument, which is why it stands outside the unnamed namespace below.
void PrintTo(const CRelayDoc::SStatistics& s, std::ostream* os) {
    *os << "{active " << s.nActive << ", spare " << s.nSpare << ", total " << s.nTotal << ", spaces "
        << s.nSpaces << ", standard " << s.nStandard << ", soft start " << s.nSoftStart << ", two pole "
        << s.nTwoPole << ", zero cross " << s.nZeroCross << ", double throw " << s.nDoubleThrow << ", 1P NC "
        << s.nSinglePoleNC << ", 1P NO " << s.nSinglePoleNO << ", 2P NC " << s.nTwoPolesNC << ", 2P NO "
        << s.nTwoPolesNO << ", reed " << s.nReed << ", SPDT " << s.nSpdt << ", SPDTC " << s.nSpdtc
        << ", barriers " << s.nBarriers << "}";
}

namespace {

using Stats = CRelayDoc::SStatistics;

// One relay set on a fresh panel.
struct SRelay {
    // Zero-based, and used as an array index without a check, so it must be below the number of
    // positions.
    int position;
    int type;
    // An index into the voltage labels, not volts; what 0 means depends on the relay type.
    int voltage = 0;
    const char* name = "";
};

// Positions that are not listed keep the panel's defaults. If a position is listed twice, the
// later entry wins.
void SetRelays(CRelayDoc& doc, const std::vector<SRelay>& relays) {
    for (const SRelay& r : relays) {
        const auto p = static_cast<std::size_t>(r.position);
        doc.m_anRelayType[p] = r.type;
        doc.m_anVoltage[p] = r.voltage;
        doc.m_astrLoadName[p] = QString::fromLatin1(r.name);
    }
}

// The pairs of a written record, code and value lines as they stand.
std::vector<std::pair<QByteArray, QByteArray>> Pairs(const QByteArray& data) {
    // Lines end in CR LF, so splitting at LF leaves a CR on each, which is chopped below. The
    // piece after the last LF is empty and has no partner: "12\r\n3\r\n" splits into three pieces
    // and gives the single pair 12 and 3.
    QList<QByteArray> lines = data.split('\n');
    std::vector<std::pair<QByteArray, QByteArray>> pairs;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        pairs.emplace_back(lines[i].chopped(1), lines[i + 1].chopped(1));
    return pairs;
}

// Every table case prints as its name.
template <typename Case>
requires requires(const Case& c) {
    // The constraint limits the printer to types with a name member, so other types keep gtest's
    // own printing.
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Stores the panel's record alone, without the document's opening and closing lines around it.
QByteArray Written(CRelayDoc& doc) {
    CJobArchive ar = CJobArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Data();
}

// ---- statistics -------------------------------------------------------------------------

struct SStatsCase {
    const char* name;
    int model;
    // 0 is a normally closed panel, 1 a normally open one.
    int polarity;
    int count;
    std::vector<SRelay> relays;
    // Cases name just the counts that are not zero. The others are zero-initialized and compared
    // too, so a relay counted in the wrong place fails the case.
    Stats expected;
};

class RelayStatistics : public ::testing::TestWithParam<SStatsCase> {};

TEST_P(RelayStatistics, CountsUnpairedPositionsByType) {
    const SStatsCase& c = GetParam();
    // Counting needs no document, so the panel is built without one.
    CRelayDoc doc(nullptr);
    doc.m_nModel = c.model;
    doc.m_nPolarity = c.polarity;
    doc.m_nRelayCount = c.count;
    SetRelays(doc, c.relays);
    doc.ComputeRelayStatistics();
    EXPECT_EQ(doc.m_stats, c.expected);
}

// In TwoPoleRunPairsOffFromTheTop, relay 1 takes position 2, so the type stored there is ignored;
// position 4 starts a new relay and takes 6. That leaves two two-pole relays and four standard
// ones at positions 1, 3, 5 and 7, six in all. A load named SPARE in any case moves a relay from
// active to spare, but a space with that name stays a space, and SPARES is an ordinary load.
// SingleColumnBarriers has voltages 0, 2, 0 down one column: two barriers, with none inside the
// double-throw relay.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelayStatistics,
    ::testing::Values(
        SStatsCase{
            "FreshPanel", 2, 0, 8, {}, {.nActive = 8, .nTotal = 8, .nStandard = 8, .nSinglePoleNC = 8}},
        SStatsCase{
            "TwoPoleAtRelayOne",
            2,
            0,
            8,
            {{0, 6}},
            {.nActive = 7, .nTotal = 7, .nStandard = 6, .nTwoPole = 1, .nSinglePoleNC = 6, .nTwoPolesNC = 1}},
        SStatsCase{"NormallyOpenPanel",
                   2,
                   1,
                   8,
                   {{1, 8}},
                   {.nActive = 8, .nTotal = 8, .nStandard = 8, .nSinglePoleNO = 7}},
        SStatsCase{"NolOnNormallyClosedPanel",
                   2,
                   0,
                   8,
                   {{1, 8}},
                   {.nActive = 8, .nTotal = 8, .nStandard = 8, .nSinglePoleNC = 7, .nSinglePoleNO = 1}},
        SStatsCase{
            "SparesIgnoreCaseButNotSpaces",
            2,
            0,
            8,
            {{0, 0, 0, "spare"}, {1, 5, 0, "SPARE"}, {2, 0, 0, "SPARES"}},
            {.nActive = 6, .nSpare = 1, .nTotal = 7, .nSpaces = 1, .nStandard = 7, .nSinglePoleNC = 7}},
        SStatsCase{"SoftStartZeroCrossAndScr",
                   2,
                   0,
                   8,
                   {{0, 1}, {1, 2}, {2, 3}},
                   {.nActive = 8,
                    .nTotal = 8,
                    .nStandard = 6,
                    .nSoftStart = 1,
                    .nZeroCross = 1,
                    .nSinglePoleNC = 7}},
        SStatsCase{"TwoPositionKinds",
                   2,
                   0,
                   8,
                   {{0, 4}, {1, 9}, {4, 128}, {5, 7}},
                   {.nActive = 8,
                    .nTotal = 8,
                    .nStandard = 3,
                    .nDoubleThrow = 1,
                    .nTwoPolesNO = 1,
                    .nReed = 1,
                    .nSpdt = 1,
                    .nSpdtc = 1}},
        SStatsCase{"ObsoleteDoubleCountsNothingUnknownCodeIsStandard",
                   2,
                   0,
                   8,
                   {{0, 129}, {1, 200}},
                   {.nActive = 8, .nTotal = 8, .nStandard = 6, .nSinglePoleNC = 5}},
        SStatsCase{
            "TwoPoleRunPairsOffFromTheTop",
            2,
            0,
            8,
            {{0, 6}, {2, 6}, {4, 6}},
            {.nActive = 6, .nTotal = 6, .nStandard = 4, .nTwoPole = 2, .nSinglePoleNC = 4, .nTwoPolesNC = 2}},
        SStatsCase{"SingleColumnBarriers",
                   5,
                   0,
                   4,
                   {{1, 0, 2}, {2, 4}},
                   {.nActive = 4,
                    .nTotal = 4,
                    .nStandard = 2,
                    .nDoubleThrow = 1,
                    .nSinglePoleNC = 2,
                    .nSpdt = 1,
                    .nBarriers = 2}},
        SStatsCase{"TwoPoleSpareWithoutSecondHalfLeavesNoNegativeActive",
                   2,
                   0,
                   1,
                   {{0, 6, 0, "SPARE"}},
                   {.nSpare = 1, .nTwoPole = 1, .nTwoPolesNC = 1}},
        SStatsCase{"CountBeyondThePositionsStopsAtTheLast",
                   4,
                   0,
                   60,
                   {},
                   {.nActive = 48, .nTotal = 48, .nStandard = 48, .nSinglePoleNC = 48}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- pairing ----------------------------------------------------------------------------

struct SPairCase {
    const char* name;
    int model;
    std::vector<SRelay> relays;
    int position;
    bool paired;
    // The position of the relay it belongs to, which is the position itself when it is not paired.
    int owner;
};

class RelayPairing : public ::testing::TestWithParam<SPairCase> {};

// Both methods are asked about the same position because they must agree: a paired position has
// another owner, a free one owns itself.
TEST_P(RelayPairing, SecondHalfBelongsToTheRelayAbove) {
    const SPairCase& c = GetParam();
    CRelayDoc doc(nullptr);
    doc.m_nModel = c.model;
    SetRelays(doc, c.relays);
    EXPECT_EQ(doc.IsPairedPosition(c.position), c.paired);
    EXPECT_EQ(doc.GetOwnerPosition(c.position), c.owner);
}

// With two columns the neighbour below is two positions on, so relay 1 takes position 2 and leaves
// position 1 alone. Models 5 and 6 have one column and take the next position; model 7 has two
// again. In a run of two-pole relays at 0, 2 and 4, position 2 is already a second half and cannot
// own 4, so pairing has to be worked out from the top of the column. Position 48 lies past the
// last one and is reported as free.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelayPairing,
    ::testing::Values(SPairCase{"ColumnNeighbour", 2, {{0, 6}}, 2, true, 0},
                      SPairCase{"OtherColumnUntouched", 2, {{0, 6}}, 1, false, 1},
                      SPairCase{"OwnerIsNotPaired", 2, {{0, 6}}, 0, false, 0},
                      SPairCase{"Model5SingleColumn", 5, {{3, 4}}, 4, true, 3},
                      SPairCase{"Model6SingleColumn", 6, {{3, 9}}, 4, true, 3},
                      SPairCase{"Model7TwoColumns", 7, {{3, 4}}, 5, true, 3},
                      SPairCase{"Model7NextPositionFree", 7, {{3, 4}}, 4, false, 4},
                      SPairCase{"ThirdOfARunStartsANewRelay", 2, {{0, 6}, {2, 6}, {4, 6}}, 4, false, 4},
                      SPairCase{"FourthOfARunIsPaired", 2, {{0, 6}, {2, 6}, {4, 6}}, 6, true, 4},
                      SPairCase{"ObsoleteDoublePairs", 2, {{0, 129}}, 2, true, 0},
                      SPairCase{"ReedPairs", 2, {{0, 128}}, 2, true, 0},
                      SPairCase{"NolDoesNotPair", 2, {{0, 8}}, 2, false, 2},
                      SPairCase{"SpaceDoesNotPair", 2, {{0, 5}}, 2, false, 2},
                      SPairCase{"PastThePositions", 2, {{46, 6}}, 48, false, 48}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- voltage labels and barriers --------------------------------------------------------

struct SLabelCase {
    const char* name;
    int type;
    int voltage;
    // Voltage and source in one text, such as 277V-E for emergency power.
    const char16_t* label;
};

class RelayVoltageLabel : public ::testing::TestWithParam<SLabelCase> {};

TEST_P(RelayVoltageLabel, FollowsTypeAndIndex) {
    const SLabelCase& c = GetParam();
    CRelayDoc doc(nullptr);
    // Position 1 is in the right-hand column, so the check does not rest on the first position.
    SetRelays(doc, {{1, c.type, c.voltage}});
    EXPECT_EQ(doc.GetVoltageLabel(1), QString::fromUtf16(c.label));
    // The second half of a two-position relay shows its owner's label.
    if (CRelayDoc::TakesTwoPositions(c.type)) {
        // A fresh panel has two columns, so the second half of position 1 is 1 + 2 = 3.
        EXPECT_EQ(doc.GetVoltageLabel(3), QString::fromUtf16(c.label));
    }
}

// Indexes 0 and 1 are normal power, 2 and 3 emergency. Types 6 and 7 read them as 208V and 480V,
// while type 4 keeps 120V and 277V although it also takes two positions. Indexes 4 and 5 read 347V
// for both kinds, so a relay changed to two-pole with such an index still has a label. An index
// outside 0 to 5 gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelayVoltageLabel,
    ::testing::Values(SLabelCase{"Normal120", 0, 0, u"120V-N"}, SLabelCase{"Normal277", 0, 1, u"277V-N"},
                      SLabelCase{"Emergency120", 0, 2, u"120V-E"},
                      SLabelCase{"Emergency277", 0, 3, u"277V-E"}, SLabelCase{"Normal347", 0, 4, u"347V-N"},
                      SLabelCase{"Emergency347", 0, 5, u"347V-E"},
                      SLabelCase{"DoubleThrowKeepsSinglePoleLabels", 4, 1, u"277V-N"},
                      SLabelCase{"TwoPoleNormal208", 6, 0, u"208V-N"},
                      SLabelCase{"TwoPoleNormal480", 6, 1, u"480V-N"},
                      SLabelCase{"TwoPoleEmergency208", 7, 2, u"208V-E"},
                      SLabelCase{"TwoPoleEmergency480", 7, 3, u"480V-E"},
                      SLabelCase{"TwoPoleLeftAt347Normal", 6, 4, u"347V-N"},
                      SLabelCase{"TwoPoleLeftAt347Emergency", 7, 5, u"347V-E"},
                      SLabelCase{"IndexPastTheLabels", 0, 6, u""}, SLabelCase{"NegativeIndex", 6, -1, u""}),
    [](const auto& info) { return std::string(info.param.name); });

struct SBarrierCase {
    const char* name;
    int upperVoltage; // relay 1, a single-pole relay
    int lowerType;    // relay 3, its column neighbour
    int lowerVoltage;
    // Whether a barrier is due under relay 1.
    bool barrier;
};

class RelayBarrier : public ::testing::TestWithParam<SBarrierCase> {};

TEST_P(RelayBarrier, StandsBetweenDifferentSystems) {
    const SBarrierCase& c = GetParam();
    CRelayDoc doc(nullptr);
    // Positions 0 and 2 are neighbours in the left column of a fresh panel.
    SetRelays(doc, {{0, 0, c.upperVoltage}, {2, c.lowerType, c.lowerVoltage}});
    doc.ComputeRelayStatistics();
    // The flag is stored with the upper of the two relays.
    EXPECT_EQ(doc.m_abBarrier[0], c.barrier);
}

// The voltage index alone does not decide: its meaning depends on the relay type. 120 V and 208 V
// belong to one system, as do 277 V and 480 V, so those pairs need no barrier. Index 0 above index
// 1 on a two-pole relay is 120 V above 480 V and does. 347 V matches just itself, whichever kind
// of relay carries it. Normal next to emergency power is separated even at the same voltage.
INSTANTIATE_TEST_SUITE_P(Cases, RelayBarrier,
                         ::testing::Values(SBarrierCase{"Equal120", 0, 0, 0, false},
                                           SBarrierCase{"Equal347Emergency", 5, 0, 5, false},
                                           SBarrierCase{"Shared120And208", 0, 6, 0, false},
                                           SBarrierCase{"Shared277And480", 1, 7, 1, false},
                                           SBarrierCase{"SharedEmergency120And208", 2, 6, 2, false},
                                           SBarrierCase{"NormalNextToEmergency", 0, 0, 2, true},
                                           SBarrierCase{"Normal120NextToTwoPoleEmergency", 0, 6, 2, true},
                                           SBarrierCase{"Different277And120", 1, 0, 0, true},
                                           SBarrierCase{"Different120And480", 0, 6, 1, true},
                                           SBarrierCase{"Different347And120", 4, 0, 0, true},
                                           SBarrierCase{"TwoPoleLeftAt347Matches347", 4, 6, 4, false},
                                           SBarrierCase{"TwoPoleLeftAt347AgainstEmergency277", 3, 7, 5,
                                                        true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A barrier lies between a relay and the one below it, so the bottom line has none. This also
// checks that a smaller count clears the flags left from the larger one.
TEST(CRelayDocTest, LastPositionOfEachColumnCarriesNoBarrier) {
    CRelayDoc doc(nullptr);
    // Rows alternate between normal and emergency power, so every column neighbour differs.
    for (int p = 0; p < 8; ++p)
        doc.m_anVoltage[static_cast<std::size_t>(p)] = (p / 2) % 2 * 2;
    doc.ComputeRelayStatistics();
    const std::array<bool, 8> eight{true, true, true, true, true, true, false, false};
    EXPECT_TRUE(std::equal(eight.begin(), eight.end(), doc.m_abBarrier.begin()));
    EXPECT_EQ(doc.m_stats.nBarriers, 6);

    // Positions 4 and 5 had a barrier above and are now the bottom of their columns, so their
    // flags must go back to false. Only the first two rows keep theirs, which makes four.
    doc.m_nRelayCount = 6;
    doc.ComputeRelayStatistics();
    const std::array<bool, 8> six{true, true, true, true, false, false, false, false};
    EXPECT_TRUE(std::equal(six.begin(), six.end(), doc.m_abBarrier.begin()));
    EXPECT_EQ(doc.m_stats.nBarriers, 4);
}

// ---- zones ------------------------------------------------------------------------------

struct SZoneCase {
    const char* name;
    int model;
    int panelMode;
    // 0 for no zones, 1 for eight, 2 for sixteen.
    int zoneMode;
    int zoneCount;
};

class RelayZoneMode : public ::testing::TestWithParam<SZoneCase> {};

// All sixteen zones get a name first, so the number of zones in the record can come only from the
// mode. That keeps names beyond the mode's count out of the file even though they are still in
// memory.
TEST_P(RelayZoneMode, DecidesTheZonesWritten) {
    const SZoneCase& c = GetParam();
    CRelayDoc doc(nullptr);
    doc.m_nModel = c.model;
    doc.m_nPanelMode = c.panelMode;
    for (int z = 0; z < CRelayDoc::kMaxZones; ++z)
        doc.m_astrZoneName[static_cast<std::size_t>(z)] = QStringLiteral("Z%1").arg(z + 1);
    // The method returns the mode and also stores it, and the count and the written record are
    // checked after it has run.
    EXPECT_EQ(doc.UpdateZoneMode(), c.zoneMode);
    EXPECT_EQ(doc.m_nZoneMode, c.zoneMode);
    EXPECT_EQ(doc.GetZoneCount(), c.zoneCount);

    std::vector<QByteArray> written;
    bool block = false;
    // Code 8 opens the zone block and each code 10 inside it opens one zone, with its number in
    // the value.
    for (const auto& [code, value] : Pairs(Written(doc))) {
        if (code == "10")
            written.push_back(value);
        block = block || (code == "8" && value == "ZONES");
    }
    EXPECT_EQ(block, c.zoneCount > 0);
    // Stops the case on a wrong count, so back() below is not called on an empty vector.
    ASSERT_EQ(written.size(), static_cast<std::size_t>(c.zoneCount));
    if (c.zoneCount > 0) {
        EXPECT_EQ(written.back(), "ZONE" + QByteArray::number(c.zoneCount));
    }
}

// The mode depends on the model as well as on the panel mode. Model 0 has no zones whatever is
// asked for, and model 1 stops at eight even when sixteen are asked for. A panel mode outside the
// known ones, such as 5, counts as discrete and gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelayZoneMode,
    ::testing::Values(SZoneCase{"Model0HasNone", 0, 2, 0, 0},
                      SZoneCase{"Model1SixteenZoneGivesEight", 1, 2, 1, 8},
                      SZoneCase{"Model2EightZone", 2, 1, 1, 8}, SZoneCase{"Model2Discrete", 2, 0, 0, 0},
                      SZoneCase{"Model3SixteenZone", 3, 2, 2, 16}, SZoneCase{"Model4EightZone", 4, 1, 1, 8},
                      SZoneCase{"Model7SixteenZone", 7, 2, 2, 16}, SZoneCase{"Model5Discrete", 5, 0, 0, 0},
                      SZoneCase{"UnknownPanelModeIsDiscrete", 3, 5, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- relay type texts -------------------------------------------------------------------

struct STypeTextCase {
    const char* name;
    bool noDoublePoleLists; // the option file adds the "_NODPOLES" lists
    int model;
    int clockOption;
    int polarity;
    int type;
    // The list chosen for the panel, from its polarity, model and clock option and from whether
    // the special list exists.
    const char16_t* listName;
    const char16_t* text;
};

class RelayTypeText : public ::testing::TestWithParam<STypeTextCase> {
protected:
    // The option lists are global, so each case starts again from the built-in ones and does not
    // depend on which tests ran before.
    void SetUp() override {
        theOptionLists.Clear();
        theOptionLists.AddBuiltInLists();
        if (GetParam().noDoublePoleLists) {
            // Adds two small lists separated by a blank line. Their texts differ from the built-in
            // ones on purpose: type 4 reads DT-1P here and DT in the plain list, which shows where
            // a text came from. A failed parse is fatal and keeps the test body from running.
            ASSERT_TRUE(
                theOptionLists.Parse("RELAY_TYPE_NO_NODPOLES=COMBO\nSingle,NO-1P=0\nThrow,DT-1P=4\n\n"
                                     "RELAY_TYPE_NC_NODPOLES=COMBO\nSingle,NC-1P=0\nThrow,SPDT-1P=4\n"));
        }
    }
    // Takes the added lists out again, so later tests do not find them.
    void TearDown() override {
        theOptionLists.Clear();
        theOptionLists.AddBuiltInLists();
    }
};

TEST_P(RelayTypeText, ComesFromThePanelsList) {
    const STypeTextCase& c = GetParam();
    CRelayDoc doc(nullptr);
    doc.m_nModel = c.model;
    doc.m_nClockOption = c.clockOption;
    doc.m_nPolarity = c.polarity;
    EXPECT_EQ(doc.GetRelayTypeListName(), QString::fromUtf16(c.listName));
    EXPECT_EQ(doc.GetRelayTypeText(c.type), QString::fromUtf16(c.text));
}

// Polarity picks the NC or NO list. Models 5 to 7 with clock option 0 or 1 use the _NODPOLES list
// if it was loaded and fall back to the plain one if not; the same model with clock option 2, or
// model 4, stays with the plain list. Type 0 is answered from the polarity without the list, so it
// reads NC and not NC-1P. A type the list lacks, such as 7 in the NO list, gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelayTypeText,
    ::testing::Values(
        STypeTextCase{"ClosedTwoPole", false, 2, 2, 0, 6, u"RELAY_TYPE_NC", u"DPNC"},
        STypeTextCase{"OpenTwoPole", false, 2, 2, 1, 6, u"RELAY_TYPE_NO", u"DP"},
        STypeTextCase{"OpenListHasNoDpno", false, 2, 2, 1, 7, u"RELAY_TYPE_NO", u""},
        STypeTextCase{"StandardByPolarityNC", false, 2, 2, 0, 0, u"RELAY_TYPE_NC", u"NC"},
        STypeTextCase{"StandardByPolarityNO", false, 2, 2, 1, 0, u"RELAY_TYPE_NO", u"NO"},
        STypeTextCase{"Reed", false, 4, 0, 0, 128, u"RELAY_TYPE_NC", u"Reed"},
        STypeTextCase{"MasterModel6WithoutNoDpolesList", false, 6, 1, 1, 4, u"RELAY_TYPE_NO", u"DT"},
        STypeTextCase{"MasterModel7WithoutNoDpolesList", false, 7, 0, 0, 9, u"RELAY_TYPE_NC", u"SPDTC"},
        STypeTextCase{"MasterModel6", true, 6, 1, 1, 4, u"RELAY_TYPE_NO_NODPOLES", u"DT-1P"},
        STypeTextCase{"MasterModel5", true, 5, 0, 0, 4, u"RELAY_TYPE_NC_NODPOLES", u"SPDT-1P"},
        STypeTextCase{"StandardIgnoresTheListText", true, 7, 1, 0, 0, u"RELAY_TYPE_NC_NODPOLES", u"NC"},
        STypeTextCase{"RemoteModel6", true, 6, 2, 1, 4, u"RELAY_TYPE_NO", u"DT"},
        STypeTextCase{"MasterModel4", true, 4, 0, 1, 4, u"RELAY_TYPE_NO", u"DT"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- load names -------------------------------------------------------------------------

struct SLoadNameCase {
    const char* name;
    // False looks among the relays' load names, true among the zone names.
    bool secondList;
    int index;
    const char16_t* text;
};

class RelayLoadName : public ::testing::TestWithParam<SLoadNameCase> {};

TEST_P(RelayLoadName, RelaysThenZones) {
    const SLoadNameCase& c = GetParam();
    CRelayDoc doc(nullptr);
    doc.m_astrLoadName[0] = QStringLiteral("LOBBY");
    doc.m_astrLoadName[47] = QStringLiteral("ROOF");
    doc.m_astrZoneName[0] = QStringLiteral("East");
    doc.m_astrZoneName[15] = QStringLiteral("West");
    // A marker, so that a text left alone can be told from one set to empty.
    QString text = QStringLiteral("kept");
    doc.GetLoadName(c.secondList, c.index, text);
    EXPECT_EQ(text, QString::fromUtf16(c.text));
}

// The last valid indexes are 47 for relays and 15 for zones. An index outside them leaves the
// caller's text as it was.
INSTANTIATE_TEST_SUITE_P(Cases, RelayLoadName,
                         ::testing::Values(SLoadNameCase{"FirstRelay", false, 0, u"LOBBY"},
                                           SLoadNameCase{"LastRelay", false, 47, u"ROOF"},
                                           SLoadNameCase{"PastTheRelays", false, 48, u"kept"},
                                           SLoadNameCase{"NegativeRelay", false, -1, u"kept"},
                                           SLoadNameCase{"FirstZone", true, 0, u"East"},
                                           SLoadNameCase{"LastZone", true, 15, u"West"},
                                           SLoadNameCase{"PastTheZones", true, 16, u"kept"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- copies -----------------------------------------------------------------------------

// A panel with every stored field away from its default.
std::unique_ptr<CRelayDoc> MakeBusyPanel() {
    auto doc = std::make_unique<CRelayDoc>(nullptr);
    // The code for a relay panel in the device factory. The record carries it, and reading needs
    // it to create the right class again.
    doc->m_nType = 2;
    doc->m_strName = QStringLiteral("East Wing");
    doc->m_strLocation = QStringLiteral("Room 12");
    doc->m_strFloor = QStringLiteral("3");
    doc->m_nAddressCount = 6;
    doc->m_nLcpIndex = 6;
    doc->m_nRelayCount = 48;
    doc->m_nModel = 4;
    doc->m_nClockOption = 0;
    doc->m_nDoor = 2;
    doc->m_nMounting = 0;
    doc->m_strComments = QStringLiteral("Feeds the east wing\r\nSee sheet E-4");
    // Twelve types repeated over the 48 positions. They take in obsolete ones and the unknown code
    // 200, which must be stored and copied unchanged too.
    static constexpr std::array<int, 12> kTypes{1, 2, 3, 4, 5, 6, 7, 8, 9, 128, 129, 200};
    for (int p = 0; p < CRelayDoc::kMaxRelays; ++p) {
        const auto i = static_cast<std::size_t>(p);
        doc->m_astrLineFeedPanel[i] = QStringLiteral("LP%1").arg(p % 3 + 1);
        doc->m_astrLineFeedCircuit[i] = QString::number(p + 1);
        // Runs from 1 to 16, so no relay keeps zone 0.
        doc->m_anZone[i] = p % 16 + 1;
        doc->m_astrZoneText[i] = QStringLiteral("Z%1").arg(p % 16 + 1);
        doc->m_anRelayType[i] = kTypes[i % kTypes.size()];
        // Runs from 1 to 5, again avoiding the default 0.
        doc->m_anVoltage[i] = p % 5 + 1;
        doc->m_astrLoadName[i] = QStringLiteral("LOAD %1").arg(p + 1);
        for (int w = 0; w < CLoadProperties::WordCount; ++w)
            doc->m_aLoadProperties[i].anWord[static_cast<std::size_t>(w)] = 100 + 12 * p + w;
    }
    // One negative word, to check that the sign survives being written and read.
    doc->m_aLoadProperties[5].anWord[CLoadProperties::TimerMode] = -1;
    doc->m_strDimensions = QStringLiteral("24 x 36 x 6");
    doc->m_nNemaRating = 2;
    doc->m_strSerialNumber = QStringLiteral("SN 7781");
    doc->m_nPolarity = 1;
    doc->m_nPanelMode = 2;
    doc->m_strPowerSupplyCircuit = QStringLiteral("LP1-42");
    doc->m_nSupplyVoltage = 5;
    for (int z = 0; z < CRelayDoc::kMaxZones; ++z)
        doc->m_astrZoneName[static_cast<std::size_t>(z)] = QStringLiteral("Zone name %1").arg(z + 1);
    // Negative as well, since this field takes any number.
    doc->m_nNoKnockouts = -1;
    return doc;
}

// Compares what both kinds of copy must carry over. The load properties are left out because a
// paste does not copy them, and the callers check them separately. A new stored field needs a line
// here, or a copy that drops it goes unnoticed.
void ExpectSamePanelFields(const CRelayDoc& a, const CRelayDoc& b) {
    EXPECT_EQ(a.m_nAddressCount, b.m_nAddressCount);
    EXPECT_EQ(a.m_nRelayCount, b.m_nRelayCount);
    EXPECT_EQ(a.m_nModel, b.m_nModel);
    EXPECT_EQ(a.m_nClockOption, b.m_nClockOption);
    EXPECT_EQ(a.m_nDoor, b.m_nDoor);
    EXPECT_EQ(a.m_nMounting, b.m_nMounting);
    EXPECT_EQ(a.m_strComments, b.m_strComments);
    EXPECT_EQ(a.m_astrLineFeedPanel, b.m_astrLineFeedPanel);
    EXPECT_EQ(a.m_astrLineFeedCircuit, b.m_astrLineFeedCircuit);
    EXPECT_EQ(a.m_anZone, b.m_anZone);
    EXPECT_EQ(a.m_astrZoneText, b.m_astrZoneText);
    EXPECT_EQ(a.m_anRelayType, b.m_anRelayType);
    EXPECT_EQ(a.m_anVoltage, b.m_anVoltage);
    EXPECT_EQ(a.m_astrLoadName, b.m_astrLoadName);
    EXPECT_EQ(a.m_strDimensions, b.m_strDimensions);
    EXPECT_EQ(a.m_nNemaRating, b.m_nNemaRating);
    EXPECT_EQ(a.m_strSerialNumber, b.m_strSerialNumber);
    EXPECT_EQ(a.m_nPolarity, b.m_nPolarity);
    EXPECT_EQ(a.m_nPanelMode, b.m_nPanelMode);
    EXPECT_EQ(a.m_strPowerSupplyCircuit, b.m_strPowerSupplyCircuit);
    EXPECT_EQ(a.m_nSupplyVoltage, b.m_nSupplyVoltage);
    EXPECT_EQ(a.m_astrZoneName, b.m_astrZoneName);
    EXPECT_EQ(a.m_nNoKnockouts, b.m_nNoKnockouts);
}

// Kept apart from the panel's own fields because a whole copy takes over name, place and address,
// while a paste leaves the target's.
void ExpectSameHead(const CBusItemDoc& a, const CBusItemDoc& b) {
    EXPECT_EQ(a.m_strName, b.m_strName);
    EXPECT_EQ(a.m_strLocation, b.m_strLocation);
    EXPECT_EQ(a.m_strFloor, b.m_strFloor);
    EXPECT_EQ(a.m_nType, b.m_nType);
    EXPECT_EQ(a.m_nFirstAddress, b.m_nFirstAddress);
    EXPECT_EQ(a.m_nLcpIndex, b.m_nLcpIndex);
}

// The second argument of CopyFrom decides: true copies everything, false pastes the panel's
// settings into another panel that keeps its own identity and load properties.
TEST(CRelayDocTest, WholeCopiesKeepTheLoadPropertiesAPasteKeepsTheTargets) {
    const std::unique_ptr<CRelayDoc> source = MakeBusyPanel();
    // Works out the barriers before copying, so the comparison of the flags below has something to
    // find.
    source->ComputeRelayStatistics();

    CRelayDoc whole(nullptr);
    whole.CopyFrom(source.get(), true);
    ExpectSameHead(whole, *source);
    ExpectSamePanelFields(whole, *source);
    EXPECT_EQ(whole.m_aLoadProperties, source->m_aLoadProperties);
    EXPECT_EQ(whole.m_abBarrier, source->m_abBarrier);

    const std::unique_ptr<CBusItemDoc> clone = source->Clone(true);
    // The clone comes back as the base class, so the cast also checks that it is still a relay
    // panel.
    const auto* cloned = dynamic_cast<const CRelayDoc*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    ExpectSamePanelFields(*cloned, *source);
    EXPECT_EQ(cloned->m_aLoadProperties, source->m_aLoadProperties);

    CRelayDoc target(nullptr);
    target.m_nType = 2;
    target.m_strName = QStringLiteral("Target");
    target.m_nFirstAddress = 40;
    target.m_nLcpIndex = 2;
    // Differs from the default and from the source's value for that word, so the check fails
    // whether a paste copies the properties or resets them.
    target.m_aLoadProperties[3].anWord[CLoadProperties::Horn] = 1;
    const auto ownProperties = target.m_aLoadProperties;
    target.CopyFrom(source.get(), false);
    ExpectSamePanelFields(target, *source);
    EXPECT_EQ(target.m_aLoadProperties, ownProperties);
    // Name, address and index are what tells the target from other devices, and they stay as set
    // above.
    EXPECT_EQ(target.m_strName, u"Target");
    EXPECT_EQ(target.m_nFirstAddress, 40);
    EXPECT_EQ(target.m_nLcpIndex, 2);
}

// ---- file records -----------------------------------------------------------------------

TEST(CRelayDocTest, FreshPanelWritesItsDefaults) {
    // Goes through the factory, as reading a file does, so the defaults checked are those of a
    // panel made by type code. The cast to a reference throws if the factory builds another class.
    std::unique_ptr<CBusItemDoc> item = CDeviceFactory::Create(2, nullptr);
    item->m_nFirstAddress = 3;
    auto& doc = dynamic_cast<CRelayDoc&>(*item);

    QByteArray expected;
    // Appends one code and its value, each ended by CR LF. The record is compared byte by byte, so
    // the order of these calls is part of what is tested.
    auto pair = [&](int code, const QByteArray& value) {
        expected += QByteArray::number(code) + "\r\n" + value + "\r\n";
    };
    pair(2, "BUSITEM");
    pair(12, "3");
    pair(13, "2");
    pair(14, "1");
    pair(15, "");
    pair(21, "");
    pair(29, "");
    // This is -1 written as an unsigned 32-bit number.
    pair(100, "4294967295");
    pair(16, "8");
    pair(17, "2");
    pair(18, "2");
    pair(19, "1");
    pair(20, "1");
    pair(22, "");
    pair(23, "0");
    pair(24, "");
    pair(25, "1");
    pair(26, "");
    pair(27, "0");
    pair(28, "0");
    pair(30, "");
    pair(32, "0");
    pair(4, "RELAYS");
    // Elements are written up to the relay count, here 8, and not for all 48 positions.
    for (int n = 1; n <= 8; ++n) {
        pair(6, "RELAY" + QByteArray::number(n));
        pair(12, QByteArray::number(n));
        pair(13, "");
        pair(14, "");
        pair(15, "0");
        pair(16, "0");
        pair(17, "0");
        pair(18, "");
        pair(19, "");
        // Codes 20 to 31 hold the twelve words of the load properties in order. The second of them
        // starts at 2, the others at 0.
        pair(20, "0");
        pair(21, "2");
        for (int key = 22; key <= 31; ++key)
            pair(key, "0");
        pair(7, "ENDRELAY");
    }
    pair(5, "ENDRELAYS");
    // No zone block comes before this end, because a fresh panel has no zones.
    pair(3, "ENDBUSITEM");
    EXPECT_EQ(Written(doc), expected);
    // The flag also holds for a panel that did not come from a file.
    EXPECT_TRUE(doc.m_bLoaded);
}

// Writes a busy panel through a document, reads the bytes into a second document and compares the
// two panels. Address 20 lies outside the defaults, so the address has to come from the record.
TEST(CRelayDocTest, EveryFieldSurvivesAJobRoundTrip) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    // The document takes ownership of the panel, so it is looked up again below for the
    // comparison.
    doc.EnterItem(20, MakeBusyPanel());
    CJobArchive out = CJobArchive::ForStoring();
    doc.Serialize(out);

    CBolvarDoc reread(prompt);
    CJobArchive in = CJobArchive::ForLoading(out.Data());
    // Stops here if reading broke off, since the panel might then be missing or half filled.
    ASSERT_TRUE(reread.Serialize(in).IsComplete());
    const auto* panel = dynamic_cast<const CRelayDoc*>(reread.GetItem(20));
    ASSERT_NE(panel, nullptr);
    const auto* original = dynamic_cast<const CRelayDoc*>(doc.GetItem(20));
    ExpectSameHead(*panel, *original);
    ExpectSamePanelFields(*panel, *original);
    EXPECT_EQ(panel->m_aLoadProperties, original->m_aLoadProperties);
    EXPECT_EQ(panel->m_aLoadProperties[5].anWord[CLoadProperties::TimerMode], -1);
    EXPECT_EQ(panel->m_nNoKnockouts, -1);

    // Writing the reread document must give the same bytes, which also covers stored fields that
    // the comparisons above do not list.
    CJobArchive again = CJobArchive::ForStoring();
    reread.Serialize(again);
    EXPECT_EQ(again.Data(), out.Data());
}

TEST(CRelayDocTest, HandWrittenFileLoadsToItsFields) {
    // The test data folder is a string literal supplied by the build and joined to the file name
    // by the compiler.
    QFile file(QStringLiteral(BOLVAR_TEST_DATA "/relay_panel.bus2"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    CJobArchive in = CJobArchive::ForLoading(file.readAll());
    ASSERT_TRUE(doc.Serialize(in).IsComplete());
    const auto* panel = dynamic_cast<const CRelayDoc*>(doc.GetItem(9));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->m_bLoaded);

    EXPECT_EQ(panel->m_nAddressCount, 2);
    EXPECT_EQ(panel->m_strName, u"North Wing");
    EXPECT_EQ(panel->m_strLocation, u"Electrical Room 2");
    EXPECT_EQ(panel->m_strFloor, u"2");
    EXPECT_EQ(panel->m_nLcpIndex, 3);
    // Sets the limit for the relay elements: those numbered up to 16 are taken.
    EXPECT_EQ(panel->m_nRelayCount, 16);
    EXPECT_EQ(panel->m_nModel, 3);
    EXPECT_EQ(panel->m_nClockOption, 1);
    EXPECT_EQ(panel->m_nDoor, 0);
    EXPECT_EQ(panel->m_nMounting, 0);
    EXPECT_EQ(panel->m_strPowerSupplyCircuit, u"PS-7");
    EXPECT_EQ(panel->m_nSupplyVoltage, 3);
    EXPECT_EQ(panel->m_strDimensions, u"24x36x6");
    // Blanks around the text and the case of the letter do not matter; the text is turned into its
    // index, 3.
    EXPECT_EQ(panel->m_nNemaRating, 3); // " 4x "
    EXPECT_EQ(panel->m_strSerialNumber, u"SN-0042");
    EXPECT_EQ(panel->m_nPolarity, 1);
    EXPECT_EQ(panel->m_nPanelMode, 2);
    EXPECT_EQ(panel->m_strComments, u"First line\r\nsecond line");
    EXPECT_EQ(panel->m_nNoKnockouts, 1);

    // Elements stand in any order; key 12 alone says which relay each one is.
    EXPECT_EQ(panel->m_astrLineFeedPanel[0], u"LP1");
    EXPECT_EQ(panel->m_astrLineFeedCircuit[0], u"1");
    EXPECT_EQ(panel->m_anRelayType[0], 0);
    EXPECT_EQ(panel->m_anVoltage[0], 2);
    EXPECT_EQ(panel->m_anZone[0], 1);
    EXPECT_EQ(panel->m_astrZoneText[0], u"Z1");
    EXPECT_EQ(panel->m_astrLoadName[0], u"LOBBY");
    // An element without property keys leaves the words at their defaults.
    EXPECT_EQ(panel->m_aLoadProperties[0], CLoadProperties());

    EXPECT_EQ(panel->m_astrLineFeedPanel[1], u"LP2A");
    EXPECT_EQ(panel->m_astrLineFeedCircuit[1], u"12");
    EXPECT_EQ(panel->m_anRelayType[1], 6);
    EXPECT_EQ(panel->m_anVoltage[1], 1);
    EXPECT_EQ(panel->m_anZone[1], 3);
    EXPECT_EQ(panel->m_astrZoneText[1], u"Z3");
    EXPECT_EQ(panel->m_astrLoadName[1], u"CORRIDOR");
    // The words of codes 20 to 31, in that order.
    const std::array<int, 12> words{1, 0, 30, 15, 1, 5, 0, 1, 0, 1, 10, 20};
    EXPECT_EQ(panel->m_aLoadProperties[1].anWord, words);

    EXPECT_EQ(panel->m_anRelayType[2], 4);
    EXPECT_EQ(panel->m_astrLoadName[2], u"SPARE");
    // Relays without an element are spaces, and so is everything past the count; the element
    // numbered past the count is passed over.
    for (int p = 3; p < CRelayDoc::kMaxRelays; ++p) {
        // Type 5 is a space. It comes from reading the count, which turns all positions into
        // spaces before the elements fill some of them; a panel that was not read from a file
        // starts with type 0.
        EXPECT_EQ(panel->m_anRelayType[static_cast<std::size_t>(p)], 5) << p;
        EXPECT_TRUE(panel->m_astrLoadName[static_cast<std::size_t>(p)].isEmpty()) << p;
    }

    EXPECT_EQ(panel->m_astrZoneName[0], u"Lobby");
    EXPECT_EQ(panel->m_astrZoneName[15], u"Roof");
    for (int z = 1; z < 15; ++z)
        EXPECT_TRUE(panel->m_astrZoneName[static_cast<std::size_t>(z)].isEmpty()) << z;
}

// One relay panel record at ID#5, with the body between its head and its end.
struct SRecordCase {
    const char* name;
    // Codes and values in turn, each on its own line and ending with a line feed, so that the
    // closing lines can follow directly.
    const char* body;
    // False if the record's structure is broken, which ends the reading of the whole file.
    bool loaded;
    std::function<void(const CRelayDoc&)> check;
};

class RelayRecordReading : public ::testing::TestWithParam<SRecordCase> {};

// Numbers out of range and unknown codes must not stop the reading, while a broken structure must.
// Both outcomes are seen at the document and in the panel's own flag.
TEST_P(RelayRecordReading, KeepsDefaultsAndEndsOnlyOnBrokenStructure) {
    const SRecordCase& c = GetParam();
    // The head opens the list of items and gives address 5 and type 2. Lines end in a bare LF
    // here, while the writer uses CR LF, so the reader has to take both.
    const QByteArray file = QByteArray("0\nBUSITEMS\n2\nBUSITEM\n12\n5\n13\n2\n") + c.body +
                            "3\nENDBUSITEM\n1\nENDBUSITEMS\n0\nEOF\n";
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    CJobArchive in = CJobArchive::ForLoading(file);
    EXPECT_EQ(doc.Serialize(in).IsComplete(), c.loaded);
    const auto* panel = dynamic_cast<const CRelayDoc*>(doc.GetItem(5));
    // The panel is entered in the document even if its record breaks off, so it can be looked up
    // in the failing cases too.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_bLoaded, c.loaded);
    c.check(*panel);
}

// The count is refused and stays at 8, but the code itself still turns every position into a
// space.
void ExpectAllSpaces(const CRelayDoc& d) {
    EXPECT_EQ(d.m_nRelayCount, 8);
    EXPECT_TRUE(std::all_of(d.m_anRelayType.begin(), d.m_anRelayType.end(), [](int t) { return t == 5; }));
}

// A refused number leaves the field as it was, and text without digits reads as 0, which is a
// valid model. A count that comes after the relays turns them back into spaces, so its place in
// the record matters. Inside an element, a plain field before the number in code 12 ends the
// record because it has no relay to go to. So do a list without its end, an element outside its
// list and an end without a start.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelayRecordReading,
    ::testing::Values(
        SRecordCase{"AddressCountUpToSix", "14\n6\n", true,
                    [](const CRelayDoc& d) { EXPECT_EQ(d.m_nAddressCount, 6); }},
        SRecordCase{"AddressCountAboveSixKept", "14\n7\n", true,
                    [](const CRelayDoc& d) { EXPECT_EQ(d.m_nAddressCount, 1); }},
        SRecordCase{"RelayCountZeroKeptButTypesReset", "16\n0\n", true, ExpectAllSpaces},
        SRecordCase{"RelayCountSixtyKeptButTypesReset", "16\n60\n", true, ExpectAllSpaces},
        SRecordCase{"PanelNumbersOutOfRangeKept", "17\n8\n18\n3\n19\n-1\n20\n2\n23\n6\n27\n2\n28\n3\n", true,
                    [](const CRelayDoc& d) {
                        // Each number sent lies just outside its range, such as 8 for the model
                        // and -1 for the door, so the defaults are still there.
                        EXPECT_EQ(d.m_nModel, 2);
                        EXPECT_EQ(d.m_nClockOption, 2);
                        EXPECT_EQ(d.m_nDoor, 1);
                        EXPECT_EQ(d.m_nMounting, 1);
                        EXPECT_EQ(d.m_nSupplyVoltage, 0);
                        EXPECT_EQ(d.m_nPolarity, 0);
                        EXPECT_EQ(d.m_nPanelMode, 0);
                    }},
        SRecordCase{"TextWithoutDigitsReadsAsZero", "17\nabc\n", true,
                    [](const CRelayDoc& d) { EXPECT_EQ(d.m_nModel, 0); }},
        SRecordCase{"NemaTwelve", "25\n12\n", true,
                    [](const CRelayDoc& d) { EXPECT_EQ(d.m_nNemaRating, 2); }},
        SRecordCase{"NemaWithInnerBlankKept", "25\n12\n25\n4 X\n", true,
                    [](const CRelayDoc& d) { EXPECT_EQ(d.m_nNemaRating, 2); }},
        SRecordCase{"NoKnockoutsTakesAnyNumber", "32\n4294967295\n", true,
                    [](const CRelayDoc& d) { EXPECT_EQ(d.m_nNoKnockouts, -1); }},
        SRecordCase{"RelayFieldsOutOfRangeKept",
                    "4\nRELAYS\n6\nRELAY1\n12\n1\n15\n-1\n16\n6\n17\n17\n7\nENDRELAY\n"
                    "6\nRELAY2\n12\n2\n15\n4294967295\n16\n5\n17\n16\n7\nENDRELAY\n"
                    "6\nRELAY3\n12\n3\n15\n300\n7\nENDRELAY\n5\nENDRELAYS\n",
                    true,
                    [](const CRelayDoc& d) {
                        // Type -1, voltage 6 and zone 17 are refused for relay 1, and so is the
                        // unsigned form of -1 for relay 2. Voltage 5 and zone 16 are the highest
                        // taken. Types have no upper limit, so 300 is kept as it is.
                        EXPECT_EQ(d.m_anRelayType[0], 0);
                        EXPECT_EQ(d.m_anVoltage[0], 0);
                        EXPECT_EQ(d.m_anZone[0], 0);
                        EXPECT_EQ(d.m_anRelayType[1], 0);
                        EXPECT_EQ(d.m_anVoltage[1], 5);
                        EXPECT_EQ(d.m_anZone[1], 16);
                        EXPECT_EQ(d.m_anRelayType[2], 300);
                    }},
        SRecordCase{"RelayNumberedPastTheCountSkipped",
                    "4\nRELAYS\n6\nRELAY9\n12\n9\n19\nNINE\n13\nX\n7\nENDRELAY\n"
                    "6\nRELAY1\n12\n1\n19\nONE\n7\nENDRELAY\n5\nENDRELAYS\n",
                    true,
                    [](const CRelayDoc& d) {
                        // The element for relay 9 is passed over as a whole because the count is
                        // 8, and reading goes on with the next element.
                        EXPECT_EQ(d.m_astrLoadName[0], u"ONE");
                        EXPECT_TRUE(d.m_astrLoadName[8].isEmpty());
                        EXPECT_TRUE(d.m_astrLineFeedPanel[8].isEmpty());
                    }},
        SRecordCase{"PropertiesBeforeTheNumberIgnored",
                    "4\nRELAYS\n6\nRELAY1\n20\n2\n12\n1\n21\n5\n7\nENDRELAY\n5\nENDRELAYS\n", true,
                    [](const CRelayDoc& d) {
                        // Code 20 came before the relay's number and is dropped without ending the
                        // record, unlike the plain fields. Code 21 came after it and is stored.
                        EXPECT_EQ(d.m_aLoadProperties[0].anWord[0], 0);
                        EXPECT_EQ(d.m_aLoadProperties[0].anWord[1], 5);
                    }},
        SRecordCase{"CountAfterTheRelaysResetsThemAgain",
                    "4\nRELAYS\n6\nRELAY1\n12\n1\n15\n3\n7\nENDRELAY\n5\nENDRELAYS\n16\n8\n", true,
                    [](const CRelayDoc& d) { EXPECT_EQ(d.m_anRelayType[0], 5); }},
        SRecordCase{"ZoneNumberedPastSixteenSkipped",
                    "8\nZONES\n10\nZONE17\n12\n17\n13\nX\n11\nENDZONE\n"
                    "10\nZONE2\n12\n2\n13\nTWO\n11\nENDZONE\n9\nENDZONES\n",
                    true,
                    [](const CRelayDoc& d) {
                        // Zone 2 is stored at index 1 although the panel mode has no zones:
                        // reading keeps the names whatever the mode.
                        EXPECT_EQ(d.m_astrZoneName[1], u"TWO");
                        EXPECT_TRUE(std::all_of(d.m_astrZoneName.begin(), d.m_astrZoneName.end(),
                                                [](const QString& n) { return n.isEmpty() || n == u"TWO"; }));
                    }},
        SRecordCase{"UnknownBlocksAndKeysPassedOver",
                    "12\n40\n13\n7\n10\nEXTRA\n12\n1\n11\nENDEXTRA\n31\nx\n33\ny\n16\n4\n", true,
                    [](const CRelayDoc& d) {
                        // A second address or type inside the record does not replace the one from
                        // its head. The count of 4 comes last, which shows that reading went on
                        // after the unknown block and codes.
                        EXPECT_EQ(d.m_nFirstAddress, 5);
                        EXPECT_EQ(d.m_nType, 2);
                        EXPECT_EQ(d.m_nRelayCount, 4);
                    }},
        SRecordCase{"RelayFieldBeforeItsNumberEndsTheRecord",
                    "4\nRELAYS\n6\nRELAY1\n13\nLP\n12\n1\n7\nENDRELAY\n5\nENDRELAYS\n", false,
                    [](const CRelayDoc&) {}},
        SRecordCase{"ZoneNameBeforeItsNumberEndsTheRecord",
                    "8\nZONES\n10\nZONE1\n13\nX\n11\nENDZONE\n9\nENDZONES\n", false, [](const CRelayDoc&) {}},
        SRecordCase{"RelayListCutShortEndsTheRecord", "4\nRELAYS\n6\nRELAY1\n12\n1\n7\nENDRELAY\n", false,
                    [](const CRelayDoc&) {}},
        SRecordCase{"StrayElementEndEndsTheRecord", "19\nX\n7\nENDRELAY\n", false, [](const CRelayDoc&) {}},
        SRecordCase{"RelayStartOutsideTheListEndsTheRecord", "6\nRELAY1\n7\nENDRELAY\n", false,
                    [](const CRelayDoc&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- obsolete relay types ---------------------------------------------------------------

struct SObsoleteCase {
    const char* name;
    int polarity;
    int type;
    const char16_t* warning; // empty: no message
};

class RelayObsoleteType : public ::testing::TestWithParam<SObsoleteCase> {
protected:
    // The warning quotes the type's text from the global option lists, so these must be the
    // built-in ones.
    void SetUp() override {
        theOptionLists.Clear();
        theOptionLists.AddBuiltInLists();
    }
};

TEST_P(RelayObsoleteType, WarnsWithTheTypesTextAndKeepsIt) {
    const SObsoleteCase& c = GetParam();
    CScriptedPrompt prompt;
    CBolvarDoc bus(prompt);
    // The panel needs a document here, unlike in most tests above, because the warning reaches the
    // prompt through it.
    CRelayDoc doc(&bus);
    doc.m_nPolarity = c.polarity;
    doc.m_anRelayType[0] = c.type;
    const QString warning = QString::fromUtf16(c.warning);
    // The message has to be announced to the scripted prompt before the call that shows it.
    if (!warning.isEmpty())
        prompt.Expect(warning);
    doc.CheckObsoleteRelayType(c.type);
    EXPECT_EQ(CRelayDoc::IsObsoleteRelayType(c.type), !warning.isEmpty());
    // The method warns but leaves the choice of a new type to the user.
    EXPECT_EQ(doc.m_anRelayType[0], c.type);
    if (!warning.isEmpty()) {
        // Stops on a wrong number of messages, so the first one is not read from an empty list.
        ASSERT_EQ(prompt.Messages().size(), 1);
        EXPECT_EQ(prompt.Messages()[0].icon, CPrompt::Icon::Warning);
    }
}

// Types 1, 2 and 129 are obsolete. The text in the message follows the polarity, SS/NC on a closed
// panel and @Z/NO on an open one. Type 129 is in neither list, so its text is empty and two blanks
// stand side by side in the expected message. Types 0, 3, 4 and 128 are still supported and must
// not be reported as obsolete.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelayObsoleteType,
    ::testing::Values(SObsoleteCase{"SoftStartClosed", 0, 1,
                                    u"Relay type SS/NC is obsolete. Please choose a supported relay type."},
                      SObsoleteCase{"ZeroCrossOpen", 1, 2,
                                    u"Relay type @Z/NO is obsolete. Please choose a supported relay type."},
                      // The built-in lists have no text for it.
                      SObsoleteCase{"OldDoubleWithoutText", 0, 129,
                                    u"Relay type  is obsolete. Please choose a supported relay type."},
                      SObsoleteCase{"Standard", 0, 0, u""}, SObsoleteCase{"Scr", 0, 3, u""},
                      SObsoleteCase{"DoubleThrow", 1, 4, u""}, SObsoleteCase{"Reed", 0, 128, u""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
