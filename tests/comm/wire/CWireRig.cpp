/*
 * Pairs one transport with a simulator on the matching wire: a pty for both serial kinds, UDP
 * otherwise. The constructor builds both sides but connects nothing. Open joins them and only then
 * attaches the session, so Session() has nothing to refer to before that.
 */
#include "CWireRig.h"

#include "comm/wire/CSerialPort.h"
#include "comm/wire/CSerialPort2.h"
#include "comm/wire/CUdpPort.h"

#include <chrono>

CWireRig::CWireRig(EWire kind, const CCommTiming& timing, QByteArray farewell)
    : m_kind(kind), m_farewell(std::move(farewell)) {
    if (kind == EWire::Udp)
        m_pSim = std::make_unique<sim::Simulator>(std::make_unique<sim::UdpWire>());
    else
        m_pSim = std::make_unique<sim::Simulator>(std::make_unique<sim::PtyWire>());
    m_pPort = MakePort(kind, timing);
}

CWireRig::~CWireRig() {
    // Null once ReleasePort has handed the port over; from then on the caller has to end it.
    if (m_pPort)
        m_pPort->Destroy();
}

CCommPort* CWireRig::MakePort(EWire kind, const CCommTiming& timing) {
    switch (kind) {
    case EWire::ClockSerial:
        return new CSerialPort(timing);
    case EWire::CardSerial:
        return new CSerialPort2(timing);
    case EWire::Udp:
        break;
    }
    return new CUdpPort(timing, 0);
}

QString CWireRig::Target() const {
    if (m_kind == EWire::Udp)
        return QString::fromStdString(m_pSim->wire<sim::UdpWire>().target());
    return QString::fromStdString(m_pSim->wire<sim::PtyWire>().path());
}

bool CWireRig::Open(bool greet) {
    if (!m_pPort->Open(Target()))
        return false;
    auto session = std::make_unique<CRecordingSession>(m_farewell);
    // Taken before the move empties the unique_ptr; the port owns the session, and the rig only
    // looks at it.
    m_pSession = session.get();
    if (!m_pPort->Attach(std::move(session)))
        return false;
    if (m_kind != EWire::Udp || !greet)
        return true;
    m_pPort->QueueSend("HELLO\r\n");
    return m_pSim->transcript().waitForPrefix(sim::Dir::FromProgram, "HELLO", std::chrono::seconds(5)).has_value();
}

CCommPort* CWireRig::ReleasePort() {
    return std::exchange(m_pPort, nullptr);
}
