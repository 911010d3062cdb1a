/*
 * A ring of byte lines between threads, with one mutex and two conditions: one wakes a reader when
 * a line or a wake-up arrives, the other reports that the last line was taken. Equal read and
 * write positions mean empty, so one slot stays free to tell full from empty. Init must give at
 * least two slots before a line fits.
 */
#include "comm/wire/CLineQueue.h"

int CLineQueue::Init(int slotCount) {
    std::lock_guard guard(m_lock);
    m_slots.assign(static_cast<size_t>(std::max(slotCount, 0)), QByteArray());
    m_nWrite = 0;
    m_nRead = 0;
    m_bSignalled = false;
    return static_cast<int>(m_slots.size());
}

bool CLineQueue::Put(const QByteArray& line) {
    {
        std::lock_guard guard(m_lock);
        const int n = static_cast<int>(m_slots.size());
        // With 128 slots, 127 lines fit; the next one is refused, not waited for.
        if (n == 0 || (m_nWrite + 1) % n == m_nRead)
            return false;
        m_slots[static_cast<size_t>(m_nWrite)] = line;
        m_nWrite = (m_nWrite + 1) % n;
        m_bSignalled = true;
    }
    m_event.notify_one();
    return true;
}

// The caller must hold m_lock. Swapping moves the line out without copying its bytes.
bool CLineQueue::TakeLocked(QByteArray& line) {
    if (m_nRead == m_nWrite)
        return false;
    QByteArray& slot = m_slots[static_cast<size_t>(m_nRead)];
    line.swap(slot);
    slot.clear();
    m_nRead = (m_nRead + 1) % static_cast<int>(m_slots.size());
    if (m_nRead == m_nWrite)
        m_drained.notify_all();
    return true;
}

bool CLineQueue::Get(QByteArray& line, std::chrono::milliseconds timeout) {
    line.clear();
    std::unique_lock guard(m_lock);
    if (TakeLocked(line))
        return true;
    // Waits for the signal, not for a line, so that Wake can end the wait with the queue still
    // empty; the take below then answers FALSE.
    if (!m_event.wait_for(guard, timeout, [this] { return m_bSignalled; }))
        return false;
    m_bSignalled = false;
    return TakeLocked(line);
}

bool CLineQueue::TryGet(QByteArray& line) {
    line.clear();
    std::lock_guard guard(m_lock);
    return TakeLocked(line);
}

void CLineQueue::Wake() {
    {
        std::lock_guard guard(m_lock);
        m_bSignalled = true;
    }
    m_event.notify_all();
}

bool CLineQueue::IsEmpty() const {
    std::lock_guard guard(m_lock);
    return m_nRead == m_nWrite;
}

int CLineQueue::Count() const {
    std::lock_guard guard(m_lock);
    const int n = static_cast<int>(m_slots.size());
    // Adding n keeps the difference positive after a wrap: write 2, read 126 and 128 slots give 4.
    return n == 0 ? 0 : (m_nWrite - m_nRead + n) % n;
}

// Empty means the last line was taken, not that it has left on the wire.
bool CLineQueue::WaitUntilEmpty(std::chrono::milliseconds timeout) {
    std::unique_lock guard(m_lock);
    return m_drained.wait_for(guard, timeout, [this] { return m_nRead == m_nWrite; });
}
