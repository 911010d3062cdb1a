// bolvar-sim: a simulated bus anyone can connect to. It serves the bus of a JSON file through
// the clock's line protocol on a pseudo-terminal, reachable at a link path of the caller's
// choice, until it is interrupted.
//
//   bolvar-sim --bus FILE --pty LINK [--baud N] [--seed N] [--modem] [--verbose]
//
// --baud paces the clock's bytes; --seed adds random faults (one line in twenty), repeatable
// by the seed; --modem puts a dial-up modem in front of the clock; --verbose prints every line both ways, password lines masked.

#include "ClockPeer.h"
#include "ModemFront.h"
#include "PtyWire.h"
#include "Simulator.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include <climits>
#include <unistd.h>

namespace {

constexpr double kSoakProbability = 0.05;

std::atomic<bool> g_bStop{false};

void onSignal(int) {
    g_bStop = true;
}

struct Options {
    std::string bus;
    std::string link;
    int baud = 0;
    long seed = -1;
    bool modem = false;
    bool verbose = false;
};

bool readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--bus" && hasValue)
            options.bus = argv[++i];
        else if (arg == "--pty" && hasValue)
            options.link = argv[++i];
        else if (arg == "--baud" && hasValue)
            options.baud = std::atoi(argv[++i]);
        else if (arg == "--seed" && hasValue)
            options.seed = std::atol(argv[++i]);
        else if (arg == "--modem")
            options.modem = true;
        else if (arg == "--verbose")
            options.verbose = true;
        else
            return false;
    }
    return !options.bus.empty() && !options.link.empty() && options.baud >= 0;
}

// Printable bytes as they are, others as \xHH; a password line shows only "PW******".
std::string shown(const sim::Bytes& bytes) {
    if (bytes.rfind("PW", 0) == 0)
        return "PW******";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        }
    }
    return text;
}

void printNew(const sim::Transcript& transcript, size_t& printed) {
    const std::vector<sim::Transcript::Entry> entries = transcript.entries();
    for (; printed < entries.size(); ++printed) {
        const sim::Transcript::Entry& entry = entries[printed];
        std::cout << (entry.dir == sim::Dir::FromProgram ? "<< " : ">> ") << shown(entry.bytes) << std::endl;
    }
}

std::string slaveOf(const std::string& path) {
    char target[PATH_MAX] = {};
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : path;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::cerr << "usage: bolvar-sim --bus FILE --pty LINK [--baud N] [--seed N] [--modem] [--verbose]" << std::endl;
        return 2;
    }
    sim::SimBus bus;
    std::string error;
    if (!bus.load(options.bus, error)) {
        std::cerr << "bolvar-sim: " << error << std::endl;
        return 1;
    }
    auto wire = std::make_unique<sim::PtyWire>();
    const std::string pty = slaveOf(wire->path());
    ::unlink(options.link.c_str());
    if (::symlink(pty.c_str(), options.link.c_str()) != 0) {
        std::cerr << "bolvar-sim: cannot make the link " << options.link << std::endl;
        return 1;
    }
    sim::Simulator simulator(std::move(wire));
    sim::ClockPeer clock(simulator, std::move(bus));
    std::unique_ptr<sim::ModemFront> modem;
    if (options.modem)
        modem = std::make_unique<sim::ModemFront>(simulator, clock);
    if (options.baud > 0)
        simulator.setBaud(options.baud);
    if (options.seed >= 0) {
        simulator.faults().soak(static_cast<unsigned>(options.seed), kSoakProbability);
        std::cout << "soak seed " << options.seed << std::endl;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << "pty " << pty << std::endl << "link " << options.link << std::endl;

    size_t printed = 0;
    while (!g_bStop) {
        if (options.verbose)
            printNew(simulator.transcript(), printed);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::unlink(options.link.c_str());
    return 0;
}
