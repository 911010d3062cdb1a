/*
 * Gives the session tests their common steps: filters over the transcript's lines, keys for the
 * rig's session, and jobs run to their end. A job helper notes how many notifications exist, sends
 * the request, waits for a JobDone past that point and takes any result from the notes recorded
 * since. Failed expectations are reported inside the helpers, which mostly carry on and return
 * what they have.
 */
#include "SessionTestSupport.h"

#include "platform/DeviceKey.h"
#include "platform/NotifyCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace std::chrono_literals;

std::vector<sim::Transcript::Entry> FromProgram(const sim::Transcript& transcript) {
    return Matching(transcript.entries(), [](const sim::Bytes&) { return true; });
}

std::vector<sim::Transcript::Entry> Matching(const std::vector<sim::Transcript::Entry>& entries,
                                             const sim::Transcript::Match& match) {
    std::vector<sim::Transcript::Entry> found;
    for (const sim::Transcript::Entry& entry : entries) {
        if (entry.dir == sim::Dir::FromProgram && match(entry.bytes))
            found.push_back(entry);
    }
    return found;
}

sim::Transcript::Match IsLine(const std::string& line) {
    // The matcher holds its own copy of the line, so it may outlive the argument.
    return [line](const sim::Bytes& bytes) { return bytes == line; };
}

sim::Transcript::Match IsKeyLine(quint8 mask) {
    // A mask of 0x01 gives K, 0x01, 0xFE; the list form keeps a zero byte, where a C string would
    // end.
    return IsLine(std::string{'K', static_cast<char>(mask), static_cast<char>(~mask)});
}

size_t CountOf(const sim::Transcript& transcript, const sim::Transcript::Match& match) {
    return Matching(transcript.entries(), match).size();
}

bool WaitCount(const sim::Transcript& transcript, const sim::Transcript::Match& match, size_t n,
               std::chrono::milliseconds bound) {
    size_t from = 0;
    // The bound holds for each line, so the whole wait can last up to n times as long; n of 0
    // succeeds at once.
    for (size_t found = 0; found < n; ++found) {
        const auto entry = transcript.waitFor(sim::Dir::FromProgram, match, bound, from);
        if (!entry)
            return false;
        const std::vector<sim::Transcript::Entry> all = transcript.entries();
        // The entry does not give its place in the list, so the first match is looked up again and
        // the next search starts behind it; without that, one line could be counted n times.
        for (size_t i = from; i < all.size(); ++i) {
            if (all[i].dir == sim::Dir::FromProgram && match(all[i].bytes)) {
                from = i + 1;
                break;
            }
        }
    }
    return true;
}

quint32 OutputKey(quint8 address, quint8 item) {
    return DeviceKey::Make(CDirectRig::kSessionNumber, 0, address, item);
}

quint32 WholeBusKey() {
    return DeviceKey::Make(CDirectRig::kSessionNumber, 0, DeviceKey::kAll, DeviceKey::kAll);
}

QList<int> ScanBus(CDirectRig& rig) {
    const int from = static_cast<int>(rig.Notes().Notes().size());
    EXPECT_TRUE(rig.Session().RequestScan(WholeBusKey()));
    const int done = rig.Notes().WaitFor(ToInt(ENotifyCode::JobDone), 0, from, 60s);
    EXPECT_GE(done, 0);
    QList<int> polled;
    const QList<CNotifyRecorder::CNote> notes = rig.Notes().Notes();
    // If no JobDone came, done is -1 and the list stays empty.
    for (int i = from; i < done; ++i) {
        if (notes[i].nCode == ToInt(ENotifyCode::Scanning))
            polled.append(DeviceKey::Address(notes[i].nKey));
    }
    return polled;
}

void ScanSampleBus(CDirectRig& rig) {
    const QList<int> polled = ScanBus(rig);
    // ASSERT leaves only this function, not the calling test; it keeps back() off an empty list.
    ASSERT_FALSE(polled.isEmpty());
    EXPECT_EQ(polled.back(), 128);
}

std::unique_ptr<CDirectRig> ScannedSampleRig(const CCommTiming& timing) {
    auto rig = std::make_unique<CDirectRig>(CDirectRig::SampleBus(), timing);
    EXPECT_TRUE(rig->Connect("1234"));
    ScanSampleBus(*rig);
    return rig;
}

std::unique_ptr<CDirectRig> ScannedSampleRig(std::chrono::milliseconds stateReply) {
    CCommTiming timing;
    // Only this limit changes; a call without arguments also lands here, because the other
    // overload has no default.
    timing.stateReply = stateReply;
    return ScannedSampleRig(timing);
}

namespace {

// Runs the request and waits for the job's end; the index of the first note after it.
int RunJob(CDirectRig& rig, const std::function<bool()>& request) {
    const int from = static_cast<int>(rig.Notes().Notes().size());
    EXPECT_TRUE(request());
    EXPECT_GE(rig.Notes().WaitFor(ToInt(ENotifyCode::JobDone), 0, from), 0);
    return from;
}

} // namespace

int ReadOutput(CDirectRig& rig, quint32 key) {
    const int from = RunJob(rig, [&] { return rig.Session().RequestScan(key); });
    const QList<CNotifyRecorder::CNote> notes = rig.Notes().Notes();
    for (int i = from; i < notes.size(); ++i) {
        // Only a note for exactly this key counts, and the first one wins.
        if (notes[i].nCode == ToInt(ENotifyCode::OutputState) && notes[i].nKey == key)
            return notes[i].nDetail;
    }
    return -1;
}

void SwitchOutput(CDirectRig& rig, quint32 key) {
    RunJob(rig, [&] { return rig.Session().RequestAction(key); });
}

void ExpectJobFailsAtOnce(CDirectRig& rig) {
    // Lines sent before this call stay in the transcript, so the counts before and after the scan
    // are compared instead of expecting none.
    const size_t scans = CountOf(rig.Wire(), [](const sim::Bytes& line) { return line.starts_with("RY00"); });
    const QList<int> polled = ScanBus(rig);
    EXPECT_EQ(polled, QList<int>{0xFF});
    EXPECT_EQ(CountOf(rig.Wire(), [](const sim::Bytes& line) { return line.starts_with("RY00"); }), scans);
}

sim::FaultRule Rule(sim::Fault kind, const std::string& match, int occurrence,
                    std::chrono::milliseconds duration, const std::string& bytes) {
    return sim::FaultRule{kind, match, occurrence, duration, bytes};
}
