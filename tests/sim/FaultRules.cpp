/*
 * Keeps a list of fault rules, each with its own count of matching lines, and picks those due for
 * a line. Soak faults come on top, drawn from a seeded generator under the same lock.
 */
#include "FaultRules.h"

#include <cstdio>

namespace sim {

void FaultRules::add(FaultRule rule) {
    std::lock_guard guard(m_lock);
    m_rules.push_back({std::move(rule), 0});
}

void FaultRules::clear() {
    std::lock_guard guard(m_lock);
    m_rules.clear();
    m_bSoak = false;
}

void FaultRules::soak(unsigned seed, double probability) {
    std::fprintf(stderr, "bus simulator: soak faults with seed %u\n", seed);
    std::lock_guard guard(m_lock);
    m_bSoak = true;
    m_dProbability = probability;
    m_random.seed(seed);
}

// A rule counts a matching line even when it doesn't fire: with occurrence 2 it skips the first
// match, fires on the second and stays quiet afterwards. Several rules may fire together, in the
// order added.
std::vector<FaultRule> FaultRules::take(const Bytes& line) {
    std::lock_guard guard(m_lock);
    std::vector<FaultRule> faults;
    for (Counted& counted : m_rules) {
        if (line.compare(0, counted.rule.match.size(), counted.rule.match) != 0)
            continue;
        ++counted.seen;
        if (counted.rule.occurrence == 0 || counted.rule.occurrence == counted.seen)
            faults.push_back(counted.rule);
    }
    if (m_bSoak && std::bernoulli_distribution(m_dProbability)(m_random)) {
        static constexpr Fault kinds[] = {Fault::Drop, Fault::Garble, Fault::Delay, Fault::Repeat};
        const Fault kind = kinds[std::uniform_int_distribution<int>(0, 3)(m_random)];
        faults.push_back({kind, Bytes(), 0, Millis(std::uniform_int_distribution<int>(1, 300)(m_random)), Bytes()});
    }
    return faults;
}

} // namespace sim
