#pragma once

#include "comm/wire/CCommTiming.h"
#include "comm/wire/CLineQueue.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

class CPortSession;
class QThread;

// Why an open failed, kept for the connection dialogue's message.
enum class EOpenError {
    None,
    NotFound,     // no such device
    NoPermission, // the device may not be read and written by this user
    InUse,        // another program (or transport) holds the device or the local port
    BadAddress,   // a UDP target that is not host:port, or a host that does not resolve
    Failed,       // anything else: line settings refused, no answer within the open wait
};

// A transport: one wire to the installed system and one reader thread, which creates, uses
// and destroys the wire's I/O object inside its own run. The reader assembles received
// bytes into lines for the attached session and sends the session's queued lines.
//
// Life: Open (starts the reader, which opens the wire and reports the outcome within the
// open wait), Attach (gives it its session and runs the connect dialogue), Close (the
// session disconnects, queued lines drain, the reader is stopped and joined), Destroy (close,
// delete the session, delete the transport). No lock is held across a disconnect, a join or
// a wait, so a session's hang-up dialogue can run while the reader still delivers.
class CCommPort {
public:
    static constexpr int kSendSlots = 128;

    virtual ~CCommPort();

    CCommPort(const CCommPort&) = delete;
    CCommPort& operator=(const CCommPort&) = delete;

    // Opens the wire named by the port text and starts the reader. An open port with the
    // same text (compared without regard to case) answers TRUE at once; another text closes
    // it first. On FALSE, LastOpenError tells why.
    bool Open(const QString& portText);
    // Disconnects the session, lets queued lines go out for up to the close drain, then stops
    // and joins the reader. The session stays attached.
    void Close();
    // Close, then deletes the session and this transport.
    void Destroy();

    // Starts the reader when none runs, waiting for the wire to open; then reconnects the
    // attached session, whose answer is the result (TRUE without a session).
    bool StartReader();
    // Makes session the attached one (the transport owns it) and answers its connect
    // dialogue. A transport carries one session: a second attach answers FALSE.
    bool Attach(std::unique_ptr<CPortSession> session);
    CPortSession* GetSession() const;

    // Queues a line to send, as it stands (the session ends it); a full queue drops it.
    bool QueueSend(const QByteArray& line);
    // Takes the next line to send without waiting.
    bool TakeSend(QByteArray& line);

    QString PortText() const;
    EOpenError LastOpenError() const;
    // TRUE while the reader runs.
    bool IsOpen() const;

protected:
    explicit CCommPort(const CCommTiming& timing);

    // The reader's body: opens the wire, tells the outcome once through ReportOpen, then
    // loops while Running(). Every final transport's destructor calls Close first, so that
    // the reader never outlives the object it runs on.
    virtual void Run() = 0;

    void ReportOpen(EOpenError error);
    bool Running() const { return m_bRunning.load(); }
    const CCommTiming& Timing() const { return m_timing; }
    // Hands a received line to the session's queue (dropped without a session or when full).
    void Deliver(const QByteArray& line);
    // Tells the session that the wire is gone; the reader ends after it.
    void ReportLinkLost();
    // Logs a line that leaves.
    void LogSent(const QByteArray& line) const;

private:
    void StopReader();

    const CCommTiming m_timing;
    // Over the attached session, the port text and the open result.
    mutable std::mutex m_lock;
    QString m_strPortText;
    std::unique_ptr<CPortSession> m_pSession;
    EOpenError m_openError = EOpenError::None;
    std::optional<std::promise<EOpenError>> m_openReport;

    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bReaderAlive{false};
    std::unique_ptr<QThread> m_pReader;
    CLineQueue m_sendQueue;
};
