/*
 * Sends command lines through a real transport to a simulated card, then checks the answers and
 * the state the card has kept. The fixture opens the rig, and Ask queues a line and takes the next
 * received one as its answer. Lines are matched by order alone, so a test has to take each line
 * that comes back, or its later answers are off by one. The parameterized tests run over the
 * card's serial port and over UDP; the last test concerns UDP source addresses only.
 */
#include "CWireRig.h"

#include "comm/wire/CardLine.h"

#include "CardPeer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The simulator's card against the program's own transports and lines, on a pty paced at
// 115200 and on loopback UDP.
class CardOverWire : public ::testing::TestWithParam<EWire> {
protected:
    CardOverWire() : rig(GetParam(), Patient()), card(rig.Sim()) {}

    // A line that a busy machine leaves half-sent for a while is still taken whole.
    static CCommTiming Patient() {
        CCommTiming timing;
        timing.partialLine = 30s;
        return timing;
    }
    // No greeting is sent, so the first line to reach the card is the test's own command. A failed
    // open is fatal here and keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(rig.Open(false)); }

    // Gives up after five seconds and returns a text that is no card answer, so a lost line ends
    // in a readable mismatch instead of a hang.
    QByteArray Next() {
        QByteArray line;
        return rig.Session().ReceivedLines().Get(line, 5s) ? line : QByteArray("(none)");
    }
    QByteArray Ask(const QByteArray& line) {
        rig.Port().QueueSend(line);
        return Next();
    }
    // The status answer's bytes 0..5, once its check byte held.
    QByteArray Status() {
        // Six bytes and their check byte. Asking for seven pads a short answer with zeros, so
        // first(6) stays within the array.
        const QByteArray bytes = CardLine::AnswerBytes(Ask(CardLine::StatusLine()), 7);
        EXPECT_TRUE(CardLine::SumHolds(bytes));
        return bytes.first(6);
    }

    // Has to stay declared before the card, which is built on this rig's simulator and must be
    // destroyed ahead of it.
    CWireRig rig;
    sim::CardPeer card;
};

const QByteArray kIdle(6, '\0');

// The status of a card that holds a page: address in byte 1, block in byte 3, and a last byte of
// 0xFF when ready or 0x00 while busy. The size is passed because zero bytes occur inside.
QByteArray Loaded(int address, int block, bool ready = true) {
    const char bytes[] = {0x01, char(address), 0x20, char(block), 0x00, char(ready ? 0xFF : 0x00)};
    return QByteArray(bytes, sizeof bytes);
}

// Since 7 shares no factor with 256, the values repeat only after 256 bytes. Sixteen neighbouring
// blocks of 16 bytes therefore all differ, and a read from the wrong one is noticed.
QByteArray Pattern(int n, int seed) {
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = char((i * 7 + seed) & 0xFF);
    return bytes;
}

TEST_P(CardOverWire, LoadsReadsWritesStoresAndReleasesAPage) {
    const QByteArray page = Pattern(512, 3);
    card.setPage(0x11, 0x20, page.toStdString());
    EXPECT_EQ(Status(), kIdle);
    // Load, store and release answers have their result at character 5; select and write answers
    // have it at character 3.
    EXPECT_EQ(CardLine::PairAt(Ask(CardLine::LoadLine(0x11, 0x20)), 5), CardLine::kAccepted);
    EXPECT_EQ(Status(), Loaded(0x11, 0x20));
    EXPECT_EQ(CardLine::PairAt(Ask(CardLine::SelectLine(3)), 3), CardLine::kDone);
    const QByteArray read = Ask(CardLine::ReadLine());
    // Sixteen bytes fill characters 3 to 34, and a whole answer has at least one more pair after
    // them. Block 3 begins at byte 3 * 16 = 48 of the page.
    EXPECT_GE(read.size(), 37);
    EXPECT_EQ(CardLine::AnswerBytes(read, 16), page.mid(48, 16));

    const QByteArray block(16, char(0x5A));
    EXPECT_EQ(CardLine::PairAt(Ask(CardLine::WriteLine(0, block)), 3), CardLine::kDone);
    EXPECT_EQ(CardLine::PairAt(Ask(CardLine::StoreLine(0x12, 0x40)), 5), CardLine::kAccepted);
    EXPECT_EQ(Status(), Loaded(0x12, 0x40));
    // The store puts the loaded page under a new address: the first 16 bytes are those just
    // written and the rest is unchanged.
    EXPECT_EQ(QByteArray::fromStdString(card.page(0x12, 0x40)), block + page.mid(16));
    EXPECT_EQ(CardLine::PairAt(Ask(CardLine::ReleaseLine()), 5), CardLine::kAccepted);
    EXPECT_EQ(Status(), kIdle);
}

TEST_P(CardOverWire, DescribesModulesAndNotEmptyAddresses) {
    card.addModule(5, {0x01, 0x02, 0x03, 0x04});
    card.addModule(7, {0x10, 0, 0, 0});
    card.addModule(9, {0x10, 0, 0, 0});
    card.setOptions({.shortDescribeAt = 7, .wrongCheckAt = 9});
    const QByteArray five = Ask(CardLine::DescribeLine(5));
    // The check byte is 01 + 02 + 03 + 04 = 0A. A full answer has 13 characters, so the 12 from
    // address 7 are one digit short.
    EXPECT_EQ(five, "3F0010203040A");
    EXPECT_FALSE(CardLine::SumHolds(CardLine::AnswerBytes(Ask(CardLine::DescribeLine(6)))));
    EXPECT_EQ(Ask(CardLine::DescribeLine(7)).size(), 12);
    EXPECT_FALSE(CardLine::SumHolds(CardLine::AnswerBytes(Ask(CardLine::DescribeLine(9)))));
}

// Control packets and packets whose check byte fails get no answer: the next line is the
// answer to the next command.
TEST_P(CardOverWire, AnswersNoControlOrBadPacketAndStreamsTheScreenAfterTheFirstKeepAlive) {
    card.addModule(5, {0x01, 0x02, 0x03, 0x04});
    card.setScreen(
        {.text = std::string(32, 'A'), .cursorStart = 1, .cursorEnd = 2, .mode = 0, .indicators = 5});
    rig.Port().QueueSend(CardLine::ScanPreambleLine());
    // 0x37 + 0x05 is 0x3C, so 3d fails the check.
    rig.Port().QueueSend("3820\r37053d\r\n");
    rig.Port().QueueSend(CardLine::KeepAliveLine());
    CardLine::CPacket packet;
    // Thirty-two characters make two blocks of sixteen, sent in order and followed by the status.
    // Its cursor reads 1 * 65536 + 2 = 0x10002.
    for (const int block : {0, 1}) {
        ASSERT_EQ(CardLine::Classify(Next(), 0, 0, packet), CardLine::EReceived::Screen);
        EXPECT_EQ(packet.Block(), block);
    }
    ASSERT_EQ(CardLine::Classify(Next(), 0, 0, packet), CardLine::EReceived::Status);
    EXPECT_EQ(packet.Cursor(), 0x10002u);
    EXPECT_EQ(packet.Indicators(), 5u);

    rig.Port().QueueSend(CardLine::KeyLine(0xFB));
    EXPECT_EQ(Ask(CardLine::DescribeLine(5)), "3F0010203040A");
    // Only the second half of the text differs from the screen already sent, so block 0 is not
    // repeated.
    card.setScreen({.text = std::string(16, 'A') + std::string(16, 'B'), .mode = 1});
    ASSERT_EQ(CardLine::Classify(Next(), 0, 0, packet), CardLine::EReceived::Screen);
    EXPECT_EQ(packet.Block(), 1);
    EXPECT_EQ(packet.Text(), QByteArrayView("BBBBBBBBBBBBBBBB"));
    ASSERT_EQ(CardLine::Classify(Next(), 0, 0, packet), CardLine::EReceived::Status);
    EXPECT_EQ(packet.Mode(), 1);

    // 3820 opens the scan, the bad describe and the good describe, which makes three: a failed
    // packet does not undo the one before it. The keep-alive and the key line each bring one 38d0
    // and one 38d108.
    EXPECT_EQ(card.count("3821"), 1);
    EXPECT_EQ(card.count("3820"), 3);
    EXPECT_EQ(card.count("38d0"), 2);
    EXPECT_EQ(card.count("38d108"), 2);
    EXPECT_EQ(card.badPackets(), 1);
    EXPECT_EQ(card.keys(), (std::vector<uint8_t>{0xFF, 0xFB}));
}

TEST_P(CardOverWire, SwitchesAndReadsRelaysAndTestsInputs) {
    EXPECT_EQ(Ask(CardLine::RelayStateLine(8, 11)), "3F00000");
    EXPECT_EQ(CardLine::LastByte(Ask(CardLine::RelaySwitchLine(8, 11, true))), CardLine::kDone);
    // Output 11 of address 8 is output 3 of address 9, as 11 = 8 + 3.
    EXPECT_EQ(card.relay(9, 3), 1);
    EXPECT_EQ(Ask(CardLine::RelayStateLine(8, 11)), "3F00101");
    card.setInput(0x21, 3, 0x42);
    EXPECT_EQ(CardLine::LastByte(Ask(CardLine::InputStateLine(0x21, 3))), 0x42);
    EXPECT_EQ(CardLine::LastByte(Ask(CardLine::InputTestLine(0x21, 3, true))), CardLine::kDone);
    EXPECT_EQ(CardLine::LastByte(Ask(CardLine::InputTestLine(0x21, 3, false))), CardLine::kDone);
    EXPECT_EQ(card.inputTests(0x21), (std::vector<uint8_t>{0x03, 0x83}));
}

TEST_P(CardOverWire, ReadsTheClocksMemoryByBlocksFromThirtyTwo) {
    const QByteArray memory = Pattern(2048, 11);
    card.setClockMemory(memory.toStdString());
    // Block 32 is offset 0, block 37 is offset 5 * 16 = 80, and block 159 is offset 127 * 16 =
    // 2032, the last 16 of the 2048 bytes.
    for (const int block : {32, 37, 159}) {
        EXPECT_EQ(CardLine::PairAt(Ask(CardLine::ClockSelectLine(quint8(block))), 3), CardLine::kDone);
        const QByteArray read = Ask(CardLine::ClockReadLine());
        EXPECT_GE(read.size(), 37);
        EXPECT_EQ(CardLine::AnswerBytes(read, 16), memory.mid((block - 32) * 16, 16)) << block;
    }
}

TEST_P(CardOverWire, InjectsWhatItsOptionsAsk) {
    card.setOptions({.busyPolls = 2, .truncatedReads = 1, .twoSwitchAnswers = true});
    EXPECT_EQ(CardLine::PairAt(Ask(CardLine::LoadLine(0x11, 0)), 5), CardLine::kAccepted);
    // Two busy polls give two statuses that are not ready; the third shows the page as ready.
    EXPECT_EQ(Status(), Loaded(0x11, 0, false));
    EXPECT_EQ(Status(), Loaded(0x11, 0, false));
    EXPECT_EQ(Status(), Loaded(0x11, 0));
    EXPECT_LT(Ask(CardLine::ReadLine()).size(), 35);
    EXPECT_GE(Ask(CardLine::ReadLine()).size(), 37);
    EXPECT_EQ(CardLine::LastByte(Ask(CardLine::RelaySwitchLine(8, 0, true))), CardLine::kDone);
    // The switch line holds its packet twice, and with this option both get an answer, so the
    // second has to be taken too.
    EXPECT_EQ(CardLine::LastByte(Next()), CardLine::kDone);
}

// A packet the card sends between a command and its answer comes first, whole.
TEST_P(CardOverWire, SendsAPacketBetweenACommandAndItsAnswer) {
    card.injectBeforeAnswer(sim::CardPeer::statusPacket({}));
    CardLine::CPacket packet;
    EXPECT_EQ(CardLine::Classify(Ask(CardLine::SelectLine(0)), 0, 0, packet), CardLine::EReceived::Status);
    EXPECT_EQ(CardLine::PairAt(Next(), 3), CardLine::kDone);
}

// A card that holds another page, or takes a load without answering it, shows so in its status.
TEST_P(CardOverWire, ShowsAnotherPageOrNoneAfterASilentLoad) {
    card.setOptions({.otherPage = true, .silentLoad = true});
    // Queued without Ask, since a silent load brings no line and the wait would run out. The next
    // line is then the status.
    rig.Port().QueueSend(CardLine::LoadLine(0x11, 0x20));
    EXPECT_EQ(Status(), Loaded(0x7E, 0x60));
    card.setOptions({.silentLoad = true});
    rig.Port().QueueSend(CardLine::ReleaseLine());
    EXPECT_EQ(CardLine::PairAt(Next(), 5), CardLine::kAccepted);
    rig.Port().QueueSend(CardLine::LoadLine(0x11, 0x20));
    EXPECT_EQ(Status(), kIdle);
}

INSTANTIATE_TEST_SUITE_P(Card, CardOverWire, ::testing::Values(EWire::CardSerial, EWire::Udp),
                         [](const auto& info) { return info.param == EWire::Udp ? "Udp" : "Serial"; });

// Answers from another port or address never reach the program.
TEST(CardOverUdp, AnswersFromElsewhereAreNotHeard) {
    CWireRig rig(EWire::Udp);
    sim::CardPeer card(rig.Sim());
    ASSERT_TRUE(rig.Open(false));
    card.addModule(5, {0x01, 0x02, 0x03, 0x04});
    QByteArray line;
    for (const auto source : {sim::UdpWire::Source::OtherPort, sim::UdpWire::Source::OtherAddress}) {
        card.answerFrom(source);
        // The count is taken before sending, so waiting for one more proves that the answer has
        // left. Had the port let it through, it would be queued ahead of the status answer checked
        // at the end.
        const size_t sent = rig.Sim().transcript().count(sim::Dir::ToProgram);
        rig.Port().QueueSend(CardLine::DescribeLine(5));
        ASSERT_TRUE(rig.Sim().transcript().waitForCount(sim::Dir::ToProgram, sent + 1, 5s));
    }
    card.answerFrom(sim::UdpWire::Source::Own);
    rig.Port().QueueSend(CardLine::StatusLine());
    ASSERT_TRUE(rig.Session().ReceivedLines().Get(line, 5s));
    EXPECT_EQ(line, "3F0" + QByteArray(14, '0'));
}

} // namespace
