#pragma once

#include "MemoryWindow.h"
#include "SimBus.h"
#include "Simulator.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

// The clock's side of its serial line protocol, on a simulator's wire. The clock believes it
// talks to a modem: the PC reports a call ("AT", then "RING"), the clock answers "ATA", the PC
// reports "CONNECT 57600" and logs in with "PW", the password and four sum characters. Logged
// in, the clock answers bus scans, relay and input commands for the modules of its bus,
// streams its display as "DD" frames while asked to, and reads key lines.
class ClockPeer {
    // A modem in front of the clock hands it the lines of a connected call.
    friend class ModemFront;

public:
    // How the clock answers a reported call.
    enum class Answer {
        Prompt,  // "ATA" at once
        Never,   // no answer
        Late,    // "ATA" after the late delay
        Restart, // "AT": the clock restarts its own dialogue
    };

    static constexpr const char* kLoginReply = "LOGIN ACCEPT";
    static constexpr const char* kMasterReply = "LOGIN MASTER";
    static constexpr Millis kFrameGap{2};

    ClockPeer(Simulator& simulator, SimBus bus);
    ~ClockPeer();

    ClockPeer(const ClockPeer&) = delete;
    ClockPeer& operator=(const ClockPeer&) = delete;

    void setAnswer(Answer answer, Millis late = Millis(0));

    bool loggedIn() const;
    bool streaming() const;
    // A relay's state by the address its board takes and its index there (0..7).
    int relay(int address, int index) const;
    int input(int address, int index) const;
    // How many accepted commands an input got.
    int commands(int address, int index) const;
    std::string display() const;
    // The masks of the key lines whose complement byte was right, in order.
    std::vector<uint8_t> keys() const;
    int badKeyLines() const;

    // The clock's memory window and schedules, under the peer's lock.
    template <class F> auto withMemory(F fn) {
        std::lock_guard guard(m_lock);
        return fn(m_memory);
    }

    // The clock ends the session with line ("END SESSION", "no carrier", ...).
    void hangUp(const std::string& line);
    // The clock restarts its dialogue: "AT", logged out.
    void restart();
    // Changes the display; a frame follows while streaming.
    void writeDisplay(size_t at, const std::string& text);
    // The display as the clock frames it: "DD", cursor, mode '0', indicators, 168 text bytes.
    std::string frame() const;

    // Serial lines end with CR; a key line is "K" and two raw bytes, read as exactly 5 bytes
    // with its CR LF, since the bytes may be anything.
    static bool framer(Bytes& buffer, Bytes& line);
    // Two uppercase hexadecimal digits.
    static std::string hex(int value);
    // The value of that many uppercase hexadecimal digits at pos; -1 when the line is
    // shorter or one of them is no such digit.
    static int hexField(const Bytes& line, size_t pos, size_t digits = 2);
    // The low byte of the sum of the bytes, each taken as a signed byte.
    static uint8_t sum(const std::string& text);

private:
    Bytes answerLine(const Bytes& line);
    Bytes answerCall();
    Bytes answerLogin(const Bytes& line);
    Bytes answerCommand(const Bytes& line);
    Bytes answerScan(const Bytes& line);
    Bytes answerRelayState(const Bytes& line);
    Bytes answerSwitch(const Bytes& line);
    Bytes answerInput(const Bytes& line);
    void readKeys(const Bytes& line);
    void displayChangedLocked();
    std::string frameLocked() const;

    Simulator& m_simulator;
    mutable std::mutex m_lock;
    SimBus m_bus;
    MemoryWindow m_memory{m_bus};
    Answer m_answer = Answer::Prompt;
    Millis m_late{0};
    bool m_bLoggedIn = false;
    bool m_bStreaming = false;
    std::map<std::pair<int, int>, int> m_commands;
    std::vector<uint8_t> m_keys;
    int m_nBadKeys = 0;
};

} // namespace sim
