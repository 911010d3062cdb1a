#pragma once

#include "ClockPeer.h"
#include "Simulator.h"

#include <mutex>
#include <string>

namespace sim {

// A dial-up modem in front of the simulated clock. In command mode it reads the program's
// lines up to each CR as AT commands: it echoes them when echo is on, answers "OK" (or
// "ERROR" for a command that begins with the refused prefix), and answers "ATDT" with the
// dial outcome after the dial delay. Connected, it hands every line to the clock, whose
// login and commands follow, until the program hangs up with "NO CARRIER".
class ModemFront {
public:
    enum class Dial {
        Connect,    // "CONNECT 57600", then the clock
        Busy,       // "BUSY"
        NoCarrier,  // "NO CARRIER"
        NoDialtone, // "NO DIALTONE"
        NoDialTone, // "NO DIAL TONE"
        Silence,    // nothing at all
    };

    static constexpr Millis kDialDelay{50};

    ModemFront(Simulator& simulator, ClockPeer& clock);
    ~ModemFront();

    ModemFront(const ModemFront&) = delete;
    ModemFront& operator=(const ModemFront&) = delete;

    void setEcho(bool on);
    void setDial(Dial outcome, Millis delay = kDialDelay);
    // Commands that begin with prefix answer "ERROR"; empty refuses none.
    void refuse(const std::string& prefix);

    bool connected() const;
    // The number of the last "ATDT", as it came.
    std::string dialled() const;

private:
    Bytes answerLine(const Bytes& line);
    Bytes answerCommand(const Bytes& line);
    Bytes dial(const Bytes& number);

    Simulator& m_simulator;
    ClockPeer& m_clock;
    mutable std::mutex m_lock;
    bool m_bEcho = false;
    Dial m_dial = Dial::Connect;
    Millis m_dialDelay = kDialDelay;
    std::string m_strRefused;
    bool m_bConnected = false;
    std::string m_strDialled;
};

} // namespace sim
