#pragma once

#include "Transcript.h"

#include <mutex>
#include <random>
#include <vector>

namespace sim {

// What goes wrong with the answer to a line from the program.
enum class Fault {
    Drop,    // no answer
    Garble,  // the answer with one byte changed
    Delay,   // the answer after `duration`
    Repeat,  // the answer twice
    Inject,  // `bytes` go out before the answer
    Silence, // no answer to this or any line for `duration`
    Unplug,  // the wire is taken away instead of answering
    Flood,   // junk without line ends for `duration`, then the answer
    Lose,    // the line never reaches the peer: no answer, and nothing it asked for is done
};

// A fault keyed to the n-th line (counted from 1) that begins with `match`; occurrence 0
// applies it to every such line. An empty match counts every line.
struct FaultRule {
    Fault kind;
    Bytes match;
    int occurrence = 1;
    Millis duration{0};
    Bytes bytes{};
};

// The faults in force, thread-safe. A soak adds random drops, garbles, delays and repeats;
// it prints its seed so that a failing run can be repeated.
class FaultRules {
public:
    void add(FaultRule rule);
    void clear();
    // Faults for every line with probability p each, from a seeded generator.
    void soak(unsigned seed, double probability);

    // The faults for the next received line (its occurrence counted).
    std::vector<FaultRule> take(const Bytes& line);

private:
    struct Counted {
        FaultRule rule;
        int seen = 0;
    };
    std::mutex m_lock;
    std::vector<Counted> m_rules;
    bool m_bSoak = false;
    double m_dProbability = 0;
    std::mt19937 m_random;
};

} // namespace sim
