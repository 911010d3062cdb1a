#pragma once

#include "ClockSchedules.h"
#include "SimBus.h"
#include "Wire.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace sim {

// The clock's memory as the program reaches it: a 512-byte window at 0x7E00 through which the
// clock fetches a module's page or stores one into it (the "MR" window command: status, store,
// open, release), and its 2048 bytes of schedules at 0xF200, as the bus file gives them; "NK5A"
// reads and "NKB1" writes 64 bytes of either. Module pages hold a pattern of address, page and offset until
// written, so that a chunk out of place or left over from another page shows, with the contents the bus file
// gives laid over it.
class MemoryWindow {
public:
    static constexpr int kPage = 512;
    static constexpr int kChunk = 64;
    static constexpr int kSchedules = kScheduleBytes;
    static constexpr int kWindowBase = 0x7E00;
    static constexpr int kScheduleBase = 0xF200;

    // What the window does wrong, to the window commands it bears on.
    enum class Fault {
        None,
        AlreadyHolds,   // status answers 0x12: the window holds the page already
        HeaderMismatch, // every reply names another block
        ShortReply,     // every reply stops after 8 bytes (17 characters), without r[8]
        StoreRefused,   // store answers 0x12
        BusyStatus,     // status answers 0x11: the window is busy with another transfer
        BusyStore,      // store answers 0x11 and stores nothing
    };
    static constexpr int kAlways = -1;

    explicit MemoryWindow(const SimBus& bus) : m_bus(bus), m_schedules(bus.clock().schedules) {}

    // The answer to a window or memory line; none for a line it does not take.
    bool answers(const Bytes& line) const;
    Bytes answer(const Bytes& line);

    // Opens and stores take this many further polls before the clock reports them done.
    void setBusyPolls(int polls) { m_nBusyPolls = polls; }
    // The fault for the next `commands` window commands it bears on, or for all of them.
    void setFault(Fault fault, int commands = kAlways) {
        m_fault = fault;
        m_nFaultCommands = commands;
    }

    // A module's page as its memory holds it; empty for a page it does not have.
    std::vector<uint8_t> page(int address, int page);
    // Pages of the module at address: one per board of a relay panel, two for a photocell
    // card, none for an interface card, one for the others.
    int pagesOf(int address) const { return pagesOf(m_bus.at(address)); }
    static int pagesOf(const SimModule* module);
    // A page at address before anything is written: the pattern of address, page and offset,
    // with the contents the bus file gives its module laid over it. A card on the same bus
    // holds the same.
    static std::vector<uint8_t> freshPage(const SimBus& bus, int address, int page);
    std::vector<uint8_t>& schedules() { return m_schedules; }
    int windowCommands() const { return m_nWindowCommands; }
    static uint8_t pattern(int address, int page, int offset);

private:
    enum class State { Idle, Opening, Open, Storing };

    Bytes answerWindow(const Bytes& line);
    Bytes answerRead(const Bytes& line);
    Bytes answerWrite(const Bytes& line);
    // The fault in force for a command with that op, counted when it bears on it.
    Fault takeFault(int op);
    static Bytes windowReply(int address, int status, int block, bool done, Fault fault);
    uint8_t* at(int memoryAddress);
    std::vector<uint8_t>& pageRef(int address, int page);

    const SimBus& m_bus;
    std::map<std::pair<int, int>, std::vector<uint8_t>> m_pages;
    std::vector<uint8_t> m_window = std::vector<uint8_t>(kPage, 0);
    std::vector<uint8_t> m_schedules;
    State m_state = State::Idle;
    int m_nAddress = -1;
    int m_nBlock = -1;
    int m_nCountdown = 0;
    int m_nBusyPolls = 0;
    int m_nWindowCommands = 0;
    Fault m_fault = Fault::None;
    int m_nFaultCommands = kAlways;
};

} // namespace sim
