// The program's own UDP port: a card on Ethernet hears the program from local port 9999 and
// answers it there. The only test that binds that port; ctest runs it under a lock of its own.

#include "CNotifyRecorder.h"
#include "ManagerWaits.h"
#include "WaitUntil.h"

#include "CardPeer.h"
#include "UdpWire.h"

#include "comm/CConnectionManager.h"
#include "comm/wire/CUdpPort.h"
#include "platform/CNotifyEvent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kSessionOpen = 1004;
constexpr int kLineBusy = 1002;
constexpr int kSessionClosed = 1005;

CConnectRequest* CardOnUdp(QObject* window, const sim::UdpWire& wire) {
    auto* request = new CConnectRequest;
    request->m_pNotifyWindow = window;
    request->m_nSessionKind = CConnectRequest::SessionCard;
    request->m_nTransportKind = CConnectRequest::TransportUdp;
    request->m_strAddress = QString::fromStdString(wire.target());
    return request;
}

// Opens the card's session; another program on this machine (the suite run elsewhere, say)
// may hold the port for a while, so an open that finds it in use is tried again, within a
// generous bound. The code of the last outcome: session open, line busy, or 0 for none.
int OpenWhenThePortIsFree(CConnectionManager& manager, CNotifyRecorder& frame, const sim::UdpWire& wire) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const qsizetype from = frame.Notes().size();
        if (!manager.OpenAsync(CardOnUdp(&frame, wire)))
            return 0;
        int outcome = 0;
        WaitUntil([&] {
            const QList<CNotifyRecorder::CNote> notes = frame.Notes();
            for (qsizetype i = from; i < notes.size() && outcome == 0; ++i) {
                if (notes[i].nCode == kSessionOpen || notes[i].nCode == kLineBusy)
                    outcome = notes[i].nCode;
            }
            return outcome != 0;
        });
        if (outcome != kLineBusy || std::chrono::steady_clock::now() > deadline)
            return outcome;
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the holder's turn
    }
}

// Two cards on Ethernet: the first session has the port; the second open finds it in use and
// fails, leaving the first open.
TEST(CProgramPort, ACardOnUdpIsReachedFromPort9999) {
    CNotifyRecorder frame;
    CConnectionManager manager{QList<CPortRecord>{}};
    manager.SetNotifyMessage(CNotifyEvent::kMessageId, &frame);
    sim::Simulator first(std::make_unique<sim::UdpWire>());
    sim::CardPeer card(first);
    ASSERT_EQ(OpenWhenThePortIsFree(manager, frame, first.wire<sim::UdpWire>()), kSessionOpen);
    EXPECT_EQ(first.wire<sim::UdpWire>().peerPort(), CUdpPort::kProgramLocalPort);
    EXPECT_EQ(card.count("470148"), 1);

    sim::Simulator second(std::make_unique<sim::UdpWire>());
    sim::CardPeer other(second);
    const int from = static_cast<int>(frame.Notes().size());
    ASSERT_TRUE(manager.OpenAsync(CardOnUdp(&frame, second.wire<sim::UdpWire>())));
    EXPECT_GE(frame.WaitFor(kLineBusy, CConnectionManager::OpenInUse, from), 0);
    EXPECT_EQ(SettledSessionCount(manager, 1), 1);
    EXPECT_TRUE(other.packets().empty());

    const int closing = static_cast<int>(frame.Notes().size());
    ASSERT_TRUE(manager.CloseAllAsync());
    EXPECT_GE(frame.WaitFor(kSessionClosed, 1, closing), 0);
}

} // namespace
