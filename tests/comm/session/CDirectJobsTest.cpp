#include "CDirectRig.h"
#include "SessionTestSupport.h"

#include "comm/transfer/CBusRecord.h"
#include "comm/transfer/CModuleImage.h"
#include "platform/DeviceKey.h"
#include "platform/NotifyCode.h"

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;
using sim::Dir;

namespace {

sim::SimModule Module(int address, uint8_t type, uint8_t size, uint8_t count, uint8_t lcp,
                      uint8_t probe = 0) {
    sim::SimModule module;
    module.address = address;
    module.type = type;
    module.size = size;
    module.count = count;
    module.lcp = lcp;
    module.probe = probe;
    if (type % 16 == 3)
        module.relays.assign(16, 0);
    return module;
}

// What a scan should register at an address; lcp -1 leaves the index as a new image has it.
struct CExpectedImage {
    int address;
    quint8 kind;
    int outputs;
    int pages;
    int lcp = -1;
};

// Every row of the module decoding, the probe, a board that would reach past ID#127, LCP
// numbers out of range, and modules hidden behind the further addresses of a board.
sim::SimBus DecodingBus() {
    sim::SimBus bus;
    bus.clock().passwords = {"1234"};
    bus.add(Module(1, 0x13, 0, 0x20, 3));
    bus.add(Module(2, 0x13, 0, 0x40, 64));
    bus.add(Module(3, 0x13, 0, 0x10, 1)); // no such relay board
    bus.add(Module(4, 0x13, 1, 0, 0));
    bus.add(Module(5, 0x01, 0, 3, 0)); // behind the board at 4: never polled
    bus.add(Module(6, 0x13, 2, 0, 65));
    bus.add(Module(8, 0x13, 2, 0, 2, 0x20)); // its probe says it is no relay board
    bus.add(Module(9, 0x13, 3, 0, 5));
    bus.add(Module(13, 0x13, 4, 0, 6));
    bus.add(Module(17, 0x13, 7, 0, 7));
    bus.add(Module(23, 0x01, 0, 1, 0));
    bus.add(Module(24, 0x01, 0, 6, 0));
    bus.add(Module(25, 0x01, 0, 7, 0));
    bus.add(Module(26, 0x01, 0, 14, 0));
    bus.add(Module(27, 0x01, 0, 0x51, 0));
    bus.add(Module(28, 0x01, 0, 0x52, 0));
    bus.add(Module(29, 0x01, 0, 0x53, 0));
    bus.add(Module(30, 0x01, 0, 0, 0));
    bus.add(Module(31, 0x01, 0, 15, 0));
    bus.add(Module(32, 0x01, 0, 0x54, 0));
    bus.add(Module(33, 0x02, 0, 0, 0));
    bus.add(Module(34, 0x11, 0, 2, 0));
    bus.add(Module(35, 0x04, 0, 0, 0));
    bus.add(Module(125, 0x13, 5, 0, 8)); // 48 relays would reach ID#130
    return bus;
}

const CExpectedImage kImages[] = {
    {0, CModuleImage::KindClock, 32, 4},          {1, CModuleImage::KindRelayBoard, 4, 1, 2},
    {2, CModuleImage::KindRelayBoard, 8, 1, 63},  {4, CModuleImage::KindRelayBoard, 8, 2},
    {6, CModuleImage::KindRelayBoard, 16, 2},     {9, CModuleImage::KindRelayBoard, 32, 4, 4},
    {13, CModuleImage::KindRelayBoard, 32, 4, 5}, {17, CModuleImage::KindRelayBoard, 48, 6, 6},
    {23, CModuleImage::KindSwitch, 1, 1},         {24, CModuleImage::KindSwitch, 6, 1},
    {25, CModuleImage::KindContakt, 14, 1},       {26, CModuleImage::KindContakt, 14, 1},
    {27, CModuleImage::KindLqc1, 14, 1},          {28, CModuleImage::KindLqc1, 14, 1},
    {29, CModuleImage::KindLqc3, 14, 1},          {33, CModuleImage::KindInterfaceCard, 1, 1},
    {34, CModuleImage::KindSwitch, 2, 1},
};

QList<int> Polled(std::initializer_list<std::pair<int, int>> skipped) {
    QList<int> polled;
    for (int address = 1; address <= 127; ++address) {
        if (std::none_of(skipped.begin(), skipped.end(), [&](const auto& range) {
                return address >= range.first && address <= range.second;
            }))
            polled.append(address);
    }
    polled.append(128);
    return polled;
}

} // namespace

TEST(DirectScan, RegistersWhatTheBusHolds) {
    CDirectRig rig(DecodingBus());
    ASSERT_TRUE(rig.Connect("1234"));
    const QList<int> polled = ScanBus(rig);
    EXPECT_EQ(polled, Polled({{5, 5}, {7, 7}, {10, 12}, {14, 16}, {18, 22}}));
    EXPECT_TRUE(rig.Wire().waitFor(
        Dir::FromProgram, IsLine(CDirectSession::WithChecksum("RL020802").chopped(2).toStdString()), 1s));

    const quint8 unsetLcp = CModuleImage().m_byLcpIndex;
    int found = 0;
    for (int address = 0; address <= 127; ++address) {
        const CModuleImage* image = rig.Session().GetImage(0, static_cast<quint8>(address));
        const auto expected = std::find_if(std::begin(kImages), std::end(kImages),
                                           [&](const CExpectedImage& e) { return e.address == address; });
        SCOPED_TRACE(address);
        if (expected == std::end(kImages)) {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        ++found;
        EXPECT_EQ(image->GetKind(), expected->kind);
        EXPECT_EQ(image->m_nOutputs, expected->outputs);
        EXPECT_EQ(image->m_nPages, expected->pages);
        EXPECT_EQ(image->m_nAddress, address);
        EXPECT_EQ(image->m_byLcpIndex, expected->lcp < 0 ? unsetLcp : expected->lcp);
        EXPECT_EQ(image->GetWord(0), CModuleImage::kUnknownState);
    }
    EXPECT_EQ(found, static_cast<int>(std::size(kImages)));
    EXPECT_EQ(rig.Session().GetImage(0, 0)->BufferSize(), 2048);
    EXPECT_EQ(rig.Session().GetRecordCount(), 1);
}

struct CAbandonedScan {
    const char* name;
    std::function<void(CDirectRig&)> setUp;
    friend void PrintTo(const CAbandonedScan& c, std::ostream* os) { *os << c.name; }
};

class DirectScanAbandoned : public ::testing::TestWithParam<CAbandonedScan> {};

// A restart or a lost session abandons the scan: it ends with 0xFF, never steps on.
TEST_P(DirectScanAbandoned, EndsWithTheWholeBusAddress) {
    CDirectRig rig;
    ASSERT_TRUE(rig.Connect("1234"));
    GetParam().setUp(rig);
    const QList<int> polled = ScanBus(rig);
    ASSERT_FALSE(polled.isEmpty());
    EXPECT_EQ(polled.back(), 0xFF);
    EXPECT_LT(polled.size(), 20);
    EXPECT_FALSE(rig.Session().IsLoggedIn());
    EXPECT_GE(rig.Notes().WaitFor(ToInt(ENotifyCode::SessionClosed), 1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectScanAbandoned,
    ::testing::Values(CAbandonedScan{"ClockRestarts",
                                     [](CDirectRig& rig) {
                                         rig.Sim().faults().add(
                                             Rule(sim::Fault::Inject, "RY000A", 1, 0ms, "AT\r\n"));
                                     }},
                      CAbandonedScan{"ClockHangsUp",
                                     [](CDirectRig& rig) {
                                         rig.Sim().faults().add(
                                             Rule(sim::Fault::Inject, "RY000A", 1, 0ms, "NO CARRIER\r\n"));
                                     }},
                      CAbandonedScan{"NotLoggedIn",
                                     [](CDirectRig& rig) {
                                         rig.Peer().hangUp("END SESSION");
                                         ASSERT_GE(rig.Notes().WaitFor(ToInt(ENotifyCode::SessionClosed), 1),
                                                   0);
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// Relays by board address and bit; a toggle switches from the last known state, reading it
// first when unknown, and a switch-off is remembered for the next click.
TEST(DirectRelays, ReadAndToggle) {
    const std::unique_ptr<CDirectRig> scanned = ScannedSampleRig();
    CDirectRig& rig = *scanned;
    EXPECT_EQ(ReadOutput(rig, OutputKey(1, 9)), 1);
    EXPECT_EQ(ReadOutput(rig, OutputKey(1, 3)), 0);
    CModuleImage* image = rig.Session().GetImage(0, 1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWord(9), 1);
    EXPECT_EQ(image->GetWord(3), 0);

    SwitchOutput(rig, OutputKey(1, 9));
    EXPECT_EQ(rig.Peer().relay(2, 1), 0);
    EXPECT_EQ(image->GetWord(9), 0);
    SwitchOutput(rig, OutputKey(1, 9));
    EXPECT_EQ(rig.Peer().relay(2, 1), 1);

    const int from = static_cast<int>(rig.Notes().Notes().size());
    SwitchOutput(rig, OutputKey(1, 12)); // unknown: read first, then on
    EXPECT_EQ(rig.Peer().relay(2, 4), 1);
    const int state = rig.Notes().WaitFor(ToInt(ENotifyCode::OutputState), CNotifyRecorder::kAnyDetail, from);
    ASSERT_GE(state, 0);
    EXPECT_EQ(rig.Notes().Notes()[state].nDetail, 0);
    EXPECT_EQ(image->GetWord(12), 1);
}

// An input's state and command, each through a lost first reply.
TEST(DirectInputs, ReadAndCommandWithTheirTries) {
    const std::unique_ptr<CDirectRig> scanned = ScannedSampleRig(300ms);
    CDirectRig& rig = *scanned;
    rig.Sim().faults().add(Rule(sim::Fault::Drop, "CMD16032E0901", 1));
    rig.Sim().faults().add(Rule(sim::Fault::Drop, "CMD16032D0900", 1));
    EXPECT_EQ(ReadOutput(rig, OutputKey(9, 1)), 1);
    EXPECT_EQ(CountOf(rig.Wire(), IsLine("CMD16032E0901")), 2u);
    SwitchOutput(rig, OutputKey(9, 0));
    EXPECT_EQ(CountOf(rig.Wire(), IsLine("CMD16032D0900")), 2u);
    EXPECT_EQ(rig.Peer().commands(9, 0), 2); // the lost reply's command ran too
    EXPECT_EQ(ReadOutput(rig, OutputKey(10, 2)), 1);
}

// A press goes out at once, its release no sooner than the release delay; keys pressed
// together go out in one line.
TEST(DirectKeys, PressAndRelease) {
    // Long enough that a line held up on a busy machine still leaves a clear gap.
    CCommTiming timing;
    timing.keyRelease = 400ms;
    CDirectRig rig(CDirectRig::SampleBus(), timing);
    ASSERT_TRUE(rig.Connect("1234"));
    for (int code = 0; code < 8; ++code) {
        SCOPED_TRACE(code);
        const size_t from = rig.Wire().size();
        const quint8 mask = static_cast<quint8>(~(1u << code));
        rig.Session().PressKey(code);
        const auto press = rig.Wire().waitFor(Dir::FromProgram, IsKeyLine(mask), 5s, from);
        const auto release = rig.Wire().waitFor(Dir::FromProgram, IsKeyLine(0xFF), 5s, from);
        ASSERT_TRUE(press && release);
        EXPECT_GE(release->at - press->at, timing.keyRelease / 2);
    }

    // While a job runs, the keys gather until the next poll.
    ScanSampleBus(rig);
    rig.Sim().hold();
    const size_t from = rig.Wire().size();
    ASSERT_TRUE(rig.Session().RequestScan(OutputKey(1, 0)));
    ASSERT_TRUE(rig.Wire().waitForPrefix(Dir::FromProgram, "RL02", 5s, from));
    rig.Session().PressKey(0);
    rig.Session().PressKey(3);
    rig.Session().PressKey(0x85);
    rig.Sim().release();
    ASSERT_TRUE(rig.Wire().waitFor(Dir::FromProgram, IsKeyLine(0xF6), 5s, from));
    ASSERT_TRUE(rig.Wire().waitFor(Dir::FromProgram, IsKeyLine(0xFF), 5s, from));

    // A mask that reads as a CR goes out as it is.
    rig.Sim().hold();
    const size_t again = rig.Wire().size();
    ASSERT_TRUE(rig.Session().RequestScan(OutputKey(1, 0)));
    ASSERT_TRUE(rig.Wire().waitForPrefix(Dir::FromProgram, "RL02", 5s, again));
    for (const int code : {1, 4, 5, 6, 7})
        rig.Session().PressKey(code);
    rig.Sim().release();
    ASSERT_TRUE(rig.Wire().waitFor(Dir::FromProgram, IsKeyLine(0x0D), 5s, again));
    ASSERT_TRUE(rig.Wire().waitFor(Dir::FromProgram, IsKeyLine(0xFF), 5s, again)); // the press was read
    EXPECT_EQ(rig.Peer().badKeyLines(), 0);
    EXPECT_EQ(rig.Peer().display().substr(21, 13), "KEY 1 4 5 6 7");
}

struct CReplyFault {
    const char* name;
    sim::FaultRule rule;
    int expected; // the state reported, -1 none
    size_t lines; // command lines on the wire
    friend void PrintTo(const CReplyFault& c, std::ostream* os) { *os << c.name; }
};

class DirectReplyFaults : public ::testing::TestWithParam<CReplyFault> {};

// A state read through a late, repeated or garbled reply or silence ends within its tries,
// and the session goes on reading.
TEST_P(DirectReplyFaults, EndWithinTheTries) {
    const std::unique_ptr<CDirectRig> scanned = ScannedSampleRig(300ms);
    CDirectRig& rig = *scanned;
    rig.Sim().faults().add(GetParam().rule);
    const std::string line = CDirectSession::WithChecksum("RL020100").chopped(2).toStdString();
    EXPECT_EQ(ReadOutput(rig, OutputKey(1, 0)), GetParam().expected);
    EXPECT_EQ(CountOf(rig.Wire(), IsLine(line)), GetParam().lines);
    rig.Sim().faults().clear();
    EXPECT_EQ(ReadOutput(rig, OutputKey(1, 5)), 1);
    EXPECT_EQ(rig.Notes().Count(ToInt(ENotifyCode::OutputState)), GetParam().expected < 0 ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectReplyFaults,
    ::testing::Values(CReplyFault{"Late", Rule(sim::Fault::Delay, "RL02", 1, 450ms), 1, 2},
                      CReplyFault{"Repeated", Rule(sim::Fault::Repeat, "RL02", 1), 1, 1},
                      CReplyFault{"Garbled", Rule(sim::Fault::Garble, "RL02", 1), 1, 2},
                      CReplyFault{"Silence", Rule(sim::Fault::Silence, "RL02", 1, 1200ms), -1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole-bus scan cancelled by an abort reports the address it reached, not 0xFF.
TEST(DirectScan, AnAbortStopsAtTheAddressReached) {
    CDirectRig rig;
    ASSERT_TRUE(rig.Connect("1234"));
    rig.Sim().faults().add(Rule(sim::Fault::Drop, "RY000A", 0));
    const int from = static_cast<int>(rig.Notes().Notes().size());
    ASSERT_TRUE(rig.Session().RequestScan(WholeBusKey()));
    ASSERT_TRUE(rig.Wire().waitForPrefix(Dir::FromProgram, "RY000A", 10s));
    rig.Session().EndCommand();
    const int done = rig.Notes().WaitFor(ToInt(ENotifyCode::JobDone), 0,
                                         rig.Notes().WaitFor(ToInt(ENotifyCode::JobDone), 0, from) + 1);
    ASSERT_GE(done, 0);
    QList<int> polled;
    for (const CNotifyRecorder::CNote& note : rig.Notes().Notes().mid(from, done - from)) {
        if (note.nCode == ToInt(ENotifyCode::Scanning))
            polled.append(DeviceKey::Address(note.nKey));
    }
    EXPECT_EQ(polled, (QList<int>{1, 3, 9, 10, 11}));
    EXPECT_TRUE(rig.Session().IsLoggedIn());
}

namespace {

// A report of a read or write job: the code, its detail and, for a block transfer's start,
// the total it announces (in 64-byte units).
struct CJobNote {
    int code;
    int detail;
    int total = 0;
    int done = 0;
    bool operator==(const CJobNote&) const = default;
    friend void PrintTo(const CJobNote& n, std::ostream* os) {
        *os << n.code << "/" << n.detail << ":" << n.total << "," << n.done;
    }
};

struct CTransferCase {
    const char* name;
    quint8 address;
    bool bWrite;
    std::vector<CJobNote> notes;
    friend void PrintTo(const CTransferCase& c, std::ostream* os) { *os << c.name; }
};

constexpr int kTransfer = ToInt(ENotifyCode::Transfer);
constexpr int kBlocks = ToInt(ENotifyCode::BlockProgress);

class DirectTransfers : public ::testing::TestWithParam<CTransferCase> {};

} // namespace

// Each kind takes its own read and write job: relay boards move all their pages, switches
// and contact inputs one, photocell cards two without announcing a read, the clock its 32
// chunks of schedules; an interface card's read succeeds at once and its write fails; no
// image fails quietly. Every 64 bytes moved report the running count.
TEST_P(DirectTransfers, TakeTheJobOfTheirKind) {
    const std::unique_ptr<CDirectRig> scanned = ScannedSampleRig();
    CDirectRig& rig = *scanned;
    const int from = static_cast<int>(rig.Notes().Notes().size());
    const quint32 key = OutputKey(GetParam().address, 0xFF);
    EXPECT_TRUE(GetParam().bWrite ? rig.Session().RequestWrite(key) : rig.Session().RequestRead(key));
    const int done = rig.Notes().WaitFor(ToInt(ENotifyCode::JobDone), 0, from, std::chrono::seconds(60));
    ASSERT_GE(done, 0);
    std::vector<CJobNote> notes;
    for (const CNotifyRecorder::CNote& note : rig.Notes().Notes().mid(from, done - from)) {
        if (note.nCode == kTransfer) {
            EXPECT_EQ(note.nKey, key);
            notes.push_back({note.nCode, note.nDetail});
        } else if (note.nCode == kBlocks) {
            notes.push_back({note.nCode, note.nDetail, static_cast<int>(note.nKey >> 16),
                             note.nDetail == 2 ? static_cast<int>(note.nKey & 0xFFFF) : 0});
        }
    }
    EXPECT_EQ(notes, GetParam().notes);
}

namespace {

// The notes of a job: its opening transfer detail (none for 0), the announced total (none for
// 0), each unit's running count, and its closing detail.
std::vector<CJobNote> Job(int opening, int announced, int units, int closing) {
    std::vector<CJobNote> notes;
    if (opening)
        notes.push_back({kTransfer, opening});
    if (announced)
        notes.push_back({kBlocks, 1, announced});
    for (int done = 1; done <= units; ++done)
        notes.push_back({kBlocks, 2, units, done});
    notes.push_back({kTransfer, closing});
    return notes;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Cases, DirectTransfers,
                         ::testing::Values(CTransferCase{"ReadRelays16", 1, false, Job(5, 16, 16, 6)},
                                           CTransferCase{"ReadRelays48", 3, false, Job(5, 48, 48, 6)},
                                           CTransferCase{"ReadSwitch", 9, false, Job(5, 8, 8, 6)},
                                           CTransferCase{"ReadContacts", 10, false, Job(5, 8, 8, 6)},
                                           CTransferCase{"ReadPhotocell", 11, false, Job(5, 0, 16, 6)},
                                           CTransferCase{"ReadInterfaceCard", 12, false, Job(5, 0, 0, 6)},
                                           CTransferCase{"ReadClock", 0, false, Job(5, 32, 32, 6)},
                                           CTransferCase{"ReadNothing", 20, false, Job(0, 0, 0, 7)},
                                           CTransferCase{"WriteRelays", 1, true, Job(0, 16, 16, 9)},
                                           CTransferCase{"WritePhotocell", 11, true, Job(0, 16, 16, 9)},
                                           CTransferCase{"WriteInterfaceCard", 12, true, Job(0, 0, 0, 10)},
                                           CTransferCase{"WriteClock", 0, true, Job(0, 32, 32, 9)},
                                           CTransferCase{"WriteNothing", 20, true, Job(0, 0, 0, 10)}),
                         [](const auto& info) { return std::string(info.param.name); });

// With streaming on the clock sends its display on every change, and the session mirrors it;
// with streaming off a change sends nothing.
TEST(DirectDisplay, StreamsWhileAskedTo) {
    CDirectRig rig;
    ASSERT_TRUE(rig.Connect("1234"));
    rig.Session().SetScanMode(true);
    const int first = rig.Notes().WaitFor(ToInt(ENotifyCode::Display));
    ASSERT_GE(first, 0);
    rig.Session().PressKey(2);
    ASSERT_GE(rig.Notes().WaitFor(ToInt(ENotifyCode::Display), 0, first + 1), 0);
    const std::vector<sim::Transcript::Entry> entries = rig.Wire().entries();
    std::vector<sim::Transcript::Entry> frames;
    std::copy_if(
        entries.begin(), entries.end(), std::back_inserter(frames),
        [](const sim::Transcript::Entry& e) { return e.dir == Dir::ToProgram && e.bytes.starts_with("DD"); });
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_GE(frames[1].at - frames[0].at, sim::ClockPeer::kFrameGap);

    ASSERT_TRUE(rig.Wire().waitFor(Dir::FromProgram, IsKeyLine(0xFF), 5s)); // key 2 released
    const size_t streaming = rig.Wire().size();
    rig.Session().SetScanMode(false);
    ASSERT_TRUE(rig.Wire().waitForPrefix(Dir::FromProgram, "SCOFF", 5s, streaming));
    const size_t sent = rig.Wire().count(Dir::ToProgram, "DD");
    const size_t pressed = rig.Wire().size();
    rig.Session().PressKey(3);
    ASSERT_TRUE(rig.Wire().waitFor(Dir::FromProgram, IsKeyLine(0xFF), 5s, pressed));
    EXPECT_EQ(rig.Wire().count(Dir::ToProgram, "DD"), sent);
    EXPECT_EQ(rig.Peer().display().substr(21, 5), "KEY 3");
}

namespace {

std::unique_ptr<CModuleImage> StaleSwitch(int address) {
    auto image = std::make_unique<CModuleImage>();
    image->SetKind(CModuleImage::KindSwitch);
    image->m_nAddress = address;
    image->m_nOutputs = 6;
    return image;
}

// A module that left the bus leaves the images with the next scan that runs through.
TEST(DirectScan, AScanThatRunsThroughForgetsModulesThatAreGone) {
    const std::unique_ptr<CDirectRig> scanned = ScannedSampleRig();
    CDirectRig& rig = *scanned;
    rig.Session().GetDeviceRecord(0)->SetImage(StaleSwitch(50));
    rig.Session().GetDeviceRecord(0)->SetImage(StaleSwitch(2)); // under the panel at ID#1
    ScanSampleBus(rig);
    EXPECT_EQ(rig.Session().GetImage(0, 50), nullptr);
    EXPECT_EQ(rig.Session().GetImage(0, 2), nullptr);
    for (int address : {0, 1, 3, 9, 10, 11, 12})
        EXPECT_NE(rig.Session().GetImage(0, quint8(address)), nullptr) << address;
}

} // namespace
