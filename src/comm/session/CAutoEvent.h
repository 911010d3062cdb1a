#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// A signal that one waiter takes: Set wakes a Wait (or the next one), which clears it again.
// Its lock is the innermost of all: nothing else is taken while it is held.
class CAutoEvent {
public:
    void Set();
    void Reset();
    // TRUE when the event was set within timeout.
    bool Wait(std::chrono::milliseconds timeout);

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_bSet = false;
};
