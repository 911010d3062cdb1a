// The connection manager against the simulated clock over real ptys: what the frame sees of
// a connect, a failed open, a failed connect, the numbering, the routing and the close-alls.

#include "CNotifyRecorder.h"
#include "CSimClock.h"
#include "ManagerWaits.h"

#include "CardPeer.h"
#include "PtyWire.h"
#include "UdpWire.h"

#include "comm/CConnectionManager.h"
#include "platform/CNotifyEvent.h"
#include "platform/DeviceKey.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using sim::Dir;

constexpr const char* kPassword = "1234";

// Waits the tests cut short, so that a failure shows in seconds.
CCommTiming ShortTiming() {
    CCommTiming timing;
    timing.answerWait = 1000ms;
    timing.loginWait = 1000ms;
    timing.disconnectGrace = 500ms;
    return timing;
}

class CManagerSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_manager.SetTiming(ShortTiming());
        m_manager.SetNotifyMessage(CNotifyEvent::kMessageId, &m_frame);
    }

    // An open request as the frame makes one for the direct tab.
    CConnectRequest* Direct(const QString& path, const char* password = kPassword) {
        auto* request = new CConnectRequest;
        request->m_pNotifyWindow = &m_frame;
        request->m_nSessionKind = CConnectRequest::SessionDirect;
        request->m_nTransportKind = CConnectRequest::TransportSerial;
        request->m_strAddress = path;
        request->m_strParameter = QString::fromLatin1(password);
        return request;
    }

    // Connects to clock and answers the session open's index in the notes, -1 for none.
    int Connect(CSimClock& clock, int from = 0) {
        EXPECT_TRUE(m_manager.OpenAsync(Direct(clock.Path())));
        return m_frame.WaitFor(1004, 0, from);
    }

    // A close-all as the frame's Disconnect runs it, waited for.
    void Disconnect() {
        const int from = static_cast<int>(m_frame.Notes().size());
        ASSERT_TRUE(m_manager.CloseAllAsync());
        ASSERT_GE(m_frame.WaitFor(1005, 1, from), 0);
    }

    CNotifyRecorder m_frame;
    CConnectionManager m_manager{QList<CPortRecord>{}};
};

TEST_F(CManagerSimTest, ADirectConnectRingsLogsInAndOpensSessionZero) {
    CSimClock clock;
    ASSERT_GE(Connect(clock), 0);
    const QList<CNotifyRecorder::CNote> notes = m_frame.Only({1001, 1002, 1003, 1004});
    const quint32 session = DeviceKey::WholeSession(0);
    EXPECT_EQ(notes,
              (QList<CNotifyRecorder::CNote>{{1003, 1, session}, {1001, 1, session}, {1004, 0, session}}));
    EXPECT_EQ(SettledSessionCount(m_manager, 1), 1);
    EXPECT_TRUE(clock.Peer().loggedIn());
    // Display streaming is switched off once the session stands.
    EXPECT_TRUE(clock.Wire().waitForPrefix(Dir::FromProgram, "SCOFF", 5s).has_value());
    Disconnect();
    EXPECT_EQ(m_manager.SessionCount(), 0);
    EXPECT_TRUE(clock.Wire().waitForPrefix(Dir::FromProgram, "NO CARRIER", 5s).has_value());
}

struct COpenFailure {
    const char* label;
    int session;
    int transport;
    const char* address;
    int cause;
};

void PrintTo(const COpenFailure& c, std::ostream* os) {
    *os << c.label;
}

class COpenFailureTest : public CManagerSimTest, public ::testing::WithParamInterface<COpenFailure> {};

// The detail carries why the port did not open, for the frame's message box.
TEST_P(COpenFailureTest, APortThatDoesNotOpenIsALineBusyWithItsCause) {
    const COpenFailure& c = GetParam();
    m_manager.SetUdpLocalPort(0);
    auto* request = Direct(QString::fromLatin1(c.address));
    request->m_nSessionKind = c.session;
    request->m_nTransportKind = c.transport;
    ASSERT_TRUE(m_manager.OpenAsync(request));
    const int busy = m_frame.WaitFor(1002);
    ASSERT_GE(busy, 0);
    EXPECT_EQ(m_frame.Notes()[busy].nDetail, c.cause);
    EXPECT_EQ(m_frame.Notes()[busy].nKey, 0u);
    EXPECT_EQ(m_frame.Count(1001), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, COpenFailureTest,
    ::testing::Values(COpenFailure{"NotFound", CConnectRequest::SessionDirect,
                                   CConnectRequest::TransportSerial, "/nonexistent/ttyBOLVAR",
                                   CConnectionManager::OpenNotFound},
                      COpenFailure{"ModemNotFound", CConnectRequest::SessionModem,
                                   CConnectRequest::TransportSerial, "/nonexistent/ttyBOLVAR:5550100",
                                   CConnectionManager::OpenNotFound},
                      COpenFailure{"BadAddress", CConnectRequest::SessionCard, CConnectRequest::TransportUdp,
                                   "192.168.1:10001", CConnectionManager::OpenBadAddress},
                      COpenFailure{"NoTransport", CConnectRequest::SessionDirect, 2, "ttyS0",
                                   CConnectionManager::OpenUnknown}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CManagerSimTest, AnUnknownSessionKindOpensTheTransportAndEndsInLineBusy) {
    CSimClock clock;
    auto* request = Direct(clock.Path());
    request->m_nSessionKind = 4;
    ASSERT_TRUE(m_manager.OpenAsync(request));
    const int busy = m_frame.WaitFor(1002);
    ASSERT_GE(busy, 0);
    EXPECT_EQ(m_frame.Notes()[busy].nDetail, CConnectionManager::OpenUnknown);
    EXPECT_EQ(m_manager.SessionCount(), 0);
}

TEST_F(CManagerSimTest, AClockThatNeverAnswersEndsInConnectionFailed) {
    CSimClock clock;
    clock.Peer().setAnswer(sim::ClockPeer::Answer::Never);
    ASSERT_TRUE(m_manager.OpenAsync(Direct(clock.Path())));
    ASSERT_GE(m_frame.WaitFor(1001, 0), 0);
    EXPECT_EQ(m_frame.Count(1004), 0);
    EXPECT_TRUE(clock.Wire().waitForPrefix(Dir::FromProgram, "NO CARRIER", 5s).has_value());
    EXPECT_EQ(m_manager.SessionCount(), 0);
}

// After the clock hung up, its session keeps no number: the next connect, on another line,
// is session 0 again, the one every form and the dialog use, and its scan runs through.
TEST_F(CManagerSimTest, AfterTheClockHangsUpTheNextSessionIsZeroAgain) {
    CSimClock first;
    CSimClock second;
    ASSERT_GE(Connect(first), 0);
    const int before = static_cast<int>(m_frame.Notes().size());
    first.Peer().hangUp("END SESSION");
    ASSERT_GE(m_frame.WaitFor(1005, 1, before), 0);
    const int opened = Connect(second, before);
    ASSERT_GE(opened, 0);
    EXPECT_EQ(m_frame.Notes()[opened].nKey, DeviceKey::WholeSession(0));
    EXPECT_EQ(SettledSessionCount(m_manager, 1), 1);
    // A request is refused at once while the session still finishes its opening; the
    // program asks again on its next tick, and so does the test.
    ASSERT_TRUE(WaitUntil([&] { return m_manager.RequestScan(0x0000FFFF); }, 5s));
    int at = opened;
    while ((at = m_frame.WaitFor(1007, 0, at + 1)) >= 0 &&
           DeviceKey::Address(m_frame.Notes()[at].nKey) != 128) {
    }
    ASSERT_GE(at, 0) << "the scan ran through";
    EXPECT_EQ(m_manager.GetDeviceType(DeviceKey::Make(0, 0, 1, 0xFF)), 2);
    EXPECT_EQ(m_manager.GetDeviceInfo(DeviceKey::Make(0, 0, 3, 0xFF)), 48);
    EXPECT_EQ(m_manager.GetDeviceType(DeviceKey::Make(1, 0, 1, 0xFF)), 0);
}

// Each key reaches the session its top byte names, and no other.
TEST_F(CManagerSimTest, KeysAndDrawingGoToTheSessionTheKeyNames) {
    CSimClock first;
    CSimClock second;
    ASSERT_GE(Connect(first), 0);
    const int before = static_cast<int>(m_frame.Notes().size());
    const int opened = Connect(second, before);
    ASSERT_GE(opened, 0);
    ASSERT_EQ(m_frame.Notes()[opened].nKey, DeviceKey::WholeSession(1));
    // A key for a session the worker has not listed yet reaches nobody.
    ASSERT_EQ(SettledSessionCount(m_manager, 2), 2);

    m_manager.PressKey(0x0000FFFF, 3);
    m_manager.PressKey(0x01000000, 5);
    m_manager.PressKey(0x02000000, 1);
    ASSERT_TRUE(first.Wire().waitForPrefix(Dir::FromProgram, "K\xF7", 5s).has_value());
    ASSERT_TRUE(second.Wire().waitForPrefix(Dir::FromProgram, "K\xDF", 5s).has_value());
    EXPECT_EQ(first.Wire().count(Dir::FromProgram, "K\xDF"), 0u);
    EXPECT_EQ(second.Wire().count(Dir::FromProgram, "K\xF7"), 0u);

    // The display model stands once the clock streams to the session the key names.
    m_manager.SetScanMode(0x01000000, true);
    ASSERT_TRUE(second.Wire().waitForPrefix(Dir::FromProgram, "SCON", 5s).has_value());
    EXPECT_EQ(first.Wire().count(Dir::FromProgram, "SCON"), 0u);
    QImage canvas(256, 128, QImage::Format_RGB32);
    QPainter painter(&canvas);
    ASSERT_GE(m_frame.WaitFor(1008, 0, opened), 0);
    EXPECT_TRUE(m_manager.DrawDevice(0x0100FFFF, canvas.rect(), painter));
    EXPECT_FALSE(m_manager.DrawDevice(0x0200FFFF, canvas.rect(), painter));
    EXPECT_FALSE(m_manager.RequestScan(0x0200FFFF));
}

// A close-all ends a connect still waiting for the clock's answer at once: the worker is
// joined before it answers, no failure is reported after it, and nothing stays open.
TEST_F(CManagerSimTest, CloseAllEndsAConnectInFlight) {
    CSimClock clock;
    CCommTiming timing = ShortTiming();
    timing.answerWait = 600s;
    m_manager.SetTiming(timing);
    clock.Peer().setAnswer(sim::ClockPeer::Answer::Never);
    ASSERT_TRUE(m_manager.OpenAsync(Direct(clock.Path())));
    ASSERT_TRUE(clock.Wire().waitForPrefix(Dir::FromProgram, "RING", 10s).has_value());
    m_manager.CloseAll();
    EXPECT_EQ(m_manager.SessionCount(), 0);
    const int notes = static_cast<int>(m_frame.Notes().size());
    EXPECT_EQ(m_frame.Count(1001, 0), 0);
    EXPECT_EQ(m_frame.Count(1004), 0);
    // A connect after it works, as session 0.
    clock.Peer().setAnswer(sim::ClockPeer::Answer::Prompt);
    const int opened = Connect(clock, notes);
    ASSERT_GE(opened, 0);
    EXPECT_EQ(m_frame.Notes()[opened].nKey, DeviceKey::WholeSession(0));
}

// Both card tabs (session kind 3 on a serial card or on UDP) and the kind no tab asks for (5)
// open a session through a card that answers.
TEST_F(CManagerSimTest, CardSessionsOpenThroughACardThatAnswers) {
    m_manager.SetUdpLocalPort(0);
    struct CCase {
        int session;
        int transport;
    };
    for (const CCase c : {CCase{CConnectRequest::SessionCard, CConnectRequest::TransportSerialCard},
                          CCase{CConnectRequest::SessionCard, CConnectRequest::TransportUdp},
                          CCase{CConnectRequest::SessionCardNet, CConnectRequest::TransportUdp}}) {
        SCOPED_TRACE(c.transport);
        const bool udp = c.transport == CConnectRequest::TransportUdp;
        sim::Simulator simulator(udp ? std::unique_ptr<sim::Wire>(std::make_unique<sim::UdpWire>())
                                     : std::make_unique<sim::PtyWire>());
        sim::CardPeer card(simulator);
        auto* request = new CConnectRequest;
        request->m_pNotifyWindow = &m_frame;
        request->m_nSessionKind = c.session;
        request->m_nTransportKind = c.transport;
        request->m_strAddress = QString::fromStdString(udp ? simulator.wire<sim::UdpWire>().target()
                                                           : simulator.wire<sim::PtyWire>().path());
        const int from = static_cast<int>(m_frame.Notes().size());
        ASSERT_TRUE(m_manager.OpenAsync(request));
        ASSERT_GE(m_frame.WaitFor(1004, 0, from), 0);
        EXPECT_EQ(SettledSessionCount(m_manager, 1), 1);
        EXPECT_EQ(card.count("470148"), 1);
        Disconnect();
    }
}

} // namespace
