#pragma once

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

// A ring of lines shared by two threads: a transport's reader fills a session's queue of
// received lines, a session fills its transport's queue of lines to send. n slots hold at
// most n - 1 lines; a full ring drops the line. Lines are bytes: the clock's key line carries
// 0x00, CR, LF and bytes above 0x7F.
class CLineQueue {
public:
    CLineQueue() = default;
    virtual ~CLineQueue() = default;

    CLineQueue(const CLineQueue&) = delete;
    CLineQueue& operator=(const CLineQueue&) = delete;

    // Gives the ring n slots, empties it and clears its event; answers n. Called once.
    int Init(int slotCount);

    // FALSE when the ring has no slots or is full (the line is not stored).
    bool Put(const QByteArray& line);
    // Takes the next line, waiting up to timeout for one; FALSE when none came. The wait
    // also ends early on Wake, and the line is then looked for once more.
    bool Get(QByteArray& line, std::chrono::milliseconds timeout);
    // Takes the next line without waiting.
    bool TryGet(QByteArray& line);
    // Ends a Get that waits, as a put does, without storing anything.
    void Wake();

    bool IsEmpty() const;
    int Count() const;
    // Waits up to timeout until every stored line has been taken; FALSE when some remain.
    bool WaitUntilEmpty(std::chrono::milliseconds timeout);

private:
    bool TakeLocked(QByteArray& line);

    mutable std::mutex m_lock;
    std::condition_variable m_event;
    std::condition_variable m_drained;
    std::vector<QByteArray> m_slots;
    int m_nWrite = 0;
    int m_nRead = 0;
    // Auto-reset: set by every put and by Wake, cleared by the wait it ends.
    bool m_bSignalled = false;
};
