#pragma once

#include "WaitUntil.h"

#include "comm/CConnectionManager.h"

// A session says it is open from its own thread; the worker lists it a moment later. Answers
// the manager's session count once it is `expected`, or as it stands after a generous bound.
inline int SettledSessionCount(const CConnectionManager& manager, int expected) {
    WaitUntil([&] { return manager.SessionCount() == expected; }, std::chrono::seconds(5));
    return manager.SessionCount();
}
