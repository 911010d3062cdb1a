#pragma once

#include "ModuleContents.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sim {

// One module on the simulated bus, at its first address. T, S, N and M are the bytes its scan
// reply carries (module type, size code, count or variant, LCP number). A relay module takes
// as many addresses as it has boards of 8 relays; its relay states answer the relay-state
// command, with the probe byte's bits added for every relay of the module. Input devices
// (switches, contact inputs, photocell cards) hold one state byte per input.
struct SimModule {
    int address = 0;
    std::string name;
    uint8_t type = 0;
    uint8_t size = 0;
    uint8_t count = 0;
    uint8_t lcp = 0;
    uint8_t probe = 0;
    std::vector<uint8_t> relays;
    std::vector<uint8_t> inputs;
    // What its memory holds besides the pattern, from the bus file.
    std::vector<MemoryWrite> contents;

    // Addresses the module takes: its relay boards, else one.
    int span() const;
};

// The clock's side: its display (168 text bytes, mode '0'), the passwords it accepts (a
// master password gets the master reply) and its schedule memory (ClockSchedules.h).
struct SimClock {
    std::vector<std::string> passwords;
    std::vector<std::string> masterPasswords;
    std::string display;
    std::vector<uint8_t> schedules;
};

// The display's second row while keys are pressed: "KEY" and the codes of the keys down in an
// active-low mask, 21 characters.
std::string keyRow(uint8_t mask);

// What the simulator's clock answers for: the modules by first address and the clock itself.
// Built in code or read from a JSON file (tests/sim/buses/sample.json shows the form).
class SimBus {
public:
    static constexpr int kDisplayBytes = 168;

    SimBus();

    // FALSE with a reason in error when the file cannot be read or holds no bus.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& json, std::string& error);

    void add(SimModule module);
    // The module whose first address is address; none for free addresses and the further
    // addresses of a module.
    const SimModule* at(int address) const;
    // The module that takes address (first or further), for the relay commands.
    SimModule* holding(int address);
    const SimModule* holding(int address) const;
    const std::map<int, SimModule>& modules() const { return m_modules; }

    SimClock& clock() { return m_clock; }
    const SimClock& clock() const { return m_clock; }
    // Writes text into the display from character index at, cut at the display's end.
    void writeDisplay(size_t at, const std::string& text);

private:
    std::map<int, SimModule> m_modules;
    SimClock m_clock;
};

} // namespace sim
