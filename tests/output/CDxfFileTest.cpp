/*
 * Checks the lowest layer of the DXF output, where CDxfFile collects group code and value pairs in
 * memory. One table runs the number, handle and string writers and compares the exact bytes, a
 * second one runs the two text converters, and a single test makes writes fail on purpose. No
 * document or disk is needed, as Data gives back what was written so far.
 */
#include "output/CDxfFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct SNumberCase {
    const char* name;
    std::function<bool(CDxfFile&)> write;
    const char* expected;
};

class CDxfFileNumbers : public testing::TestWithParam<SNumberCase> {};

TEST_P(CDxfFileNumbers, PairIsCodeAndValueEachEndedByCrLf) {
    CDxfFile file;
    ASSERT_TRUE(GetParam().write(file));
    EXPECT_EQ(file.Data(), QByteArray(GetParam().expected));
}

// Integers are scaled and get four decimals: 150 hundredths are 1.5000 and -1234 thousandths are
// -1.2340. The minus sign must survive a whole part of zero, as in -5 to -0.0500. Strings take one
// byte per character in Windows-1252, so U+2019 becomes 0x92.
INSTANTIATE_TEST_SUITE_P(
    Forms, CDxfFileNumbers,
    testing::Values(
        SNumberCase{"hundredths", [](CDxfFile& f) { return f.WriteHundredths(10, 150); }, "10\r\n1.5000\r\n"},
        SNumberCase{"negativeBelowOne", [](CDxfFile& f) { return f.WriteHundredths(20, -5); },
                    "20\r\n-0.0500\r\n"},
        SNumberCase{"zero", [](CDxfFile& f) { return f.WriteHundredths(40, 0); }, "40\r\n0.0000\r\n"},
        SNumberCase{"large", [](CDxfFile& f) { return f.WriteHundredths(11, -123456789); },
                    "11\r\n-1234567.8900\r\n"},
        SNumberCase{"thousandths", [](CDxfFile& f) { return f.WriteThousandths(10, -1234); },
                    "10\r\n-1.2340\r\n"},
        SNumberCase{"real", [](CDxfFile& f) { return f.WriteReal(41, 0.85); }, "41\r\n0.8500\r\n"},
        SNumberCase{"realRounds", [](CDxfFile& f) { return f.WriteReal(10, -0.146666666); },
                    "10\r\n-0.1467\r\n"},
        SNumberCase{"handleUpperHex", [](CDxfFile& f) { return f.WriteHandle(5, 0xC2); }, "5\r\nC2\r\n"},
        SNumberCase{"handleNoLeadingZeros", [](CDxfFile& f) { return f.WriteHandle(5, 0x1AF); },
                    "5\r\n1AF\r\n"},
        SNumberCase{"signed", [](CDxfFile& f) { return f.WriteInt(8, -1); }, "8\r\n-1\r\n"},
        SNumberCase{"unsigned", [](CDxfFile& f) { return f.WriteUInt(71, 4294967295u); },
                    "71\r\n4294967295\r\n"},
        SNumberCase{"windows1252", [](CDxfFile& f) { return f.WriteString(1, u"DTC\u2019S \u00C9"); },
                    "1\r\nDTC\x92S \xC9\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CDxfFileTest, FailsFromTheNthPairOnAndKeepsWhatWentBefore) {
    CDxfFile file;
    // Counting starts at one: pairs 1 and 2 are stored, the third is refused, and so is the
    // fourth, because a failure is final. A refused pair leaves no half behind.
    file.FailFromWrite(3);
    EXPECT_TRUE(file.WriteInt(1, 1));
    EXPECT_TRUE(file.WriteInt(2, 2));
    EXPECT_FALSE(file.WriteInt(3, 3));
    EXPECT_FALSE(file.WriteInt(4, 4));
    EXPECT_TRUE(file.HasFailed());
    EXPECT_EQ(file.Data(), QByteArray("1\r\n1\r\n2\r\n2\r\n"));
}

struct STextCase {
    const char16_t* input;
    const char* text;
    const char* mtext;
};

class CDxfFileTextValues : public testing::TestWithParam<STextCase> {};

TEST_P(CDxfFileTextValues, NeverBreakTheLineStructure) {
    const QString input = QString::fromUtf16(GetParam().input);
    EXPECT_EQ(CDxfFile::TextValue(input), QByteArray(GetParam().text));
    EXPECT_EQ(CDxfFile::MTextValue(input), QByteArray(GetParam().mtext));
}

// Plain text turns CR and LF into a space each, so CR LF gives two; MTEXT turns CR LF, or either
// alone, into one \P. Other control characters become spaces in both. The literal with \x1f is
// split because the C after it would be read as a further hex digit.
INSTANTIATE_TEST_SUITE_P(Breaks, CDxfFileTextValues,
                         testing::Values(STextCase{u"A\r\nB", "A  B", "A\\PB"},
                                         STextCase{u"A\rB", "A B", "A\\PB"},
                                         STextCase{u"A\nB", "A B", "A\\PB"},
                                         STextCase{u"A\r\rB\n", "A  B ", "A\\P\\PB\\P"},
                                         STextCase{u"A\tB\x1f"
                                                   u"C\x01",
                                                   "A B C ", "A B C "},
                                         STextCase{u"", "", ""}));

} // namespace
