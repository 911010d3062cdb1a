/*
 * Drives CListHelper from text to 16-bit references and back. One table feeds ParseAddressList and
 * reads the result through Items; the other adds references and compares what FormatAddressList
 * writes. A reference holds the panel in its high byte and the relay in its low byte. Parsing
 * takes the panel number as written, while formatting writes the high byte plus one, so LCP 1:1
 * parses to 0x0101 but is what 0x0001 formats to, and the two tables are not inverses of each
 * other.
 */
#include "comm/transfer/CListHelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<quint16> Items(const CListHelper& set) {
    std::vector<quint16> items;
    for (int i = 0; i < set.GetCount(); ++i)
        items.push_back(set.GetAt(i));
    return items;
}

struct CParseCase {
    const char* text;
    std::vector<quint16> references; // in the order added
};

void PrintTo(const CParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ParseCases : public ::testing::TestWithParam<CParseCase> {};

TEST_P(ParseCases, NameTheRelaysOfTheText) {
    CListHelper set;
    set.ParseAddressList(QString::fromLatin1(GetParam().text));
    EXPECT_EQ(Items(set), GetParam().references);
}

// A panel without a number counts as 0, and so does the relay entry Z2, while a clause with no
// colon or a range that runs down, like 5-2, adds nothing. In 1:2,1-3 relay 2 keeps its first
// place and the range does not add it again. 300 is 0x12C, which leaves panel 0x2C.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseCases,
    ::testing::Values(CParseCase{"LCP 1:1-4,7;LCP 2:3", {0x0101, 0x0102, 0x0103, 0x0104, 0x0107, 0x0203}},
                      CParseCase{"LCP 3:Z2", {0x0300}}, CParseCase{"LCP 3:5-2", {}},
                      CParseCase{"LCP 3:250-255", {0x03FA, 0x03FB, 0x03FC, 0x03FD, 0x03FE, 0x03FF}},
                      CParseCase{"LCP 1:1;;", {0x0101}}, CParseCase{"LCP 1:1,,", {0x0101}},
                      CParseCase{"Relay panel A:1", {0x0001}}, CParseCase{"LCP:4", {0x0004}},
                      CParseCase{"LCP 1", {}}, CParseCase{"::LCP 2:6", {0x0206}},
                      CParseCase{"  LCP 2 : 4 - 5 ; LCP 1:-3", {0x0204, 0x0205, 0x0103}},
                      CParseCase{"LCP 1:2,1-3", {0x0102, 0x0101, 0x0103}},
                      // Only the low 8 bits of a number count, the panel's too.
                      CParseCase{"LCP 300:1;LCP 1:257", {0x2C01, 0x0101}}));

struct CFormatCase {
    std::vector<quint16> references; // as added
    const char* text;
};

class FormatCases : public ::testing::TestWithParam<CFormatCase> {};

TEST_P(FormatCases, WriteSortedClausesWithRanges) {
    CListHelper set;
    for (quint16 reference : GetParam().references)
        set.Add(reference);
    // The text starts non-empty so that a FormatAddressList that overwrites instead of appending
    // fails; an empty set must leave it unchanged.
    QString text = QStringLiteral("Loads=");
    set.FormatAddressList(text);
    EXPECT_EQ(text, QStringLiteral("Loads=") + QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Sets, FormatCases,
    ::testing::Values(CFormatCase{{0x0001, 0x0002, 0x0003, 0x0004, 0x0006, 0x0102}, "LCP 1:1-4,6;LCP 2:2"},
                      CFormatCase{{0x0001, 0x0002}, "LCP 1:1-2"},
                      CFormatCase{{0x0105, 0x0003}, "LCP 1:3;LCP 2:5"},
                      CFormatCase{{0x0007, 0x0005, 0x0001, 0x0004, 0x0003}, "LCP 1:1,3-5,7"},
                      CFormatCase{{0x0208, 0x0010, 0x0011, 0x0209}, "LCP 1:16-17;LCP 3:8-9"},
                      CFormatCase{{}, ""}));

// The second 0x0203 neither adds an entry nor moves the first, so with two items index 2 is
// already out of range.
TEST(CListHelper, HoldsEachReferenceOnceAndAnswersNoneForWhatItLacks) {
    CListHelper set;
    set.Add(0x0203);
    set.Add(0x0101);
    set.Add(0x0203);
    EXPECT_EQ(Items(set), (std::vector<quint16>{0x0203, 0x0101}));
    EXPECT_EQ(set.Find(0x0101), 0x0101);
    EXPECT_EQ(set.Find(0x0102), CListHelper::kNone);
    EXPECT_EQ(set.GetAt(-1), CListHelper::kNone);
    EXPECT_EQ(set.GetAt(2), CListHelper::kNone);
    set.Sort();
    EXPECT_EQ(Items(set), (std::vector<quint16>{0x0101, 0x0203}));
}

} // namespace
