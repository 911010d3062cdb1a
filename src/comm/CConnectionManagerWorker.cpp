// The connection manager's workers: each open or close request runs on a thread of its own.

#include "comm/CConnectionManager.h"

#include "comm/session/CCardSessionNet.h"
#include "comm/session/CDirectSession.h"
#include "comm/session/CModemSession.h"
#include "comm/wire/CSerialPort.h"
#include "comm/wire/CSerialPort2.h"
#include "comm/wire/CUdpPort.h"
#include "platform/CNotifyEvent.h"
#include "platform/DeviceKey.h"

void CConnectionManager::CDestroyTransport::operator()(CCommPort* port) const {
    if (port)
        port->Destroy();
}

bool CConnectionManager::OpenAsync(CConnectRequest* request) {
    std::unique_ptr<CConnectRequest> owned(request);
    if (!owned)
        return false;
    owned->m_nCommand = CConnectRequest::CommandOpen;
    owned->m_pManager = this;
    return StartWorker(std::move(owned));
}

bool CConnectionManager::CloseAsync() {
    auto request = std::make_unique<CConnectRequest>();
    request->m_nCommand = CConnectRequest::CommandCloseForExit;
    request->m_pManager = this;
    return StartWorker(std::move(request));
}

bool CConnectionManager::CloseAllAsync() {
    auto request = std::make_unique<CConnectRequest>();
    request->m_nCommand = CConnectRequest::CommandCloseAll;
    request->m_pManager = this;
    return StartWorker(std::move(request));
}

bool CConnectionManager::StartWorker(std::unique_ptr<CConnectRequest> request) {
    const bool open = request->m_nCommand == CConnectRequest::CommandOpen;
    std::lock_guard guard(m_workerLock);
    std::erase_if(m_workers, [](CWorker& worker) {
        if (!*worker.pDone)
            return false;
        worker.thread.join();
        return true;
    });
    auto done = std::make_shared<std::atomic<bool>>(false);
    try {
        m_workers.push_back(
            {std::thread(&CConnectionManager::ConnectionWorker, this, std::move(request), done), done, open});
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CConnectionManager::ConnectionWorker(std::unique_ptr<CConnectRequest> request,
                                          std::shared_ptr<std::atomic<bool>> done) {
    switch (request->m_nCommand) {
    case CConnectRequest::CommandOpen:
        Open(*request);
        break;
    case CConnectRequest::CommandCloseAll:
        CloseAll();
        Post(CNotifyEvent::MakeWParam(ENotifyCode::SessionClosed, 1), DeviceKey::WholeSession(0));
        break;
    case CConnectRequest::CommandCloseForExit:
        CloseAll();
        Post(CNotifyEvent::MakeWParam(ENotifyCode::ClosedOnExit, 0), 0);
        break;
    default:
        break;
    }
    request.reset();
    *done = true;
}

// ---- Open

// Sessions the peer or the wire ended keep no number: they go first, and an empty list
// numbers from 0 again, the session every form and the dialog use. A transport already open
// on the port text reconnects its session and keeps its number.
void CConnectionManager::Open(const CConnectRequest& request) {
    auto opening = std::make_shared<COpening>();
    TransportPtr existing;
    Transports dead;
    {
        std::lock_guard guard(m_lock);
        m_opening.push_back(opening);
        dead = TakeDeadLocked(WirePortText(request), existing);
    }
    dead.clear();
    if (existing)
        Reconnect(std::move(existing), opening);
    else
        OpenNew(request, opening);
}

CConnectionManager::Transports CConnectionManager::TakeDeadLocked(const QString& portText,
                                                                  TransportPtr& found) {
    Transports dead;
    for (auto it = m_transports.begin(); it != m_transports.end();) {
        const auto* session = static_cast<CClockSession*>((*it)->GetSession());
        if (!session || !session->IsLoggedIn()) {
            dead.push_back(std::move(*it));
            it = m_transports.erase(it);
        } else if (!found && (*it)->PortText().compare(portText, Qt::CaseInsensitive) == 0) {
            found = std::move(*it);
            it = m_transports.erase(it);
        } else {
            ++it;
        }
    }
    if (m_transports.empty() && !found)
        m_nSessionCounter = 0;
    return dead;
}

// The transport is out of the list while its session connects again, so that a close-all
// meanwhile finds it as a connect in flight; it goes back whatever the outcome.
void CConnectionManager::Reconnect(TransportPtr port, const std::shared_ptr<COpening>& opening) {
    bool cancelled = false;
    {
        std::lock_guard guard(m_lock);
        opening->pSession = static_cast<CClockSession*>(port->GetSession());
        opening->nNumber = opening->pSession ? opening->pSession->SessionNumber() : -1;
        cancelled = opening->bCancelled;
    }
    if (!cancelled)
        port->StartReader();
    FinishOpen(std::move(port), true, false, opening);
}

void CConnectionManager::OpenNew(const CConnectRequest& request, const std::shared_ptr<COpening>& opening) {
    TransportPtr port = MakeTransport(request.m_nTransportKind);
    const bool opened = port && port->Open(WirePortText(request));
    std::unique_ptr<CClockSession> session = opened ? MakeSession(request) : nullptr;
    if (!session) {
        const int cause = opened || !port ? OpenUnknown : OpenCause(*port);
        if (!FinishOpen(std::move(port), false, false, opening))
            Post(CNotifyEvent::MakeWParam(ENotifyCode::LineBusy, cause), 0);
        return;
    }
    CClockSession* connecting = session.get();
    int number = 0;
    {
        std::lock_guard guard(m_lock);
        number = m_nSessionCounter & 0xFF;
        session->SetLogin(request.m_strParameter);
        session->SetNotifyWindow(request.m_pNotifyWindow);
        session->ReceivedLines().Init(CClockSession::kReceivedSlots);
        session->SetNotifyMessage(m_nMessageId != 0 ? m_nMessageId : CClockSession::kNoMessage);
        session->SetSessionNumber(static_cast<quint8>(number));
        opening->pSession = connecting;
        opening->nNumber = number;
        // A close-all that came first ends this connect before it starts.
        if (opening->bCancelled)
            connecting->Cancel();
    }
    const bool connected = port->Attach(std::move(session));
    // A session whose thread never ran could not report its failure.
    const bool silent = !connected && !connecting->IsRunning();
    if (!FinishOpen(std::move(port), connected, true, opening) && silent)
        PostTo(request.m_pNotifyWindow, CNotifyEvent::MakeWParam(ENotifyCode::Connect, 0),
               DeviceKey::WholeSession(number));
}

// A cancelled or failed open's transport is destroyed once the lock is released.
bool CConnectionManager::FinishOpen(TransportPtr port, bool keep, bool fresh,
                                    const std::shared_ptr<COpening>& opening) {
    TransportPtr dropped;
    std::lock_guard guard(m_lock);
    opening->pSession = nullptr;
    std::erase(m_opening, opening);
    const bool cancelled = opening->bCancelled;
    if (!keep || cancelled || !port) {
        dropped = std::move(port);
        return cancelled;
    }
    auto* session = static_cast<CClockSession*>(port->GetSession());
    if (fresh) {
        ++m_nSessionCounter;
        session->SetScanMode(false);
    }
    if (opening->scanMode)
        session->SetScanMode(*opening->scanMode);
    m_transports.push_back(std::move(port));
    return false;
}

CConnectionManager::TransportPtr CConnectionManager::MakeTransport(int kind) const {
    switch (kind) {
    case CConnectRequest::TransportSerial:
        return TransportPtr(new CSerialPort(m_timing));
    case CConnectRequest::TransportSerialCard:
        return TransportPtr(new CSerialPort2(m_timing));
    case CConnectRequest::TransportUdp:
        return TransportPtr(new CUdpPort(m_timing, m_nUdpLocalPort));
    default:
        return nullptr;
    }
}

std::unique_ptr<CClockSession> CConnectionManager::MakeSession(const CConnectRequest& request) const {
    switch (request.m_nSessionKind) {
    case CConnectRequest::SessionDirect:
        return std::make_unique<CDirectSession>(m_timing, m_loginReplies);
    case CConnectRequest::SessionModem: {
        const QString phone = request.m_strAddress.section(u':', -1);
        std::optional<CPortRecord> port = request.m_port;
        if (!port)
            port = FindPort(WirePortText(request));
        return std::make_unique<CModemSession>(m_timing, m_loginReplies, std::move(port), phone);
    }
    case CConnectRequest::SessionCard:
        return std::make_unique<CCardSession>(m_timing);
    case CConnectRequest::SessionCardNet:
        return std::make_unique<CCardSessionNet>(m_timing);
    default:
        return nullptr;
    }
}

// A modem's request names the port, a colon and the number; the port is what the wire opens.
// It is cut at the last colon, since a device path may hold colons of its own
// (/dev/serial/by-path/...) and a telephone number none.
QString CConnectionManager::WirePortText(const CConnectRequest& request) {
    if (request.m_nSessionKind != CConnectRequest::SessionModem || !request.m_strAddress.contains(u':'))
        return request.m_strAddress;
    return request.m_strAddress.section(u':', 0, -2);
}

int CConnectionManager::OpenCause(const CCommPort& port) {
    switch (port.LastOpenError()) {
    case EOpenError::NotFound:
        return OpenNotFound;
    case EOpenError::NoPermission:
        return OpenNoPermission;
    case EOpenError::InUse:
        return OpenInUse;
    case EOpenError::BadAddress:
        return OpenBadAddress;
    default:
        return OpenUnknown;
    }
}

// ---- Close

// Routing never reaches a dying session: the transports leave the list under the lock and
// are destroyed outside it. The connects in flight stop (their waits and pauses end) and
// their workers are joined before this answers.
void CConnectionManager::CloseAll() {
    Transports closing;
    {
        std::lock_guard guard(m_lock);
        closing.swap(m_transports);
        m_nSessionCounter = 0;
        for (const std::shared_ptr<COpening>& opening : m_opening) {
            opening->bCancelled = true;
            if (opening->pSession)
                opening->pSession->Cancel();
        }
    }
    closing.clear();
    JoinOpenWorkers();
}

// Close workers are not joined here, so two close-alls never wait for each other.
void CConnectionManager::JoinOpenWorkers() {
    std::vector<CWorker> open;
    {
        std::lock_guard guard(m_workerLock);
        for (auto it = m_workers.begin(); it != m_workers.end();) {
            if (it->bOpen && it->thread.get_id() != std::this_thread::get_id()) {
                open.push_back(std::move(*it));
                it = m_workers.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (CWorker& worker : open)
        worker.thread.join();
}
