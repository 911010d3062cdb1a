/*
 * Pins the text of the card's line protocol in both directions, with no wire involved. One table
 * compares built command lines with their exact bytes, and another sorts received lines into
 * screen, status, job or dropped. The remaining tests read fields out of packets and answers.
 * Packet38 makes the valid and the broken packets that the sorting and decoding tests share.
 */
#include "comm/wire/CardLine.h"

#include <gtest/gtest.h>

namespace {

QByteArray Zeros(int n) {
    return QByteArray(n, '\0');
}

// The lines the program sends, byte for byte.
struct CLineCase {
    // Becomes the suffix of the test's name, so it has to be unique within its table and made of
    // letters, digits or underscores.
    const char* name;
    QByteArray line;
    QByteArray expected;
};

class CommandLines : public ::testing::TestWithParam<CLineCase> {};

TEST_P(CommandLines, AreBuiltByteForByte) {
    EXPECT_EQ(GetParam().line, GetParam().expected);
}

// A packet ends in the low byte of the sum of its bytes: 0x38 + 0x06 + 0x00 + 0xFF = 0x13D gives
// 3d. Relay outputs run on over addresses in eights, so address 8 with output 11 is sent as
// address 09, output 3, and 0x80 is added to switch it on (83). InputPress passes 0x83 and expects
// 03, because there the 0x80 bit marks a release.
INSTANTIATE_TEST_SUITE_P(
    Card, CommandLines,
    ::testing::Values(
        CLineCase{"KeepAlive", CardLine::KeepAliveLine(), "38d0\r38d108\r380600ff3d\r\n"},
        CLineCase{"KeyTwoPressed", CardLine::KeyLine(0xFB), "38d0\r38d108\r380600fb39\r\n"},
        CLineCase{"ScanPreamble", CardLine::ScanPreambleLine(), "3821\r3820\r\n"},
        CLineCase{"DescribeFive", CardLine::DescribeLine(5), "3820\r37053c\r\n"},
        CLineCase{"Status", CardLine::StatusLine(), "3820\r470148\r\n"},
        CLineCase{"LoadPageOne", CardLine::LoadLine(0x11, 0x20), "3820\r461120200097\r\n"},
        CLineCase{"StorePageOne", CardLine::StoreLine(0x11, 0x20), "3820\r461120200198\r\n"},
        CLineCase{"Release", CardLine::ReleaseLine(), "3820\r470047\r\n"},
        CLineCase{"SelectThirtyOne", CardLine::SelectLine(31), "3820\r0e851fb2\r\n"},
        CLineCase{"Read", CardLine::ReadLine(), "3820\r0f80109f\r\n"},
        CLineCase{"WriteZerosBlockTwo", CardLine::WriteLine(2, Zeros(16)),
                  "3820\r108502" + QByteArray(32, '0') + "97\r\n"},
        CLineCase{"WriteUppercaseData", CardLine::WriteLine(0, QByteArray(16, char(0xAB))),
                  "3820\r108500" + QByteArray("AB").repeated(16) + "45\r\n"},
        CLineCase{"ClockSelect", CardLine::ClockSelectLine(159), "3820\r0e809f2d\r\n"},
        CLineCase{"ClockRead", CardLine::ClockReadLine(), "3820\r0f80109F\r\n"},
        CLineCase{"InputState", CardLine::InputStateLine(0x21, 3), "3820\r2e210352\r\n"},
        CLineCase{"InputPress", CardLine::InputTestLine(0x21, 0x83, true), "3820\r2d210351\r\n"},
        CLineCase{"InputReleaseEndsInCrAlone", CardLine::InputTestLine(0x21, 3, false), "3820\r2d2183d1\r"},
        CLineCase{"RelayStateOutputEleven", CardLine::RelayStateLine(8, 11), "3820\r08090314\r\n"},
        CLineCase{"RelaySwitchOnTwice", CardLine::RelaySwitchLine(8, 11, true), "05098391\r05098391\r\n"},
        CLineCase{"RelaySwitchOff", CardLine::RelaySwitchLine(8, 2, false), "0508020f\r0508020f\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A "38" packet in uppercase pairs, its check byte right or off by one.
QByteArray Packet38(std::initializer_list<int> bytes, bool good = true) {
    QByteArray raw;
    for (const int b : bytes)
        raw.append(char(b));
    // The sum is taken before its own byte is appended. One more than the right value is wrong
    // even when it wraps from 0xFF to 0x00.
    raw.append(char(CardLine::Sum(raw) + (good ? 0 : 1)));
    return CardLine::Hex(raw, true);
}

// The block number is byte 4 and sixteen text bytes follow; with the check byte that makes 22
// bytes, or 44 characters.
const QByteArray kScreenBlock = Packet38(
    {0x38, 1, 0, 0, 2, 'H', 'E', 'L', 'L', 'O', ' ', 'W', 'O', 'R', 'L', 'D', ' ', ' ', ' ', ' ', ' '});
// Bytes 4 and 5 are the two cursor halves, byte 6 is the mode, and the last four are the
// indicators with the lowest byte first.
const QByteArray kStatus = Packet38({0x38, 4, 0, 0, 3, 7, 1, 0x01, 0x02, 0x03, 0x84});

struct CReceivedCase {
    const char* name;
    QByteArray line;
    // A line of at most this many characters goes to the job even if it begins with 38. With 4,
    // "3801" is for the job, while "38010" is decoded as a packet and dropped for its check byte.
    int minChars;
    CardLine::EReceived expected;
};

class ReceivedLines : public ::testing::TestWithParam<CReceivedCase> {};

TEST_P(ReceivedLines, AreSortedForTheScreenOrTheJob) {
    CardLine::CPacket packet;
    EXPECT_EQ(CardLine::Classify(GetParam().line, GetParam().minChars, 0, packet), GetParam().expected);
}

using CardLine::EReceived;
// The long lines have zeros as filler, so 0x38 + 0x01 = 0x39 is their valid check byte and length
// alone decides: 516 characters pass and 518 do not. The odd line has 45 characters, of which 22
// pairs are decoded.
INSTANTIATE_TEST_SUITE_P(
    Card, ReceivedLines,
    ::testing::Values(
        CReceivedCase{"Answer", "3F0E4", 0, EReceived::ForJob},
        CReceivedCase{"ScreenBlock", kScreenBlock, 0, EReceived::Screen},
        CReceivedCase{"LowercaseStatus", kStatus.toLower(), 0, EReceived::Status},
        CReceivedCase{"BadCheckByte", Packet38({0x38, 1, 0, 0, 2, 'A'}, false), 0, EReceived::Dropped},
        CReceivedCase{"OtherPacketType", Packet38({0x38, 2, 0, 0}), 0, EReceived::ForJob},
        CReceivedCase{"PairOnly", "38", 0, EReceived::ForJob},
        CReceivedCase{"NotHexadecimal", "38zz0000", 0, EReceived::ForJob},
        CReceivedCase{"FourCharactersOnTheNet", "3801", 4, EReceived::ForJob},
        CReceivedCase{"NetAnswerOfFour", "3F12", 4, EReceived::ForJob},
        CReceivedCase{"FiveCharactersOnTheNet", "38010", 4, EReceived::Dropped},
        CReceivedCase{"LongestThatFits", "3801" + QByteArray(510, '0') + "39", 0, EReceived::Screen},
        CReceivedCase{"LongerThanTheBuffer", "3801" + QByteArray(512, '0') + "39", 0, EReceived::Dropped},
        CReceivedCase{"OddLengthDropsItsLastDigit", kScreenBlock + "7", 0, EReceived::Screen}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CardLine, PacketsDecodeTheirFields) {
    CardLine::CPacket packet;
    // The same packet object serves all three calls, so a byte left over from an earlier line
    // would show in the last one.
    ASSERT_EQ(CardLine::Classify(kScreenBlock, 0, 0, packet), EReceived::Screen);
    EXPECT_EQ(packet.Block(), 2);
    EXPECT_EQ(packet.Text(), QByteArrayView("HELLO WORLD     "));
    ASSERT_EQ(CardLine::Classify(kStatus, 0, 0, packet), EReceived::Status);
    EXPECT_EQ(packet.Cursor(), 3u * 65536 + 7);
    EXPECT_EQ(packet.Mode(), 1);
    EXPECT_EQ(packet.Indicators(), 0x84030201u);
    // A short packet after a long one: what it lacks reads as 0.
    ASSERT_EQ(CardLine::Classify(Packet38({0x38, 4, 0, 0, 3}), 0, 0, packet), EReceived::Status);
    // The low half is the check byte itself, 0x38 + 4 + 3 = 0x3F, which sits where the cursor's
    // second byte would be.
    EXPECT_EQ(packet.Cursor(), 3u * 65536 + 0x3F);
    EXPECT_EQ(packet.Mode(), 0);
    EXPECT_EQ(packet.Indicators(), 0u);
}

// A "3F" answer's bytes begin at character 3; missing or unreadable digits read as 0.
TEST(CardLine, AnswerBytesReadWhatIsThere) {
    // Without a count there is one byte for each whole pair, so "3F0E" gives none. With a count
    // the result is padded with zeros to that length.
    EXPECT_EQ(CardLine::AnswerBytes("3F0E4"), QByteArray("\xE4"));
    EXPECT_EQ(CardLine::AnswerBytes("3F000a4", 3), QByteArray("\x00\xA4\x00", 3));
    EXPECT_EQ(CardLine::AnswerBytes("3F0x1", 2), QByteArray("\x01\x00", 2));
    EXPECT_EQ(CardLine::AnswerBytes("3F"), QByteArray());
    EXPECT_EQ(CardLine::AnswerBytes("3F0E"), QByteArray());
    EXPECT_EQ(CardLine::PairAt("3F000A4", 5), 0xA4);
    // Unlike AnswerBytes, PairAt and LastByte report a missing or unreadable pair as -1, which
    // keeps it apart from a real 0.
    EXPECT_EQ(CardLine::PairAt("3F000A", 5), -1);
    EXPECT_EQ(CardLine::PairAt("3F0G0", 3), -1);
    EXPECT_EQ(CardLine::LastByte("3F00101"), 0x01);
    EXPECT_EQ(CardLine::LastByte("3F0"), -1);
    EXPECT_TRUE(CardLine::SumHolds(QByteArray("\x01\x02\x03", 3)));
    EXPECT_FALSE(CardLine::SumHolds(QByteArray("\x01\x02\x04", 3)));
    EXPECT_FALSE(CardLine::SumHolds(QByteArray()));
}

} // namespace
