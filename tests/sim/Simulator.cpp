/*
 * Drives one wire from a single thread that sleeps in ppoll on an eventfd and the wire's
 * descriptor. Public operations that touch the thread's state post closures and wake it, so the
 * output queue, timers and flags need no lock; tasks, script, handler and framer are shared under
 * m_lock. Stream bytes pass through receive, frame, handleLine and reply into the queue, which
 * writeOut drains as pacer and wire allow; datagrams skip framing.
 */
#include "Simulator.h"

#include <algorithm>
#include <future>
#include <optional>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace sim {

namespace {

constexpr size_t kFloodChunk = 4096;
constexpr size_t kFloodDatagram = 64;

// Takes off all trailing CRs and LFs, so a datagram holding nothing else becomes an empty line,
// which is still handled.
Bytes StripLineEnd(Bytes line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return line;
}

} // namespace

Simulator::Simulator(std::unique_ptr<Wire> wire) : m_pWire(std::move(wire)) {
    // The eventfd must exist before the thread starts, because loop polls it at once.
    m_nWake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_thread = std::thread(&Simulator::loop, this);
}

Simulator::~Simulator() {
    // Stopping by a task keeps m_bStop on the loop's thread and lets tasks posted earlier run
    // first. Output and timers left when the loop ends are discarded.
    post([this] { m_bStop = true; });
    m_thread.join();
    ::close(m_nWake);
}

// LFs are skipped at the front, not after the CR, so one that arrives in a later chunk is dropped
// too. "AT\r\nRY\r\n" gives "AT", then "RY"; the third call eats the last LF and returns false.
bool Simulator::crFramer(Bytes& buffer, Bytes& line) {
    while (!buffer.empty() && buffer.front() == '\n')
        buffer.erase(0, 1);
    const size_t cr = buffer.find('\r');
    if (cr == Bytes::npos)
        return false;
    line = buffer.substr(0, cr);
    buffer.erase(0, cr + 1);
    return true;
}

void Simulator::post(std::function<void()> fn) {
    {
        std::lock_guard guard(m_lock);
        m_tasks.push_back(std::move(fn));
    }
    const uint64_t one = 1;
    // The write fails only when the counter is full, and then the descriptor is readable already,
    // so the wakeup is not lost.
    [[maybe_unused]] const ssize_t n = ::write(m_nWake, &one, sizeof one);
}

// Must not be called from a handler, framer or other code on the simulator's thread: it would wait
// for a task that only this thread can run. Tasks run in posting order, so earlier posts are done
// when it returns.
void Simulator::call(std::function<void()> fn) {
    std::promise<void> done;
    post([&] {
        fn();
        done.set_value();
    });
    done.get_future().wait();
}

void Simulator::answer(Bytes match, Bytes reply) {
    std::lock_guard guard(m_lock);
    m_script.emplace_back(std::move(match), std::move(reply));
}

void Simulator::onLine(Handler handler) {
    std::lock_guard guard(m_lock);
    m_handler = std::move(handler);
}

void Simulator::setFramer(Framer framer) {
    std::lock_guard guard(m_lock);
    m_framer = std::move(framer);
}

void Simulator::setBaud(int baud, Pacing pacing) {
    call([this, baud, pacing] { m_pacer.setBaud(baud, pacing == Pacing::BothWays); });
}

void Simulator::send(Bytes bytes) {
    post([this, bytes = std::move(bytes)]() mutable { queue(std::move(bytes), true); });
}

void Simulator::sendSpaced(Bytes bytes, Millis gap) {
    post([this, gap, bytes = std::move(bytes)]() mutable { queue(std::move(bytes), true, gap); });
}

void Simulator::sendAfter(Millis delay, Bytes bytes) {
    post([this, delay, bytes = std::move(bytes)]() mutable {
        m_timers.emplace(SteadyClock::now() + delay, [this, bytes = std::move(bytes)]() mutable {
            queue(std::move(bytes), true);
        });
    });
}

void Simulator::hold() {
    call([this] { m_bHeld = true; });
}

void Simulator::release() {
    post([this] { m_bHeld = false; });
}

void Simulator::startFlood() {
    post([this] { m_bFlood = true; });
}

void Simulator::stopFlood() {
    call([this] {
        m_bFlood = false;
        // Also drops the rest of a junk chunk that has partly left; conversation lines stay
        // queued.
        std::erase_if(m_out, [](const Outgoing& out) { return !out.bRecord; });
    });
}

void Simulator::unplug() {
    call([this] {
        m_pWire->unplug();
        m_out.clear();
        m_inBuffer.clear();
        // Chunks that receive has put on a timer carry the old number and are dropped when they
        // fall due.
        ++m_nPlugging;
    });
}

bool Simulator::replug() {
    bool ok = false;
    call([this, &ok] { ok = m_pWire->replug(); });
    return ok;
}

void Simulator::queue(Bytes bytes, bool record, Millis gap) {
    // An empty entry would block the queue: writing nothing returns 0, which writeOut takes for a
    // full wire.
    if (!bytes.empty())
        m_out.push_back({std::move(bytes), record, false, gap});
}

// When the first queued line may begin to leave: a spaced line waits out its gap.
SteadyClock::time_point Simulator::frontDueAt() const {
    const Outgoing& out = m_out.front();
    // Once a spaced line has begun, its rest is due at once. With a 200 ms gap and a start at 1200
    // ms, the remainder would otherwise wait until 1400 ms, because m_lastSpacedAt is then its own
    // start.
    return out.gap.count() > 0 && !out.bLogged ? m_lastSpacedAt + out.gap : SteadyClock::time_point{};
}

void Simulator::loop() {
    while (!m_bStop) {
        topUpFlood();
        const SteadyClock::time_point now = SteadyClock::now();
        // POLLOUT is asked for only when something may leave; a writable wire would otherwise end
        // each ppoll at once and spin the loop.
        const bool wantWrite = !m_out.empty() && !m_bHeld && frontDueAt() <= now && m_pacer.allowance(now) > 0;
        pollfd fds[2] = {{m_nWake, POLLIN, 0}, {m_pWire->fd(), short(POLLIN | (wantWrite ? POLLOUT : 0)), 0}};
        const int timeoutNs = pollTimeoutNs(now);
        const timespec timeout{timeoutNs / 1000000000, timeoutNs % 1000000000};
        ::ppoll(fds, m_pWire->fd() >= 0 ? 2 : 1, timeoutNs < 0 ? nullptr : &timeout, nullptr);
        uint64_t count = 0;
        // The counter is reset before the tasks run, so a post that comes in meanwhile makes it
        // readable again.
        if (fds[0].revents & POLLIN)
            [[maybe_unused]] const ssize_t n = ::read(m_nWake, &count, sizeof count);
        runTasks();
        runTimers();
        // The descriptor is asked for again because a task or timer may just have unplugged the
        // wire.
        if (m_pWire->fd() >= 0 && (fds[1].revents & POLLIN))
            receive();
        if (m_pWire->fd() >= 0 && (fds[1].revents & POLLOUT))
            writeOut();
    }
}

// Nanoseconds to the next timer or the pacer's next byte; -1 waits for the wire alone.
int Simulator::pollTimeoutNs(SteadyClock::time_point now) {
    std::optional<SteadyClock::time_point> next;
    if (!m_timers.empty())
        next = m_timers.begin()->first;
    if (!m_out.empty() && !m_bHeld && m_pacer.baud() != 0) {
        const SteadyClock::time_point byte = m_pacer.nextByteAt(now);
        next = next ? std::min(*next, byte) : byte;
    }
    if (!m_out.empty() && !m_bHeld && frontDueAt() > now)
        next = next ? std::min(*next, frontDueAt()) : frontDueAt();
    if (!next)
        return -1;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(*next - now).count();
    // An overdue time becomes 0, not a negative that would mean no timeout. The cap fits an int; a
    // timer 2.5 s away just takes several passes.
    return static_cast<int>(std::clamp<long long>(ns, 0, 999999999));
}

void Simulator::runTasks() {
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard guard(m_lock);
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // Runs without the lock, so a task may itself post.
        task();
    }
}

void Simulator::runTimers() {
    const SteadyClock::time_point now = SteadyClock::now();
    while (!m_timers.empty() && m_timers.begin()->first <= now) {
        std::function<void()> timer = std::move(m_timers.begin()->second);
        // Erased before it runs: a timer can add others through frame and reply, and one of those
        // could become the first entry.
        m_timers.erase(m_timers.begin());
        timer();
    }
}

void Simulator::receive() {
    std::vector<Bytes> chunks;
    m_pWire->readSome(chunks);
    for (Bytes& chunk : chunks) {
        m_pacer.received(chunk.size());
        if (m_pWire->datagrams()) {
            handleLine(StripLineEnd(std::move(chunk)));
        } else if (m_pacer.pacesInbound()) {
            const SteadyClock::time_point whole = m_pacer.arrival(SteadyClock::now(), chunk.size());
            // Chunks due at the same moment keep their order, as a multimap puts equal keys in
            // order of insertion.
            m_timers.emplace(whole, [this, plugging = m_nPlugging, chunk = std::move(chunk)] {
                if (plugging == m_nPlugging)
                    frame(chunk);
            });
        } else {
            frame(chunk);
        }
    }
}

void Simulator::frame(const Bytes& chunk) {
    Framer framer;
    {
        std::lock_guard guard(m_lock);
        // Copied so that the framer runs unlocked. An incomplete line stays in m_inBuffer for the
        // next chunk.
        framer = m_framer;
    }
    m_inBuffer += chunk;
    Bytes line;
    while (framer(m_inBuffer, line))
        handleLine(line);
}

void Simulator::handleLine(const Bytes& line) {
    m_transcript.add(Dir::FromProgram, line);
    const std::vector<FaultRule> faults = m_faults.take(line);
    // A lost line is in the transcript but reaches neither script nor handler, so a handler that
    // counts lines does not advance.
    if (std::any_of(faults.begin(), faults.end(), [](const FaultRule& f) { return f.kind == Fault::Lose; }))
        return;
    Bytes answer;
    Handler handler;
    {
        std::lock_guard guard(m_lock);
        for (const auto& [match, scripted] : m_script) {
            if (line.compare(0, match.size(), match) == 0) {
                answer = scripted;
                break;
            }
        }
        handler = m_handler;
    }
    // An empty scripted reply falls through to the handler, which runs unlocked and so may change
    // the script.
    if (answer.empty() && handler)
        answer = handler(line);
    // Called even without an answer, since faults such as Inject or Unplug act on their own.
    reply(std::move(answer), faults);
}

void Simulator::reply(Bytes bytes, const std::vector<FaultRule>& faults) {
    const SteadyClock::time_point now = SteadyClock::now();
    int copies = 1;
    Millis delay{0};
    for (const FaultRule& fault : faults) {
        switch (fault.kind) {
        case Fault::Drop:
            copies = 0;
            break;
        case Fault::Garble:
            // Garbles the middle byte: in "A1\r" index 1 turns from 0x31 into 0x11.
            if (!bytes.empty())
                bytes[bytes.size() / 2] ^= 0x20;
            break;
        case Fault::Delay:
            delay += fault.duration;
            break;
        case Fault::Repeat:
            // A dropped answer stays dropped whatever the order of the two faults; two repeats
            // give three copies.
            copies = copies ? copies + 1 : 0;
            break;
        case Fault::Inject:
            // Queued at once, so it goes ahead of this line's answer, and also when that is
            // dropped.
            queue(fault.bytes, true);
            break;
        case Fault::Silence:
            // Covers this answer too, but not bytes given to send.
            m_silentUntil = now + fault.duration;
            break;
        case Fault::Unplug:
            m_pWire->unplug();
            m_out.clear();
            ++m_nPlugging;
            // The answer and any faults after this one are abandoned.
            return;
        case Fault::Flood:
            m_bFlood = true;
            // Entered before the answer's timer, so when both fall due together the flood ends
            // first.
            m_timers.emplace(now + fault.duration, [this] { m_bFlood = false; });
            delay += fault.duration;
            break;
        case Fault::Lose: // taken before the peer saw the line
            break;
        }
    }
    if (bytes.empty() || now < m_silentUntil)
        return;
    for (int i = 0; i < copies; ++i) {
        if (delay.count() == 0)
            queue(bytes, true);
        else
            m_timers.emplace(now + delay, [this, bytes] { queue(bytes, true); });
    }
}

void Simulator::topUpFlood() {
    if (!m_bFlood || m_bHeld || m_pWire->fd() < 0)
        return;
    // One junk chunk at the tail is enough, so flooding does not grow the queue without bound.
    if (!m_out.empty() && !m_out.back().bRecord)
        return;
    m_out.push_back({Bytes(m_pWire->datagrams() ? kFloodDatagram : kFloodChunk, 'x'), false, false});
}

void Simulator::writeOut() {
    size_t allowance = m_pacer.allowance(SteadyClock::now());
    while (!m_out.empty() && allowance > 0 && frontDueAt() <= SteadyClock::now()) {
        Outgoing& out = m_out.front();
        // A datagram cannot be split, so it leaves whole even when it exceeds the allowance.
        const Bytes part = m_pWire->datagrams() ? out.bytes : out.bytes.substr(0, std::min(allowance, out.bytes.size()));
        // Logged as it starts to leave: whoever reads the line finds it in the transcript.
        if (out.bRecord && !out.bLogged) {
            m_transcript.add(Dir::ToProgram, out.bytes);
            out.bLogged = true;
            if (out.gap.count() > 0)
                m_lastSpacedAt = SteadyClock::now();
        }
        const ssize_t n = m_pWire->writeSome(part);
        if (n < 0) {
            // Without this, topUpFlood would add new junk on each pass only for it to fail again.
            m_bFlood = m_bFlood && out.bRecord; // no peer to flood
            m_out.pop_front();
            continue;
        }
        // The wire is full: the entry stays in front, and bLogged keeps it from being recorded
        // twice.
        if (n == 0)
            return;
        m_pacer.sent(static_cast<size_t>(n));
        // SIZE_MAX means no limit and is not reduced. The min stops an underflow: 10 allowed and a
        // 64-byte datagram sent leave 0.
        allowance = allowance == SIZE_MAX ? allowance : allowance - std::min(allowance, static_cast<size_t>(n));
        out.bytes.erase(0, static_cast<size_t>(n));
        if (out.bytes.empty())
            m_out.pop_front();
    }
}

} // namespace sim
