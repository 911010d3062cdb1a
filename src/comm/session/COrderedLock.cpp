#include "comm/session/COrderedLock.h"

#include <QLoggingCategory>

#include <atomic>

namespace {

Q_LOGGING_CATEGORY(lcLocks, "bolvar.comm.locks")

std::atomic<int> g_nBreaches{0};
// The ranks this thread holds, one bit each.
thread_local unsigned t_held = 0;

unsigned Bit(ELockRank rank) {
    return 1u << static_cast<unsigned>(rank);
}

} // namespace

int LockOrder::Breaches() {
    return g_nBreaches;
}

void LockOrder::Enter(ELockRank rank) {
    // Any rank held at or inside this one.
    if (t_held & ~(Bit(rank) - 1)) {
        ++g_nBreaches;
        qCWarning(lcLocks) << "lock of rank" << static_cast<unsigned>(rank) << "taken inside ranks" << t_held;
    }
    t_held |= Bit(rank);
}

void LockOrder::Leave(ELockRank rank) {
    t_held &= ~Bit(rank);
}
