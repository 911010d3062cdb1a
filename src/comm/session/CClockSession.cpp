#include "comm/session/CClockSession.h"

#include "comm/transfer/CBusRecord.h"
#include "comm/wire/CCommPort.h"
#include "platform/CAnsiCodec.h"
#include "platform/CNotifyEvent.h"
#include "platform/DeviceKey.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <system_error>

namespace {

using Clock = std::chrono::steady_clock;

// The idle loop looks at the wire at least this often.
constexpr std::chrono::milliseconds kIdleTick{10};

} // namespace

CClockSession::CClockSession(const CCommTiming& timing, ms keepAlivePeriod)
    : m_timing(timing), m_keepAlivePeriod(keepAlivePeriod), m_pageBuffer(512, '\0') {}

CClockSession::~CClockSession() {
    Stop();
    const CRecordLock guard(m_recordLock);
    m_records.clear();
}

// ---- Life and wiring

bool CClockSession::Start() {
    std::lock_guard life(m_lifeLock);
    if (m_thread.joinable())
        return m_bRunning;
    // A cancel that came first wins: the connect it meant to end never starts.
    if (m_bCancelled)
        return false;
    m_bRunning = true;
    m_bEnded = false;
    try {
        m_thread = std::thread(&CClockSession::Run, this);
    } catch (const std::system_error&) {
        m_bRunning = false;
        m_bEnded = true;
        return false;
    }
    return true;
}

// Any thread may stop the session, several at once: each returns only once the session
// thread has ended.
void CClockSession::Stop() {
    EndWaits();
    std::thread ended;
    {
        std::unique_lock life(m_lifeLock);
        if (!m_thread.joinable() || m_thread.get_id() == std::this_thread::get_id())
            return;
        m_ended.wait(life, [this] { return m_bEnded; });
        ended = std::move(m_thread); // empty when another Stop took it meanwhile
    }
    if (ended.joinable())
        ended.join();
}

// Under the life lock, so that a Start under way either sees the cancel or has set running,
// which the cancel then clears.
void CClockSession::Cancel() {
    {
        std::lock_guard life(m_lifeLock);
        m_bCancelled = true;
    }
    EndWaits();
}

void CClockSession::EndWaits() {
    {
        const CStateLock guard(m_stateLock);
        m_bLoggedIn = false;
        m_bRunning = false;
    }
    m_wake.notify_all();
    m_received.Wake();
    m_lineEvent.Set(); // a hang-up's wait for the peer's own ends too
}

bool CClockSession::AttachConnection(CCommPort* port) {
    {
        const CStateLock guard(m_stateLock);
        m_pPort = port;
        m_strPortText = port ? port->PortText() : QString();
    }
    return Connect();
}

bool CClockSession::Connect() {
    return Start();
}

void CClockSession::Disconnect() {
    Stop();
}

void CClockSession::LinkLost() {
    m_bLinkLost = true;
    EndedByPeer(true);
}

void CClockSession::EndedByPeer(bool showScreens) {
    m_bLoggedIn = false;
    PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::SessionClosed, 1),
               DeviceKey::WholeSession(SessionNumber()));
    m_lineEvent.Set();
    m_received.Wake();
    if (!showScreens)
        return;
    const CRecordLock guard(m_recordLock);
    for (const std::unique_ptr<CBusRecord>& record : m_records) {
        record->Screen().ShowMessage("Not Connected!");
        PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Display, 0), DeviceKey::WholeBus(SessionNumber()));
    }
}

bool CClockSession::IsBusy() const {
    return m_bRunning && State() != StateIdle;
}

CClockSession::EState CClockSession::State() const {
    const CStateLock guard(m_stateLock);
    return m_nState;
}

void CClockSession::SetState(EState state) {
    {
        const CStateLock guard(m_stateLock);
        m_nState = state;
    }
    m_wake.notify_all();
}

void CClockSession::BeginConnect() {
    m_bLinkLost = false;
    SetState(StateConnecting);
}

// ---- Notifications

void CClockSession::SetNotifyMessage(quint32 messageId) {
    const CStateLock guard(m_stateLock);
    m_nMessageId = messageId;
}

void CClockSession::SetNotifyWindow(QObject* window) {
    const CStateLock guard(m_stateLock);
    m_pNotifyWindow = window;
}

void CClockSession::SetSessionNumber(quint8 number) {
    const CStateLock guard(m_stateLock);
    m_nSession = number;
}

quint8 CClockSession::SessionNumber() const {
    const CStateLock guard(m_stateLock);
    return m_nSession;
}

void CClockSession::PostStatus(quint32 wParam, quint32 lParam) {
    const CStateLock guard(m_stateLock);
    PostStatusLocked(wParam, lParam);
}

// The window is read and posted to under the state lock, so a window that set itself to none
// before it went away gets nothing more.
void CClockSession::PostStatusLocked(quint32 wParam, quint32 lParam) {
    if (m_nMessageId != kNoMessage && m_bRunning && m_pNotifyWindow)
        CNotifyEvent::Post(m_pNotifyWindow, wParam, lParam);
}

quint32 CClockSession::DeviceKeyOf(quint8 bus, quint8 address, quint8 item) const {
    return DeviceKey::Make(SessionNumber(), bus, address, item);
}

quint32 CClockSession::JobKey() const {
    return DeviceKeyOf(m_job.nBus, m_job.nAddress, m_job.nItem);
}

// ---- Requests

bool CClockSession::RequestScan(quint32 key) {
    return Request(key, StateScan);
}

bool CClockSession::RequestAction(quint32 key) {
    return Request(key, StateOutput);
}

bool CClockSession::RequestRead(quint32 key) {
    return Request(key, StateRead);
}

bool CClockSession::RequestWrite(quint32 key) {
    return Request(key, StateWrite);
}

// A job still running after an abort keeps its fields and the page buffer: nothing new
// starts until it has returned.
bool CClockSession::Request(quint32 key, EState state) {
    {
        const CStateLock guard(m_stateLock);
        if (!m_bRunning || m_nState != StateIdle || m_bJobRunning)
            return false;
        if (state == StateScan && DeviceKey::Bus(key) == kNone)
            return true;
        m_nRequestBus = DeviceKey::Bus(key);
        m_nRequestAddress = DeviceKey::Address(key);
        m_nRequestItem = DeviceKey::Item(key);
        m_nState = state;
    }
    m_received.Wake();
    return true;
}

// Called by the job itself, this is where the job returns: the next request may start.
void CClockSession::EndCommand() {
    {
        const CStateLock guard(m_stateLock);
        if (std::this_thread::get_id() == m_sessionThread.load())
            m_bJobRunning = false;
        m_nRequestBus = m_nRequestAddress = m_nRequestItem = kNone;
        m_nState = StateIdle;
        m_nProgressDone = 0;
        m_nProgressTotal = 0;
        PostStatusLocked(CNotifyEvent::MakeWParam(ENotifyCode::JobDone, 0), 0);
    }
    // A job waiting for a reply sees at once that it was cancelled.
    m_received.Wake();
}

void CClockSession::SetLogin(const QString& text) {
    m_loginLine = CAnsiCodec::Encode(text);
}

void CClockSession::PressKey(int code) {
    if (static_cast<qint8>(code) < 0)
        return;
    m_nKeyMask &= static_cast<quint8>(~(1u << (code % 8)));
    m_nPollDelay = 0;
    m_received.Wake();
}

void CClockSession::ReleaseKeys(quint8 sent) {
    m_nKeyMask.compare_exchange_strong(sent, 0xFF);
}

// ---- The session thread

void CClockSession::Run() {
    m_sessionThread = std::this_thread::get_id();
    m_lastKeepAlive = Clock::now();
    while (m_bRunning) {
        Poll();
        if (Clock::now() - m_lastKeepAlive >= m_keepAlivePeriod) {
            m_lastKeepAlive = Clock::now();
            KeepAlive();
        }
        if (const int job = TakeJob(); job != StateIdle) {
            RunJob(job);
            const CStateLock guard(m_stateLock);
            m_bJobRunning = false;
            continue;
        }
        IdleWait();
    }
    std::lock_guard life(m_lifeLock);
    m_bEnded = true;
    m_ended.notify_all();
}

int CClockSession::TakeJob() {
    const CStateLock guard(m_stateLock);
    if (m_nState < StateScan || m_bJobRunning)
        return StateIdle;
    m_bJobRunning = true;
    m_job = {m_nRequestBus, m_nRequestAddress, m_nRequestItem};
    return m_nState;
}

void CClockSession::RunJob(int state) {
    switch (state) {
    case StateScan:
        Scan();
        break;
    case StateOutput:
        SetOutput();
        break;
    case StateRead:
        ReadDevice();
        break;
    case StateWrite:
        WriteDevice();
        break;
    default:
        break;
    }
}

// Idle, the thread sleeps until the next keep-alive or key release falls due, or a tick
// passes; a line, a request, a key or Stop wakes it. While the connect dialogue runs on the
// caller's thread, the lines are the dialogue's: the thread only waits.
void CClockSession::IdleWait() {
    const ms wait = IdleWaitLength(Clock::now());
    {
        CStateLock guard(m_stateLock);
        if (m_nState == StateConnecting) {
            m_wake.wait_for(guard, wait, [this] { return !m_bRunning || m_nState != StateConnecting; });
            return;
        }
    }
    QByteArray reply;
    ReceiveLine(reply, wait);
}

CClockSession::ms CClockSession::IdleWaitLength(Clock::time_point now) const {
    auto due = std::min(now + kIdleTick, m_lastKeepAlive + m_keepAlivePeriod);
    if (m_nPollDelay > 0)
        due = std::min(due, now + ms(m_nPollDelay + 1));
    return std::max(ms(1), std::chrono::ceil<ms>(due - now));
}

void CClockSession::Pause(ms duration) {
    CStateLock guard(m_stateLock);
    m_wake.wait_for(guard, duration, [this] { return !m_bRunning; });
}

// ---- Lines

void CClockSession::Send(const QByteArray& line) {
    const CStateLock guard(m_stateLock);
    if (m_pPort)
        m_pPort->QueueSend(line);
}

int CClockSession::ReceiveLine(QByteArray& reply, ms wait) {
    QByteArray line;
    const bool got = wait.count() > 0 ? m_received.Get(line, wait) : m_received.TryGet(line);
    if (!got) {
        reply.clear();
        return WaitTimeOut;
    }
    return HandleLine(line, reply);
}

// Hang-ups and display frames among them still act; replies to an earlier try are dropped.
int CClockSession::DrainReplies(QByteArray& reply) {
    while (!m_received.IsEmpty()) {
        if (const int result = ReceiveLine(reply); result == WaitRestarted || result == WaitLost)
            return result;
    }
    reply.clear();
    return WaitTimeOut;
}

int CClockSession::WaitForReply(const QList<QByteArray>& expected, QByteArray& reply, ms timeout,
                                bool loginWait) {
    struct CLoginWait {
        std::atomic<bool>& flag;
        ~CLoginWait() { flag = false; }
    } loginFlag{m_bLoginWait};
    m_bLoginWait = loginWait;

    const Clock::time_point deadline = Clock::now() + timeout;
    int result = WaitTimeOut;
    for (;;) {
        const bool goOn = loginWait ? m_bRunning && !m_bLinkLost : IsBusy();
        const auto left = std::chrono::ceil<ms>(deadline - Clock::now());
        if (!goOn || left.count() <= 0) {
            reply.clear();
            break;
        }
        const int line = ReceiveLine(reply, left);
        if (line == WaitRestarted || line == WaitLost) {
            result = line;
            break;
        }
        if (line == WaitReply) {
            if (std::any_of(expected.begin(), expected.end(),
                            [&](const QByteArray& text) { return reply.startsWith(text); })) {
                result = WaitReply;
                break;
            }
            reply.clear();
        }
    }
    if (!loginWait && !m_bLoggedIn)
        return WaitLost;
    return result;
}

// ---- Checksums and hexadecimal fields

quint32 CClockSession::HexByte(const QByteArray& text, int& pos) {
    if (pos < 0 || pos >= text.size())
        return 0;
    const int high = TextRules::HexDigit(text[pos]);
    if (high < 0) {
        pos += 1;
        return 0xFFFF;
    }
    if (pos + 1 >= text.size()) {
        pos += 1;
        return static_cast<quint32>(high);
    }
    const int low = TextRules::HexDigit(text[pos + 1]);
    pos += 2;
    if (low < 0)
        return 0xFFFF;
    return static_cast<quint32>(high * 16 + low);
}

qint32 CClockSession::Checksum(const QByteArray& text, int n) {
    qint32 sum = 0;
    const int count = std::min(n, static_cast<int>(text.size()));
    for (int i = 0; i < count; ++i)
        sum += static_cast<qint8>(text[i]);
    return sum;
}
