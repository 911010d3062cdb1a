/*
 * Drives a card session over three kinds of wire against the simulated card and checks both ends:
 * the packets, keys and memory the card saw, and the notes and images the program kept. A typical
 * test prepares the card, connects, marks the number of notes so far, runs a job and looks at the
 * notes from that mark on. Run waits for a job's end; what comes unasked, such as the screen or a
 * keep-alive, is polled for.
 */
#include "CCardRig.h"
#include "SessionTestSupport.h"
#include "WaitUntil.h"

#include "comm/CClockScreen.h"
#include "comm/transfer/CBusRecord.h"
#include "comm/transfer/CModuleImage.h"
#include "platform/DeviceKey.h"
#include "platform/NotifyCode.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

using namespace std::chrono_literals;
using sim::Bytes;
using sim::Dir;

namespace {

constexpr int kOpen = ToInt(ENotifyCode::SessionOpen);
constexpr int kConnect = ToInt(ENotifyCode::Connect);
constexpr int kScanning = ToInt(ENotifyCode::Scanning);
constexpr int kDisplay = ToInt(ENotifyCode::Display);
constexpr int kState = ToInt(ENotifyCode::OutputState);
constexpr int kProgress = ToInt(ENotifyCode::BlockProgress);
// Details of the Transfer note that end a read or a write, as TransferResult returns them; Run
// alone does not tell success from failure.
constexpr int kReadDone = 6;
constexpr int kReadFailed = 7;
constexpr int kWriteDone = 9;
constexpr int kWriteFailed = 10;

// Module bytes of the describe answer: type, size, count, LCP number.
constexpr std::array<uint8_t, 4> kFourRelays{0x13, 0, 0x20, 3};
constexpr std::array<uint8_t, 4> kThirtyTwoRelays{0x13, 3, 0, 5};
constexpr std::array<uint8_t, 4> kSwitch{0x01, 0, 3, 0};

quint32 Info(const std::array<uint8_t, 4>& bytes) {
    // The first byte lands lowest: the four-relay bytes give 0x03200013. The last is widened
    // before the shift, as a value of 0x80 or more moved up by 24 would not fit an int.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | quint32(bytes[3]) << 24;
}

// Seed 5 gives 5, 18, 31 and so on. As 13 is odd, the sequence repeats only after 256 bytes, so a
// blank page or one with neighbouring blocks swapped does not compare equal.
Bytes Pattern(size_t n, int seed) {
    Bytes bytes(n, '\0');
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>((i * 13 + seed) & 0xFF);
    return bytes;
}

// When the program sent the packet text (alone on a pty, within a datagram on UDP), from the
// first such entry at or after after.
std::optional<sim::SteadyClock::time_point> SentAt(const sim::Transcript& transcript, const Bytes& text,
                                                   sim::SteadyClock::time_point after = {}) {
    // An entry at exactly the time after counts as a match, so looking for the next equal packet
    // takes a slightly later time.
    for (const auto& entry : transcript.entries()) {
        if (entry.dir == Dir::FromProgram && entry.at >= after && entry.bytes.find(text) != Bytes::npos)
            return entry.at;
    }
    return std::nullopt;
}

const char* WireName(ECardWire wire) {
    return wire == ECardWire::Serial ? "Serial" : wire == ECardWire::Udp ? "Udp" : "UdpNet";
}

class CardSession : public ::testing::TestWithParam<ECardWire> {
protected:
    void Open() {
        ASSERT_TRUE(rig.Connect());
        ASSERT_GE(rig.Notes().WaitFor(kOpen), 0);
    }
    CModuleImage* Image(quint8 address) { return rig.Session().GetImage(0, address); }
    // The card's screen as the session should draw it.
    static void ShowOn(const sim::CardPeer::Screen& screen, CClockScreen& model) {
        // Text goes in by blocks of 16: 168 characters make ten full blocks and one of 8, padded
        // with spaces to 16.
        for (size_t at = 0; at < screen.text.size(); at += 16)
            model.WriteBlock(int(at / 16),
                             QByteArray::fromStdString(screen.text.substr(at, 16)).leftJustified(16));
        model.SetMode(screen.mode);
        model.SetCursor(quint32(screen.cursorStart) << 16 | screen.cursorEnd);
        model.SetIndicators(screen.indicators);
    }
    bool Shows(const CClockScreen& expected) {
        // The packets reach the record some time after the card sends them, so the bitmap is
        // polled; the record itself may not exist yet.
        return WaitUntil([&] {
            const CBusRecord* record = rig.Session().GetDeviceRecord(0);
            return record && record->Screen().Bitmap() == expected.Bitmap();
        });
    }
    Bytes PageOf(quint8 address, int page) {
        return Bytes(reinterpret_cast<const char*>(Image(address)->GetPage(page)), CCardRig::kPageBytes);
    }

    CCardRig rig{GetParam()};
};

TEST_P(CardSession, ConnectHearsTheCardBeforeTheSessionOpens) {
    Open();
    EXPECT_TRUE(rig.Session().IsLoggedIn());
    const std::vector<Bytes> packets = rig.Card().packets();
    ASSERT_GE(packets.size(), 5u);
    EXPECT_EQ(std::vector<Bytes>(packets.begin(), packets.begin() + 5),
              (std::vector<Bytes>{"38d0", "38d108", "380600ff3d", "3820", "470148"}));
    EXPECT_EQ(rig.Notes().Count(kConnect, 0), 0);
}

TEST_P(CardSession, ASilentCardGivesConnectionFailed) {
    // With the fault in place no answer arrives: Connect returns false and a Connect note of
    // detail 0 tells the window. The card still hears 470148 three times, the tries made before
    // the session gives up.
    rig.Sim().faults().add({sim::Fault::Drop, "", 0});
    EXPECT_FALSE(rig.Connect());
    EXPECT_GE(rig.Notes().WaitFor(kConnect, 0), 0);
    EXPECT_EQ(rig.Notes().Count(kOpen), 0);
    EXPECT_EQ(rig.Card().count("470148"), 3);
}

// A key press goes out with its mask, its release no sooner than the key-release delay; the
// keep-alive follows its period after the last key line.
TEST_P(CardSession, KeysAndKeepAlivesGoOutAsKeyLines) {
    // Times are taken where the card reads the lines, so a line held up on a busy machine
    // shortens the gap after it: the delays are long enough for a generous margin.
    CCommTiming timing = CCardRig::QuickTiming();
    timing.keepAliveCard = 1000ms;
    timing.keyRelease = 400ms;
    // A second rig with its own timing; the fixture's rig stays unconnected.
    CCardRig quick(GetParam(), timing);
    ASSERT_TRUE(quick.Connect());
    quick.Session().PressKey(2);
    // Connecting sends 0xFF, the press of key 2 clears bit 2 and sends 0xFB, and the release sends
    // 0xFF again; waiting for five lines makes sure that a keep-alive has followed.
    ASSERT_TRUE(WaitUntil([&] { return quick.Card().keys().size() >= 5; }, 20s));
    const std::vector<uint8_t> keys = quick.Card().keys();
    EXPECT_EQ(std::vector<uint8_t>(keys.begin(), keys.begin() + 3), (std::vector<uint8_t>{0xFF, 0xFB, 0xFF}));
    const auto press = SentAt(quick.Sim().transcript(), "380600fb39");
    ASSERT_TRUE(press);
    const auto release = SentAt(quick.Sim().transcript(), "380600ff3d", *press);
    ASSERT_TRUE(release);
    EXPECT_GE(*release - *press, timing.keyRelease / 2);
    // 1 ms past the release skips the release itself, which has the same text as a keep-alive.
    const auto keepAlive = SentAt(quick.Sim().transcript(), "380600ff3d", *release + 1ms);
    ASSERT_TRUE(keepAlive);
    EXPECT_GE(*keepAlive - *release, timing.keepAliveCard - 250ms);
}

TEST_P(CardSession, AScanSkipsTheFurtherAddressesOfAModule) {
    rig.Card().addModule(1, kFourRelays);
    // Thirty-two relays are four boards of eight, at 4 to 7, so the scan goes from 4 straight to
    // 8: describe packets for 5, 6 and 7 are not sent, and the switch set at 5 gets no image.
    rig.Card().addModule(4, kThirtyTwoRelays);
    rig.Card().addModule(5, kSwitch); // behind the board at 4: never described
    rig.Card().addModule(9, kSwitch);
    Open();
    ASSERT_TRUE(rig.Run(&CClockSession::RequestScan, rig.Key(0xFF)));
    const QList<CNotifyRecorder::CNote> scanned = rig.Notes().Only({kScanning});
    ASSERT_FALSE(scanned.isEmpty());
    EXPECT_EQ(DeviceKey::Address(scanned.back().nKey), 128);
    for (const quint8 address : {0, 1, 4, 9})
        EXPECT_NE(Image(address), nullptr) << int(address);
    EXPECT_EQ(Image(5), nullptr);
    for (const char* skipped : {"37053c", "37063d", "37073e"})
        EXPECT_EQ(rig.Card().count(skipped), 0) << skipped;
    EXPECT_EQ(rig.Card().count("37083f"), 1);
    EXPECT_EQ(rig.Card().count("3821"), 1);
}

// A describe answer of 12 characters is a scan error; what was found before it stays.
TEST_P(CardSession, AShortDescribeAnswerStopsTheScan) {
    rig.Card().addModule(1, kFourRelays);
    rig.Card().setOptions({.shortDescribeAt = 3});
    Open();
    ASSERT_TRUE(rig.Run(&CClockSession::RequestScan, rig.Key(0xFF)));
    // The job still ends with JobDone, so Run is true; the failure shows in the last Scanning
    // note, whose address is 0xFF where a full scan ends with 128. Address 4 is not asked for.
    EXPECT_EQ(DeviceKey::Address(rig.Notes().Only({kScanning}).back().nKey), 0xFF);
    EXPECT_NE(Image(1), nullptr);
    EXPECT_EQ(rig.Card().count("37043b"), 0);
}

TEST_P(CardSession, RelaysAreReadAndToggledOnTheirBoard) {
    rig.Card().setOptions({.twoSwitchAnswers = true});
    Open();
    ASSERT_TRUE(rig.Session().AddImage(0, 8, Info(kThirtyTwoRelays)));
    const auto readState = [&] {
        const int from = rig.Notes().Notes().size();
        EXPECT_TRUE(rig.Run(&CClockSession::RequestScan, rig.Key(8, 11)));
        // Run has already waited for the job's end, so a wait of 0 ms is a mere lookup; -1 stands
        // for no state reported.
        const int at = rig.Notes().WaitFor(kState, CNotifyRecorder::kAnyDetail, from, 0ms);
        return at < 0 ? -1 : rig.Notes().Notes()[at].nDetail;
    };
    EXPECT_EQ(readState(), 0);
    // An action inverts the relay: from the 0 just read to 1, back to 0, and to 1 again.
    for (const int expected : {1, 0, 1}) {
        ASSERT_TRUE(rig.Run(&CClockSession::RequestAction, rig.Key(8, 11)));
        // Relay 11, counted from 0, is relay 3 of the second board, since 11 = 8 + 3; that board
        // of the module at 8 has address 9.
        EXPECT_EQ(rig.Card().relay(9, 3), expected);
        EXPECT_EQ(Image(8)->GetWord(11), expected);
        // The switch's second answer completes nothing: the read still hears its own.
        EXPECT_EQ(readState(), expected);
    }
    // A read asks again only when an answer came too late for its own exchange.
    EXPECT_GE(rig.Card().count("08090314"), 4);
}

// An input is pressed, then released a moment later by a line that ends in CR alone.
TEST_P(CardSession, InputsAreReadAndPressedThenReleased) {
    rig.Card().setInput(0x21, 2, 0x42);
    Open();
    ASSERT_TRUE(rig.Session().AddImage(0, 0x21, Info(kSwitch)));
    int from = rig.Notes().Notes().size();
    ASSERT_TRUE(rig.Run(&CClockSession::RequestScan, rig.Key(0x21, 2)));
    EXPECT_GE(rig.Notes().WaitFor(kState, 0x42, from, 0ms), 0);
    from = rig.Notes().Notes().size();
    ASSERT_TRUE(rig.Run(&CClockSession::RequestAction, rig.Key(0x21, 2)));
    // 0x02 presses input 2; 0x82 is the same number with the top bit set and releases it.
    EXPECT_EQ(rig.Card().inputTests(0x21), (std::vector<uint8_t>{0x02, 0x82}));
    const auto press = SentAt(rig.Sim().transcript(), "2d210250");
    ASSERT_TRUE(press);
    const auto release = SentAt(rig.Sim().transcript(), "2d2182d0", *press);
    ASSERT_TRUE(release);
    EXPECT_GE(*release - *press, 100ms);
    // The press and release report no state, unlike the scan before them.
    EXPECT_EQ(rig.Notes().WaitFor(kState, CNotifyRecorder::kAnyDetail, from, 0ms), -1);
}

// What the card's options do to a page read: busy polls, a page already in the buffer, a
// load that got no answer, another module's page, a truncated block answer.
struct CPageCase {
    const char* name;
    sim::CardPeer::Options options;
    bool hold;
    bool ok;
    int loads;
};

// The last number is how many load packets the card sees. A load with no answer is tried three
// times; a page already in the buffer needs none, and another module's page fails the read without
// one.
const CPageCase kReadCases[] = {
    {"Idle", {}, false, true, 1},
    {"BusyTwice", {.busyPolls = 2}, false, true, 1},
    {"AlreadyLoaded", {}, true, true, 0},
    {"FailedLoad", {.silentLoad = true}, false, false, 3},
    {"OtherPage", {.otherPage = true}, false, false, 0},
    {"TruncatedBlock", {.truncatedReads = 1}, false, true, 1},
};

class CardPages : public ::testing::TestWithParam<std::tuple<ECardWire, CPageCase>> {
protected:
    CCardRig rig{std::get<0>(GetParam())};
    const CPageCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(CardPages, AreReadThroughTheCardsBuffer) {
    const Bytes page = Pattern(CCardRig::kPageBytes, 5);
    rig.Card().setPage(9, 0, page);
    rig.Card().setOptions(Case().options);
    if (Case().hold)
        rig.Card().holdPage(9, 0);
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(rig.Session().AddImage(0, 9, Info(kSwitch)));
    const int from = rig.Notes().Notes().size();
    ASSERT_TRUE(rig.Run(&CClockSession::RequestRead, rig.Key(9)));
    EXPECT_EQ(rig.TransferResult(from), Case().ok ? kReadDone : kReadFailed);
    CModuleImage* image = rig.Session().GetImage(0, 9);
    const Bytes read(reinterpret_cast<const char*>(image->GetPage(0)), CCardRig::kPageBytes);
    EXPECT_EQ(read == page, Case().ok);
    EXPECT_EQ(rig.Card().count("46092000006f"), Case().loads);
    // 470047 follows only a read that loaded the page itself: with AlreadyLoaded the count is 0,
    // though the read succeeds.
    EXPECT_EQ(rig.Card().count("470047"), Case().loads > 0 && Case().ok ? 1 : 0);
    if (Case().ok) {
        // A page gives eight BlockProgress notes of detail 2, and the repeat after a truncated
        // block adds none.
        EXPECT_EQ(rig.Notes().Count(kProgress, 2), 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Card, CardPages,
                         ::testing::Combine(::testing::Values(ECardWire::Serial, ECardWire::Udp),
                                            ::testing::ValuesIn(kReadCases)),
                         [](const auto& info) {
                             return std::string(WireName(std::get<0>(info.param))) +
                                    std::get<1>(info.param).name;
                         });

struct CWriteCase {
    const char* name;
    sim::CardPeer::Options options;
    bool ok;
};

class CardWrites : public ::testing::TestWithParam<std::tuple<ECardWire, CWriteCase>> {
protected:
    CCardRig rig{std::get<0>(GetParam())};
};

TEST_P(CardWrites, StoreThePageThroughTheCardsBuffer) {
    const CWriteCase& write = std::get<1>(GetParam());
    rig.Card().setOptions(write.options);
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(rig.Session().AddImage(0, 9, Info(kSwitch)));
    const Bytes page = Pattern(CCardRig::kPageBytes, 9);
    // The page goes into the program's image first; the card holds something else until the write,
    // so equality at the end shows whether the page was stored. With OtherPage the two must stay
    // different.
    std::copy(page.begin(), page.end(), rig.Session().GetImage(0, 9)->GetPage(0));
    const int from = rig.Notes().Notes().size();
    ASSERT_TRUE(rig.Run(&CClockSession::RequestWrite, rig.Key(9)));
    EXPECT_EQ(rig.TransferResult(from), write.ok ? kWriteDone : kWriteFailed);
    EXPECT_EQ(rig.Card().page(9, 0) == page, write.ok);
    EXPECT_EQ(rig.Card().count("470047"), write.ok ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Card, CardWrites,
    ::testing::Combine(::testing::Values(ECardWire::Serial, ECardWire::Udp),
                       ::testing::Values(CWriteCase{"Idle", {}, true},
                                         CWriteCase{"BusyTwice", {.busyPolls = 2}, true},
                                         CWriteCase{"OtherPage", {.otherPage = true}, false})),
    [](const auto& info) {
        return std::string(WireName(std::get<0>(info.param))) + std::get<1>(info.param).name;
    });

// The clock's schedules come from its memory blocks 32..159; they cannot be written back.
TEST_P(CardSession, TheClocksMemoryIsReadButNotWritten) {
    const Bytes memory = Pattern(sim::CardPeer::kClockBytes, 3);
    rig.Card().setClockMemory(memory);
    Open();
    ASSERT_TRUE(rig.Session().AddImage(0, 0, 0));
    int from = rig.Notes().Notes().size();
    ASSERT_TRUE(rig.Run(&CClockSession::RequestRead, rig.Key(0)));
    EXPECT_EQ(rig.TransferResult(from), kReadDone);
    EXPECT_EQ(Bytes(reinterpret_cast<const char*>(Image(0)->GetPage(0)), memory.size()), memory);
    const QList<CNotifyRecorder::CNote> progress = rig.Notes().Only({kProgress});
    // The low half of the key counts up from 0 to 32 and the high half holds the total of 32,
    // hence 33 notes, from 0x200000 to 0x200020.
    ASSERT_EQ(progress.size(), 33);
    EXPECT_EQ(progress.front().nKey, 32u << 16);
    EXPECT_EQ(progress.back().nKey, 32u << 16 | 32);
    from = rig.Notes().Notes().size();
    // Run is true because the job starts and ends; the refusal shows as a failed write.
    ASSERT_TRUE(rig.Run(&CClockSession::RequestWrite, rig.Key(0)));
    EXPECT_EQ(rig.TransferResult(from), kWriteFailed);
}

// The clock's screen arrives as blocks and a status packet; packets with a bad check byte or
// too long to decode change nothing, whether idle or amid a job's exchange.
TEST_P(CardSession, ScreenPacketsDrawTheClocksDisplay) {
    sim::CardPeer::Screen shown{
        .text = std::string(168, 'A'), .cursorStart = 2, .cursorEnd = 4, .mode = 0, .indicators = 0x21};
    for (size_t i = 0; i < shown.text.size(); ++i)
        shown.text[i] = static_cast<char>('A' + i % 26);
    rig.Card().setScreen(shown);
    CClockScreen expected;
    ShowOn(shown, expected);
    Open();
    ASSERT_TRUE(Shows(expected));
    EXPECT_GE(rig.Notes().WaitFor(kDisplay), 0);

    Bytes bad = sim::CardPeer::screenPacket(0, "ZZZZZZZZZZZZZZZZ");
    // Changes the last hex digit, so the line still decodes but its check byte is wrong.
    bad.back() = bad.back() == '0' ? '1' : '0';
    rig.Card().sendLine(bad);
    // A packet that would change block 0 when cut to the buffer's 258 bytes.
    std::vector<uint8_t> cut{0x38, 0x01, 0x00, 0x00, 0x00};
    cut.insert(cut.end(), 16, 'Y');
    // 257 bytes plus their sum make 258, so the first 258 bytes alone would pass the check; the
    // 0000 adds two more, and the whole packet has to be ignored.
    cut.resize(257, 0);
    cut.push_back(sim::CardPeer::sum(cut));
    rig.Card().sendLine(sim::CardPeer::hex(cut) + "0000");
    ASSERT_TRUE(rig.Session().AddImage(0, 8, Info(kThirtyTwoRelays)));
    // The bad line arrives between a request and its answer; the exchange must still finish with
    // its own answer.
    rig.Card().injectBeforeAnswer(bad);
    ASSERT_TRUE(rig.Run(&CClockSession::RequestScan, rig.Key(8, 0)));
    EXPECT_GE(rig.Notes().WaitFor(kState, 0), 0);
    // A last good change, after all of them, is the only one that shows.
    shown.indicators = 0x40;
    // A wait cannot show that nothing changes. Once this later change is drawn, the lines sent
    // before it have been dealt with, and a Z or Y left on the screen would keep the bitmaps
    // apart.
    rig.Card().setScreen(shown);
    ShowOn(shown, expected);
    EXPECT_TRUE(Shows(expected));
}

// A card in front of the sample bus lists what the clock's own scan lists, and serves the
// pages, relays and inputs the clock serves, with the clock's display as its screen and the
// keys shown on it.
TEST_P(CardSession, InFrontOfTheSampleBusServesWhatTheClockServes) {
    const std::unique_ptr<CDirectRig> direct = ScannedSampleRig();
    const sim::SimBus bus = CDirectRig::SampleBus();
    rig.Card().load(bus);
    Open();
    ASSERT_TRUE(rig.Run(&CClockSession::RequestScan, rig.Key(0xFF)));
    for (int address = 0; address < 128; ++address) {
        const CModuleImage* clocks = direct->Session().GetImage(0, quint8(address));
        const CModuleImage* cards = Image(quint8(address));
        // Both sides must agree on which addresses have an image; past this check, a null on one
        // side is a null on both.
        ASSERT_EQ(cards != nullptr, clocks != nullptr) << address;
        if (!cards)
            continue;
        EXPECT_EQ(cards->GetKind(), clocks->GetKind()) << address;
        EXPECT_EQ(cards->m_nPages, clocks->m_nPages) << address;
        EXPECT_EQ(cards->m_nOutputs, clocks->m_nOutputs) << address;
        EXPECT_EQ(cards->m_byLcpIndex, clocks->m_byLcpIndex) << address;
    }
    for (const auto& [address, module] : bus.modules()) {
        const int pages = sim::MemoryWindow::pagesOf(&module);
        if (pages == 0)
            continue;
        const int from = rig.Notes().Notes().size();
        ASSERT_TRUE(rig.Run(&CClockSession::RequestRead, rig.Key(quint8(address))));
        ASSERT_EQ(rig.TransferResult(from), kReadDone) << address;
        for (int page = 0; page < pages; ++page) {
            const std::vector<uint8_t> held =
                direct->Peer().withMemory([&](sim::MemoryWindow& m) { return m.page(address, page); });
            EXPECT_EQ(PageOf(quint8(address), page), Bytes(held.begin(), held.end()))
                << address << "/" << page;
        }
    }
    int from = rig.Notes().Notes().size();
    ASSERT_TRUE(rig.Run(&CClockSession::RequestRead, rig.Key(0)));
    ASSERT_EQ(rig.TransferResult(from), kReadDone);
    const std::vector<uint8_t>& schedules = bus.clock().schedules;
    // 2048 bytes are four pages of 512, compared from the address of page 0 on, so this relies on
    // the image's pages lying one after the other.
    EXPECT_EQ(Bytes(reinterpret_cast<const char*>(Image(0)->GetPage(0)), schedules.size()),
              Bytes(schedules.begin(), schedules.end()));
    // Relay 48 has index 47 = 5 * 8 + 7: relay 7 of the sixth board, at address 3 + 5 = 8.
    EXPECT_EQ(rig.Card().relay(8, 7), 1); // relay 48 of the panel at 3
    EXPECT_EQ(rig.Card().relay(8, 6), 0);
    from = rig.Notes().Notes().size();
    ASSERT_TRUE(rig.Run(&CClockSession::RequestScan, rig.Key(10, 2)));
    EXPECT_GE(rig.Notes().WaitFor(kState, 1, from, 0ms), 0);
    CClockScreen expected;
    ShowOn({.text = bus.clock().display}, expected);
    EXPECT_TRUE(Shows(expected));
    // A key pressed shows on the second row, as the clock shows it.
    rig.Session().PressKey(2);
    sim::CardPeer::Screen pressed{.text = bus.clock().display};
    // Rows are 21 characters long, so the second starts at 21; 0xFB is the mask of key 2.
    pressed.text.replace(21, 21, sim::keyRow(0xFB));
    ShowOn(pressed, expected);
    EXPECT_TRUE(Shows(expected));
}

// Answers from another port or address never complete an exchange: no session opens.
TEST(CardSessionUdp, AnswersFromElsewhereGiveConnectionFailed) {
    for (const auto source : {sim::UdpWire::Source::OtherPort, sim::UdpWire::Source::OtherAddress}) {
        // A new rig for each source, so the count of three tries starts from zero. The card hears
        // the requests; its answers are what the session does not accept.
        CCardRig rig(ECardWire::Udp);
        rig.Card().answerFrom(source);
        EXPECT_FALSE(rig.Connect());
        EXPECT_GE(rig.Notes().WaitFor(kConnect, 0), 0);
        EXPECT_EQ(rig.Card().count("470148"), 3);
    }
}

TEST(CardSessionUdp, AWrongAddressGivesConnectionFailed) {
    CCardRig rig(ECardWire::Udp);
    // The right port at another loopback address: the card hears nothing at all, unlike in the
    // test above.
    EXPECT_FALSE(rig.Connect(QStringLiteral("127.0.0.3:%1").arg(rig.Sim().wire<sim::UdpWire>().port())));
    EXPECT_GE(rig.Notes().WaitFor(kConnect, 0), 0);
    EXPECT_TRUE(rig.Card().packets().empty());
}

TEST(CardSessionSerial, DisconnectGivesTheCardItsGrace) {
    CCommTiming timing = CCardRig::QuickTiming();
    timing.disconnectGrace = 300ms;
    CCardRig rig(ECardWire::Serial, timing);
    ASSERT_TRUE(rig.Connect());
    const auto start = std::chrono::steady_clock::now();
    // Close must not return before the grace is over, so its duration is measured; 300 ms stands
    // well clear of the rig's usual 50.
    rig.Close();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
}

// The CardSession tests run on three wires; the page and write tables leave out UdpNet.
INSTANTIATE_TEST_SUITE_P(Card, CardSession,
                         ::testing::Values(ECardWire::Serial, ECardWire::Udp, ECardWire::UdpNet),
                         [](const auto& info) { return std::string(WireName(info.param)); });

} // namespace
