// bolvar-sim: a simulated bus anyone can connect to. It serves the bus of a JSON file until
// it is interrupted: through the clock's line protocol on a pseudo-terminal, reachable at a
// link path of the caller's choice, or through a PC-link interface card, on such a link or
// on UDP.
//
//   bolvar-sim --bus FILE (--pty LINK [--modem | --card] | --udp [HOST:PORT]) [--baud N]
//              [--seed N] [--verbose]
//
// --modem puts a dial-up modem in front of the clock; --card puts the card on the link, paced
// at 115200 baud; --udp serves the card on UDP at HOST:PORT (127.0.0.1:10001 unless given;
// port 0 takes a free one), and prints where. --baud paces the bytes of what answers; --seed
// adds random faults (one line in twenty), repeatable by the seed; --verbose prints every
// line both ways, password lines masked.

#include "CardPeer.h"
#include "ClockPeer.h"
#include "ModemFront.h"
#include "PtyWire.h"
#include "Simulator.h"
#include "UdpWire.h"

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
constexpr const char* kDefaultUdp = "127.0.0.1:10001";
constexpr const char* kUsage =
    "usage: bolvar-sim --bus FILE (--pty LINK [--modem | --card] | --udp [HOST:PORT]) "
    "[--baud N] [--seed N] [--verbose]";

std::atomic<bool> g_bStop{false};

void onSignal(int) {
    g_bStop = true;
}

struct Options {
    std::string bus;
    std::string link;
    std::string udp; // HOST:PORT of the card on UDP; empty on a pty
    int baud = 0;
    long seed = -1;
    bool modem = false;
    bool card = false;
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
        else if (arg == "--card")
            options.card = true;
        else if (arg == "--udp")
            options.udp = hasValue && argv[i + 1][0] != '-' ? argv[++i] : kDefaultUdp;
        else if (arg == "--verbose")
            options.verbose = true;
        else
            return false;
    }
    const bool onPty = !options.link.empty() && options.udp.empty() && !(options.modem && options.card);
    const bool onUdp = options.link.empty() && !options.udp.empty() && !options.modem && !options.card;
    return !options.bus.empty() && (onPty || onUdp) && options.baud >= 0;
}

// HOST:PORT with a port of 0..65535; FALSE for anything else.
bool splitTarget(const std::string& target, std::string& host, unsigned short& port) {
    const size_t colon = target.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == target.size())
        return false;
    char* end = nullptr;
    const long value = std::strtol(target.c_str() + colon + 1, &end, 10);
    if (*end != '\0' || value < 0 || value > 65535)
        return false;
    host = target.substr(0, colon);
    port = static_cast<unsigned short>(value);
    return true;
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

// The pty behind a link of the caller's choice; none when the link cannot be made.
std::unique_ptr<sim::Wire> linkedPty(const std::string& link) {
    auto wire = std::make_unique<sim::PtyWire>();
    const std::string pty = slaveOf(wire->path());
    ::unlink(link.c_str());
    if (::symlink(pty.c_str(), link.c_str()) != 0) {
        std::cerr << "bolvar-sim: cannot make the link " << link << std::endl;
        return nullptr;
    }
    std::cout << "pty " << pty << std::endl << "link " << link << std::endl;
    return wire;
}

std::unique_ptr<sim::Wire> boundUdp(const std::string& target) {
    std::string host;
    unsigned short port = 0;
    if (!splitTarget(target, host, port)) {
        std::cerr << "bolvar-sim: --udp takes HOST:PORT, not " << target << std::endl;
        return nullptr;
    }
    auto wire = std::make_unique<sim::UdpWire>(host, port);
    if (!wire->bound()) {
        std::cerr << "bolvar-sim: cannot bind UDP " << target << std::endl;
        return nullptr;
    }
    std::cout << "udp " << wire->target() << std::endl;
    return wire;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::cerr << kUsage << std::endl;
        return 2;
    }
    sim::SimBus bus;
    std::string error;
    if (!bus.load(options.bus, error)) {
        std::cerr << "bolvar-sim: " << error << std::endl;
        return 1;
    }
    std::unique_ptr<sim::Wire> wire = options.udp.empty() ? linkedPty(options.link) : boundUdp(options.udp);
    if (!wire)
        return 1;
    sim::Simulator simulator(std::move(wire));
    std::unique_ptr<sim::ClockPeer> clock;
    std::unique_ptr<sim::ModemFront> modem;
    std::unique_ptr<sim::CardPeer> card;
    if (options.card || !options.udp.empty()) {
        card = std::make_unique<sim::CardPeer>(simulator);
        card->load(bus);
    } else {
        clock = std::make_unique<sim::ClockPeer>(simulator, std::move(bus));
        if (options.modem)
            modem = std::make_unique<sim::ModemFront>(simulator, *clock);
    }
    if (options.baud > 0)
        simulator.setBaud(options.baud);
    if (options.seed >= 0) {
        simulator.faults().soak(static_cast<unsigned>(options.seed), kSoakProbability);
        std::cout << "soak seed " << options.seed << std::endl;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    size_t printed = 0;
    while (!g_bStop) {
        if (options.verbose)
            printNew(simulator.transcript(), printed);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!options.link.empty())
        ::unlink(options.link.c_str());
    return 0;
}
