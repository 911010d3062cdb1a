#pragma once

#include "comm/CConnectionManager.h"

#include <chrono>
#include <thread>

// A session says it is open from its own thread; the worker lists it a moment later. Answers
// the manager's session count once it is `expected`, or as it stands after a generous bound.
inline int SettledSessionCount(const CConnectionManager& manager, int expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (manager.SessionCount() != expected && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return manager.SessionCount();
}
