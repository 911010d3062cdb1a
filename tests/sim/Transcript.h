#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sim {

using Bytes = std::string;
using SteadyClock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

enum class Dir {
    FromProgram, // a line the program sent, without its end
    ToProgram,   // bytes the simulator sent, one entry per send
};

// Every line that crossed the wire, both ways, with the time it crossed. Thread-safe: the
// simulator's thread adds, tests wait and count.
class Transcript {
public:
    struct Entry {
        Dir dir;
        Bytes bytes;
        SteadyClock::time_point at;
    };
    using Match = std::function<bool(const Bytes&)>;

    void add(Dir dir, Bytes bytes);

    // The first entry of dir at or after index `from` that matches, waiting up to bound for it.
    std::optional<Entry> waitFor(Dir dir, const Match& match, Millis bound, size_t from = 0) const;
    std::optional<Entry> waitForPrefix(Dir dir, const Bytes& prefix, Millis bound, size_t from = 0) const;
    // Waits until dir has at least n entries in all.
    bool waitForCount(Dir dir, size_t n, Millis bound) const;

    // Entries so far, for a later `from`.
    size_t size() const;
    size_t count(Dir dir, const Bytes& prefix = Bytes()) const;
    std::vector<Entry> entries() const;
    std::vector<Bytes> lines(Dir dir) const;
    // The time between each entry of dir and the one before it.
    std::vector<Millis> gaps(Dir dir) const;
    void clear();

    static Match prefix(const Bytes& prefix);

private:
    mutable std::mutex m_lock;
    mutable std::condition_variable m_added;
    std::vector<Entry> m_entries;
};

} // namespace sim
