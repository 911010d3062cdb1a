/*
 * Runs read and write jobs of module memory and clock schedules against a simulated clock, and
 * compares the session's image with the bytes the simulated memory holds. A scan has to come
 * before a transfer, since it registers the images the jobs fill or send. Transfer() starts a job
 * and boils its notes down to one closing detail, while WindowBlocks() and Lines() look at the
 * commands that went over the wire. Trouble is set up after the scan, either in the simulated
 * memory window or as a rule on matching lines, so that it meets the transfer alone.
 */
#include "CDirectRig.h"
#include "SessionTestSupport.h"

#include "comm/transfer/CModuleImage.h"
#include "platform/NotifyCode.h"

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;
using sim::MemoryWindow;

namespace {

constexpr int kDone = ToInt(ENotifyCode::JobDone);
using sim::Bytes;
constexpr int kTransfer = ToInt(ENotifyCode::Transfer);
// Details that close a job's Transfer note. A read also opens with detail 5, which Transfer()
// skips; a write has no opening note.
constexpr int kReadDone = 6;
constexpr int kReadFailed = 7;
constexpr int kWriteDone = 9;
constexpr int kWriteFailed = 10;

// A logged-in session on the sample bus, scanned; memory replies given up after reply.
std::unique_ptr<CDirectRig> Scanned(std::chrono::milliseconds reply = 2000ms) {
    CCommTiming timing;
    // The fault tests pass 300ms, shorter than their 350ms and 400ms delays, so a delayed reply
    // counts as missing and comes in after the session has given it up.
    timing.memoryReply = reply;
    return ScannedSampleRig(timing);
}

// Runs a read or write of the module at address; the job's closing transfer detail.
int Transfer(CDirectRig& rig, int address, bool write, const std::function<void()>& meanwhile = {}) {
    // Taken before the request, so that notes of an earlier job on the same rig are not mistaken
    // for this one's.
    const int from = int(rig.Notes().Notes().size());
    const quint32 key = OutputKey(quint8(address), 0xFF);
    // EXPECT, not ASSERT: a fatal assertion can only stand in a function that returns void.
    EXPECT_TRUE(write ? rig.Session().RequestWrite(key) : rig.Session().RequestRead(key));
    // Runs on the test's thread once the request is made, while the job is under way.
    if (meanwhile)
        meanwhile();
    // The job's own report; an abort reports its end before it.
    for (int at = rig.Notes().WaitFor(kTransfer, CNotifyRecorder::kAnyDetail, from, 60s); at >= 0;
         at = rig.Notes().WaitFor(kTransfer, CNotifyRecorder::kAnyDetail, at + 1, 60s)) {
        const int detail = rig.Notes().Notes()[at].nDetail;
        // A good read gives 5, then 6, and the loop returns 6 on its second round; a good write
        // gives 9 on the first.
        if (detail != 5) {
            // Waiting for the end here lets the caller start the next transfer, or look at the
            // memory, with this job over.
            EXPECT_GE(rig.Notes().WaitFor(kDone, 0, at, 60s), 0);
            return detail;
        }
    }
    // No closing note within 60s. -1 equals none of the closing details, so the caller's
    // comparison fails.
    return -1;
}

// The address must have an image from the scan, as the pointer is used without a check. The result
// is a copy, which later changes to the image do not touch.
std::vector<uint8_t> ImagePage(CDirectRig& rig, int address, int page) {
    const quint8* bytes = rig.Session().GetImage(0, quint8(address))->GetPage(page);
    return std::vector<uint8_t>(bytes, bytes + CModuleImage::kPageSize);
}

// A copy as well, so a page taken before a transfer can be compared with the one held after it.
std::vector<uint8_t> SimPage(CDirectRig& rig, int address, int page) {
    return rig.Peer().withMemory([&](MemoryWindow& memory) { return memory.page(address, page); });
}

// The window lines the program sent with that op, as their block numbers in order.
std::vector<int> WindowBlocks(CDirectRig& rig, int op) {
    // Block and op are two hex digits each, at positions 8 and 10: "MR0909200002" is block 0, op
    // 2. The length is checked first because substr and stoi throw on a line that is too short. Op
    // 0 asks for the status, 1 stores, 2 opens and 3 releases.
    std::vector<int> blocks;
    for (const sim::Transcript::Entry& entry : FromProgram(rig.Wire()))
        if (entry.bytes.rfind("MR", 0) == 0 && entry.bytes.size() >= 12 &&
            std::stoi(entry.bytes.substr(10, 2), nullptr, 16) == op)
            blocks.push_back(std::stoi(entry.bytes.substr(8, 2), nullptr, 16));
    // A command sent again is listed again, so the size also counts the tries.
    return blocks;
}

size_t Lines(CDirectRig& rig, const std::string& prefix) {
    return CountOf(rig.Wire(), [&](const sim::Bytes& line) { return line.rfind(prefix, 0) == 0; });
}

TEST(DirectMemory, ASixPageBoardReadsByteForByteInBlockOrder) {
    const auto rig = Scanned();
    ASSERT_EQ(Transfer(*rig, 3, false), kReadDone);
    for (int page = 0; page < 6; ++page)
        EXPECT_EQ(ImagePage(*rig, 3, page), SimPage(*rig, 3, page)) << page;
    // Page p starts at block 32 * p, so page 5 is block 160. Equal lists also show that each op
    // went out once a page, with no retries.
    const std::vector<int> order{0, 32, 64, 96, 128, 160};
    EXPECT_EQ(WindowBlocks(*rig, 0), order);
    EXPECT_EQ(WindowBlocks(*rig, 2), order);
    EXPECT_EQ(WindowBlocks(*rig, 3), order);
    // Eight chunks a page and the last once more.
    EXPECT_EQ(Lines(*rig, "NK5A7"), 6u * 9u);
}

TEST(DirectMemory, AWriteStoresEveryPageAndChangesNothingElse) {
    const auto rig = Scanned();
    // The read fills the image with the module's own bytes, so the write differs from the module
    // only where the test changes it.
    ASSERT_EQ(Transfer(*rig, 1, false), kReadDone);
    const std::vector<uint8_t> otherModule = SimPage(*rig, 9, 0);
    // The first and last byte of the second page are touched, so a write that stops short at
    // either end shows.
    quint8* page = rig->Session().GetImage(0, 1)->GetPage(1);
    page[0] ^= 0xFF;
    page[511] = 0x5A;
    ASSERT_EQ(Transfer(*rig, 1, true), kWriteDone);
    EXPECT_EQ(SimPage(*rig, 1, 0), ImagePage(*rig, 1, 0));
    EXPECT_EQ(SimPage(*rig, 1, 1), ImagePage(*rig, 1, 1));
    EXPECT_EQ(SimPage(*rig, 9, 0), otherModule);
    // Waited for, not just counted, as the line may go out after the job has reported its end.
    EXPECT_TRUE(WaitCount(rig->Wire(), IsLine("SCON"), 1, 10s));
}

TEST(DirectMemory, TheClocksSchedulesGoBothWays) {
    const auto rig = Scanned();
    rig->Peer().withMemory([](MemoryWindow& memory) {
        for (int i = 0; i < MemoryWindow::kSchedules; ++i)
            memory.schedules()[size_t(i)] = MemoryWindow::pattern(0, i / 512, i);
        return 0;
    });
    ASSERT_EQ(Transfer(*rig, 0, false), kReadDone);
    CModuleImage* image = rig->Session().GetImage(0, 0);
    const std::vector<uint8_t> read =
        rig->Peer().withMemory([](MemoryWindow& memory) { return memory.schedules(); });
    // The clock holds its schedules in one run, the image in pages of 512: page 3 is bytes 1536 to
    // 2047.
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(std::equal(read.begin() + p * 512, read.begin() + (p + 1) * 512, image->GetPage(p))) << p;
    // Byte 1636 of the schedules. The XOR makes sure it differs from what the clock holds.
    image->GetPage(3)[100] ^= 0x81;
    ASSERT_EQ(Transfer(*rig, 0, true), kWriteDone);
    const std::vector<uint8_t> written =
        rig->Peer().withMemory([](MemoryWindow& memory) { return memory.schedules(); });
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(std::equal(written.begin() + p * 512, written.begin() + (p + 1) * 512, image->GetPage(p)))
            << p;
}

TEST(DirectMemory, AWindowThatHoldsThePageIsReadWithoutOpenOrRelease) {
    const auto rig = Scanned();
    rig->Peer().withMemory([](MemoryWindow& memory) {
        memory.setFault(MemoryWindow::Fault::AlreadyHolds);
        return 0;
    });
    ASSERT_EQ(Transfer(*rig, 9, false), kReadDone);
    EXPECT_EQ(ImagePage(*rig, 9, 0), SimPage(*rig, 9, 0));
    // With the page already in the window, neither op 2 nor op 3 may be sent.
    EXPECT_TRUE(WindowBlocks(*rig, 2).empty());
    EXPECT_TRUE(WindowBlocks(*rig, 3).empty());
}

TEST(DirectMemory, ABusyClockIsPolledUntilItHasFinished) {
    const auto rig = Scanned();
    rig->Peer().withMemory([](MemoryWindow& memory) {
        memory.setBusyPolls(3);
        return 0;
    });
    ASSERT_EQ(Transfer(*rig, 10, false), kReadDone);
    EXPECT_EQ(ImagePage(*rig, 10, 0), SimPage(*rig, 10, 0));
    // Three polls answered busy and a fourth that finds the clock finished. Counted before the
    // write, which sends window commands of its own.
    EXPECT_EQ(WindowBlocks(*rig, 2).size(), 4u);
    rig->Session().GetImage(0, 10)->GetPage(0)[7] ^= 1;
    ASSERT_EQ(Transfer(*rig, 10, true), kWriteDone);
    EXPECT_EQ(SimPage(*rig, 10, 0), ImagePage(*rig, 10, 0));
}

// A chunk reply one character too long is no chunk: it is asked for again and the page comes
// out as the module holds it.
TEST(DirectMemory, AReadReplyOfTheWrongLengthDoesNotCount) {
    const auto rig = Scanned(300ms);
    rig->Sim().faults().add(
        Rule(sim::Fault::Inject, "NK5A7E40", 1, 0ms, "<" + std::string(132, 'A') + "\r\n"));
    ASSERT_EQ(Transfer(*rig, 9, false), kReadDone);
    EXPECT_EQ(ImagePage(*rig, 9, 0), SimPage(*rig, 9, 0));
    // Unsure, the page is read again once the line is quiet.
    EXPECT_EQ(Lines(*rig, "NK5A7E40"), 3u);
    // The page is gone through twice, so its first chunk is asked for twice. The chunk at 7E40
    // takes two requests in the first pass, the bad reply and its retry, and one in the second:
    // three.
    EXPECT_EQ(Lines(*rig, "NK5A7E00"), 2u);
}

struct CFaultCase {
    const char* name;
    // Applied after the scan and after the image has been altered, just before the transfer.
    std::function<void(CDirectRig&)> fault;
    bool write;
    // The closing detail the job must report.
    int detail;
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const CFaultCase& c, std::ostream* os) {
    *os << c.name;
}

class DirectMemoryFaults : public ::testing::TestWithParam<CFaultCase> {};

// What fails leaves the module as it was.
TEST_P(DirectMemoryFaults, FailTheJobAndLeaveTheModule) {
    const auto rig = Scanned(300ms);
    const std::vector<uint8_t> before = SimPage(*rig, 9, 0);
    // The complement differs from the module's byte whatever its value, so a write that got
    // through in spite of the fault would change the module and show.
    rig->Session().GetImage(0, 9)->GetPage(0)[0] = quint8(~before[0]);
    GetParam().fault(*rig);
    EXPECT_EQ(Transfer(*rig, 9, GetParam().write), GetParam().detail);
    EXPECT_EQ(SimPage(*rig, 9, 0), before);
    // A write that fails has to send SCON too, just as one that succeeds.
    if (GetParam().write) {
        EXPECT_TRUE(WaitCount(rig->Wire(), IsLine("SCON"), 1, 10s));
    }
}

// commands limits how many commands meet the fault; left out, it stays on for the whole test.
void WindowFault(CDirectRig& rig, MemoryWindow::Fault fault, int commands = MemoryWindow::kAlways) {
    rig.Peer().withMemory([&](MemoryWindow& memory) {
        memory.setFault(fault, commands);
        return 0;
    });
}

// The lines are those of module 9: NK5A7E80 asks for the chunk at offset 0x80, the third of 64
// bytes. The Thrice cases go with the Twice cases of DirectMemoryReplies: two busy answers are got
// over, a third fails the job.
INSTANTIATE_TEST_SUITE_P(
    Faults, DirectMemoryFaults,
    ::testing::Values(
        CFaultCase{"StoreRefused", [](CDirectRig& r) { WindowFault(r, MemoryWindow::Fault::StoreRefused); },
                   true, kWriteFailed},
        CFaultCase{"StoreSilent",
                   [](CDirectRig& r) { r.Sim().faults().add(Rule(sim::Fault::Drop, "MR0909200001", 0)); },
                   true, kWriteFailed},
        CFaultCase{"ReadHeaderMismatch",
                   [](CDirectRig& r) { WindowFault(r, MemoryWindow::Fault::HeaderMismatch); }, false,
                   kReadFailed},
        CFaultCase{"StatusSilent",
                   [](CDirectRig& r) { r.Sim().faults().add(Rule(sim::Fault::Drop, "MR0909200000", 0)); },
                   false, kReadFailed},
        CFaultCase{"ChunkSilent",
                   [](CDirectRig& r) { r.Sim().faults().add(Rule(sim::Fault::Drop, "NK5A7E80", 0)); }, false,
                   kReadFailed},
        CFaultCase{"StatusBusy", [](CDirectRig& r) { WindowFault(r, MemoryWindow::Fault::BusyStatus); },
                   false, kReadFailed},
        CFaultCase{"StatusBusyThrice",
                   [](CDirectRig& r) { WindowFault(r, MemoryWindow::Fault::BusyStatus, 3); }, false,
                   kReadFailed},
        CFaultCase{"StoreBusy", [](CDirectRig& r) { WindowFault(r, MemoryWindow::Fault::BusyStore); }, true,
                   kWriteFailed},
        CFaultCase{"StoreBusyThrice",
                   [](CDirectRig& r) { WindowFault(r, MemoryWindow::Fault::BusyStore, 3); }, true,
                   kWriteFailed}),
    [](const auto& info) { return std::string(info.param.name); });

// What the module (or, at address 0, the clock's schedule memory) holds, and the session's
// image of it.
std::vector<uint8_t> Held(CDirectRig& rig, int address) {
    return rig.Peer().withMemory(
        [&](MemoryWindow& memory) { return address == 0 ? memory.schedules() : memory.page(address, 0); });
}

// Takes the whole buffer, while Held() takes a module's first page only. The two can match just
// for a one-page module or the clock, whose four pages make 2048 bytes.
std::vector<uint8_t> Image(CDirectRig& rig, int address) {
    CModuleImage* image = rig.Session().GetImage(0, quint8(address));
    return std::vector<uint8_t>(image->GetPage(0), image->GetPage(0) + image->BufferSize());
}

struct CReplyCase {
    const char* name;
    int address; // a one-page module, or the clock
    std::function<void(CDirectRig&)> fault;
    bool write;
    // A late or doubled window reply may come when another command waits: the transfer
    // may then fail, but never succeed with other bytes.
    bool mayFail;
};

void PrintTo(const CReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class DirectMemoryReplies : public ::testing::TestWithParam<CReplyCase> {};

// A transfer that succeeds has moved every byte: what the module holds is what the image holds.
// The image differs from the module in every chunk before a write, so that a chunk that never
// arrived shows.
TEST_P(DirectMemoryReplies, ASuccessMovesEveryByte) {
    const CReplyCase& c = GetParam();
    const auto rig = Scanned(300ms);
    const std::vector<uint8_t> before = Held(*rig, c.address);
    quint8* image = rig->Session().GetImage(0, quint8(c.address))->GetPage(0);
    // With every byte inverted, a read that skips a chunk shows as well as a write that does.
    for (size_t i = 0; i < before.size(); ++i)
        image[i] = quint8(~before[i]);
    c.fault(*rig);
    const int detail = Transfer(*rig, c.address, c.write);
    const int done = c.write ? kWriteDone : kReadDone;
    // Only the regular failure is let through; a job that never closed gives -1 and fails the
    // assertion below.
    if (c.mayFail && detail == (c.write ? kWriteFailed : kReadFailed))
        return;
    ASSERT_EQ(detail, done);
    // Both sides are fetched after the transfer, so one comparison serves reads and writes alike.
    EXPECT_EQ(Held(*rig, c.address), Image(*rig, c.address));
}

void Add(CDirectRig& rig, std::initializer_list<sim::FaultRule> rules) {
    for (const sim::FaultRule& rule : rules)
        rig.Sim().faults().add(rule);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, DirectMemoryReplies,
    ::testing::Values(
        CReplyCase{"StatusBusyTwice", 9,
                   [](CDirectRig& r) { WindowFault(r, MemoryWindow::Fault::BusyStatus, 2); }, false, false},
        CReplyCase{"StoreBusyTwice", 9,
                   [](CDirectRig& r) { WindowFault(r, MemoryWindow::Fault::BusyStore, 2); }, true, false},
        CReplyCase{"StoreLate", 9,
                   [](CDirectRig& r) { Add(r, {Rule(sim::Fault::Delay, "MR0909200001", 1, 400ms)}); }, true,
                   true},
        CReplyCase{"StoreTwice", 9,
                   [](CDirectRig& r) { Add(r, {Rule(sim::Fault::Repeat, "MR0909200001", 0)}); }, true, true},
        CReplyCase{"ChunkLate", 9,
                   [](CDirectRig& r) { Add(r, {Rule(sim::Fault::Delay, "NKB17E40", 1, 400ms)}); }, true,
                   false},
        CReplyCase{"EveryChunkTwice", 9, [](CDirectRig& r) { Add(r, {Rule(sim::Fault::Repeat, "NKB1", 0)}); },
                   true, false},
        // The late reply arrives while the next chunk, whose line was lost, waits for its own.
        CReplyCase{
            "ChunkLateAndTheNextLost", 9,
            [](CDirectRig& r) {
                // The chunk at 7E40 is given up at 300ms and sent again, and its first reply turns
                // up at 400ms. Taken for the answer to 7E80, it would leave that chunk unwritten,
                // and the inverted bytes would give it away.
                Add(r, {Rule(sim::Fault::Delay, "NKB17E40", 1, 400ms), Rule(sim::Fault::Lose, "NKB17E80")});
            },
            true, false},
        CReplyCase{"ChunkTwiceAndTheLastLost", 9,
                   [](CDirectRig& r) {
                       // 7FC0 is the eighth and last chunk of the page, so no later chunk follows
                       // that could bring a miscounted reply to light.
                       Add(r, {Rule(sim::Fault::Repeat, "NKB17F80"), Rule(sim::Fault::Lose, "NKB17FC0")});
                   },
                   true, false},
        CReplyCase{
            "ScheduleChunkLateAndTheNextLost", 0,
            [](CDirectRig& r) {
                // The same pairing on the clock's schedules, again with two chunks 64 bytes apart.
                Add(r, {Rule(sim::Fault::Delay, "NKB1F640", 1, 400ms), Rule(sim::Fault::Lose, "NKB1F680")});
            },
            true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An open the clock never reports finished (its replies stop short of r[8]) is asked again
// and again; an abort, a lost login or the session's stop ends it.
struct CEndCase {
    const char* name;
    std::function<void(CDirectRig&)> end;
};

class DirectOpenEnds : public ::testing::TestWithParam<CEndCase> {};

TEST_P(DirectOpenEnds, AnEndlessOpenEndsWithTheJob) {
    const auto rig = Scanned();
    WindowFault(*rig, MemoryWindow::Fault::ShortReply);
    const int detail = Transfer(*rig, 9, false, [&] {
        // Five opens show that the job really is asking over and over before it is ended. A failed
        // ASSERT leaves only this lambda, and Transfer() then goes on waiting for the job.
        ASSERT_TRUE(WaitCount(
            rig->Wire(), [](const Bytes& l) { return l.rfind("MR0909200002", 0) == 0; }, 5, 20s));
        GetParam().end(*rig);
    });
    // An abort and a lost login both have to close the job with an ordinary read failure, not
    // leave it without a report.
    EXPECT_EQ(detail, kReadFailed);
}

INSTANTIATE_TEST_SUITE_P(Ends, DirectOpenEnds,
                         ::testing::Values(CEndCase{"Abort", [](CDirectRig& r) { r.Session().EndCommand(); }},
                                           CEndCase{"LostLogin",
                                                    [](CDirectRig& r) { r.Peer().hangUp("END SESSION"); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Late and repeated replies never put a chunk in the wrong place: the page is the module's,
// or the read says it failed.
TEST(DirectMemory, LateAndRepeatedRepliesNeverMakeAWrongPage) {
    const auto rig = Scanned(300ms);
    rig->Sim().faults().add(Rule(sim::Fault::Repeat, "NK5A", 0));
    rig->Sim().faults().add(Rule(sim::Fault::Delay, "NK5A7E40", 1, 400ms));
    rig->Sim().faults().add(Rule(sim::Fault::Delay, "NK5A7EC0", 2, 350ms));
    rig->Sim().faults().add(Rule(sim::Fault::Repeat, "MR", 0));
    // The rules stay in force for both boards, the first with two pages and the second with six. A
    // failed read is accepted and the next board tried; a read that claims success must match on
    // all its pages.
    for (int address : {1, 3}) {
        const int detail = Transfer(*rig, address, false);
        if (detail == kReadFailed)
            continue;
        ASSERT_EQ(detail, kReadDone);
        for (int page = 0; page < rig->Session().GetImage(0, quint8(address))->m_nPages; ++page)
            EXPECT_EQ(ImagePage(*rig, address, page), SimPage(*rig, address, page)) << address << "/" << page;
    }
}

} // namespace

namespace {

TEST(DirectMemory, TheSessionsStopEndsAnEndlessOpen) {
    const auto rig = Scanned();
    WindowFault(*rig, MemoryWindow::Fault::ShortReply);
    // Requested directly, not through Transfer(), which would wait for a closing note; here it is
    // the end of the thread that counts.
    ASSERT_TRUE(rig->Session().RequestRead(OutputKey(9, 0xFF)));
    ASSERT_TRUE(WaitCount(
        rig->Wire(), [](const Bytes& l) { return l.rfind("MR0909200002", 0) == 0; }, 5, 20s));
    // If the open loop did not heed the stop, the test would hang here instead of failing at the
    // check below.
    rig->Session().Stop(); // returns once the session's thread has ended
    EXPECT_FALSE(rig->Session().IsRunning());
}

} // namespace
