/*
 * Answers the program's lines as a modem would until a dial succeeds, then passes them on to the
 * clock. The constructor hooks answerLine into the simulator; m_bConnected decides there between
 * answerCommand and the clock, dial sets it, and a "NO CARRIER" line clears it. The setters and
 * getters share this state with the simulator's thread, so both sides take m_lock.
 */
#include "ModemFront.h"

#include <algorithm>
#include <cctype>

namespace sim {

namespace {

constexpr const char* kEnd = "\r\n";

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

const char* outcomeText(ModemFront::Dial outcome) {
    switch (outcome) {
    case ModemFront::Dial::Connect:
        return "CONNECT 57600";
    case ModemFront::Dial::Busy:
        return "BUSY";
    case ModemFront::Dial::NoCarrier:
        return "NO CARRIER";
    case ModemFront::Dial::NoDialtone:
        return "NO DIALTONE";
    case ModemFront::Dial::NoDialTone:
        return "NO DIAL TONE";
    case ModemFront::Dial::Silence:
        break;
    }
    return nullptr;
}

} // namespace

ModemFront::ModemFront(Simulator& simulator, ClockPeer& clock) : m_simulator(simulator), m_clock(clock) {
    m_simulator.onLine([this](const Bytes& line) { return answerLine(line); });
}

ModemFront::~ModemFront() {
    m_simulator.onLine(nullptr);
    m_simulator.call([] {}); // no answer of ours still runs on the simulator's thread
}

void ModemFront::setEcho(bool on) {
    std::lock_guard guard(m_lock);
    m_bEcho = on;
}

void ModemFront::setDial(Dial outcome, Millis delay) {
    std::lock_guard guard(m_lock);
    m_dial = outcome;
    m_dialDelay = delay;
}

void ModemFront::refuse(const std::string& prefix) {
    std::lock_guard guard(m_lock);
    m_strRefused = upper(prefix);
}

bool ModemFront::connected() const {
    std::lock_guard guard(m_lock);
    return m_bConnected;
}

std::string ModemFront::dialled() const {
    std::lock_guard guard(m_lock);
    return m_strDialled;
}

// ---- The simulator's thread

Bytes ModemFront::answerLine(const Bytes& line) {
    std::unique_lock guard(m_lock);
    if (!m_bConnected)
        return answerCommand(line);
    // The program's hang-up reaches the clock, and the modem drops the line after it.
    if (upper(line) == "NO CARRIER")
        m_bConnected = false;
    // The state is settled by now, so the lock is released and the clock's answer does not hold up
    // callers of the setters or connected().
    guard.unlock();
    return m_clock.answerLine(line);
}

Bytes ModemFront::answerCommand(const Bytes& line) {
    const std::string command = upper(line);
    if (command.rfind("AT", 0) != 0)
        return Bytes();
    const Bytes echo = m_bEcho ? line + kEnd : Bytes();
    // Tested before ATDT, so a refused prefix such as "atd" also stops dialling: the program gets
    // "ERROR" and the last number stays as it was.
    if (!m_strRefused.empty() && command.rfind(m_strRefused, 0) == 0)
        return echo + "ERROR" + kEnd;
    // The number is cut from line, not from the upper-cased copy, so it keeps its case. dial
    // returns nothing, so the echo goes out ahead of the delayed outcome.
    if (command.rfind("ATDT", 0) == 0)
        return echo + dial(line.substr(4));
    return echo + "OK" + kEnd;
}

Bytes ModemFront::dial(const Bytes& number) {
    m_strDialled = number;
    const char* outcome = outcomeText(m_dial);
    if (!outcome)
        return Bytes();
    // Switches as soon as the dial is accepted, not when "CONNECT" leaves, so a line that comes
    // during the delay already goes to the clock. The caller holds m_lock.
    m_bConnected = m_dial == Dial::Connect;
    m_simulator.sendAfter(m_dialDelay, Bytes(outcome) + kEnd);
    return Bytes();
}

} // namespace sim
