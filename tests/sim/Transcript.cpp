/*
 * Keeps a time-stamped log under one mutex. Each add wakes the waiters, which scan the entries
 * again for what they want, while lines and gaps work on a copy and so hold up the adding thread
 * only while it is made.
 */
#include "Transcript.h"

namespace sim {

void Transcript::add(Dir dir, Bytes bytes) {
    {
        std::lock_guard guard(m_lock);
        // The time is taken under the lock, so entries stand in order of time and no gap is
        // negative.
        m_entries.push_back({dir, std::move(bytes), SteadyClock::now()});
    }
    m_added.notify_all();
}

// The text is captured by copy, so the match outlives the argument. An empty prefix matches
// everything.
Transcript::Match Transcript::prefix(const Bytes& prefix) {
    return [prefix](const Bytes& bytes) { return bytes.compare(0, prefix.size(), prefix) == 0; };
}

std::optional<Transcript::Entry> Transcript::waitFor(Dir dir, const Match& match, Millis bound, size_t from) const {
    std::unique_lock guard(m_lock);
    std::optional<Entry> found;
    // The condition is tested before waiting, so an entry already there returns at once. match
    // runs under the lock and must not call back into the transcript.
    m_added.wait_for(guard, bound, [&] {
        for (size_t i = from; i < m_entries.size(); ++i) {
            if (m_entries[i].dir == dir && match(m_entries[i].bytes)) {
                found = m_entries[i];
                return true;
            }
        }
        return false;
    });
    return found;
}

std::optional<Transcript::Entry> Transcript::waitForPrefix(Dir dir, const Bytes& text, Millis bound,
                                                           size_t from) const {
    return waitFor(dir, prefix(text), bound, from);
}

bool Transcript::waitForCount(Dir dir, size_t n, Millis bound) const {
    std::unique_lock guard(m_lock);
    // Earlier entries count too: with two present, n = 3 waits for one more. FALSE when the bound
    // passes first.
    return m_added.wait_for(guard, bound, [&] {
        size_t seen = 0;
        for (const Entry& entry : m_entries)
            seen += entry.dir == dir ? 1 : 0;
        return seen >= n;
    });
}

size_t Transcript::size() const {
    std::lock_guard guard(m_lock);
    return m_entries.size();
}

size_t Transcript::count(Dir dir, const Bytes& text) const {
    std::lock_guard guard(m_lock);
    size_t n = 0;
    for (const Entry& entry : m_entries)
        n += (entry.dir == dir && entry.bytes.compare(0, text.size(), text) == 0) ? 1 : 0;
    return n;
}

std::vector<Transcript::Entry> Transcript::entries() const {
    std::lock_guard guard(m_lock);
    return m_entries;
}

std::vector<Bytes> Transcript::lines(Dir dir) const {
    std::vector<Bytes> out;
    for (const Entry& entry : entries()) {
        if (entry.dir == dir)
            out.push_back(entry.bytes);
    }
    return out;
}

std::vector<Millis> Transcript::gaps(Dir dir) const {
    std::vector<Millis> out;
    std::optional<SteadyClock::time_point> last;
    for (const Entry& entry : entries()) {
        if (entry.dir != dir)
            continue;
        if (last)
            out.push_back(std::chrono::duration_cast<Millis>(entry.at - *last));
        // Entries of the other direction are skipped: with FromProgram at 0 and 50 ms and
        // ToProgram at 40, FromProgram's only gap is 50.
        last = entry.at;
    }
    return out;
}

void Transcript::clear() {
    std::lock_guard guard(m_lock);
    // Indexes taken from size() before this no longer fit as a later `from`.
    m_entries.clear();
}

} // namespace sim
