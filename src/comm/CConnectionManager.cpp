#include "comm/CConnectionManager.h"

#include "platform/CNotifyEvent.h"
#include "platform/DeviceKey.h"
#include "platform/TextRules.h"

#include <QDir>
#include <QSerialPortInfo>
#include <QSettings>

#include <algorithm>

namespace {

// "~/x" is x in the home folder; anything else stays as it is.
QString ExpandHome(const QString& path) {
    return path.startsWith(QStringLiteral("~/")) ? QDir::homePath() + path.mid(1) : path;
}

bool IsKnownSessionKind(int kind) {
    return kind == CConnectRequest::SessionDirect || kind == CConnectRequest::SessionModem ||
           kind == CConnectRequest::SessionCard || kind == CConnectRequest::SessionCardNet;
}

bool IsKnownTransportKind(int kind) {
    return kind == CConnectRequest::TransportSerial || kind == CConnectRequest::TransportSerialCard ||
           kind == CConnectRequest::TransportUdp;
}

} // namespace

CConnectionManager::CConnectionManager(std::function<QList<CPortRecord>()> listPorts)
    : m_listPorts(std::move(listPorts)) {}

CConnectionManager::CConnectionManager(QList<CPortRecord> ports)
    : CConnectionManager([ports = std::move(ports)] { return ports; }) {
    RefreshPorts();
}

void CConnectionManager::RefreshPorts() {
    m_ports = m_listPorts ? m_listPorts() : QList<CPortRecord>();
    if (m_ports.size() > kMaxPorts)
        m_ports.resize(kMaxPorts);
}

CConnectionManager::~CConnectionManager() {
    std::vector<CWorker> workers;
    {
        std::lock_guard guard(m_workerLock);
        workers.swap(m_workers);
    }
    for (CWorker& worker : workers)
        worker.thread.join();
    CloseAll();
}

QList<CPortRecord> CConnectionManager::EnumeratePorts(QSettings& profile) {
    QList<CPortRecord> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append({info.portName(), info.portName(), QString(), QString()});
    for (const QString& entry : profile.value(QStringLiteral("Ports/Extra")).toStringList()) {
        const QString path = ExpandHome(entry.trimmed());
        const bool listed = std::any_of(ports.cbegin(), ports.cend(), [&path](const CPortRecord& port) {
            return port.strPortName == path;
        });
        if (!path.isEmpty() && !listed)
            ports.append({path, path, QString(), QString()});
    }
    const int modems = profile.beginReadArray(QStringLiteral("Modems"));
    for (int i = 0; i < modems; ++i) {
        profile.setArrayIndex(i);
        const QString name = profile.value(QStringLiteral("Name")).toString();
        if (name.isEmpty())
            continue;
        CPortRecord modem{name, profile.value(QStringLiteral("Port")).toString(),
                          QStringLiteral("Modems/%1").arg(i + 1), QString()};
        if (!modem.strPortName.isEmpty())
            modem.strInitString = MakeInitString(profile.value(QStringLiteral("Init")).toString());
        ports.append(modem);
    }
    profile.endArray();
    return ports;
}

QString CConnectionManager::MakeInitString(const QString& userInit) {
    QString init = userInit;
    if (const qsizetype cr = init.indexOf(QStringLiteral("<cr>")); cr >= 0)
        init.truncate(cr);
    if (!init.endsWith(u'\r'))
        init.append(u'\r');
    return init;
}

const CPortRecord* CConnectionManager::GetPort(int index) const {
    return (index >= 0 && index < m_ports.size()) ? &m_ports[index] : nullptr;
}

const CPortRecord* CConnectionManager::FindPort(const QString& name) const {
    for (const CPortRecord& port : m_ports) {
        if (TextRules::EqualsNoCase(port.strPortName, name))
            return &port;
    }
    return nullptr;
}

int CConnectionManager::ListComPorts(QStringList& names) const {
    names.clear();
    for (const CPortRecord& port : m_ports) {
        if (!port.IsModem())
            names.append(port.strPortName);
    }
    return static_cast<int>(names.size());
}

void CConnectionManager::SetNotifyMessage(quint32 messageId, QObject* mainWindow) {
    std::lock_guard guard(m_lock);
    m_nMessageId = messageId;
    m_pMainWindow = mainWindow;
}

void CConnectionManager::Post(quint32 wParam, quint32 lParam) {
    std::lock_guard guard(m_lock);
    if (m_nMessageId != 0 && m_nMessageId != 0xFFFFFFFF && m_pMainWindow)
        CNotifyEvent::Post(m_pMainWindow, wParam, lParam);
}

// A session reports to its own notify window, with the manager's message id.
void CConnectionManager::PostTo(QObject* target, quint32 wParam, quint32 lParam) {
    std::lock_guard guard(m_lock);
    if (m_nMessageId != 0 && m_nMessageId != 0xFFFFFFFF && target)
        CNotifyEvent::Post(target, wParam, lParam);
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
    std::lock_guard guard(m_workerLock);
    std::erase_if(m_workers, [](CWorker& worker) {
        if (!*worker.pDone)
            return false;
        worker.thread.join();
        return true;
    });
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_workers.push_back(
        {std::thread(&CConnectionManager::ConnectionWorker, this, std::move(request), done), done});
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

// An open session on the same port reconnects and keeps its number. A kind nobody speaks is a
// failed open. The serial and UDP transports are not part of the program yet: every other
// request ends as a connect dialogue that failed.
void CConnectionManager::Open(const CConnectRequest& request) {
    {
        std::lock_guard guard(m_lock);
        for (const CSessionEntry& session : m_sessions) {
            if (TextRules::EqualsNoCase(session.strAddress, request.m_strAddress))
                return;
        }
    }
    if (!IsKnownTransportKind(request.m_nTransportKind) || !IsKnownSessionKind(request.m_nSessionKind)) {
        Post(CNotifyEvent::MakeWParam(ENotifyCode::LineBusy, 0), 0);
        return;
    }
    int number = 0;
    {
        std::lock_guard guard(m_lock);
        number = m_nSessionCounter;
    }
    PostTo(request.m_pNotifyWindow, CNotifyEvent::MakeWParam(ENotifyCode::Connect, 0), DeviceKey::WholeSession(number));
}

void CConnectionManager::CloseAll() {
    std::lock_guard guard(m_lock);
    m_sessions.clear();
    m_nSessionCounter = 0;
}

CConnectionManager::CSessionEntry* CConnectionManager::FindSession(quint32 key) {
    const int number = static_cast<int>(key >> 24);
    for (CSessionEntry& session : m_sessions) {
        if (session.nNumber == number)
            return &session;
    }
    return nullptr;
}

void CConnectionManager::SetNotifyWindow(quint32 key, QObject* window) {
    std::lock_guard guard(m_lock);
    if (CSessionEntry* session = FindSession(key))
        session->pNotifyWindow = window;
}

int CConnectionManager::SessionCount() const {
    std::lock_guard guard(m_lock);
    return static_cast<int>(m_sessions.size());
}

// The session with the key's number takes the job; without one nothing is queued.
bool CConnectionManager::RequestScan(quint32 key) {
    std::lock_guard guard(m_lock);
    return FindSession(key) != nullptr;
}

bool CConnectionManager::RequestAction(quint32 key) {
    std::lock_guard guard(m_lock);
    return FindSession(key) != nullptr;
}
