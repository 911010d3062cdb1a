/*
 * Checks the text rules with tables of cases and a few direct calls. Each decimal case goes
 * through both the byte and the QString overload, so the two have to agree.
 */
#include "platform/TextRules.h"

#include <gtest/gtest.h>

namespace {

struct DecimalCase {
    const char* text;
    int value;
    // GoogleTest finds this by argument-dependent lookup and shows a failing case by its text
    // rather than by the raw bytes of the struct.
    friend void PrintTo(const DecimalCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class ReadDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(ReadDecimalTest, ReadsAsTheStoredFormatsDo) {
    const DecimalCase& c = GetParam();
    EXPECT_EQ(TextRules::ReadDecimal(QByteArrayView(c.text)), c.value) << c.text;
    EXPECT_EQ(TextRules::ReadDecimal(QString::fromLatin1(c.text)), c.value) << c.text;
}

// Values up to 4294967295 wrap to 32 bits, so 2147483648 reads as the lowest int. Larger ones stop
// at 4294967295, which is -1, and negative ones stop at the lowest int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDecimalTest,
    ::testing::Values(DecimalCase{"0", 0}, DecimalCase{"007", 7}, DecimalCase{"  +12", 12},
                      DecimalCase{"\t-5", -5}, DecimalCase{"42abc", 42}, DecimalCase{"", 0},
                      DecimalCase{"abc", 0}, DecimalCase{"-", 0}, DecimalCase{"2147483647", 2147483647},
                      DecimalCase{"2147483648", -2147483647 - 1}, DecimalCase{"4294967295", -1},
                      DecimalCase{"4294967296", -1}, DecimalCase{"99999999999999999999", -1},
                      DecimalCase{"-2147483648", -2147483647 - 1},
                      DecimalCase{"-99999999999", -2147483647 - 1}, DecimalCase{"1 2", 1}));

TEST(TextRulesTest, EveryWrittenNumberReadsBackUnchanged) {
    for (int value : {0, 1, -1, 127, -2, 2147483647, -2147483647 - 1}) {
        // Written as unsigned, -2 goes out as 4294967294 and must wrap back when read.
        const QByteArray written = QByteArray::number(static_cast<quint32>(value));
        EXPECT_EQ(TextRules::ReadDecimal(QByteArrayView(written)), value);
    }
}

TEST(TextRulesTest, IgnoringCaseFoldsAsciiLettersOnly) {
    EXPECT_TRUE(TextRules::EqualsNoCase(u"BusItems", u"BUSITEMS"));
    EXPECT_TRUE(TextRules::EqualsNoCase(u"lcp 3", u"LCP 3"));
    EXPECT_FALSE(TextRules::EqualsNoCase(u"\u00e9t\u00e9", u"\u00c9T\u00c9"));
    EXPECT_FALSE(TextRules::EqualsNoCase(u"MAIN", u"MAIN2"));
    EXPECT_LT(TextRules::CompareNoCase(u"abc", u"ABD"), 0);
    EXPECT_GT(TextRules::CompareNoCase(u"b", u"A"), 0);
}

struct SplitCase {
    const char16_t* text;
    QStringList lines;
};

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, BreaksOnlyWhereALineEnds) {
    QStringList lines;
    for (QStringView line : TextRules::SplitLines(GetParam().text))
        lines << line.toString();
    EXPECT_EQ(lines, GetParam().lines);
}

// CR LF is one line end but LF CR is two, hence the empty line between them. Text that closes with
// a line end yields one more, empty line.
INSTANTIATE_TEST_SUITE_P(
    TextRulesTest, SplitLinesTest,
    ::testing::Values(SplitCase{u"", {""}}, SplitCase{u"one", {"one"}}, SplitCase{u"a\r\nb", {"a", "b"}},
                      SplitCase{u"a\rb\nc", {"a", "b", "c"}}, SplitCase{u"a\n\rb", {"a", "", "b"}},
                      SplitCase{u"a\r\n\r\nb\r", {"a", "", "b", ""}}, SplitCase{u"\r\n", {"", ""}}));

} // namespace
