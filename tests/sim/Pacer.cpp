/*
 * Paces outgoing bytes with a credit that grows with time and shrinks as bytes leave. allowance
 * tops up the credit, sent takes from it, and nextByteAt reads it without topping up, so allowance
 * should run first. Incoming bytes are timed separately through m_inboundFree.
 */
#include "Pacer.h"

#include <algorithm>

namespace sim {

namespace {

// At most a millisecond's worth of bytes leaves at once, so a paced stream has no gaps.
constexpr double kBurstSeconds = 0.001;

double BytesPerSecond(int baud) {
    return baud / 10.0;
}

} // namespace

void Pacer::setBaud(int baud, bool inbound) {
    m_nBaud = std::max(baud, 0);
    m_bInbound = inbound;
    m_inboundFree = {};
    m_dCredit = 0;
    m_last = SteadyClock::now();
}

size_t Pacer::allowance(SteadyClock::time_point now) {
    if (m_nBaud == 0)
        return SIZE_MAX;
    const double rate = BytesPerSecond(m_nBaud);
    const double elapsed = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    // The cap is at least one byte, or slow lines would stall: 9600 baud earns 0.96 bytes in a
    // millisecond, which would round down to 0 for good.
    m_dCredit = std::min(m_dCredit + elapsed * rate, std::max(1.0, rate * kBurstSeconds));
    return static_cast<size_t>(m_dCredit);
}

SteadyClock::time_point Pacer::nextByteAt(SteadyClock::time_point now) const {
    if (m_nBaud == 0 || m_dCredit >= 1.0)
        return now;
    const double wait = (1.0 - m_dCredit) / BytesPerSecond(m_nBaud);
    return now + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(wait));
}

// Needs a nonzero baud, as it divides by the rate. At 9600 baud 96 bytes take 100 ms; 96 more that
// arrive 20 ms after the first are in at 200 ms, not 120.
SteadyClock::time_point Pacer::arrival(SteadyClock::time_point now, size_t n) {
    const std::chrono::duration<double> take(static_cast<double>(n) / BytesPerSecond(m_nBaud));
    m_inboundFree = std::max(now, m_inboundFree) + std::chrono::duration_cast<SteadyClock::duration>(take);
    return m_inboundFree;
}

void Pacer::sent(size_t n) {
    m_nSent += n;
    if (m_nBaud != 0)
        m_dCredit = std::max(0.0, m_dCredit - static_cast<double>(n));
}

} // namespace sim
