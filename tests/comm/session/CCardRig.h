#pragma once

#include "CNotifyRecorder.h"

#include "comm/session/CCardSession.h"
#include "comm/wire/CCommTiming.h"

#include "CardPeer.h"
#include "Simulator.h"

#include <atomic>
#include <memory>

class CCommPort;

enum class ECardWire { Serial, Udp, UdpNet };

// A card session on a real transport (a pty paced at 115200, or loopback UDP from an
// ephemeral port) against the simulator's card, wired as the connection worker wires one.
class CCardRig {
public:
    explicit CCardRig(ECardWire wire, const CCommTiming& timing = QuickTiming());
    ~CCardRig();

    CCardRig(const CCardRig&) = delete;
    CCardRig& operator=(const CCardRig&) = delete;

    // Opens the transport at target (the card's own by default) and attaches the session.
    bool Connect(const QString& target = QString());
    void Close();

    sim::Simulator& Sim() { return m_sim; }
    sim::CardPeer& Card() { return m_card; }
    CNotifyRecorder& Notes() { return m_notes; }
    CCardSession& Session() { return *m_pSession.load(); }
    QString Target();
    quint32 Key(quint8 address, quint8 item = 0xFF) const;

    // Runs a job and waits for its end; FALSE when it could not start or did not end.
    bool Run(bool (CClockSession::*request)(quint32), quint32 key);
    // The 1010 detail that ended the last read or write.
    int TransferResult(int from);

    // The card's timings with a short grace on disconnect, patient with half-sent lines.
    static CCommTiming QuickTiming();
    static constexpr quint8 kSessionNumber = 2;
    static constexpr int kPageBytes = 512;

private:
    ECardWire m_wire;
    sim::Simulator m_sim;
    sim::CardPeer m_card;
    CNotifyRecorder m_notes;
    CCommTiming m_timing;
    CCommPort* m_pPort = nullptr;
    std::atomic<CCardSession*> m_pSession{nullptr};
    const int m_nBreaches;
};

// Opens the transport of wire at target (a pty path, or HOST:PORT from an ephemeral port) and
// attaches a card session wired as the connection worker wires one, reporting to window as
// session number; session points to it from before the attach. Answers the transport, or none
// (destroyed) when the open or the attach failed.
CCommPort* OpenCardSession(ECardWire wire, const QString& target, const CCommTiming& timing, QObject* window,
                           quint8 number, std::atomic<CCardSession*>* session = nullptr);
