#pragma once

#include "comm/session/CAutoEvent.h"
#include "comm/session/COrderedLock.h"
#include "comm/wire/CCommTiming.h"
#include "comm/wire/CLineQueue.h"
#include "comm/wire/CPortSession.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CBusRecord;
class CModuleImage;
class QObject;
class QPainter;
class QRect;

// The base of every session: one device protocol spoken over one transport to one installed
// bus. Its thread runs a small job machine: between jobs it keeps the link alive, sends key
// presses and reads the peer's unsolicited lines; on request it runs one job at a time (scan
// or read one output's state, switch one output, read or write one device's memory image).
// The user-interface thread asks for jobs and learns their outcome only from the posted
// notification codes; it never waits on the session.
//
// Locks, outer to inner: bus record, state, then the line queues and the clock screens (the
// manager and the transport sit above them); COrderedLock keeps the books on the first two.
// None is held across a wait, a join or a sleep.
class CClockSession : public CPortSession {
public:
    enum EState : quint8 {
        StateIdle = 0,
        StateConnecting = 1,
        StateScan = 2, // scan the bus, or read one output's state
        StateOutput = 3,
        StateRead = 4,
        StateWrite = 5,
    };
    // What a reply wait ends with.
    enum EWait { WaitTimeOut = 0, WaitRestarted = 1, WaitReply = 2, WaitLost = 4 };

    static constexpr quint32 kNoMessage = 0xFFFFFFFF;
    static constexpr int kReceivedSlots = 64;
    static constexpr quint8 kNone = 0xFF;

    ~CClockSession() override;

    CClockSession(const CClockSession&) = delete;
    CClockSession& operator=(const CClockSession&) = delete;

    // The transport's side.
    bool AttachConnection(CCommPort* port) override;
    bool Connect() override;
    void Disconnect() override;
    CLineQueue& ReceivedLines() override { return m_received; }
    // The wire went away: the session is over, as when the peer ends it.
    void LinkLost() override;

    // Starts the session thread; TRUE when it runs.
    bool Start();
    // Ends every wait, then the thread. Logged out afterwards.
    void Stop();
    // Ends the connect dialogue from another thread without waiting: every wait and pause
    // ends, nothing more is posted, and the session thread never starts again.
    void Cancel();

    // Running and a job under way.
    virtual bool IsBusy() const;
    bool IsRunning() const { return m_bRunning; }
    bool IsLoggedIn() const { return m_bLoggedIn; }
    // The state of the job machine.
    EState State() const;

    void SetNotifyMessage(quint32 messageId);
    // Reports go to window from now on; none stops them.
    void SetNotifyWindow(QObject* window);
    void SetSessionNumber(quint8 number);
    quint8 SessionNumber() const;
    // Posts a report to the notify window while the session runs with a message id set.
    void PostStatus(quint32 wParam, quint32 lParam);

    // Jobs. Each answers at once: TRUE when the session runs, is idle and no job is still
    // running, and then stores the key's bus, address and item and wakes the thread. A scan
    // whose bus byte is 0xFF answers TRUE and starts nothing; an address byte 0xFF scans the
    // whole bus.
    bool RequestScan(quint32 key);
    bool RequestAction(quint32 key);
    bool RequestRead(quint32 key);
    bool RequestWrite(quint32 key);
    // Ends the pending job (also from outside, to cancel it) and reports 1000.
    void EndCommand();

    // The text the connect dialogue sends to log in.
    virtual void SetLogin(const QString& text);
    // Marks one of the clock's keys 0..7 pressed; the next poll sends it.
    void PressKey(int code);
    // Starts or stops the peer's display streaming.
    virtual void SetScanMode(bool on) = 0;

    // The image of a bus address, or none. Images change only on the session thread's scans.
    CModuleImage* GetImage(quint8 bus, quint8 address) const;
    CBusRecord* GetDeviceRecord(quint8 bus) const;
    int GetRecordCount() const;
    // Draws the clock display of a bus record; FALSE without that record.
    bool DrawDisplay(quint8 bus, const QRect& rect, QPainter& painter) const;

    // Registers the module a scan reply describes: info word T | S << 8 | N << 16 | M << 24.
    bool AddImage(quint8 bus, quint8 address, quint32 info);

    // Two hexadecimal digits at pos, which moves past them; 0xFFFF when one is no digit.
    static quint32 HexByte(const QByteArray& text, int& pos);
    // The sum of the first n bytes, each taken as a signed byte.
    static qint32 Checksum(const QByteArray& text, int n);

    // Waits for a line that begins with one of expected. A login wait (the connect dialogue)
    // needs neither a job nor the logged-in flag and ends when the session stops.
    int WaitForReply(const QList<QByteArray>& expected, QByteArray& reply, std::chrono::milliseconds timeout,
                     bool loginWait);

protected:
    using ms = std::chrono::milliseconds;

    CClockSession(const CCommTiming& timing, ms keepAlivePeriod);

    const CCommTiming& Timing() const { return m_timing; }

    // Protocol operations of the subclass.
    virtual void Poll() = 0;
    virtual void KeepAlive() = 0;
    // Handles one received line: 0 nothing for a job, 1 peer restarted, 2 a reply for the
    // waiting job (in reply), 4 the peer ended the session.
    virtual int HandleLine(const QByteArray& line, QByteArray& reply) = 0;
    virtual bool ProbeRelay(quint32 key) = 0;
    virtual bool ReadBlock(int address, int block) = 0;
    virtual bool WriteBlock(int address, int block) = 0;
    virtual bool ReadClock(CModuleImage& image) = 0;
    virtual bool WriteClock(CModuleImage& image) = 0;
    // State reads answer the state (0xFFFF without a reply) and report 1011.
    virtual quint32 ReadInputState() = 0;
    virtual bool SetInputOutput() = 0;
    virtual quint32 ReadRelayState() = 0;
    virtual bool SetRelayState() = 0;

    // The scan job: by default the state read of one output.
    virtual void Scan();
    void ScanStep();
    // A state read's outcome: kept in the job's image, when there is one, and reported (1011).
    quint32 KeepOutputState(quint32 state);
    // Toggles the job's relay from its last known state, read first when the image does not
    // know it: off or unknown switches on. A switch that switchTo reports done is kept in
    // the image, off as well as on, so the next click switches back.
    bool ToggleRelay(const std::function<bool(bool on)>& switchTo);
    // What describing one bus address found.
    enum class EDescribe { Module, Empty, Abandon };
    // The whole-bus scan: the clock's image, then addresses 1..127 one by one, each reported
    // before describe asks for its module's info word, skipping the further addresses of a
    // module. Ends the job with 128; with 0xFF when abandoned (by describe, or never logged
    // in); stopped by an abort, with the address it reached. A scan that ran through drops the
    // images of the addresses where it found no module: the module is gone.
    void ScanWholeBus(const std::function<EDescribe(quint8 address, quint32& info)>& describe);

    // Takes one received line, waiting up to wait for it, and handles it.
    int ReceiveLine(QByteArray& reply, ms wait = ms(0));
    // Queues a line on the transport.
    void Send(const QByteArray& line);
    // Sends line up to tries times while the job runs, each time first handling the lines
    // still queued (a late reply must not answer this command), then waiting for a reply
    // that begins with prefix and that counts. Answers WaitReply with it in reply, else the
    // restart or loss that ended the tries, else WaitTimeOut.
    template <class Counts>
    int Exchange(const QByteArray& line, const QByteArray& prefix, ms timeout, Counts counts,
                 QByteArray& reply, int tries = 3);
    // Sleeps unless the session stops first.
    void Pause(ms duration);

    void SetState(EState state);
    // The connect dialogue begins: connecting, and a link lost before is forgotten.
    void BeginConnect();
    void SetLoggedIn(bool on) { m_bLoggedIn = on; }
    // The peer ended the session: logged out, 1005; with showScreens every clock screen says so.
    void EndedByPeer(bool showScreens);
    // Signalled when a hang-up or restart line was handled.
    CAutoEvent& LineEvent() { return m_lineEvent; }
    const QByteArray& LoginLine() const { return m_loginLine; }
    void SetLoginLine(QByteArray line) { m_loginLine = std::move(line); }
    bool InLoginWait() const { return m_bLoginWait; }

    // The job the thread took: its request fields.
    struct CJob {
        quint8 nBus = kNone;
        quint8 nAddress = kNone;
        quint8 nItem = kNone;
    };
    const CJob& Job() const { return m_job; }
    quint32 JobKey() const;
    quint32 DeviceKeyOf(quint8 bus, quint8 address, quint8 item) const;

    // The bus-record lock and what needs it held.
    std::mutex& RecordLock() const { return m_recordLock; }
    CBusRecord* RecordLocked(quint8 bus) const;
    CBusRecord* EnsureRecordLocked(quint8 bus);
    quint8 CurrentRecordLocked() const { return m_nCurrentRecord; }

    // Key state for the poll (the clock sessions' keypad). Releasing keeps a press that came
    // in after the mask was sent, for the next poll.
    quint8 KeyMask() const { return m_nKeyMask; }
    void ReleaseKeys(quint8 sent);
    int PollDelay() const { return m_nPollDelay; }
    void SetPollDelay(int delayMs) { m_nPollDelay = delayMs; }
    void KeptAlive(std::chrono::steady_clock::time_point at) { m_lastKeepAlive = at; }

    // Block progress in 64-byte units: a transfer of total starts (1012 detail 1), one more
    // unit moved (detail 2).
    void StartProgress(int total);
    void StepProgress();
    // Every block read fills it, every block write sends it.
    QByteArray& PageBuffer() { return m_pageBuffer; }

private:
    struct CKindJobs;
    static const CKindJobs* JobsOf(quint8 kind);

    void Run();
    // Clears running and logged in and wakes every wait.
    void EndWaits();
    bool Request(quint32 key, EState state);
    int TakeJob();
    void RunJob(int state);
    void IdleWait();
    ms IdleWaitLength(std::chrono::steady_clock::time_point now) const;
    void PostStatusLocked(quint32 wParam, quint32 lParam);
    CModuleImage* JobImage() const;

    void ReadDevice();
    void WriteDevice();
    void SetOutput();
    bool TransferPages(CModuleImage& image, const CKindJobs& jobs, bool write);
    int DrainReplies(QByteArray& reply);

    const CCommTiming m_timing;
    const ms m_keepAlivePeriod;

    CLineQueue m_received;
    CAutoEvent m_lineEvent;

    // Over the fields below up to the next blank line.
    mutable std::mutex m_stateLock;
    std::condition_variable m_wake;
    EState m_nState = StateIdle;
    bool m_bJobRunning = false;
    quint8 m_nRequestBus = kNone;
    quint8 m_nRequestAddress = kNone;
    quint8 m_nRequestItem = kNone;
    CCommPort* m_pPort = nullptr;
    quint32 m_nMessageId = kNoMessage;
    QObject* m_pNotifyWindow = nullptr;
    quint8 m_nSession = 0;
    QString m_strPortText;

    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bCancelled{false};
    std::atomic<bool> m_bLoggedIn{false};
    std::atomic<bool> m_bLoginWait{false};
    std::atomic<bool> m_bLinkLost{false};
    std::atomic<quint8> m_nKeyMask{0xFF};
    std::atomic<int> m_nPollDelay{0};
    std::atomic<int> m_nProgressDone{0};
    std::atomic<int> m_nProgressTotal{0};
    std::atomic<std::thread::id> m_sessionThread{};
    // Over the thread's handle and its end; only Start and Stop take it, never across a join.
    std::mutex m_lifeLock;
    std::condition_variable m_ended;
    std::thread m_thread;
    bool m_bEnded = true;

    // Over the record table and everything in the records.
    mutable std::mutex m_recordLock;
    std::vector<std::unique_ptr<CBusRecord>> m_records;
    quint8 m_nCurrentRecord = 0;

    // The session thread's own.
    CJob m_job;
    std::chrono::steady_clock::time_point m_lastKeepAlive;
    QByteArray m_loginLine;
    QByteArray m_pageBuffer;
};

template <class Counts>
int CClockSession::Exchange(const QByteArray& line, const QByteArray& prefix, ms timeout, Counts counts,
                            QByteArray& reply, int tries) {
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (!IsBusy())
            return IsLoggedIn() ? WaitTimeOut : WaitLost;
        if (const int drained = DrainReplies(reply); drained == WaitRestarted || drained == WaitLost)
            return drained;
        Send(line);
        const int result = WaitForReply({prefix}, reply, timeout, false);
        if (result == WaitRestarted || result == WaitLost)
            return result;
        if (result == WaitReply && counts(reply))
            return WaitReply;
    }
    reply.clear();
    return WaitTimeOut;
}
