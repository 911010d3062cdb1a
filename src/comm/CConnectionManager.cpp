/*
 * Keeps the port table and the list of open transports, and passes each request that carries a
 * device key to the session with the key's session number. The transports are put into the list by
 * the open workers; the code here looks sessions up in it under m_lock and calls them while still
 * holding that lock. Reports to a window pass through PostLocked, which drops them while no
 * message id or no target is set. The destructor must end the sessions and join the workers before
 * the members they use disappear.
 */
#include "comm/CConnectionManager.h"

#include "comm/session/CClockSession.h"
#include "comm/session/CDirectSession.h"
#include "comm/transfer/CBusRecord.h"
#include "comm/transfer/CModuleImage.h"
#include "comm/wire/CUdpPort.h"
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
    // mid(1) drops only the tilde and keeps the slash, so "~/tty0" becomes the home folder
    // followed by "/tty0". A path such as "~name/x" is not expanded.
    return path.startsWith(QStringLiteral("~/")) ? QDir::homePath() + path.mid(1) : path;
}

} // namespace

// The list function is only stored here. GetPort and FindPort find nothing until RefreshPorts has
// run once.
CConnectionManager::CConnectionManager(std::function<QList<CPortRecord>()> listPorts)
    : m_listPorts(std::move(listPorts)), m_nUdpLocalPort(CUdpPort::kProgramLocalPort),
      m_loginReplies(CDirectSession::DefaultLoginReplies()) {}

// The fixed table is wrapped in a function that returns a copy, so a later RefreshPorts yields the
// same ports again. The refresh in the body makes them available at once.
CConnectionManager::CConnectionManager(QList<CPortRecord> ports)
    : CConnectionManager([ports = std::move(ports)] { return ports; }) {
    RefreshPorts();
}

CConnectionManager::~CConnectionManager() {
    // Cancels the connects in flight first; otherwise the joins below could wait for a whole
    // connect dialogue.
    CloseAll();
    // The workers are moved out under the lock but joined without it. A close worker still running
    // takes m_workerLock itself in JoinOpenWorkers, so joining with the lock held would deadlock.
    std::vector<CWorker> workers;
    {
        std::lock_guard guard(m_workerLock);
        workers.swap(m_workers);
    }
    for (CWorker& worker : workers)
        worker.thread.join();
    // A close worker may have run its close-all after the one above.
    CloseAll();
}

// ---- Ports

void CConnectionManager::RefreshPorts() {
    // The listing runs before m_lock is taken, so slow port enumeration does not hold up routing
    // or posts. Without a list function the table becomes empty.
    QList<CPortRecord> ports = m_listPorts ? m_listPorts() : QList<CPortRecord>();
    // The cut drops entries from the end. EnumeratePorts appends modems last, so 30 serial ports
    // and 4 modems lose the last two modems.
    if (ports.size() > kMaxPorts)
        ports.resize(kMaxPorts);
    std::lock_guard guard(m_lock);
    m_ports = std::move(ports);
}

QList<CPortRecord> CConnectionManager::EnumeratePorts(QSettings& profile) {
    QList<CPortRecord> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append({info.portName(), info.portName(), QString(), QString()});
    for (const QString& entry : profile.value(QStringLiteral("Ports/Extra")).toStringList()) {
        const QString path = ExpandHome(entry.trimmed());
        // The comparison is exact, including case, and covers the extra paths already added, so a
        // path repeated in the profile is listed once.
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
        // A skipped entry still uses up its number: if the second entry has no name, the third is
        // still "Modems/3".
        if (name.isEmpty())
            continue;
        // QSettings numbers the groups of an array from 1 while setArrayIndex counts from 0, hence
        // i + 1: index 0 is the group "Modems/1".
        CPortRecord modem{name, profile.value(QStringLiteral("Port")).toString(),
                          QStringLiteral("Modems/%1").arg(i + 1), QString()};
        // A modem without a port keeps an empty initialisation string. MakeInitString would turn
        // even an empty setting into a lone CR.
        if (!modem.strPortName.isEmpty())
            modem.strInitString = MakeInitString(profile.value(QStringLiteral("Init")).toString());
        ports.append(modem);
    }
    // Closes the array group; without this, the caller's next reads from the profile would still
    // be looked up below "Modems".
    profile.endArray();
    return ports;
}

QString CConnectionManager::MakeInitString(const QString& userInit) {
    QString init = userInit;
    // "ATZ<cr>ATE0<cr>" becomes "ATZ" and a CR. The search is case-sensitive, so "<CR>" is left in
    // the text.
    if (const qsizetype cr = init.indexOf(QStringLiteral("<cr>")); cr >= 0)
        init.truncate(cr);
    if (!init.endsWith(u'\r'))
        init.append(u'\r');
    return init;
}

std::optional<CPortRecord> CConnectionManager::GetPort(int index) const {
    std::lock_guard guard(m_lock);
    if (index < 0 || index >= m_ports.size())
        return std::nullopt;
    // Answers a copy, so the record stays usable after RefreshPorts has replaced the table.
    return m_ports[index];
}

std::optional<CPortRecord> CConnectionManager::FindPort(const QString& name) const {
    std::lock_guard guard(m_lock);
    for (const CPortRecord& port : m_ports) {
        if (TextRules::EqualsNoCase(port.strPortName, name))
            return port;
    }
    return std::nullopt;
}

int CConnectionManager::ListComPorts(QStringList& names) const {
    names.clear();
    std::lock_guard guard(m_lock);
    for (const CPortRecord& port : m_ports) {
        // Modems are left out, so with a modem ahead of a plain port a position in names is not
        // the index GetPort expects.
        if (!port.IsModem())
            names.append(port.strPortName);
    }
    return static_cast<int>(names.size());
}

// ---- What sessions are given

void CConnectionManager::SetTiming(const CCommTiming& timing) {
    std::lock_guard guard(m_lock);
    m_timing = timing;
}

void CConnectionManager::SetUdpLocalPort(quint16 port) {
    std::lock_guard guard(m_lock);
    // Read when MakeTransport builds the next UDP port; a socket already open is not rebound here.
    m_nUdpLocalPort = port;
}

void CConnectionManager::SetLoginReplies(QList<QByteArray> replies) {
    std::lock_guard guard(m_lock);
    m_loginReplies = std::move(replies);
}

// ---- Reports

// A main window that goes (no window) hears nothing more from the sessions either.
void CConnectionManager::SetNotifyMessage(quint32 messageId, QObject* mainWindow) {
    std::lock_guard guard(m_lock);
    m_nMessageId = messageId;
    m_pMainWindow = mainWindow;
    // A new window does not redirect sessions that are already open: each keeps its own notify
    // window until SetNotifyWindow changes it. OpenNew hands the message id to a session when it
    // is created.
    if (mainWindow)
        return;
    for (const TransportPtr& port : m_transports) {
        if (auto* session = static_cast<CClockSession*>(port->GetSession()))
            session->SetNotifyWindow(nullptr);
    }
}

void CConnectionManager::Post(quint32 wParam, quint32 lParam) {
    std::lock_guard guard(m_lock);
    PostLocked(m_pMainWindow, wParam, lParam);
}

// A report of the worker about a session goes to the session's notify window.
void CConnectionManager::PostTo(QObject* target, quint32 wParam, quint32 lParam) {
    std::lock_guard guard(m_lock);
    PostLocked(target, wParam, lParam);
}

// The caller must hold m_lock, which is not recursive. As Post reads the window and posts under
// that lock, it posts nothing more to the old window once SetNotifyMessage has cleared it.
void CConnectionManager::PostLocked(QObject* target, quint32 wParam, quint32 lParam) {
    if (m_nMessageId != 0 && m_nMessageId != CClockSession::kNoMessage && target)
        CNotifyEvent::Post(target, wParam, lParam);
}

// ---- Routing by the key's session number

int CConnectionManager::SessionCount() const {
    std::lock_guard guard(m_lock);
    // A session that is still connecting is not counted, since FinishOpen lists its transport only
    // at the end.
    return static_cast<int>(m_transports.size());
}

// The caller must hold m_lock and use the result only while holding it: CloseAll takes the
// transports out under the lock and destroys them afterwards.
CClockSession* CConnectionManager::FindSessionLocked(quint32 key) const {
    for (const TransportPtr& port : m_transports) {
        auto* session = static_cast<CClockSession*>(port->GetSession());
        if (session && session->SessionNumber() == DeviceKey::Session(key))
            return session;
    }
    return nullptr;
}

bool CConnectionManager::RequestScan(quint32 key) {
    return Request(key, &CClockSession::RequestScan);
}

bool CConnectionManager::RequestAction(quint32 key) {
    return Request(key, &CClockSession::RequestAction);
}

bool CConnectionManager::RequestRead(quint32 key) {
    return Request(key, &CClockSession::RequestRead);
}

bool CConnectionManager::RequestWrite(quint32 key) {
    return Request(key, &CClockSession::RequestWrite);
}

// A session's requests answer at once: the lock is never held across a wait.
bool CConnectionManager::Request(quint32 key, bool (CClockSession::*request)(quint32)) {
    std::lock_guard guard(m_lock);
    CClockSession* session = FindSessionLocked(key);
    // FALSE covers both cases, no session with that number and a session that refused, so the
    // caller cannot tell them apart.
    return session && (session->*request)(key);
}

void CConnectionManager::Abort(quint32 key) {
    std::lock_guard guard(m_lock);
    if (CClockSession* session = FindSessionLocked(key))
        session->EndCommand();
}

void CConnectionManager::SetNotifyWindow(quint32 key, QObject* window) {
    std::lock_guard guard(m_lock);
    if (CClockSession* session = FindSessionLocked(key))
        session->SetNotifyWindow(window);
}

// The session's own 1004 may reach a form before the worker has listed the session: the
// request waits with the connect for the end of it.
void CConnectionManager::SetScanMode(quint32 key, bool on) {
    std::lock_guard guard(m_lock);
    if (CClockSession* session = FindSessionLocked(key)) {
        session->SetScanMode(on);
        return;
    }
    // FinishOpen switches streaming off for a fresh session and then applies the value kept here,
    // so a request made during the connect is not lost. The last call before that wins.
    for (const std::shared_ptr<COpening>& opening : m_opening) {
        if (opening->pSession && opening->nNumber == DeviceKey::Session(key))
            opening->scanMode = on;
    }
}

void CConnectionManager::PressKey(quint32 key, int code) {
    std::lock_guard guard(m_lock);
    if (CClockSession* session = FindSessionLocked(key))
        session->PressKey(code);
}

bool CConnectionManager::DrawDevice(quint32 key, const QRect& rect, QPainter& painter) {
    std::lock_guard guard(m_lock);
    CClockSession* session = FindSessionLocked(key);
    // Only the session and bus parts of the key matter; its address is not looked at. The drawing
    // is done on the caller's thread with the lock held.
    return session && session->DrawDisplay(DeviceKey::Bus(key), rect, painter);
}

// A session without the image lets the walk go on to the next with that number.
int CConnectionManager::GetDeviceType(quint32 key) {
    std::lock_guard guard(m_lock);
    for (const TransportPtr& port : m_transports) {
        auto* session = static_cast<CClockSession*>(port->GetSession());
        if (!session || session->SessionNumber() != DeviceKey::Session(key))
            continue;
        if (const CModuleImage* image = session->GetImage(DeviceKey::Bus(key), DeviceKey::Address(key)))
            return image->GetKind();
    }
    return 0;
}

// A result of 0 can mean no session, no bus record or image, or an image without outputs.
int CConnectionManager::GetDeviceInfo(quint32 key) {
    std::lock_guard guard(m_lock);
    CClockSession* session = FindSessionLocked(key);
    if (!session)
        return 0;
    if (DeviceKey::Address(key) == DeviceKey::kAll) {
        const CBusRecord* record = session->GetDeviceRecord(DeviceKey::Bus(key));
        return record ? record->GetImageCount() : 0;
    }
    const CModuleImage* image = session->GetImage(DeviceKey::Bus(key), DeviceKey::Address(key));
    return image ? image->m_nOutputs : 0;
}

CModuleImage* CConnectionManager::GetImage(quint32 key) {
    std::lock_guard guard(m_lock);
    CModuleImage* found = nullptr;
    for (const TransportPtr& port : m_transports) {
        auto* session = static_cast<CClockSession*>(port->GetSession());
        if (!session || session->SessionNumber() != DeviceKey::Session(key))
            continue;
        // The walk does not stop at a hit, so a later transport with the same session number
        // replaces an earlier one, whereas GetDeviceType takes the first. The lock covers the
        // search, not the caller's later use of the pointer.
        if (CModuleImage* image = session->GetImage(DeviceKey::Bus(key), DeviceKey::Address(key)))
            found = image;
    }
    return found;
}
