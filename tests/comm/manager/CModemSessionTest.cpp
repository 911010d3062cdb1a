// The modem dialogue through the connection manager, against a simulated modem in front of
// the simulated clock: its lines, its pauses and its branches.

#include "CNotifyRecorder.h"
#include "CSimClock.h"
#include "ManagerWaits.h"

#include "comm/CConnectionManager.h"
#include "comm/session/CModemSession.h"
#include "platform/CNotifyEvent.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using sim::Dir;
using sim::ModemFront;

// The pauses short, so the whole dialogue takes about a second; the waits for an answer long
// enough that a busy machine does not turn a late answer into a failed dialogue.
CCommTiming ModemTiming() {
    CCommTiming timing;
    timing.modemReply = 1500ms;
    timing.dialWait = 1500ms;
    timing.loginWait = 3000ms;
    timing.resetDelay = 200ms;
    timing.resetPause = 200ms;
    timing.initPause = 200ms;
    timing.disconnectGrace = 500ms;
    return timing;
}

struct CModemCase {
    const char* label;
    bool echo;
    bool record;           // the request carries the modem's record
    const char* init;      // its initialisation string
    const char* refused;   // commands the modem answers "ERROR"
    ModemFront::Dial dial;
    bool login;  // the login line goes out
    bool opens;
    std::vector<const char*> lines; // what the program sends, in order, up to the login
};

void PrintTo(const CModemCase& c, std::ostream* os) {
    *os << c.label;
}

class CModemDialogueTest : public ::testing::TestWithParam<CModemCase> {
protected:
    CModemDialogueTest() : m_clock(true) {
        m_manager.SetTiming(ModemTiming());
        m_manager.SetNotifyMessage(CNotifyEvent::kMessageId, &m_frame);
    }

    CConnectRequest* Request(const CModemCase& c) {
        auto* request = new CConnectRequest;
        request->m_pNotifyWindow = &m_frame;
        request->m_nSessionKind = CConnectRequest::SessionModem;
        request->m_nTransportKind = CConnectRequest::TransportSerial;
        request->m_strAddress = m_clock.Path() + QStringLiteral(":555-0100");
        request->m_strParameter = QStringLiteral("1234");
        if (c.record)
            request->m_port = CPortRecord{QStringLiteral("Office Modem"), m_clock.Path(), QStringLiteral("Modems/1"),
                                          QString::fromLatin1(c.init)};
        return request;
    }

    CSimClock m_clock;
    CNotifyRecorder m_frame;
    // The plain port comes first, as the system lists it: a lookup by name finds no init string.
    CConnectionManager m_manager{QList<CPortRecord>{}};
};

TEST_P(CModemDialogueTest, SendsItsLinesAndEndsAsTheModemAnswers) {
    const CModemCase& c = GetParam();
    m_clock.Modem().setEcho(c.echo);
    m_clock.Modem().refuse(c.refused);
    m_clock.Modem().setDial(c.dial);
    ASSERT_TRUE(m_manager.OpenAsync(Request(c)));
    const int end = c.opens ? m_frame.WaitFor(1004) : m_frame.WaitFor(1001, 0);
    ASSERT_GE(end, 0);
    EXPECT_EQ(m_frame.Count(1003), 0) << "a modem does not ring";

    std::vector<std::string> sent;
    for (const std::string& line : m_clock.Wire().lines(Dir::FromProgram)) {
        if (line.rfind("PW", 0) == 0 || line == "NO CARRIER")
            break;
        sent.push_back(line);
    }
    EXPECT_EQ(sent, std::vector<std::string>(c.lines.begin(), c.lines.end()));
    EXPECT_EQ(m_clock.Wire().count(Dir::FromProgram, "PW") > 0, c.login);
    if (!c.opens) {
        EXPECT_TRUE(m_clock.Wire().waitForPrefix(Dir::FromProgram, "NO CARRIER", 5s).has_value());
    }
    EXPECT_EQ(SettledSessionCount(m_manager, c.opens ? 1 : 0), c.opens ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, CModemDialogueTest,
    ::testing::Values(
        CModemCase{"Plain", false, true, "", "", ModemFront::Dial::Connect, true, true, {"AT", "ATZ", "ATDT555-0100"}},
        CModemCase{"Echo", true, true, "", "", ModemFront::Dial::Connect, true, true, {"AT", "ATZ", "ATDT555-0100"}},
        CModemCase{"InitString", false, true, "AT&F1\r", "", ModemFront::Dial::Connect, true, true,
                   {"AT", "ATZ", "AT&F1", "ATDT555-0100"}},
        CModemCase{"NoRecord", false, false, "", "", ModemFront::Dial::Connect, true, false, {}},
        CModemCase{"InitRefused", false, true, "AT&F1\r", "AT&F", ModemFront::Dial::Connect, false, false,
                   {"AT", "ATZ", "AT&F1"}},
        CModemCase{"NoAttention", false, true, "", "AT", ModemFront::Dial::Connect, false, false, {"AT", "AT"}},
        CModemCase{"Busy", false, true, "", "", ModemFront::Dial::Busy, false, false, {"AT", "ATZ", "ATDT555-0100"}},
        CModemCase{"NoDialtone", false, true, "", "", ModemFront::Dial::NoDialtone, false, false,
                   {"AT", "ATZ", "ATDT555-0100"}},
        CModemCase{"NoDialTone", false, true, "", "", ModemFront::Dial::NoDialTone, false, false,
                   {"AT", "ATZ", "ATDT555-0100"}},
        CModemCase{"Silence", false, true, "", "", ModemFront::Dial::Silence, false, false,
                   {"AT", "ATZ", "ATDT555-0100"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The pauses are lower bounds, counted from the modem's first answer, which the program
// must have read before it goes on: ATZ no sooner than the reset delay after it, the dial
// no sooner than the reset pause after that, the login no sooner than the dial pause after.
TEST(CModemPauseTest, TheDialogueKeepsItsPauses) {
    CSimClock clock(true);
    CNotifyRecorder frame;
    CConnectionManager manager{QList<CPortRecord>{}};
    manager.SetTiming(ModemTiming());
    manager.SetNotifyMessage(CNotifyEvent::kMessageId, &frame);
    auto* request = new CConnectRequest;
    request->m_pNotifyWindow = &frame;
    request->m_nSessionKind = CConnectRequest::SessionModem;
    request->m_nTransportKind = CConnectRequest::TransportSerial;
    request->m_strAddress = clock.Path() + QStringLiteral(":5550100");
    request->m_strParameter = QStringLiteral("1234");
    request->m_port = CPortRecord{QStringLiteral("Modem"), clock.Path(), QStringLiteral("Modems/1"), QString()};
    ASSERT_TRUE(manager.OpenAsync(request));
    ASSERT_GE(frame.WaitFor(1004), 0);
    const auto at = [&](Dir dir, const char* prefix) {
        const auto entry = clock.Wire().waitForPrefix(dir, prefix, 5s);
        EXPECT_TRUE(entry.has_value()) << prefix;
        return entry ? entry->at : sim::SteadyClock::time_point();
    };
    const CCommTiming timing = ModemTiming();
    const auto answered = at(Dir::ToProgram, "OK");
    EXPECT_GE(at(Dir::FromProgram, "ATZ") - answered, timing.resetDelay);
    EXPECT_GE(at(Dir::FromProgram, "ATDT") - answered, timing.resetDelay + timing.resetPause);
    EXPECT_GE(at(Dir::FromProgram, "PW") - answered, timing.resetDelay + timing.resetPause + timing.initPause);
}

// Exit while the modem dials: the dial wait ends at once, the worker is joined before 1006,
// and the manager goes without a worker still using it.
TEST(CModemExitTest, ExitDuringADialEndsCleanly) {
    CSimClock clock(true);
    clock.Modem().setDial(ModemFront::Dial::Silence);
    CNotifyRecorder frame;
    auto manager = std::make_unique<CConnectionManager>(QList<CPortRecord>{});
    CCommTiming timing = ModemTiming();
    timing.dialWait = 600s;
    manager->SetTiming(timing);
    manager->SetNotifyMessage(CNotifyEvent::kMessageId, &frame);
    auto* request = new CConnectRequest;
    request->m_pNotifyWindow = &frame;
    request->m_nSessionKind = CConnectRequest::SessionModem;
    request->m_nTransportKind = CConnectRequest::TransportSerial;
    request->m_strAddress = clock.Path() + QStringLiteral(":5550100");
    request->m_port = CPortRecord{QStringLiteral("Modem"), clock.Path(), QStringLiteral("Modems/1"), QString()};
    ASSERT_TRUE(manager->OpenAsync(request));
    ASSERT_TRUE(clock.Wire().waitForPrefix(Dir::FromProgram, "ATDT", 10s).has_value());
    ASSERT_TRUE(manager->CloseAsync());
    ASSERT_GE(frame.WaitFor(1006, 0, 0, 60s), 0);
    EXPECT_EQ(frame.Count(1004), 0);
    EXPECT_EQ(frame.Count(1001, 0), 0);
    manager.reset();
}

// Only dial characters reach the modem: a pasted CR would have started a command of its own.
TEST(CModemDialStringTest, KeepsOnlyDialCharacters) {
    EXPECT_EQ(CModemSession::DialString(QStringLiteral("9,555-0100")), QByteArray("9,555-0100"));
    EXPECT_EQ(CModemSession::DialString(QStringLiteral("*70 w555#p1!+T")), QByteArray("*70 W555#P1!+T"));
    EXPECT_EQ(CModemSession::DialString(QStringLiteral("555\rATH0\n12;x")), QByteArray("555T012"));
}

} // namespace
