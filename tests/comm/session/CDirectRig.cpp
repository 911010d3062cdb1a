/*
 * Sets up a direct session over a pty for the tests and tears it down again. Connect passes the
 * simulator's pty path to OpenDirectSession, which opens the port, configures a session and hands
 * it over through Attach; the rig then keeps plain pointers to both. Close destroys the port and
 * drops both pointers, so it can run twice, as when the destructor follows an explicit Close.
 */
#include "CDirectRig.h"

#include "comm/wire/CSerialPort.h"
#include "platform/CNotifyEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>

CDirectRig::CDirectRig(sim::SimBus bus, const CCommTiming& timing)
    : m_sim(std::make_unique<sim::PtyWire>()), m_peer(m_sim, std::move(bus)), m_timing(timing),
      m_nBreaches(LockOrder::Breaches()) {}

CDirectRig::~CDirectRig() {
    Close();
    // Compared after Close, so breaches during teardown count too; the starting total was taken at
    // construction, which leaves out earlier ones.
    EXPECT_EQ(LockOrder::Breaches(), m_nBreaches);
}

sim::SimBus CDirectRig::SampleBus() {
    sim::SimBus bus;
    std::string error;
    if (!bus.load(BOLVAR_SIM_BUSES "/sample.json", error))
        throw std::runtime_error(error);
    return bus;
}

CCommPort* OpenDirectSession(const QString& path, const CCommTiming& timing, const QString& password,
                             QList<QByteArray> loginReplies, QObject* window, quint8 number,
                             std::atomic<CDirectSession*>* session) {
    auto* port = new CSerialPort(timing);
    if (!port->Open(path)) {
        port->Destroy();
        return nullptr;
    }
    auto created = std::make_unique<CDirectSession>(timing, std::move(loginReplies));
    created->SetLogin(password);
    created->SetNotifyWindow(window);
    created->ReceivedLines().Init(CClockSession::kReceivedSlots);
    created->SetNotifyMessage(CNotifyEvent::kMessageId);
    created->SetSessionNumber(number);
    // The raw pointer is taken before the move empties created; it is usable afterwards only if
    // Attach succeeds.
    CDirectSession* attached = created.get();
    if (session)
        *session = attached;
    if (!port->Attach(std::move(created))) {
        if (session)
            *session = nullptr;
        port->Destroy();
        return nullptr;
    }
    attached->SetScanMode(false);
    return port;
}

bool CDirectRig::Connect(const QString& password, QList<QByteArray> loginReplies) {
    m_pPort = OpenDirectSession(QString::fromStdString(m_sim.wire<sim::PtyWire>().path()), m_timing, password,
                                std::move(loginReplies), &m_notes, kSessionNumber, &m_pSession);
    return m_pPort != nullptr;
}

void CDirectRig::Close() {
    if (m_pPort)
        m_pPort->Destroy();
    m_pPort = nullptr;
    m_pSession = nullptr;
}
