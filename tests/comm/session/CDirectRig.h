#pragma once

#include "CNotifyRecorder.h"

#include "comm/session/CDirectSession.h"
#include "comm/wire/CCommTiming.h"

#include "ClockPeer.h"
#include "PtyWire.h"
#include "SimBus.h"
#include "Simulator.h"

#include <QString>

#include <atomic>
#include <memory>

class CCommPort;

// A direct session on a real serial transport over a pty, against the simulator's clock,
// wired as the connection worker wires one: login, notify window, a queue of 64, message id,
// session number, then the attach that runs the connect dialogue and, on success, display
// streaming off.
class CDirectRig {
public:
    explicit CDirectRig(sim::SimBus bus = SampleBus(), const CCommTiming& timing = CCommTiming());
    // Also checks that the session's locks were taken in their order throughout.
    ~CDirectRig();

    CDirectRig(const CDirectRig&) = delete;
    CDirectRig& operator=(const CDirectRig&) = delete;

    // The connect dialogue's answer; a failed one leaves no session (it was destroyed).
    bool Connect(const QString& password = QStringLiteral("1234"),
                 QList<QByteArray> loginReplies = CDirectSession::DefaultLoginReplies());
    // Destroys transport and session as a close does.
    void Close();

    sim::Simulator& Sim() { return m_sim; }
    sim::ClockPeer& Peer() { return m_peer; }
    sim::Transcript& Wire() { return m_sim.transcript(); }
    CNotifyRecorder& Notes() { return m_notes; }
    // The session, also while its connect dialogue runs.
    CDirectSession& Session() { return *m_pSession.load(); }
    CCommPort& Port() { return *m_pPort; }
    quint8 Number() const { return kSessionNumber; }

    // The bus of tests/sim/buses/sample.json.
    static sim::SimBus SampleBus();

    static constexpr quint8 kSessionNumber = 3;

private:
    sim::Simulator m_sim;
    sim::ClockPeer m_peer;
    CNotifyRecorder m_notes;
    CCommTiming m_timing;
    CCommPort* m_pPort = nullptr;
    std::atomic<CDirectSession*> m_pSession{nullptr};
    const int m_nBreaches;
};

// Opens a serial transport on path and attaches a direct session wired as the connection
// worker wires one, reporting to window as session number; session points to it from before
// the attach. Answers the transport, or none (destroyed) when the open or the connect failed.
CCommPort* OpenDirectSession(const QString& path, const CCommTiming& timing, const QString& password,
                             QList<QByteArray> loginReplies, QObject* window, quint8 number,
                             std::atomic<CDirectSession*>* session = nullptr);
