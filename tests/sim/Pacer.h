#pragma once

#include "Transcript.h"

#include <atomic>
#include <cstddef>

namespace sim {

// How fast the simulator's bytes leave: unpaced by default, or at a baud rate (8N1, so
// baud / 10 bytes per second); optionally the program's bytes too come in no faster than the
// line carries them. Counts the bytes of both directions.
class Pacer {
public:
    void setBaud(int baud, bool inbound = false);
    int baud() const { return m_nBaud; }
    bool pacesInbound() const { return m_nBaud != 0 && m_bInbound; }

    // Bytes that may leave now (unlimited when unpaced).
    size_t allowance(SteadyClock::time_point now);
    // When the next byte may leave.
    SteadyClock::time_point nextByteAt(SteadyClock::time_point now) const;
    void sent(size_t n);
    void received(size_t n) { m_nReceived += n; }
    // When n bytes that reached the wire at now have come in whole, after those before them.
    SteadyClock::time_point arrival(SteadyClock::time_point now, size_t n);

    size_t bytesSent() const { return m_nSent; }
    size_t bytesReceived() const { return m_nReceived; }

private:
    int m_nBaud = 0;
    bool m_bInbound = false;
    double m_dCredit = 0;
    SteadyClock::time_point m_last{};
    SteadyClock::time_point m_inboundFree{};
    std::atomic<size_t> m_nSent{0};
    std::atomic<size_t> m_nReceived{0};
};

} // namespace sim
