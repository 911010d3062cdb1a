// The simulator's own behaviour, seen from a plain POSIX client on its pty: scripted answers,
// fault rules keyed to occurrences, pacing, holding and the transcript.
#include "PtyWire.h"
#include "Simulator.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The program's side of the line, as bare as it gets.
class CPtyClient {
public:
    explicit CPtyClient(const std::string& path) : m_nFd(::open(path.c_str(), O_RDWR | O_NOCTTY)) {
        termios raw{};
        ::tcgetattr(m_nFd, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(m_nFd, TCSANOW, &raw);
    }
    ~CPtyClient() { ::close(m_nFd); }
    bool IsOpen() const { return m_nFd >= 0; }

    void Send(const std::string& bytes) { ASSERT_EQ(::write(m_nFd, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    // Reads until `until` has come in whole or the bound has passed; answers all that came.
    std::string ReadUntil(const std::string& until, sim::Millis bound = 5s) {
        const auto deadline = sim::SteadyClock::now() + bound;
        while (m_received.find(until) == std::string::npos && sim::SteadyClock::now() < deadline) {
            pollfd fd{m_nFd, POLLIN, 0};
            if (::poll(&fd, 1, 10) > 0) {
                char buffer[4096];
                const ssize_t n = ::read(m_nFd, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                m_received.append(buffer, size_t(n));
            }
        }
        return m_received;
    }
    void Forget() { m_received.clear(); }

private:
    int m_nFd;
    std::string m_received;
};

struct CRig {
    CRig() : simulator(std::make_unique<sim::PtyWire>()), client(simulator.wire<sim::PtyWire>().path()) {}
    sim::Simulator simulator;
    CPtyClient client;
};

TEST(Simulator, AnswersByScriptAndRecordsBothWays) {
    CRig rig;
    ASSERT_TRUE(rig.client.IsOpen());
    rig.simulator.answer("RY00", "y0001\r\n");
    rig.client.Send("AT\r\nRY0001A5\r\n");
    EXPECT_EQ(rig.client.ReadUntil("y0001\r\n"), "y0001\r\n");
    EXPECT_EQ(rig.simulator.transcript().lines(sim::Dir::FromProgram), (std::vector<sim::Bytes>{"AT", "RY0001A5"}));
    EXPECT_EQ(rig.simulator.transcript().lines(sim::Dir::ToProgram), std::vector<sim::Bytes>{"y0001\r\n"});
    EXPECT_EQ(rig.simulator.bytesReceived(), 14u);
}

struct CFaultCase {
    const char* name;
    sim::FaultRule rule;
    std::string answers; // to three "Q" lines answered "A<n>"
};

class FaultCases : public ::testing::TestWithParam<CFaultCase> {};

TEST_P(FaultCases, ActOnTheirOccurrence) {
    CRig rig;
    int n = 0;
    rig.simulator.onLine([&n](const sim::Bytes&) { return "A" + std::to_string(++n) + "\r"; });
    rig.simulator.faults().add(GetParam().rule);
    for (int i = 0; i < 3; ++i)
        rig.client.Send("Q\r");
    ASSERT_TRUE(rig.simulator.transcript().waitForCount(sim::Dir::FromProgram, 3, 5s));
    EXPECT_EQ(rig.client.ReadUntil(GetParam().answers, 2s), GetParam().answers);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultCases,
    ::testing::Values(CFaultCase{"DropTheSecond", {sim::Fault::Drop, "Q", 2}, "A1\rA3\r"},
                      CFaultCase{"DropEvery", {sim::Fault::Drop, "Q", 0}, ""},
                      CFaultCase{"GarbleTheFirst", {sim::Fault::Garble, "Q", 1}, "A\x11\rA2\rA3\r"},
                      CFaultCase{"RepeatTheThird", {sim::Fault::Repeat, "Q", 3}, "A1\rA2\rA3\rA3\r"},
                      CFaultCase{"InjectBeforeTheSecond", {sim::Fault::Inject, "Q", 2, 0ms, "NO CARRIER\r"},
                                 "A1\rNO CARRIER\rA2\rA3\r"},
                      // The peer never saw the lost line: the next one is its second.
                      CFaultCase{"LoseTheSecond", {sim::Fault::Lose, "Q", 2}, "A1\rA2\r"},
                      CFaultCase{"OtherLinesDoNotCount", {sim::Fault::Drop, "X", 1}, "A1\rA2\rA3\r"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Simulator, ADelayedAnswerLeavesNoSoonerThanItsDelay) {
    CRig rig;
    rig.simulator.answer("Q", "A\r");
    rig.simulator.faults().add({sim::Fault::Delay, "Q", 1, 300ms});
    const auto start = sim::SteadyClock::now();
    rig.client.Send("Q\r");
    EXPECT_EQ(rig.client.ReadUntil("A\r"), "A\r");
    EXPECT_GE(sim::SteadyClock::now() - start, 300ms);
}

TEST(Simulator, SilenceSwallowsTheAnswersForItsDuration) {
    CRig rig;
    rig.simulator.answer("Q", "A\r");
    rig.simulator.faults().add({sim::Fault::Silence, "Q", 1, 60s});
    rig.client.Send("Q\rQ\r");
    ASSERT_TRUE(rig.simulator.transcript().waitForCount(sim::Dir::FromProgram, 2, 5s));
    rig.simulator.send("MARK\r");
    EXPECT_EQ(rig.client.ReadUntil("MARK\r"), "MARK\r");
}

TEST(Simulator, HeldBytesLeaveOnRelease) {
    CRig rig;
    rig.simulator.hold();
    rig.simulator.send("FIRST\r");
    rig.client.Send("Q\r");
    ASSERT_TRUE(rig.simulator.transcript().waitForCount(sim::Dir::FromProgram, 1, 5s));
    EXPECT_EQ(rig.simulator.transcript().count(sim::Dir::ToProgram), 0u);
    rig.simulator.release();
    EXPECT_EQ(rig.client.ReadUntil("FIRST\r"), "FIRST\r");
}

// 576 bytes at 57600 bit/s (5760 bytes a second) take at least a tenth of a second.
TEST(Simulator, APacedLineLeavesAtTheBaudRate) {
    CRig rig;
    rig.simulator.setBaud(57600);
    const std::string line(575, 'p');
    const auto start = sim::SteadyClock::now();
    rig.simulator.send(line + "\r");
    EXPECT_EQ(rig.client.ReadUntil("\r").size(), 576u);
    EXPECT_GE(sim::SteadyClock::now() - start, 95ms);
    // The count follows the write, so the client may hold the last byte a moment before it.
    const auto deadline = sim::SteadyClock::now() + 5s;
    while (rig.simulator.bytesSent() < 576u && sim::SteadyClock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(rig.simulator.bytesSent(), 576u);
}

// Paced both ways, the program's 96 bytes at 9600 bit/s take a tenth of a second to come in
// before they are answered; the answer itself is short.
TEST(Simulator, APacedLineIsTakenOnceItHasComeInWhole) {
    CRig rig;
    rig.simulator.setBaud(9600, sim::Simulator::Pacing::BothWays);
    rig.simulator.answer("Q", "A\r");
    const auto start = sim::SteadyClock::now();
    rig.client.Send(std::string(95, 'Q') + "\r");
    EXPECT_EQ(rig.client.ReadUntil("A\r"), "A\r");
    EXPECT_GE(sim::SteadyClock::now() - start, 95ms);
    EXPECT_EQ(rig.simulator.bytesReceived(), 96u);
}

TEST(Simulator, TheTranscriptMeasuresGapsBetweenLines) {
    CRig rig;
    rig.client.Send("A\r");
    ASSERT_TRUE(rig.simulator.transcript().waitForCount(sim::Dir::FromProgram, 1, 5s));
    std::this_thread::sleep_for(50ms);
    rig.client.Send("B\r");
    ASSERT_TRUE(rig.simulator.transcript().waitForCount(sim::Dir::FromProgram, 2, 5s));
    const std::vector<sim::Millis> gaps = rig.simulator.transcript().gaps(sim::Dir::FromProgram);
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_GE(gaps[0], 50ms);
}

} // namespace
