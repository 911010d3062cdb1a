/*
 * Checks the in-memory image of one module and the bus record that keeps such images by address.
 * Image builds a module from its kind, address, page count and output count; the tests then go
 * through state words, page memory, header comparison and labels. The kind decides how much page
 * memory there is, and the output count limits which state words can be used. A record takes over
 * the images it is given and answers null for an address it holds none for.
 */
#include "comm/transfer/CBusRecord.h"
#include "comm/transfer/CModuleImage.h"

#include <gtest/gtest.h>

namespace {

// Makes no call to AllocBuffer, so the page tests depend on GetPage working without an explicit
// allocation first.
std::unique_ptr<CModuleImage> Image(quint8 kind, int address, int pages, int outputs) {
    auto image = std::make_unique<CModuleImage>();
    image->SetKind(kind);
    image->m_nAddress = address;
    image->m_nPages = pages;
    image->m_nOutputs = outputs;
    return image;
}

TEST(CModuleImage, ANewImageKnowsNoOutputState) {
    const auto image = Image(CModuleImage::KindRelayBoard, 5, 1, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(image->GetWord(i), CModuleImage::kUnknownState);
    EXPECT_EQ(CModuleImage().m_nAddress, -1);
}

struct CWordCase {
    int outputs;
    int index;
    quint16 read; // after writing 1
};

class WordCases : public ::testing::TestWithParam<CWordCase> {};

TEST_P(WordCases, CountOnlyBelowTheOutputsAndSixtyFour) {
    auto image = Image(CModuleImage::KindSwitch, 9, 1, GetParam().outputs);
    image->SetWord(GetParam().index, 1);
    EXPECT_EQ(image->GetWord(GetParam().index), GetParam().read);
}

// The limit is the smaller of the output count and 64: with 6 outputs index 5 keeps the 1 and
// index 6 drops it, and with 100 outputs index 64 is still refused. A dropped write reads back as
// 0, also for index -1.
INSTANTIATE_TEST_SUITE_P(Words, WordCases,
                         ::testing::Values(CWordCase{6, 0, 1}, CWordCase{6, 5, 1}, CWordCase{6, 6, 0},
                                           CWordCase{6, 20, 0}, CWordCase{6, -1, 0}, CWordCase{64, 63, 1},
                                           CWordCase{100, 64, 0}, CWordCase{100, 255, 0}));

// Nothing has been written here, so the 0 comes from the index being out of range; a word within
// the 6 outputs would still read kUnknownState.
TEST(CModuleImage, AStateWordBeyondTheOutputsReadsZeroNotUnknown) {
    const auto image = Image(CModuleImage::KindSwitch, 9, 1, 6);
    EXPECT_EQ(image->GetWord(20), 0);
}

struct CPageCase {
    quint8 kind;
    int pages;
    int lastPage; // -1: no page at all
};

class PageCases : public ::testing::TestWithParam<CPageCase> {};

TEST_P(PageCases, EndWithTheKindsBuffer) {
    auto image = Image(GetParam().kind, 3, GetParam().pages, 4);
    // The second pass repeats the requests after one past the end, which must neither move nor
    // enlarge the buffer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (int n = 0; n <= GetParam().lastPage; ++n) {
            quint8* page = image->GetPage(n);
            ASSERT_NE(page, nullptr) << "page " << n;
            // Pages lie back to back in one buffer, so page n starts n * kPageSize bytes after
            // page 0.
            EXPECT_EQ(page - image->GetPage(0), n * CModuleImage::kPageSize);
        }
        EXPECT_EQ(image->GetPage(GetParam().lastPage + 1), nullptr);
    }
    EXPECT_EQ(image->BufferSize(), (GetParam().lastPage + 1) * CModuleImage::kPageSize);
}

// The relay kinds take their size from the page count, so 4 pages end at page 3. A clock given 1
// page still has four, and a switch given 3 has one. Kinds 0 and 3 and the interface card have no
// page, which makes the expected buffer size (-1 + 1) * kPageSize = 0.
INSTANTIATE_TEST_SUITE_P(Pages, PageCases,
                         ::testing::Values(CPageCase{CModuleImage::KindRelayBoard, 4, 3},
                                           CPageCase{CModuleImage::KindRelayBoard, 6, 5},
                                           CPageCase{CModuleImage::KindRelayLike, 2, 1},
                                           CPageCase{CModuleImage::KindClock, 1, 3},
                                           CPageCase{CModuleImage::KindSwitch, 3, 0},
                                           CPageCase{CModuleImage::KindContakt, 1, 0},
                                           CPageCase{CModuleImage::KindLqc1, 1, 1},
                                           CPageCase{CModuleImage::KindLqc3, 1, 1},
                                           CPageCase{CModuleImage::KindDimmerBoard, 1, 2},
                                           CPageCase{CModuleImage::KindInterfaceCard, 1, -1},
                                           CPageCase{3, 4, -1}, CPageCase{0, 4, -1}));

TEST(CModuleImage, PagesStartZeroedAndKeepWhatIsWritten) {
    auto image = Image(CModuleImage::KindRelayBoard, 3, 4, 32);
    quint8* page3 = image->GetPage(3);
    ASSERT_NE(page3, nullptr);
    EXPECT_TRUE(std::all_of(page3, page3 + CModuleImage::kPageSize, [](quint8 b) { return b == 0; }));
    page3[511] = 0xA5;
    EXPECT_EQ(image->GetPage(3)[511], 0xA5);
}

TEST(CModuleImage, HeadersCopyAndCompareKindAddressAndPages) {
    const auto source = Image(CModuleImage::KindRelayBoard, 12, 2, 16);
    CModuleImage copy;
    EXPECT_FALSE(copy.SameHeader(*source));
    EXPECT_TRUE(copy.CopyHeader(*source));
    EXPECT_TRUE(copy.SameHeader(*source));
    // The output count is not part of the header, so code that needs it in the copy must set it
    // separately, as CopyOfImage does.
    EXPECT_EQ(copy.m_nOutputs, 0);
    copy.m_nPages = 3;
    EXPECT_FALSE(copy.SameHeader(*source));
}

// The number in front comes from the output count for relay boards and switches, while the clock's
// label leaves out the 32 it is given.
TEST(CModuleImage, KindsCarryTheListsLabels) {
    EXPECT_EQ(CModuleImage::KindLabel(CModuleImage::KindRelayBoard, 16), QStringLiteral("16 Relay Board"));
    EXPECT_EQ(CModuleImage::KindLabel(CModuleImage::KindSwitch, 6), QStringLiteral("6 Button Switch"));
    EXPECT_EQ(CModuleImage::KindLabel(CModuleImage::KindClock, 32), QStringLiteral("Schedule"));
    EXPECT_EQ(CModuleImage::KindLabel(CModuleImage::KindRelayLike, 8), QStringLiteral("To be developed"));
    EXPECT_EQ(CModuleImage::KindLabel(5, 1), QStringLiteral("To be developed"));
}

TEST(CBusRecord, ASecondImageForAnAddressReplacesTheFirst) {
    CBusRecord record;
    record.SetImage(Image(CModuleImage::KindSwitch, 5, 1, 6));
    // Images are filed under m_nAddress, so this one takes the place of the switch at address 5
    // and the count stays 1.
    record.SetImage(Image(CModuleImage::KindContakt, 5, 1, 14));
    EXPECT_EQ(record.GetImageCount(), 1);
    ASSERT_NE(record.Lookup(5), nullptr);
    EXPECT_EQ(record.Lookup(5)->GetKind(), CModuleImage::KindContakt);
    EXPECT_EQ(record.Lookup(6), nullptr);
}

TEST(CBusRecord, IsCalledBusAndStartsNotConnected) {
    CBusRecord record;
    EXPECT_EQ(record.GetName(), QStringLiteral("Bus"));
    EXPECT_EQ(record.GetImageCount(), 0);
    EXPECT_EQ(record.Screen().Mode(), 0);
    EXPECT_EQ(record.Screen().Cursor(), CClockScreen::kNoCursor);
}

} // namespace
