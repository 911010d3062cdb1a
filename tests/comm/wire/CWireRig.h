#pragma once

#include "CRecordingSession.h"

#include "comm/wire/CCommPort.h"

#include "PtyWire.h"
#include "Simulator.h"
#include "UdpWire.h"

#include <QString>

#include <memory>

// One transport of the program against one simulator, each rig on its own pty or ports.
enum class EWire { ClockSerial, CardSerial, Udp };

class CWireRig {
public:
    explicit CWireRig(EWire kind, const CCommTiming& timing = CCommTiming(), QByteArray farewell = QByteArray());
    ~CWireRig();

    CWireRig(const CWireRig&) = delete;
    CWireRig& operator=(const CWireRig&) = delete;

    // Opens the transport and attaches a recording session. Over UDP the program speaks first
    // ("HELLO") unless told not to, so that the simulator knows where to answer.
    bool Open(bool greet = true);
    // The text the program opens: the pty's path, or the simulator's address and port.
    QString Target() const;

    sim::Simulator& Sim() { return *m_pSim; }
    CCommPort& Port() { return *m_pPort; }
    CRecordingSession& Session() { return *m_pSession; }
    EWire Kind() const { return m_kind; }
    // The transport, no longer destroyed by the rig.
    CCommPort* ReleasePort();

    // A new transport of the rig's kind, closed.
    static CCommPort* MakePort(EWire kind, const CCommTiming& timing);

private:
    EWire m_kind;
    std::unique_ptr<sim::Simulator> m_pSim;
    CCommPort* m_pPort = nullptr;
    CRecordingSession* m_pSession = nullptr;
    QByteArray m_farewell;
};
