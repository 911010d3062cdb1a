#pragma once

#include "FaultRules.h"
#include "Pacer.h"
#include "Transcript.h"
#include "Wire.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace sim {

// The wire half of the bus simulator: one thread per simulator runs a poll() loop with a
// timer queue over one wire (a pty or a UDP socket). It frames what the program sends into
// lines, records both directions, answers lines by script or by a handler, and applies the
// fault rules to its answers. Every public operation is safe from any thread.
class Simulator {
public:
    // Answers a line; empty bytes answer nothing. Runs on the simulator's thread.
    using Handler = std::function<Bytes(const Bytes& line)>;
    // Takes one whole line from the front of buffer; FALSE when none is complete.
    using Framer = std::function<bool(Bytes& buffer, Bytes& line)>;
    // Whether the baud rate holds back only the simulator's bytes, or the program's as well.
    enum class Pacing { Answers, BothWays };

    explicit Simulator(std::unique_ptr<Wire> wire);
    ~Simulator();

    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // The wire, for what it tells (its path or port); act on it only through the simulator.
    template <class W>
    W& wire() {
        return static_cast<W&>(*m_pWire);
    }

    // Scripted mode: a line that begins with match is answered with reply (first match wins,
    // before the handler).
    void answer(Bytes match, Bytes reply);
    void onLine(Handler handler);
    // Serial lines end with CR, and an LF after it is skipped; datagrams are lines of their own.
    void setFramer(Framer framer);
    // Paced both ways, a line of the program's is taken once its last byte would have come in.
    void setBaud(int baud, Pacing pacing = Pacing::Answers);

    void send(Bytes bytes);
    void sendAfter(Millis delay, Bytes bytes);
    // A line that begins to leave no sooner than gap after the last line sent this way began.
    void sendSpaced(Bytes bytes, Millis gap);
    // Holds everything the simulator would send until release, to act mid-exchange.
    void hold();
    void release();
    // Junk without line ends, as fast as the wire takes it (or the pacer lets it).
    void startFlood();
    void stopFlood();
    void unplug();
    bool replug();

    FaultRules& faults() { return m_faults; }
    Transcript& transcript() { return m_transcript; }
    size_t bytesSent() const { return m_pacer.bytesSent(); }
    size_t bytesReceived() const { return m_pacer.bytesReceived(); }

    // Runs fn on the simulator's thread and waits until it ran.
    void call(std::function<void()> fn);
    static bool crFramer(Bytes& buffer, Bytes& line);

private:
    struct Outgoing {
        Bytes bytes;
        bool bRecord; // a line of the conversation, not flood junk
        bool bLogged; // in the transcript once its first byte left
        Millis gap{0}; // after the last spaced line began to leave
    };

    void post(std::function<void()> fn);
    void loop();
    void runTasks();
    void runTimers();
    void receive();
    void frame(const Bytes& chunk);
    void handleLine(const Bytes& line);
    void reply(Bytes bytes, const std::vector<FaultRule>& faults);
    void queue(Bytes bytes, bool record, Millis gap = Millis{0});
    SteadyClock::time_point frontDueAt() const;
    void writeOut();
    void topUpFlood();
    int pollTimeoutNs(SteadyClock::time_point now);

    std::unique_ptr<Wire> m_pWire;
    Transcript m_transcript;
    FaultRules m_faults;
    Pacer m_pacer;

    std::mutex m_lock; // over tasks, script, handler and framer
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::pair<Bytes, Bytes>> m_script;
    Handler m_handler;
    Framer m_framer = &Simulator::crFramer;

    // The simulator's thread only.
    std::multimap<SteadyClock::time_point, std::function<void()>> m_timers;
    std::deque<Outgoing> m_out;
    Bytes m_inBuffer;
    int m_nPlugging = 0; // bytes still coming in over a paced line belong to this plugging
    bool m_bHeld = false;
    bool m_bFlood = false;
    SteadyClock::time_point m_silentUntil{};
    SteadyClock::time_point m_lastSpacedAt{};

    int m_nWake = -1;
    bool m_bStop = false;
    std::thread m_thread;
};

} // namespace sim
