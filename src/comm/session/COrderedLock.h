#pragma once

#include <mutex>

// The session's locks by rank, outer first: the bus-record lock before the state lock. Each
// thread notes the ranks it holds; taking a lock while holding one of the same or an inner
// rank breaks the order that keeps the session's threads clear of deadlock. Such a take is
// counted and logged (category bolvar.comm.locks), so that tests can insist on none.
enum class ELockRank : unsigned { Record = 1, State = 2 };

namespace LockOrder {
// Takes that broke the order since the program started.
int Breaches();
// Notes rank as held by this thread, counting a breach; and forgets it again.
void Enter(ELockRank rank);
void Leave(ELockRank rank);
} // namespace LockOrder

// A std::unique_lock that keeps the order's books; condition variables wait on it as usual.
template <ELockRank Rank> class COrderedLock : public std::unique_lock<std::mutex> {
public:
    explicit COrderedLock(std::mutex& mutex) : std::unique_lock<std::mutex>(mutex) { LockOrder::Enter(Rank); }
    ~COrderedLock() { LockOrder::Leave(Rank); }

    COrderedLock(const COrderedLock&) = delete;
    COrderedLock& operator=(const COrderedLock&) = delete;
};

using CRecordLock = COrderedLock<ELockRank::Record>;
using CStateLock = COrderedLock<ELockRank::State>;
