/*
 * Checks how received bytes are cut into lines, by the two serial rules and for whole UDP
 * datagrams. Under the clock rule a CR ends a line and an LF discards what was collected, except
 * inside a display frame, whose mode digit fixes its length. Under the card rule either byte ends
 * a line and frames do not exist. The tables hold the ordinary cases, and separate tests cover CRs
 * within frames and the receive limit.
 */
#include "comm/wire/LineAssembly.h"

#include <gtest/gtest.h>

using LineAssembly::ERule;

namespace {

// Starts with an empty buffer on each call, so bytes left without a line end are not carried into
// the next case.
QList<QByteArray> Lines(ERule rule, const QByteArray& bytes) {
    LineAssembly::CLineBuffer buffer;
    QList<QByteArray> lines;
    LineAssembly::Assemble(rule, buffer, bytes, lines);
    return lines;
}

// A display frame: "DD", cursor, mode digit, four indicator bytes, then text bytes up to its
// length, with the text made of 'a'..'z' so that no byte ends a line by accident.
QByteArray Frame(char mode) {
    // The header takes nine bytes, with the mode digit at index 4. The indicators are appended
    // with an explicit length because they contain zero bytes.
    QByteArray frame = "DD";
    frame.append(char(2)).append(char(4)).append(mode).append("\x01\x00\x00\x80", 4);
    while (frame.size() < LineAssembly::FrameLength(mode))
        frame.append(char('a' + frame.size() % 26));
    return frame;
}

struct CAssemblyCase {
    const char* name;
    ERule rule;
    QByteArray bytes;
    QList<QByteArray> lines;
};

class LineAssemblyCases : public ::testing::TestWithParam<CAssemblyCase> {};

TEST_P(LineAssemblyCases, YieldTheirLines) {
    EXPECT_EQ(Lines(GetParam().rule, GetParam().bytes), GetParam().lines);
}

QByteArray WithByte(QByteArray bytes, qsizetype index, char byte) {
    bytes[index] = byte;
    return bytes;
}

// A frame is judged at its exact length. One extra byte drops it, yet the next line still arrives;
// one cut short at 100 bytes takes the CR as text and keeps waiting. For the same reason "DD"
// swallows the OK that follows it.
INSTANTIATE_TEST_SUITE_P(
    Rules, LineAssemblyCases,
    ::testing::Values(
        CAssemblyCase{"ClockCrLf", ERule::Clock, "OK\r\n", {"OK"}},
        CAssemblyCase{"ClockLfAloneIsLost", ERule::Clock, "OK\nNEXT\r", {"NEXT"}},
        CAssemblyCase{"ClockEmptyLinesDoNotCount", ERule::Clock, "\r\r\nA\r", {"A"}},
        CAssemblyCase{"ClockShortFrameWithLfInside", ERule::Clock,
                      WithByte(Frame('0'), 50, '\n') + "\r\nOK\r", {WithByte(Frame('0'), 50, '\n'), "OK"}},
        CAssemblyCase{"ClockLongFrame", ERule::Clock, Frame('1') + "\r", {Frame('1')}},
        CAssemblyCase{"ClockFrameOneByteLongIsDropped", ERule::Clock, Frame('0') + "x\rOK\r", {"OK"}},
        CAssemblyCase{"ClockFrameCutShortWaitsForItsLength", ERule::Clock, Frame('0').left(100) + "\r", {}},
        CAssemblyCase{"ClockDdAloneStartsAFrame", ERule::Clock, "DD\rOK\r", {}},
        CAssemblyCase{"ClockKeyBytesPassOutsideAFrame", ERule::Clock, QByteArray("K\x00\x11\x13\xff\r", 6),
                      {QByteArray("K\x00\x11\x13\xff", 5)}},
        CAssemblyCase{"CardLfThenCr", ERule::Card, "abc\n\r", {"abc"}},
        CAssemblyCase{"CardCrOrLfEachEndALine", ERule::Card, "a\rb\nc\r\n", {"a", "b", "c"}},
        CAssemblyCase{"CardHasNoFrames", ERule::Card, "DD\r12\r", {"DD", "12"}}),
    [](const auto& info) { return std::string(info.param.name); });

// CRs inside a frame are text (a cursor at 13, the digit 13 in the text); only the CR at the
// frame's length ends it.
class FrameCrCases : public ::testing::TestWithParam<std::tuple<char, qsizetype>> {};

TEST_P(FrameCrCases, ACrInsideTheFrameIsKept) {
    const auto [mode, index] = GetParam();
    const QByteArray frame = WithByte(Frame(mode), index, '\r');
    EXPECT_EQ(Lines(ERule::Clock, frame + "\r\nOK\r"), (QList<QByteArray>{frame, "OK"}));
}

// Indexes 2 and 3 are the cursor, 5 is the first indicator byte and 100 is text. 176 is the last
// byte of a short frame, just before the CR that ends it.
INSTANTIATE_TEST_SUITE_P(Frames, FrameCrCases,
                         ::testing::Combine(::testing::Values('0', '2'), ::testing::Values(2, 3, 5, 100, 176)));

TEST(LineAssembly, ACrAtByte177EndsAShortFrameAndIsTextInALongOne) {
    EXPECT_EQ(Lines(ERule::Clock, Frame('0') + "\r"), QList<QByteArray>{Frame('0')});
    const QByteArray longFrame = WithByte(Frame('1'), 177, '\r');
    EXPECT_EQ(Lines(ERule::Clock, longFrame + "\r"), QList<QByteArray>{longFrame});
}

TEST(LineAssembly, AFullReceiveBufferIsEmptiedAndTheByteLost) {
    for (const ERule rule : {ERule::Clock, ERule::Card}) {
        const QByteArray junk(LineAssembly::kReceiveLimit, 'x');
        // The limit's worth of x fills the buffer, so the A empties it and is itself lost, leaving
        // B as the line.
        EXPECT_EQ(Lines(rule, junk + "AB\r"), QList<QByteArray>{"B"});
        const QByteArray longest = junk.left(LineAssembly::kReceiveLimit - 1);
        EXPECT_EQ(Lines(rule, longest + "\r"), QList<QByteArray>{longest});
        // Here the A fills the last place and the CR is the byte that gets lost, so no line comes
        // out.
        EXPECT_TRUE(Lines(rule, longest + "A\r").isEmpty());
    }
}

struct CDatagramCase {
    const char* name;
    QByteArray datagram;
    QList<QByteArray> lines;
};

class DatagramCases : public ::testing::TestWithParam<CDatagramCase> {};

TEST_P(DatagramCases, SplitAtEveryCr) {
    EXPECT_EQ(LineAssembly::SplitDatagram(GetParam().datagram), GetParam().lines);
}

// The limit counts the whole datagram, CR included: 4092 characters and a CR make 4093 bytes and
// pass, while 4094 bytes give no line at all. Only one LF is skipped at the start of a line, so a
// second one stays as text.
INSTANTIATE_TEST_SUITE_P(
    Datagrams, DatagramCases,
    ::testing::Values(CDatagramCase{"TextAfterTheLastCrIsLost", "abc\r\ndef\rgh", {"abc", "def"}},
                      CDatagramCase{"OneLeadingLfIsSkipped", "\n\nabc\r", {"\nabc"}},
                      CDatagramCase{"EmptyLinesDoNotCount", "\r\r\n\rx\r", {"x"}},
                      CDatagramCase{"NoCrNoLine", "abc", {}},
                      CDatagramCase{"JustBelowTheLimit", QByteArray(4092, 'y') + "\r", {QByteArray(4092, 'y')}},
                      CDatagramCase{"AtTheLimitIsDropped", QByteArray(4093, 'y') + "\r", {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
