/*
 * Checks how groups and relay names are placed in the images of relay boards and read back. A
 * board's page serves eight relays and holds three tables with one byte for each group (mode,
 * members, on bits) as well as the names of its relays. The group tests write a job's groups into
 * a list of images, compare the table bytes, and read the same images into a new job. The name
 * tests convert one panel document with one image. A board is matched to the load lists by the LCP
 * index in its image, not by its address.
 */
#include "CScriptedPrompt.h"
#include "TransferImages.h"
#include "comm/transfer/CImExConverters.h"
#include "devices/breaker/CBreakerDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The three tables repeat on each page, indexed by group: group 5 has its bytes at 96 + 4, 256 + 4
// and 320 + 4. In the member and on tables, bit b of page p stands for relay 8 * p + b + 1.
constexpr int kModeAt = 96;
constexpr int kMemberAt = 256;
constexpr int kOnAt = 320;

// An empty job. The prompt must stay above bus, which is constructed with a reference to it.
struct CJob {
    CScriptedPrompt prompt;
    CBolvarDoc bus{prompt};
};

// The values are the numbers stored in a group's m_nType, so the order must not change.
enum EGroupType { Maintain, MntnTimer, MntnOffsweep, MomentaryOn, MomentaryOff, MomentaryMix };

// One group's three bytes on one page. All three are zero when the group has no relay among that
// page's eight.
struct CPageTable {
    // 0x80 marks a group in use on the page. The cases add 0x08 for a maintained group, 0x01 for
    // the off sweep and 0x02 when automatic on is off: a maintained group without automatic on is
    // 0x8A.
    quint8 mode;
    // Relays from the on list and the off list together.
    quint8 member;
    // The members that are switched on. A member without its bit here is switched off, which is
    // how a mix keeps its two lists apart.
    quint8 on;
};

// A group's settings, the bytes they must produce on a two-page board, and what those bytes read
// back as. The two sets of settings differ where the tables cannot express something, such as a
// timer.
struct CGroupCase {
    const char* name;
    int type;
    int autoOn;
    const char* onLoads;
    const char* offLoads;
    quint8 lcpIndex;     // of the board
    CPageTable pages[2]; // the group's bytes on pages 0 and 1 after writing
    int readType;        // what the group reads back as
    int readAutoOn;
    const char* readOnLoads;
    const char* readOffLoads;
};

// Found by GoogleTest through the argument's type, so that messages show the case's name and not
// the struct's bytes.
void PrintTo(const CGroupCase& c, std::ostream* os) {
    *os << c.name;
}

class GroupCases : public ::testing::TestWithParam<CGroupCase> {};

// Group 5 carries the case; the image starts with stale tables in every byte.
constexpr int kGroup = 4;

// Writes one group, compares its bytes on both pages, and reads the image into a second job. Group
// 1 is left at its defaults and serves as the counterpart: its stale bytes must be cleared, and it
// must read back as a free group.
TEST_P(GroupCases, ReplaceTheBoardsTablesAndReadBack) {
    const CGroupCase& c = GetParam();
    CJob written;
    CGroup& group = *written.bus.GetGroup(kGroup);
    group.m_nType = c.type;
    group.m_bAutoOn = c.autoOn;
    group.m_strOnLoads = QString::fromLatin1(c.onLoads);
    group.m_strOffLoads = QString::fromLatin1(c.offLoads);
    auto image = TransferImage(CModuleImage::KindRelayBoard, 3, 2, 16, c.lcpIndex);
    // Fills everything from the mode table to the page's end with 0xFF, so a byte that the writer
    // skips shows up as 0xFF and not as a zero that happens to be right.
    for (int p = 0; p < 2; ++p)
        std::memset(image->GetPage(p) + kModeAt, 0xFF, 512 - kModeAt);

    CImExConverters::WriteGroupsToImages(&written.bus, {image.get()});
    for (int p = 0; p < 2; ++p) {
        const quint8* page = image->GetPage(p);
        EXPECT_EQ(page[kModeAt + kGroup], c.pages[p].mode) << "page " << p;
        EXPECT_EQ(page[kMemberAt + kGroup], c.pages[p].member) << "page " << p;
        EXPECT_EQ(page[kOnAt + kGroup], c.pages[p].on) << "page " << p;
        // A default group names no relay: its tables are cleared, the board takes no part.
        EXPECT_EQ(page[kModeAt], 0);
        EXPECT_EQ(page[kMemberAt], 0);
        EXPECT_EQ(page[kOnAt], 0);
    }

    // The group is read into a new job, so the type and the loads compared below can come only
    // from the image.
    CJob read;
    CImExConverters::ReadGroupsFromImages(&read.bus, {image.get()});
    const CGroup& back = *read.bus.GetGroup(kGroup);
    EXPECT_EQ(back.m_nType, c.readType);
    EXPECT_EQ(back.m_bAutoOn, c.readAutoOn);
    EXPECT_EQ(back.m_strOnLoads, QString::fromLatin1(c.readOnLoads));
    EXPECT_EQ(back.m_strOffLoads, QString::fromLatin1(c.readOffLoads));
    // The tables hold no name, and reading must leave the group's default one in place.
    EXPECT_EQ(back.m_strName, QStringLiteral("GROUP 5"));
    EXPECT_EQ(read.bus.GetGroup(0)->m_nType, Maintain);
    EXPECT_TRUE(read.bus.GetGroup(0)->IsFree());
}

// "LCP 1:9,16" has its relays on page 1 as bits 0 and 7, which gives 0x81, and page 0 stays zero.
// "LCP 2:5" as "Momentary Off" is member bit 4, 0x10, with no on bit, on a board whose index is 1.
// A timer group is written with the same 0x88 as "Maintain", so it reads back as that. Separate
// items of one panel are joined on reading: "LCP 1:2;LCP 1:10" becomes "LCP 1:2,10".
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupCases,
    ::testing::Values(CGroupCase{"Maintain",
                                 Maintain,
                                 1,
                                 "LCP 1:1-3",
                                 "",
                                 0,
                                 {{0x88, 0x07, 0x07}, {0, 0, 0}},
                                 Maintain,
                                 1,
                                 "LCP 1:1-3",
                                 ""},
                      CGroupCase{"MntnTimerReadsAsMaintain",
                                 MntnTimer,
                                 1,
                                 "LCP 1:9,16",
                                 "",
                                 0,
                                 {{0, 0, 0}, {0x88, 0x81, 0x81}},
                                 Maintain,
                                 1,
                                 "LCP 1:9,16",
                                 ""},
                      CGroupCase{"MntnOffsweep",
                                 MntnOffsweep,
                                 1,
                                 "LCP 1:2;LCP 1:10",
                                 "",
                                 0,
                                 {{0x89, 0x02, 0x02}, {0x89, 0x02, 0x02}},
                                 MntnOffsweep,
                                 1,
                                 "LCP 1:2,10",
                                 ""},
                      CGroupCase{"MomentaryOn",
                                 MomentaryOn,
                                 1,
                                 "LCP 1:8",
                                 "",
                                 0,
                                 {{0x80, 0x80, 0x80}, {0, 0, 0}},
                                 MomentaryOn,
                                 1,
                                 "LCP 1:8",
                                 ""},
                      CGroupCase{"MomentaryOff",
                                 MomentaryOff,
                                 1,
                                 "LCP 2:5",
                                 "",
                                 1,
                                 {{0x80, 0x10, 0x00}, {0, 0, 0}},
                                 MomentaryOff,
                                 1,
                                 "LCP 2:5",
                                 ""},
                      CGroupCase{"MomentaryMix",
                                 MomentaryMix,
                                 1,
                                 "LCP 1:1",
                                 "LCP 1:2",
                                 0,
                                 {{0x80, 0x03, 0x01}, {0, 0, 0}},
                                 MomentaryMix,
                                 1,
                                 "LCP 1:1",
                                 "LCP 1:2"},
                      CGroupCase{"MaintainWithoutAutomaticOn",
                                 Maintain,
                                 0,
                                 "LCP 1:12",
                                 "",
                                 0,
                                 {{0, 0, 0}, {0x8A, 0x08, 0x08}},
                                 Maintain,
                                 0,
                                 "LCP 1:12",
                                 ""},
                      // The bit is written for a momentary group, but the image's reading does not tell.
                      CGroupCase{"MomentaryWithoutAutomaticOn",
                                 MomentaryOn,
                                 0,
                                 "LCP 1:1",
                                 "",
                                 0,
                                 {{0x82, 0x01, 0x01}, {0, 0, 0}},
                                 MomentaryOn,
                                 1,
                                 "LCP 1:1",
                                 ""},
                      // The off list counts for a maintained group too: its relays are members switched on.
                      CGroupCase{"OffListOfAMaintainedGroup",
                                 Maintain,
                                 1,
                                 "",
                                 "LCP 1:4",
                                 0,
                                 {{0x88, 0x08, 0x08}, {0, 0, 0}},
                                 Maintain,
                                 1,
                                 "LCP 1:4",
                                 ""},
                      CGroupCase{"AnotherPanelsLoads",
                                 Maintain,
                                 1,
                                 "LCP 2:1-16",
                                 "",
                                 0,
                                 {{0, 0, 0}, {0, 0, 0}},
                                 Maintain,
                                 1,
                                 "",
                                 ""},
                      CGroupCase{"ZoneItemsNameNoRelay",
                                 MomentaryOn,
                                 1,
                                 "LCP 1:Z1",
                                 "",
                                 0,
                                 {{0, 0, 0}, {0, 0, 0}},
                                 Maintain,
                                 1,
                                 "",
                                 ""}));

// Relay boards and relay-like modules take the group tables; switch and dimmer images are left
// alone in both directions.
TEST(CImExConverters, GroupTablesGoOnlyIntoRelayBoards) {
    CJob job;
    job.bus.GetGroup(0)->m_strOnLoads = QStringLiteral("LCP 1:1-8");
    auto relay = TransferImage(CModuleImage::KindRelayBoard, 3, 1, 8);
    auto relayLike = TransferImage(CModuleImage::KindRelayLike, 9, 1, 8);
    auto sw = TransferImage(CModuleImage::KindSwitch, 12, 1, 6);
    auto dimmer = TransferImage(CModuleImage::KindDimmerBoard, 14, 3, 16);
    auto swBefore = CopyOfImage(*sw);
    auto dimmerBefore = CopyOfImage(*dimmer);

    // The list ends with a null image, which has to be passed over.
    CImExConverters::WriteGroupsToImages(&job.bus,
                                         {relay.get(), relayLike.get(), sw.get(), dimmer.get(), nullptr});
    // Relays 1 to 8 are the eight bits of page 0, hence 0xFF.
    EXPECT_EQ(relay->GetPage(0)[kMemberAt], 0xFF);
    EXPECT_EQ(relayLike->GetPage(0)[kMemberAt], 0xFF);
    EXPECT_TRUE(DifferingOffsets(*sw, *swBefore).empty());
    EXPECT_TRUE(DifferingOffsets(*dimmer, *dimmerBefore).empty());

    // A switch's records that look like a group table give no group.
    CJob read;
    CImExConverters::ReadGroupsFromImages(&read.bus, {sw.get(), dimmer.get()});
    // Both checks are needed: a free group names no loads, and a default one has its other
    // settings untouched as well.
    for (int g = 0; g < CBolvarDoc::kGroupCount; ++g)
        EXPECT_TRUE(read.bus.GetGroup(g)->IsDefault() && read.bus.GetGroup(g)->IsFree()) << "group " << g + 1;
}

// One group spread over three panels with 8, 4 and 48 relays. Each board gets only the relays of
// its own LCP number, and reading has to gather them into one list in panel order.
TEST(CImExConverters, GroupsReadAcrossBoardsOfSeveralPanels) {
    CJob job;
    CGroup& group = *job.bus.GetGroup(31);
    group.m_nType = MomentaryMix;
    group.m_strOnLoads = QStringLiteral("LCP 1:1; LCP 3:47-48");
    group.m_strOffLoads = QStringLiteral("LCP 2:3");
    auto first = TransferImage(CModuleImage::KindRelayBoard, 3, 1, 8, 0);
    auto second = TransferImage(CModuleImage::KindRelayBoard, 5, 1, 4, 1);
    // Index 2 makes this board LCP 3. Its relays 47 and 48 are on page 5, which serves relays 41
    // to 48, as bits 6 and 7: 0xC0.
    auto third = TransferImage(CModuleImage::KindRelayBoard, 20, 6, 48, 2);
    const QList<CModuleImage*> images{first.get(), second.get(), third.get()};
    CImExConverters::WriteGroupsToImages(&job.bus, images);
    EXPECT_EQ(third->GetPage(5)[kMemberAt + 31], 0xC0);
    EXPECT_EQ(third->GetPage(5)[kOnAt + 31], 0xC0);

    CJob read;
    CImExConverters::ReadGroupsFromImages(&read.bus, images);
    EXPECT_EQ(read.bus.GetGroup(31)->m_nType, MomentaryMix);
    EXPECT_EQ(read.bus.GetGroup(31)->m_strOnLoads, QStringLiteral("LCP 1:1;LCP 3:47-48"));
    // The second board holds a member without an on bit. Beside the on bits of the other two
    // boards this makes the group a mix with an off list.
    EXPECT_EQ(read.bus.GetGroup(31)->m_strOffLoads, QStringLiteral("LCP 2:3"));
}

// The eight names of a page do not lie together. Six start at byte 160 and end at 256, where the
// member table begins; the seventh and eighth are at 480 and 496. Relay 16 is therefore the eighth
// name of page 1, at 496.
TEST(CImExConverters, RelayNamesFillTheBoardsNameFields) {
    CJob job;
    ASSERT_TRUE(job.bus.AddRelayPanel(3, 16));
    auto* panel = dynamic_cast<CRelayDoc*>(job.bus.GetItem(3));
    panel->m_astrLoadName[0] = QStringLiteral("LOBBY");
    // Twenty characters, of which the field takes the first 16.
    panel->m_astrLoadName[5] = QStringLiteral("A name of twenty chr");
    panel->m_astrLoadName[6] = QStringLiteral("SEVEN");
    panel->m_astrLoadName[15] = QStringLiteral("SIXTEEN");
    // The board's LCP index 4 differs from the panel's own, so the number read back below can be
    // told from a default.
    auto image = TransferImage(CModuleImage::KindRelayBoard, 3, 2, 16, 4);
    auto before = CopyOfImage(*image);
    CImExConverters::RelayDocToImage(panel, image.get());

    const auto field = [&](int page, int at) {
        return QByteArray(reinterpret_cast<const char*>(image->GetPage(page) + at), 16);
    };
    EXPECT_EQ(field(0, 160), QByteArray("LOBBY           "));
    EXPECT_EQ(field(0, 240), QByteArray("A name of twenty"));
    EXPECT_EQ(field(0, 480), QByteArray("SEVEN           "));
    EXPECT_EQ(field(1, 496), QByteArray("SIXTEEN         "));
    // Relay 9 has no name of its own here, and its field is filled with blanks, not zeros.
    EXPECT_EQ(field(1, 160), QByteArray(16, ' '));
    // Any byte changed outside the two name areas would damage the group tables or the head of the
    // page.
    for (int offset : DifferingOffsets(*image, *before)) {
        const int at = offset % 512;
        EXPECT_TRUE((at >= 160 && at < 256) || at >= 480) << "byte " << offset;
    }

    // A name field ends at its first zero byte; blanks are part of the name.
    image->GetPage(0)[163] = 0;
    CJob read;
    ASSERT_TRUE(read.bus.AddRelayPanel(3, 16));
    auto* back = dynamic_cast<CRelayDoc*>(read.bus.GetItem(3));
    CImExConverters::ImageToRelayDoc(back, image.get());
    // The zero at byte 163 is the fourth of the field that starts at 160, which leaves "LOB".
    EXPECT_EQ(back->m_astrLoadName[0], QStringLiteral("LOB"));
    EXPECT_EQ(back->m_astrLoadName[5], QStringLiteral("A name of twenty"));
    EXPECT_EQ(back->m_astrLoadName[15], QStringLiteral("SIXTEEN         "));
    // Reading a board also gives the panel its LCP number, and the name follows it: index 4 is
    // "LCP 5".
    EXPECT_EQ(back->m_nLcpIndex, 4);
    EXPECT_EQ(back->m_strName, QStringLiteral("LCP 5"));
}

// A panel of 42 breakers is converted with a 48-relay board image of six pages. Breaker 42 is the
// second relay of page 5, so its name is at 160 + 16 there; the fields from breaker 43 on have no
// load name behind them.
TEST(CImExConverters, BreakerNamesComeThroughTheirOwnLoadNames) {
    CJob job;
    ASSERT_TRUE(job.bus.AddBreakerPanel(20, 42));
    auto* breaker = dynamic_cast<CBreakerDoc*>(job.bus.GetItem(20));
    breaker->m_astrLoadName[41] = QStringLiteral("LAST BREAKER");
    auto image = TransferImage(CModuleImage::KindRelayBoard, 20, 6, 48);
    // Called through the general DocToImage, which has to recognise the breaker document by
    // itself.
    CImExConverters::DocToImage(breaker, image.get());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(image->GetPage(5) + 160 + 16), 16),
              QByteArray("LAST BREAKER    "));
    // Beyond the breakers the fields are blank.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(image->GetPage(5) + 160 + 32), 16),
              QByteArray(16, ' '));
}

// Names are stricter than group tables: a relay-like module accepts the tables but no names, and
// it does not give the panel its number either.
TEST(CImExConverters, RelayNamesNeedARelayBoardImage) {
    CJob job;
    ASSERT_TRUE(job.bus.AddRelayPanel(3, 8));
    auto* panel = dynamic_cast<CRelayDoc*>(job.bus.GetItem(3));
    for (quint8 kind :
         {CModuleImage::KindSwitch, CModuleImage::KindRelayLike, CModuleImage::KindDimmerBoard}) {
        // The image carries LCP index 7, so a panel that was read by mistake would no longer have
        // index 0.
        auto image = TransferImage(kind, 3, 1, 8, 7);
        auto before = CopyOfImage(*image);
        CImExConverters::RelayDocToImage(panel, image.get());
        CImExConverters::ImageToRelayDoc(panel, image.get());
        EXPECT_TRUE(DifferingOffsets(*image, *before).empty()) << "kind " << int(kind);
        EXPECT_EQ(panel->m_nLcpIndex, 0) << "kind " << int(kind);
    }
    // Passes if the call returns without using the null image.
    CImExConverters::RelayDocToImage(panel, nullptr);
}

// Zone items are reported for either list of a group. Group 7 has one only in its off list and is
// still named, although its type is the default "Maintain", because that list counts for a
// maintained group too.
TEST(CImExConverters, GroupZoneItemsAreNamedBeforeWriting) {
    CJob job;
    job.bus.GetGroup(2)->m_strOnLoads = QStringLiteral("LCP 1:1; LCP 2:Z3");
    job.bus.GetGroup(6)->m_strOffLoads = QStringLiteral("LCP 1:Z1");
    // Forty relays are no loss: a group has a bit for each relay on the boards, unlike a button's
    // record with its eight pairs.
    job.bus.GetGroup(7)->m_strOnLoads = QStringLiteral("LCP 1:1-40");
    EXPECT_EQ(CImExConverters::GroupLosses(job.bus),
              (QStringList{QStringLiteral("GROUP 3: zone items (the relay boards cannot name zones)"),
                           QStringLiteral("GROUP 7: zone items (the relay boards cannot name zones)")}));
}

} // namespace
