/*
 * Tests a clock session from the outside: first its pure helpers for hex digits, checksums and
 * lock order, then whole sessions run by a rig against a simulated clock. A test typically makes
 * the simulator misbehave (drop a reply, hold, stay silent), calls the session, then checks two
 * records: the lines on the wire and the notifications. Both records grow through a test, so a
 * start index is taken before the action under test and later waits search from there. Waits are
 * bounded, so a hang shows up as a failure.
 */
#include "CDirectRig.h"
#include "SessionTestSupport.h"

#include "comm/session/COrderedLock.h"
#include "comm/wire/CCommPort.h"
#include "platform/DeviceKey.h"
#include "platform/NotifyCode.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>

using namespace std::chrono_literals;
using sim::Dir;

namespace {

using Clock = std::chrono::steady_clock;

// `pos` is where reading starts and `next` where the reader must leave it, so a case pins both the
// value and how many characters were consumed.
struct CHexCase {
    const char* text;
    int pos;
    quint32 value;
    int next;
    // GoogleTest finds this by argument-dependent lookup and prints the text for a failing case
    // instead of the struct's raw bytes.
    friend void PrintTo(const CHexCase& c, std::ostream* os) { *os << c.text; }
};

class HexByte : public ::testing::TestWithParam<CHexCase> {};

} // namespace

TEST_P(HexByte, ReadsTwoDigits) {
    int pos = GetParam().pos;
    EXPECT_EQ(CClockSession::HexByte(GetParam().text, pos), GetParam().value);
    EXPECT_EQ(pos, GetParam().next);
}

// At the end of the text the value is 0 and the position stays at 3. A single last digit counts by
// itself, so "7" gives 7. A bad digit gives 0xFFFF, which no two digits can produce, and is itself
// consumed: 'G' in first place stops at 4, in second place at 5.
INSTANTIATE_TEST_SUITE_P(Cases, HexByte,
                         ::testing::Values(CHexCase{"x02A5", 3, 0xA5, 5}, CHexCase{"x02a5", 3, 0xA5, 5},
                                           CHexCase{"x02", 3, 0, 3}, CHexCase{"x02G5", 3, 0xFFFF, 4},
                                           CHexCase{"x025G", 3, 0xFFFF, 5}, CHexCase{"x027", 3, 7, 4}));

// The count is an upper limit, so asking for 10 bytes of "ab" sums two. The bytes FF 01 give -1 +
// 1 = 0, where unsigned bytes would give 256. "RY0001" sums to 364 = 0x16C, and the line carries
// just the low byte, as "6C".
TEST(ClockSession, ChecksumAddsSignedBytes) {
    EXPECT_EQ(CClockSession::Checksum("", 4), 0);
    EXPECT_EQ(CClockSession::Checksum("RY0001", 6), 'R' + 'Y' + '0' + '0' + '0' + '1');
    EXPECT_EQ(CClockSession::Checksum("ab", 10), 'a' + 'b');
    EXPECT_EQ(CClockSession::Checksum(QByteArray("\xFF\x01", 2), 2), 0);
    EXPECT_EQ(CDirectSession::WithChecksum("RY0001"), "RY00016C\r\n");
}

// A thread that takes the bus-record lock inside the state lock breaks the order; the other
// way round, or one at a time, it keeps it.
TEST(ClockSession, LockOrderCountsATakeOutOfOrder) {
    std::mutex record;
    std::mutex state;
    // The breach counter is shared by the whole process, so the test compares against its value at
    // the start and not against zero.
    const int before = LockOrder::Breaches();
    {
        const CRecordLock outer(record);
        const CStateLock inner(state);
    }
    { const CStateLock alone(state); }
    EXPECT_EQ(LockOrder::Breaches(), before);
    // The reversed take happens in a thread of its own, joined before the counter is read. It
    // needs no second thread to collide with: the order alone counts as one breach.
    std::thread([&] {
        const CStateLock outer(state);
        const CRecordLock inner(record);
    }).join();
    EXPECT_EQ(LockOrder::Breaches(), before + 1);
}

// Requests answer at once: only a running, idle session without a job still running takes one.
TEST(ClockSession, RequestsAnswerAtOnce) {
    CDirectSession stopped{CCommTiming(), CDirectSession::DefaultLoginReplies()};
    EXPECT_FALSE(stopped.RequestScan(OutputKey(1, 0)));

    const std::unique_ptr<CDirectRig> scanned = ScannedSampleRig(300ms);
    CDirectRig& rig = *scanned;
    const size_t lines = rig.Wire().size();
    // With 0xFF in the key the request is accepted, yet the session is still idle right
    // afterwards.
    EXPECT_TRUE(rig.Session().RequestScan(DeviceKey::Make(CDirectRig::kSessionNumber, 0xFF, 1, 0)));
    EXPECT_EQ(rig.Session().State(), CClockSession::StateIdle);

    // Losing one reply keeps the next scan waiting, which gives the four requests after it a busy
    // session to be refused by.
    rig.Sim().faults().add(Rule(sim::Fault::Drop, "RL02", 1));
    // Taken before the request, so the wait below cannot be satisfied by the end of an earlier
    // job.
    const int from = static_cast<int>(rig.Notes().Notes().size());
    EXPECT_TRUE(rig.Session().RequestScan(OutputKey(1, 0)));
    EXPECT_FALSE(rig.Session().RequestScan(OutputKey(1, 1)));
    EXPECT_FALSE(rig.Session().RequestAction(OutputKey(1, 1)));
    EXPECT_FALSE(rig.Session().RequestRead(OutputKey(1, 0xFF)));
    EXPECT_FALSE(rig.Session().RequestWrite(OutputKey(1, 0xFF)));
    ASSERT_GE(rig.Notes().WaitFor(ToInt(ENotifyCode::JobDone), 0, from), 0);
    // Nothing but the one read went out for all those requests.
    const std::vector<sim::Transcript::Entry> after = FromProgram(rig.Wire());
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [&](const sim::Transcript::Entry& entry) {
        return !entry.bytes.starts_with("SL03") && !entry.bytes.starts_with("RL020101");
    }));
    // The transcript must have grown, or the check above would also pass if the accepted scan had
    // sent nothing.
    EXPECT_GT(rig.Wire().size(), lines);
}

// An abort sets the session idle while the job may still be waiting; nothing new starts
// until that job has returned (its own end is reported before the next one is taken).
TEST(ClockSession, AnAbortedJobReturnsBeforeTheNextStarts) {
    const std::unique_ptr<CDirectRig> scanned = ScannedSampleRig(5s);
    CDirectRig& rig = *scanned;
    rig.Sim().faults().add(Rule(sim::Fault::Drop, "RL02", 1));
    const int from = static_cast<int>(rig.Notes().Notes().size());
    const size_t lines = rig.Wire().size();
    ASSERT_TRUE(rig.Session().RequestScan(OutputKey(1, 0)));
    // Seeing the line on the wire proves the job has sent its request before it is aborted;
    // `lines` skips the reads already sent during the rig's own scan.
    ASSERT_TRUE(rig.Wire().waitForPrefix(Dir::FromProgram, "RL02", 5s, lines));
    rig.Sim().hold(); // the next job cannot end before the check below
    rig.Session().EndCommand();
    const auto deadline = Clock::now() + 10s;
    // A refusal here means the aborted job has not returned yet, so the request is repeated until
    // it is taken, for at most 10 s.
    while (!rig.Session().RequestScan(OutputKey(1, 5))) {
        ASSERT_LT(Clock::now(), deadline);
        std::this_thread::sleep_for(1ms);
    }
    // Both ends must be recorded by now: one JobDone comes from EndCommand itself, the other from
    // the aborted job returning. The held simulator keeps the new job from adding a third.
    const QList<CNotifyRecorder::CNote> atStart = rig.Notes().Notes().mid(from);
    EXPECT_EQ(std::count_if(atStart.begin(), atStart.end(),
                            [](const auto& note) { return note.nCode == ToInt(ENotifyCode::JobDone); }),
              2);
    rig.Sim().release();
    // The search starts behind the notes already copied: with `from` 10 and 2 notes in `atStart`
    // it begins at 12, past both earlier JobDone notes.
    const int done =
        rig.Notes().WaitFor(ToInt(ENotifyCode::JobDone), 0, from + static_cast<int>(atStart.size()));
    ASSERT_GE(done, 0);
    const QList<CNotifyRecorder::CNote> notes = rig.Notes().Notes();
    // The first output state since the abort must belong to output 5, which shows that the aborted
    // scan of output 0 reported none.
    const auto state = std::find_if(notes.begin() + from, notes.end(), [](const auto& note) {
        return note.nCode == ToInt(ENotifyCode::OutputState);
    });
    ASSERT_NE(state, notes.end());
    EXPECT_EQ(state->nKey, OutputKey(1, 5));
    EXPECT_EQ(state->nDetail, 1);
}

// Stop ends a reply wait of a job and the waits of the connect dialogue, long before they
// would run out.
TEST(ClockSession, StopEndsEveryWait) {
    CCommTiming timing;
    // Both waits are twice the 10 s limit checked below, so finishing within the limit means that
    // Stop woke the waiter and not that the wait ran out.
    timing.stateReply = 20s;
    timing.answerWait = 20s;
    {
        CDirectRig rig(CDirectRig::SampleBus(), timing);
        ASSERT_TRUE(rig.Connect("1234"));
        ScanSampleBus(rig);
        rig.Sim().faults().add(Rule(sim::Fault::Drop, "RL02", 0));
        const size_t lines = rig.Wire().size();
        ASSERT_TRUE(rig.Session().RequestScan(OutputKey(1, 0)));
        ASSERT_TRUE(rig.Wire().waitForPrefix(Dir::FromProgram, "RL02", 5s, lines));
        const auto start = Clock::now();
        rig.Session().Stop();
        EXPECT_LT(Clock::now() - start, 10s);
        EXPECT_FALSE(rig.Session().IsRunning());
    }
    CDirectRig rig(CDirectRig::SampleBus(), timing);
    rig.Peer().setAnswer(sim::ClockPeer::Answer::Never);
    // Connect blocks until the dialogue ends, so it runs in another thread while this one stops
    // the session. The future is declared after the rig and destroyed first, and its destructor
    // waits for the task, so the rig outlives Connect even when an assertion leaves early.
    auto connected = std::async(std::launch::async, [&] { return rig.Connect("1234"); });
    ASSERT_TRUE(rig.Wire().waitForPrefix(Dir::FromProgram, "RING", 5s));
    const auto start = Clock::now();
    rig.Session().Stop();
    ASSERT_EQ(connected.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(connected.get());
    EXPECT_LT(Clock::now() - start, 10s);
}

struct CSilencedCase {
    const char* name;
    // Runs on a connected session and takes away one condition for posting; "AsSet" takes away
    // nothing and proves that the two calls in the test do post.
    std::function<void(CClockSession&)> silence;
    bool bPosts;
    friend void PrintTo(const CSilencedCase& c, std::ostream* os) { *os << c.name; }
};

class SessionPosts : public ::testing::TestWithParam<CSilencedCase> {};

// A report goes out only with a message id and a window, while the session runs.
TEST_P(SessionPosts, OnlyWithIdWindowAndThread) {
    CDirectRig rig;
    ASSERT_TRUE(rig.Connect("1234"));
    // The connect's own last note must be in before counting, or it could arrive later and look
    // like a report from a silenced session.
    ASSERT_GE(rig.Notes().WaitFor(ToInt(ENotifyCode::SessionOpen)), 0);
    GetParam().silence(rig.Session());
    const int before = static_cast<int>(rig.Notes().Notes().size());
    rig.Session().LinkLost();
    rig.Session().EndCommand();
    if (GetParam().bPosts) {
        EXPECT_GE(rig.Notes().WaitFor(ToInt(ENotifyCode::JobDone), 0, before), 0);
        EXPECT_GE(rig.Notes().WaitFor(ToInt(ENotifyCode::SessionClosed), 1, before), 0);
    } else {
        EXPECT_EQ(rig.Notes().Notes().size(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionPosts,
    ::testing::Values(CSilencedCase{"AsSet", [](CClockSession&) {}, true},
                      CSilencedCase{"NoWindow", [](CClockSession& s) { s.SetNotifyWindow(nullptr); }, false},
                      CSilencedCase{"NoMessageId",
                                    [](CClockSession& s) { s.SetNotifyMessage(CClockSession::kNoMessage); },
                                    false},
                      CSilencedCase{"Stopped", [](CClockSession& s) { s.Stop(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A close hangs up and waits for the clock's own hang-up, which comes at once.
TEST(ClockSession, CloseHangsUpWithTheClock) {
    CDirectRig rig;
    ASSERT_TRUE(rig.Connect("1234"));
    const auto start = Clock::now();
    rig.Close();
    // Staying below the grace period shows that the close ended on the clock's hang-up and not
    // because the wait expired.
    EXPECT_LT(Clock::now() - start, CCommTiming().disconnectGrace);
    EXPECT_TRUE(rig.Wire().waitForPrefix(Dir::FromProgram, "NO CARRIER", 1s));
    EXPECT_FALSE(rig.Peer().loggedIn());
}
