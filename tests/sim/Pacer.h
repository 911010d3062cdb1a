#pragma once

#include "Transcript.h"

#include <atomic>
#include <cstddef>

namespace sim {

// How fast the simulator's bytes leave: unpaced by default, or at a baud rate (8N1, so
// baud / 10 bytes per second). Counts the bytes of both directions.
class Pacer {
public:
    void setBaud(int baud);
    int baud() const { return m_nBaud; }

    // Bytes that may leave now (unlimited when unpaced).
    size_t allowance(SteadyClock::time_point now);
    // When the next byte may leave.
    SteadyClock::time_point nextByteAt(SteadyClock::time_point now) const;
    void sent(size_t n);
    void received(size_t n) { m_nReceived += n; }

    size_t bytesSent() const { return m_nSent; }
    size_t bytesReceived() const { return m_nReceived; }

private:
    int m_nBaud = 0;
    double m_dCredit = 0;
    SteadyClock::time_point m_last{};
    std::atomic<size_t> m_nSent{0};
    std::atomic<size_t> m_nReceived{0};
};

} // namespace sim
