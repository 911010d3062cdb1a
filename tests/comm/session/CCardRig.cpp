/*
 * Joins a card session, on a pty or on loopback UDP, to a simulated card. Connect opens the
 * transport, sets the session up and only then attaches it; Run starts a job and waits for its
 * JobDone note, and TransferResult tells from the notes how a transfer ended. The destructor
 * closes the session, then expects that the count of lock-order breaches has not changed since
 * construction.
 */
#include "CCardRig.h"

#include "comm/session/CCardSessionNet.h"
#include "comm/wire/CSerialPort2.h"
#include "comm/wire/CUdpPort.h"
#include "platform/CNotifyEvent.h"
#include "platform/DeviceKey.h"
#include "platform/NotifyCode.h"

#include "PtyWire.h"
#include "UdpWire.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

std::unique_ptr<sim::Wire> MakeWire(ECardWire wire) {
    if (wire == ECardWire::Serial)
        return std::make_unique<sim::PtyWire>();
    // UdpNet shares the UDP wire; it differs in the session class, chosen in OpenCardSession.
    return std::make_unique<sim::UdpWire>();
}

} // namespace

CCardRig::CCardRig(ECardWire wire, const CCommTiming& timing)
    : m_wire(wire), m_sim(MakeWire(wire)), m_card(m_sim), m_timing(timing),
      m_nBreaches(LockOrder::Breaches()) {}

CCardRig::~CCardRig() {
    // Closing comes first so that breaches during the teardown are counted too.
    Close();
    EXPECT_EQ(LockOrder::Breaches(), m_nBreaches);
}

CCommTiming CCardRig::QuickTiming() {
    CCommTiming timing;
    timing.disconnectGrace = 50ms;
    // A line that a busy machine leaves half-sent for a while is still taken whole.
    timing.partialLine = 30s;
    return timing;
}

QString CCardRig::Target() {
    if (m_wire == ECardWire::Serial)
        return QString::fromStdString(m_sim.wire<sim::PtyWire>().path());
    return QString::fromStdString(m_sim.wire<sim::UdpWire>().target());
}

quint32 CCardRig::Key(quint8 address, quint8 item) const {
    return DeviceKey::Make(kSessionNumber, 0, address, item);
}

CCommPort* OpenCardSession(ECardWire wire, const QString& target, const CCommTiming& timing, QObject* window,
                           quint8 number, std::atomic<CCardSession*>* session) {
    CCommPort* port = nullptr;
    if (wire == ECardWire::Serial)
        port = new CSerialPort2(timing);
    else
        port = new CUdpPort(timing, 0);
    if (!port->Open(target)) {
        port->Destroy();
        return nullptr;
    }
    std::unique_ptr<CCardSession> created;
    if (wire == ECardWire::UdpNet)
        created = std::make_unique<CCardSessionNet>(timing);
    else
        created = std::make_unique<CCardSession>(timing);
    // The session is set up before Attach takes ownership of it, for it may report from then on.
    // The caller's pointer is filled first for the same reason, and cleared again if the attach
    // fails.
    created->SetNotifyWindow(window);
    created->ReceivedLines().Init(CClockSession::kReceivedSlots);
    created->SetNotifyMessage(CNotifyEvent::kMessageId);
    created->SetSessionNumber(number);
    if (session)
        *session = created.get();
    if (!port->Attach(std::move(created))) {
        if (session)
            *session = nullptr;
        port->Destroy();
        return nullptr;
    }
    return port;
}

bool CCardRig::Connect(const QString& target) {
    m_pPort = OpenCardSession(m_wire, target.isEmpty() ? Target() : target, m_timing, &m_notes,
                              kSessionNumber, &m_pSession);
    return m_pPort != nullptr;
}

void CCardRig::Close() {
    if (m_pPort)
        m_pPort->Destroy();
    m_pPort = nullptr;
    m_pSession = nullptr;
}

bool CCardRig::Run(bool (CClockSession::*request)(quint32), quint32 key) {
    // Taken before the request, so a quick JobDone is not missed and an earlier job's is not taken
    // for this one's. TRUE means that the job ended, not that it succeeded.
    const int from = m_notes.Notes().size();
    if (!(Session().*request)(key))
        return false;
    return m_notes.WaitFor(ToInt(ENotifyCode::JobDone), 0, from, 60s) >= 0;
}

int CCardRig::TransferResult(int from) {
    const QList<CNotifyRecorder::CNote> notes = m_notes.Notes();
    // Searched from the end; details 1 and 5 do not end a transfer and are passed over, and -1
    // means that none ended since from.
    for (qsizetype i = notes.size() - 1; i >= from; --i) {
        const int detail = notes[i].nDetail;
        if (notes[i].nCode == ToInt(ENotifyCode::Transfer) && detail != 1 && detail != 5)
            return detail;
    }
    return -1;
}
