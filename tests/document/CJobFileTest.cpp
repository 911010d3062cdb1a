/*
 * Checks how a whole job is written to and read from its text format. The helpers at the top build
 * expected bytes, put devices into a document and run its Serialize in either direction; the
 * direction comes from the archive passed in. Tests compare saved bytes with hand-built ones, or
 * load hand-built lines and look at the document and the load report. The loading cases run from
 * tolerated oddities, through faults that stop the reading but keep earlier records, to headers
 * that are refused or need an answer from the prompt.
 */
#include "CScriptedPrompt.h"
#include "devices/groups/CGroup.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CDeviceFactory.h"
#include "document/CJobArchive.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each string becomes one line ending in CR LF, so a code and its value take two arguments. An odd
// count leaves a code without its value, which callers use to append a computed one, as
// DefaultGroup does after "12".
QByteArray Lines(std::initializer_list<const char*> lines) {
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

QByteArray Save(CBolvarDoc& doc) {
    CJobArchive ar = CJobArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Data();
}

CLoadReport Load(CBolvarDoc& doc, const QByteArray& data) {
    CJobArchive ar = CJobArchive::ForLoading(data);
    return doc.Serialize(ar);
}

// The document takes ownership of the item. The raw pointer is fetched before the move, because
// the unique_ptr is null afterwards, and it may be used as long as the document keeps the device.
// The count is set before EnterItem since it decides how many addresses the device covers: count 3
// at address 10 covers 10 to 12. An empty name leaves the item's name as the factory set it.
CBusItemDoc* Add(CBolvarDoc& doc, int type, int address, int count = 1, const QString& name = QString()) {
    std::unique_ptr<CBusItemDoc> item = CDeviceFactory::Create(type, &doc);
    item->m_nAddressCount = count;
    if (!name.isEmpty())
        item->m_strName = name;
    CBusItemDoc* raw = item.get();
    doc.EnterItem(address, std::move(item));
    return raw;
}

// Builds the record of a group that nobody has edited, with n counted from 1 as in the file. The
// document counts from 0, so GetGroup(4) is written with number 5. The string "12" ends the first
// call so that the number can follow as its value.
QByteArray DefaultGroup(int n) {
    const QByteArray number = QByteArray::number(n);
    QByteArray bytes = Lines({"2", "GROUP", "12"}) + number + "\r\n" + Lines({"13", "0", "14", "1", "15"}) +
                       "GROUP " + number + "\r\n" +
                       Lines({"16", "2", "17", "0", "18", "0", "19", "5", "20", "0", "21", "", "22", ""});
    for (int code = 23; code <= 29; ++code)
        bytes += QByteArray::number(code) + "\r\n0\r\n";
    return bytes + Lines({"3", "ENDGROUP"});
}

// The header of an untouched job still carries its empty fields: codes 16 to 38 and 41 to 72 have
// an empty value line, while 39 and 40 hold 0. Leaving out the empty ones would change the bytes.
QByteArray EmptyJobHeader() {
    QByteArray bytes = Lines({"0", "HEADER", "13", "2.00", "15", "Bolvar.Exe"});
    for (int code = 16; code <= 38; ++code)
        bytes += QByteArray::number(code) + "\r\n\r\n";
    bytes += Lines({"39", "0", "40", "0"});
    for (int code = 41; code <= 72; ++code)
        bytes += QByteArray::number(code) + "\r\n\r\n";
    return bytes + Lines({"100", "33555465", "1", "ENDHEADER"});
}

// Wraps device records into a complete file. The 32 group records are written even when no group
// was changed, and the EOF section comes last.
QByteArray Job(const QByteArray& busItems) {
    QByteArray bytes =
        EmptyJobHeader() + Lines({"0", "BUSITEMS"}) + busItems + Lines({"1", "ENDBUSITEMS", "0", "GROUPS"});
    for (int n = 1; n <= 32; ++n)
        bytes += DefaultGroup(n);
    return bytes + Lines({"1", "ENDGROUPS", "0", "EOF"});
}

TEST(CJobFileTest, NewEmptyJobIsWrittenLineByLine) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    // The comparison covers the complete output, so a change in field order, line ends or default
    // values fails here.
    EXPECT_EQ(Save(doc), Job(QByteArray()));
}

TEST(CJobFileTest, CoverStringsGoUnderTheirHeaderCodes) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    doc.m_astrCover[CBolvarDoc::CoverJobName] = QStringLiteral("Plant 4");
    doc.m_astrCover[CBolvarDoc::CoverStreet] = QStringLiteral("1 Main St");
    doc.m_astrCover[CBolvarDoc::CoverDate] = QStringLiteral("2026-12-18");
    doc.m_astrCover[CBolvarDoc::CoverCity] = QStringLiteral("Springfield");
    doc.m_astrCover[CBolvarDoc::CoverModem] = QStringLiteral("555-0100");
    const QByteArray data = Save(doc);
    EXPECT_TRUE(
        data.contains("16\r\nPlant 4\r\n17\r\n1 Main St\r\n18\r\n2026-12-18\r\n19\r\nSpringfield\r\n"));
    EXPECT_TRUE(data.contains("38\r\n555-0100\r\n39\r\n"));

    CBolvarDoc read(prompt);
    EXPECT_TRUE(Load(read, data).IsComplete());
    EXPECT_EQ(read.m_astrCover, doc.m_astrCover);
}

// One device to be entered in an otherwise empty document, with the name its record must show.
struct HeadCase {
    int type;
    int address;
    int count;
    const char* name;
};

class DeviceHeadTest : public ::testing::TestWithParam<HeadCase> {};

TEST_P(DeviceHeadTest, RecordStartsWithTheCommonHead) {
    const HeadCase& c = GetParam();
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    CBusItemDoc* item = Add(doc, c.type, c.address, c.count, QString::fromLatin1(c.name));
    item->m_strLocation = QStringLiteral("Room 12");
    item->m_strFloor = QStringLiteral("2");
    // The expected bytes begin right behind the section start and end with code 100, whose value
    // is -1 written as an unsigned 32-bit number. Fields that differ by device type may follow, so
    // the test looks for this piece rather than comparing the whole file.
    const QByteArray head = Lines({"2", "BUSITEM", "12"}) + QByteArray::number(c.address) + "\r\n13\r\n" +
                            QByteArray::number(c.type) + "\r\n14\r\n" + QByteArray::number(c.count) +
                            "\r\n15\r\n" + c.name + "\r\n" +
                            Lines({"21", "Room 12", "29", "2", "100", "4294967295"});
    const QByteArray data = Save(doc);
    EXPECT_TRUE(data.contains(Lines({"0", "BUSITEMS"}) + head)) << data.toStdString();
    // The flag also holds for a device that was entered in memory and not read from a file.
    EXPECT_EQ(item->m_bLoaded, true);
}

INSTANTIATE_TEST_SUITE_P(NineTypes, DeviceHeadTest,
                         ::testing::Values(HeadCase{1, 0, 1, "DTC Clock"}, HeadCase{2, 1, 2, "MAIN"},
                                           HeadCase{3, 5, 1, "SW-1"}, HeadCase{4, 6, 1, "CI"},
                                           HeadCase{5, 7, 1, "PC"}, HeadCase{6, 126, 1, "N2"},
                                           HeadCase{7, 8, 3, "BRK"}, HeadCase{8, 12, 2, "DIM"},
                                           HeadCase{9, 20, 4, "TST"}));

TEST(CJobFileTest, JobWithDevicesAndGroupsRoundTripsByteForByte) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    Add(doc, 1, 0);
    // The load texts below already use the labels LCP 1 and LCP 2, which belong to the indexes 0
    // and 1. Loading rewrites panel names in these texts to such labels, so here they must come
    // out unchanged for the bytes to match.
    Add(doc, 2, 1, 2, QStringLiteral("LCP 1"))->m_nLcpIndex = 0;
    Add(doc, 3, 3, 1, QStringLiteral("Lobby"));
    Add(doc, 7, 10, 3, QStringLiteral("LCP 2"))->m_nLcpIndex = 1;
    Add(doc, 6, 126, 1, QStringLiteral("BMS"));
    doc.m_revisions.m_astrEntry[0] = QStringLiteral("2026-12-01 Rev 1 HOST\\user");
    // The line break has to survive the format of one line per value, so this text covers the
    // conversion in both directions.
    doc.m_revisions.m_astrNote[0] = QStringLiteral("first issue\r\nfor bid");
    doc.m_revisions.m_nCount = 1;
    CGroup* group = doc.GetGroup(4);
    group->m_nType = 2;
    group->m_strName = QStringLiteral("Corridors");
    group->m_strOnLoads = QStringLiteral("LCP 1:1-4; LCP 2:7");
    group->m_strOffLoads = QStringLiteral("LCP 1:5");
    group->m_bAutoOn = 0;
    group->m_nTimerHours = 3;
    group->m_nTimerMinutes = 15;
    group->m_nTimerSeconds = 30;
    group->m_nBlinkWarning = 10;
    group->m_nBlinkUnit = 1;
    // Seven different numbers, so that reading two of them in the wrong order would alter the
    // second save.
    group->m_nExtra = {1, 2, 3, 4, 5, 6, 7};

    const QByteArray first = Save(doc);
    CBolvarDoc read(prompt);
    const CLoadReport report = Load(read, first);
    EXPECT_TRUE(report.IsComplete());
    EXPECT_EQ(read.m_nFileStamp, CBolvarDoc::kFileStamp);
    ASSERT_NE(read.GetItem(10), nullptr);
    EXPECT_EQ(read.GetItem(10)->m_nAddressCount, 3);
    EXPECT_EQ(read.GetGroup(4)->m_strName, u"Corridors");
    EXPECT_EQ(read.m_revisions.m_astrNote[0], u"first issue\r\nfor bid");
    // The panel at 10 has count 3 and covers 10, 11 and 12; 10 + 3 = 13 is the first address free
    // again.
    EXPECT_FALSE(read.IsAddressFree(11));
    EXPECT_TRUE(read.IsAddressFree(13));
    // Saving the loaded copy compares the fields that have no check of their own above.
    EXPECT_EQ(Save(read), first);
}

TEST(CJobFileTest, TolerantReaderPassesOverWhatItDoesNotKnow) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    // The record for address 3 combines several oddities: the code's value "+12" is read with its
    // sign as a field code, 77 is unknown, and a nested block 4 to 5 holds its own field 12. That
    // inner 12 must not be taken for the address, or the device would move from 3 to 1.
    const QByteArray file = Lines({
        "0",   "Extras",     "12",  "x",           "1",  "ENDEXTRAS", // another section, closed: passed over
        "000", "busitems", // code with leading zeros, name in lower case
        "2",   "BUSITEM",    "12",  "200",         "13", "2",
        "3",   "ENDBUSITEM", // address out of range: passed over
        "2",   "BUSITEM",    "12",  "0",           "13", "2",
        "3",   "ENDBUSITEM", // a panel at ID#0: passed over
        "2",   "BUSITEM",    "12",  "4",           "13", "10",
        "3",   "ENDBUSITEM", // unknown type: passed over
        "2",   "BUSITEM",    "+12", "3",           "13", "3",
        "14",  "1",          "15",  "SW",          "77", "unknown field",
        "4",   "BLOCK",      "12",  "1",           "5",  "ENDBLOCK",
        "3",   "ENDBUSITEM", "1",   "ENDBUSITEMS", "0",  "GROUPS",
        "2",   "GROUP",      "12",  "33",          "13", "1",
        "3",   "ENDGROUP", // group 33: passed over
        "2",   "GROUP",      "12",  "2",           "13", "6",
        "15",  "Stairs",     "19",  "60",          "20", "20",
        "3",   "ENDGROUP",   "1",   "ENDGROUPS",   "0",  "EOF",
        "0",   "BUSITEMS",   "2",   "BUSITEM",     "12", "9",
        "13",  "3",          "3",   "ENDBUSITEM", // behind EOF: never read
    });
    EXPECT_TRUE(Load(doc, file).IsComplete());
    // These are the panel at ID#0, the device of unknown type 10 and the record behind EOF. None
    // of them counts as a fault, so the load is still complete.
    for (int a : {0, 4, 9})
        EXPECT_EQ(doc.GetItem(a), nullptr) << a;
    ASSERT_NE(doc.GetItem(3), nullptr);
    EXPECT_EQ(doc.GetItem(3)->m_strName, u"SW");
    EXPECT_EQ(doc.GetItem(3)->m_nType, 3);
    // Group number 2 in the file is index 1 here. A field out of range keeps its default, and the
    // rest of the record is still taken.
    const CGroup* group = doc.GetGroup(1);
    EXPECT_EQ(group->m_strName, u"Stairs");
    EXPECT_EQ(group->m_nType, 0);         // 6 is out of range
    EXPECT_EQ(group->m_nBlinkWarning, 5); // 60 is out of range
    EXPECT_EQ(group->m_nBlinkUnit, 20);
    EXPECT_EQ(doc.m_nFileStamp, 0); // no stamp in the file
}

// The lines to place inside the BUSITEMS section, the addresses that must hold a device
// afterwards, and the number of the record, counted from 1, in which reading stops. PrintTo makes
// the test output show the description.
struct StopCase {
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.what; }

    const char* what;
    std::vector<const char*> busItems;
    std::vector<int> kept;
    int record;
};

class EarlyStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(EarlyStopTest, KeepsWhatWasReadAndSaysWhere) {
    const StopCase& c = GetParam();
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    QByteArray file = Lines({"0", "BUSITEMS"});
    for (const char* line : c.busItems)
        file += QByteArray(line) + "\r\n";
    // A sound group section follows the fault. The reader must not go on to it after stopping, so
    // group 1 has to keep its default name and not become "Never".
    file +=
        Lines({"1", "ENDBUSITEMS", "0", "GROUPS", "2", "GROUP", "12", "1", "15", "Never", "3", "ENDGROUP"});
    const CLoadReport report = Load(doc, file);
    EXPECT_EQ(report.outcome, CLoadReport::Outcome::StoppedEarly) << c.what;
    EXPECT_EQ(report.nRecord, c.record) << c.what;
    EXPECT_GT(report.nLine, 0);
    // GetItem answers for the first address of a device. In the case "device over another" the
    // panel covers 5 to 8, yet just address 5 is expected to return an item.
    for (int a = 0; a < CBolvarDoc::kAddressCount; ++a) {
        const bool expected = std::find(c.kept.begin(), c.kept.end(), a) != c.kept.end();
        EXPECT_EQ(doc.GetItem(a) != nullptr, expected) << c.what << " at " << a;
    }
    EXPECT_EQ(doc.GetGroup(0)->m_strName, u"GROUP 1") << c.what;
}

// Expands to ten strings, the five pairs of one finished device record. It has to be a macro
// because the strings go straight into a braced list between others, which a function result could
// not do.
#define BUSITEM(addr, type, count) "2", "BUSITEM", "12", addr, "13", type, "14", count, "3", "ENDBUSITEM"

// The device range is 0 to 127: a panel at 126 with count 4 would end at 129. One at 7 with count
// 4 covers 7 to 10 and runs into the device at 9. A record that breaks off after a valid address
// and type keeps its device, as address 8 shows, whereas a refused address or type leaves none. In
// the last case the lone 15 takes the next line, "1", as its value, which shifts the pairs behind
// it and puts ENDBUSITEMS where a code is due.
INSTANTIATE_TEST_SUITE_P(
    Faults, EarlyStopTest,
    ::testing::Values(
        StopCase{"repeated first address", {BUSITEM("5", "3", "1"), BUSITEM("5", "4", "1")}, {5}, 2},
        StopCase{"clock away from ID#0", {BUSITEM("5", "3", "1"), BUSITEM("6", "1", "1")}, {5}, 2},
        StopCase{"type before address", {BUSITEM("5", "3", "1"), "2", "BUSITEM", "13", "3"}, {5}, 2},
        StopCase{"device past ID#127", {BUSITEM("5", "3", "1"), BUSITEM("126", "2", "4")}, {5}, 2},
        StopCase{"device over another", {BUSITEM("5", "2", "4"), BUSITEM("7", "3", "1")}, {5}, 2},
        StopCase{"device reaching into the next", {BUSITEM("9", "3", "1"), BUSITEM("7", "2", "4")}, {9}, 2},
        StopCase{"record cut by a section start",
                 {BUSITEM("5", "3", "1"), "2", "BUSITEM", "12", "8", "13", "3", "0", "GROUPS"},
                 {5, 8},
                 2},
        StopCase{"stray block end in a record", {"2", "BUSITEM", "12", "8", "13", "3", "7", "END"}, {8}, 1},
        StopCase{"file ends in a record", {"2", "BUSITEM", "12", "8", "13", "3", "15"}, {8}, 1}));

#undef BUSITEM

TEST(CJobFileTest, AGroupRecordCutShortEndsTheGroups) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    // The second start code 2 arrives while group 3 is still open, and being below the end code 3
    // it cuts the record short. The name read so far stays, but the group is not marked as loaded,
    // and the record for group 4 is not read.
    const CLoadReport report = Load(doc, Lines({"0", "GROUPS", "2", "GROUP", "12", "3", "15", "Half", "2",
                                                "GROUP", "12", "4", "15", "Nope"}));
    EXPECT_EQ(report.outcome, CLoadReport::Outcome::StoppedEarly);
    EXPECT_EQ(report.nRecord, 1);
    EXPECT_EQ(doc.GetGroup(2)->m_strName, u"Half");
    EXPECT_FALSE(doc.GetGroup(2)->m_bLoaded);
    EXPECT_EQ(doc.GetGroup(3)->m_strName, u"GROUP 4");
}

struct VersionCase {
    const char* version;
    const char* word; // nullptr: accepted silently; "" : refused as pre-release
};

class HeaderVersionTest : public ::testing::TestWithParam<VersionCase> {};

const QString kPreRelease = QStringLiteral("The file was created with a pre-release version of this "
                                           "program.\nIt cannot be loaded into this version.");

// Older, newer and unreadable version numbers share one sentence and differ in these words alone.
QString VersionQuestion(const char* word) {
    return QStringLiteral("The version number of the file ") + QString::fromLatin1(word) +
           QStringLiteral(
               " the current file version this program saves.\nDo you want to continue loading it?");
}

TEST_P(HeaderVersionTest, ChecksTheVersion) {
    const VersionCase& c = GetParam();
    const QByteArray file = Lines({"0", "HEADER", "13", c.version, "16", "Job", "1", "ENDHEADER"});
    // Where a question is asked, both answers are tried, each with a fresh prompt and document.
    // Yes must load the rest of the header, No must refuse the file.
    for (CPrompt::Answer answer : {CPrompt::Answer::Yes, CPrompt::Answer::No}) {
        CScriptedPrompt prompt;
        CBolvarDoc doc(prompt);
        bool accepted = true;
        if (c.word && !*c.word) {
            // This message is queued without an answer, since the file is refused whatever the
            // user does.
            prompt.Expect(kPreRelease);
            accepted = false;
        } else if (c.word) {
            prompt.Expect(VersionQuestion(c.word), answer);
            accepted = answer == CPrompt::Answer::Yes;
        }
        const CLoadReport report = Load(doc, file);
        EXPECT_EQ(report.outcome,
                  accepted ? CLoadReport::Outcome::Complete : CLoadReport::Outcome::HeaderRefused)
            << c.version;
        if (accepted) {
            EXPECT_EQ(doc.m_astrCover[CBolvarDoc::CoverJobName], u"Job");
        }
        if (!c.word || !*c.word)
            break; // no question: one run is enough
    }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, HeaderVersionTest,
    ::testing::Values(VersionCase{"2.00", nullptr}, VersionCase{"2.0", nullptr},
                      VersionCase{"1.03", "is older than"}, VersionCase{"1.99", "is older than"},
                      VersionCase{"1.02", ""}, VersionCase{"0.5", ""}, VersionCase{"2.01", "is newer than"},
                      VersionCase{"2.10", "is newer than"}, VersionCase{"3.00", "is newer than"},
                      VersionCase{"2", "does not match with"}, VersionCase{"", "does not match with"}));

TEST(CJobFileTest, CreatorTagIsCheckedIgnoringCase) {
    const QString question = QStringLiteral(
        "This file was not created by this program. Do you want to continue loading the file?");
    {
        CScriptedPrompt prompt;
        CBolvarDoc doc(prompt);
        // The program writes this tag as "Bolvar.Exe"; the lower-case form must pass without a
        // question.
        EXPECT_TRUE(Load(doc, Lines({"0", "HEADER", "15", "bolvar.exe", "1", "ENDHEADER"})).IsComplete());
    }
    for (CPrompt::Answer answer : {CPrompt::Answer::Yes, CPrompt::Answer::No}) {
        CScriptedPrompt prompt;
        prompt.Expect(question, answer);
        CBolvarDoc doc(prompt);
        const CLoadReport report = Load(doc, Lines({"0", "HEADER", "15", "Other.exe", "1", "ENDHEADER"}));
        EXPECT_EQ(report.IsComplete(), answer == CPrompt::Answer::Yes);
    }
}

TEST(CJobFileTest, HeaderCutShortIsRefused) {
    // Three ways to miss the end code 1: a new section starts, a block end 5 appears without its
    // start, or the data runs out. Unlike a fault among the devices, this refuses the file instead
    // of keeping a part of it.
    for (const QByteArray& file : {Lines({"0", "HEADER", "16", "Job", "0", "BUSITEMS", "1", "ENDBUSITEMS"}),
                                   Lines({"0", "HEADER", "16", "Job", "5", "END", "1", "ENDHEADER"}),
                                   Lines({"0", "HEADER", "16", "Job"})}) {
        CScriptedPrompt prompt;
        CBolvarDoc doc(prompt);
        EXPECT_EQ(Load(doc, file).outcome, CLoadReport::Outcome::HeaderRefused) << file.toStdString();
    }
}

TEST(CJobFileTest, FilesWithoutHeaderOrChecksLoadWithoutQuestions) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    EXPECT_TRUE(Load(doc, Lines({"0", "BUSITEMS", "1", "ENDBUSITEMS"})).IsComplete());
    // The stamp is stored as read and does not have to match the current one. A header without
    // version and creator fields raises no question either.
    EXPECT_TRUE(
        Load(doc, Lines({"0", "HEADER", "16", "Job", "100", "12345", "1", "ENDHEADER"})).IsComplete());
    EXPECT_EQ(doc.m_nFileStamp, 12345);
    // Whatever stamp was read, the file is written with the current one.
    EXPECT_TRUE(Save(doc).contains("100\r\n33555465\r\n1\r\nENDHEADER"));
}

TEST(CJobFileTest, LoadingResetsTheJobFirst) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    Add(doc, 3, 5);
    doc.GetGroup(0)->m_strName = QStringLiteral("Old");
    doc.m_astrCover[CBolvarDoc::CoverJobName] = QStringLiteral("Old job");
    // The file has neither a header nor a group section, so the default group name and the empty
    // cover text can come just from the reset before reading.
    EXPECT_TRUE(Load(doc, Lines({"0", "BUSITEMS", "1", "ENDBUSITEMS"})).IsComplete());
    EXPECT_EQ(doc.GetItem(5), nullptr);
    EXPECT_EQ(doc.GetGroup(0)->m_strName, u"GROUP 1");
    EXPECT_TRUE(doc.m_astrCover[CBolvarDoc::CoverJobName].isEmpty());
}

TEST(CJobFileTest, PanelsWithoutIndexGetLcpNumbersAfterTheBusItems) {
    CScriptedPrompt prompt;
    CBolvarDoc doc(prompt);
    // Neither panel record carries an index. "LCP3" ends in a number and gets 3 - 1 = 2, while
    // "MAIN" has none and gets the free index 0. The device of type 3 is no panel and stays at -1.
    const QByteArray file =
        Lines({"0", "BUSITEMS",    "2", "BUSITEM",  "12", "1",     "13", "2", "15", "LCP3",
               "3", "ENDBUSITEM",  "2", "BUSITEM",  "12", "2",     "13", "7", "15", "MAIN",
               "3", "ENDBUSITEM",  "2", "BUSITEM",  "12", "5",     "13", "3", "3",  "ENDBUSITEM",
               "1", "ENDBUSITEMS", "0", "GROUPS",   "2",  "GROUP", "12", "1", "21", "LCP3:1-2; MAIN:4",
               "3", "ENDGROUP",    "1", "ENDGROUPS"});
    EXPECT_TRUE(Load(doc, file).IsComplete());
    EXPECT_EQ(doc.GetItem(1)->m_nLcpIndex, 2);
    EXPECT_EQ(doc.GetItem(2)->m_nLcpIndex, 0);
    EXPECT_EQ(doc.GetItem(2)->m_strName, u"MAIN");
    EXPECT_EQ(doc.GetItem(5)->m_nLcpIndex, -1);
    // The groups come after the devices in the file and are relabelled all the same.
    EXPECT_EQ(doc.GetGroup(0)->m_strOnLoads, u"LCP 3:1-2; LCP 1:4");
}

} // namespace
