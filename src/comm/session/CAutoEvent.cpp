/*
 * Keeps the signal as a flag under the lock, so several Sets before a Wait release only one.
 */
#include "comm/session/CAutoEvent.h"

void CAutoEvent::Set() {
    {
        std::lock_guard guard(m_lock);
        m_bSet = true;
    }
    m_changed.notify_all();
}

void CAutoEvent::Reset() {
    std::lock_guard guard(m_lock);
    m_bSet = false;
}

bool CAutoEvent::Wait(std::chrono::milliseconds timeout) {
    std::unique_lock guard(m_lock);
    if (!m_changed.wait_for(guard, timeout, [this] { return m_bSet; }))
        return false;
    // Cleared under the same lock, so other woken waiters find it unset and wait on.
    m_bSet = false;
    return true;
}
