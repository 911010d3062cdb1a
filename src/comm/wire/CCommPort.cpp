/*
 * Runs a wire's reader thread and passes lines between it and the attached session. Outgoing lines
 * wait in the send queue until the reader takes them, and incoming ones go straight into the
 * session's own queue. The reader tells the opening thread its outcome through a promise. Closing
 * keeps a fixed order: session first, then the send queue, then the thread.
 */
#include "comm/wire/CCommPort.h"

#include "comm/wire/CPortSession.h"
#include "comm/wire/WireLog.h"

#include <QThread>

CCommPort::CCommPort(const CCommTiming& timing) : m_timing(timing) {
    m_sendQueue.Init(kSendSlots);
}

CCommPort::~CCommPort() = default;

bool CCommPort::Open(const QString& portText) {
    if (IsOpen()) {
        if (PortText().compare(portText, Qt::CaseInsensitive) == 0)
            return true;
        Close();
    }
    {
        std::lock_guard guard(m_lock);
        m_strPortText = portText;
    }
    return StartReader();
}

bool CCommPort::StartReader() {
    if (!m_bReaderAlive) {
        // A reader that ended by itself still leaves its thread object behind, which is joined and
        // freed before a new one replaces it.
        StopReader();
        std::future<EOpenError> opened;
        {
            std::lock_guard guard(m_lock);
            // The promise must exist before the thread starts, or an early report would be lost.
            m_openReport.emplace();
            opened = m_openReport->get_future();
        }
        m_bRunning = true;
        // Set before the start, so that a reader which ends at once is not marked alive again
        // afterwards.
        m_bReaderAlive = true;
        m_pReader.reset(QThread::create([this] {
            Run();
            ReportOpen(EOpenError::Failed); // a reader that ends before it reported
            m_bReaderAlive = false;
        }));
        m_pReader->start();
        // A reader that stays silent for the whole open wait counts as failed and is then stopped
        // and joined.
        const EOpenError error =
            opened.wait_for(m_timing.openWait) == std::future_status::ready ? opened.get() : EOpenError::Failed;
        {
            std::lock_guard guard(m_lock);
            m_openError = error;
        }
        if (error != EOpenError::None) {
            StopReader();
            return false;
        }
    }
    CPortSession* session = GetSession();
    return session ? session->Connect() : true;
}

void CCommPort::ReportOpen(EOpenError error) {
    std::lock_guard guard(m_lock);
    if (m_openReport) {
        m_openReport->set_value(error);
        // Dropping the promise makes later reports harmless; setting its value twice would throw.
        // This is why the reader's closing report can be made unconditionally.
        m_openReport.reset();
    }
}

bool CCommPort::Attach(std::unique_ptr<CPortSession> session) {
    // Kept because the move below empties session, and the connect dialogue has to run after the
    // lock is released.
    CPortSession* attached = session.get();
    {
        std::lock_guard guard(m_lock);
        if (!session || m_pSession)
            return false;
        m_pSession = std::move(session);
    }
    return attached->AttachConnection(this);
}

CPortSession* CCommPort::GetSession() const {
    std::lock_guard guard(m_lock);
    return m_pSession.get();
}

void CCommPort::Close() {
    // The session goes first because its hang-up lines still need a running reader to send them.
    if (CPortSession* session = GetSession())
        session->Disconnect();
    // Without a reader nobody empties the queue, and the wait would only run out.
    if (m_bReaderAlive)
        m_sendQueue.WaitUntilEmpty(m_timing.closeDrain);
    StopReader();
}

void CCommPort::StopReader() {
    m_bRunning = false;
    if (m_pReader) {
        m_pReader->wait();
        m_pReader.reset();
    }
}

void CCommPort::Destroy() {
    Close();
    std::unique_ptr<CPortSession> session;
    {
        std::lock_guard guard(m_lock);
        // Taken out under the lock but deleted outside it, so the session's destructor may call
        // methods that lock.
        session = std::move(m_pSession);
    }
    session.reset();
    // The object must come from new, and the caller may not touch it afterwards.
    delete this;
}

bool CCommPort::QueueSend(const QByteArray& line) {
    return m_sendQueue.Put(line);
}

bool CCommPort::TakeSend(QByteArray& line) {
    return m_sendQueue.TryGet(line);
}

QString CCommPort::PortText() const {
    std::lock_guard guard(m_lock);
    return m_strPortText;
}

EOpenError CCommPort::LastOpenError() const {
    std::lock_guard guard(m_lock);
    return m_openError;
}

bool CCommPort::IsOpen() const {
    return m_bReaderAlive;
}

void CCommPort::Deliver(const QByteArray& line) {
    std::lock_guard guard(m_lock);
    // Reads the port text directly: PortText would lock the same non-recursive mutex again.
    WireLog::Line(WireLog::EDirection::Received, m_strPortText, line);
    if (m_pSession)
        m_pSession->ReceivedLines().Put(line);
}

void CCommPort::ReportLinkLost() {
    // The session lives until Destroy, which joins this reader first.
    if (CPortSession* session = GetSession())
        session->LinkLost();
}

void CCommPort::LogSent(const QByteArray& line) const {
    WireLog::Line(WireLog::EDirection::Sent, PortText(), line);
}
