/*
 * Checks the simulator in two ways: its bus parser in process, against the sample bus and a table
 * of broken JSON, and the bolvar-sim program as a child process. The child's tests share one
 * course: start it, read its output until it prints where it listens, open a session there, wait
 * on the recorder for the session's notes, destroy the port, then end the child and expect exit
 * code 0. The output buffer is handed from one read to the next, since text once taken from the
 * process cannot be read again.
 */
#include "CCardRig.h"
#include "CDirectRig.h"

#include "comm/wire/CCommPort.h"
#include "platform/DeviceKey.h"
#include "platform/NotifyCode.h"

#include "SimBus.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace {

// Reads the program's output until done(output) holds, for up to bound.
bool ReadOutputUntil(QProcess& process, QByteArray& output,
                     const std::function<bool(const QByteArray&)>& done, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done(output)) {
        // Checked after done has failed, so text already in output succeeds at once, even past the
        // deadline or with the process gone.
        if (std::chrono::steady_clock::now() > deadline || process.state() == QProcess::NotRunning)
            return false;
        // Waits in slices of 50 ms, so that a quiet process still lets the deadline be noticed;
        // the call works without a running event loop.
        process.waitForReadyRead(50);
        output += process.readAllStandardOutput();
    }
    return true;
}

bool WaitForOutput(QProcess& process, QByteArray& output, const QByteArray& text,
                   std::chrono::milliseconds bound) {
    return ReadOutputUntil(
        process, output, [&](const QByteArray& o) { return o.contains(text); }, bound);
}

// The rest of the line that the program printed beginning with prefix; empty when none came.
QByteArray Printed(QProcess& process, QByteArray& output, const QByteArray& prefix) {
    const auto lineEnd = [&](const QByteArray& o) {
        const qsizetype at = o.indexOf(prefix);
        return at < 0 ? -1 : o.indexOf('\n', at);
    };
    if (!ReadOutputUntil(
            process, output, [&](const QByteArray& o) { return lineEnd(o) >= 0; }, 10s))
        return {};
    const qsizetype from = output.indexOf(prefix) + prefix.size();
    return output.mid(from, lineEnd(output) - from);
}

struct CBadBus {
    const char* name;
    const char* json;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const CBadBus& c, std::ostream* os) { *os << c.name; }
};

class SimBusRejects : public ::testing::TestWithParam<CBadBus> {};

} // namespace

TEST(SimBus, ReadsTheSampleBus) {
    const sim::SimBus bus = CDirectRig::SampleBus();
    EXPECT_EQ(bus.modules().size(), 6u);
    ASSERT_NE(bus.at(3), nullptr);
    EXPECT_EQ(bus.at(3)->relays.size(), 48u);
    // 48 relays are six boards of eight, so the module spans addresses 3 to 8: holding(8) finds
    // it, while at(4), an address inside the span, gives null.
    EXPECT_EQ(bus.at(3)->span(), 6);
    EXPECT_EQ(bus.holding(8), bus.at(3));
    EXPECT_EQ(bus.at(4), nullptr);
    EXPECT_EQ(bus.clock().display.size(), size_t(sim::SimBus::kDisplayBytes));
    // Schedule 1's "Holiday 1": on omitted, off at 17:00 (61200 seconds); schedule 5's Monday
    // off at 23:59:59, beyond 16 bits.
    const std::vector<uint8_t>& schedules = bus.clock().schedules;
    ASSERT_EQ(schedules.size(), 2048u);
    // A schedule takes 64 bytes and its words are stored high byte first: word(4, 15) reads bytes
    // 286 and 287. The 2048 bytes hold 32 such schedules.
    const auto word = [&](int schedule, int w) {
        return schedules[size_t(64 * schedule + 2 * w)] << 8 | schedules[size_t(64 * schedule + 2 * w + 1)];
    };
    EXPECT_EQ((std::vector<int>{word(0, 12), word(0, 29)}), (std::vector<int>{0x0004, 61200}));
    // 23:59:59 is 86399 seconds, which a 16-bit word cannot hold; word 15 keeps the low 16 bits,
    // 86399 - 65536 = 20863.
    EXPECT_EQ((std::vector<int>{word(4, 2), word(4, 3), word(4, 5) & 0xFF, word(4, 15)}),
              (std::vector<int>{60, 304, 0x40, 86399 - 65536}));
}

TEST_P(SimBusRejects, WithAReason) {
    sim::SimBus bus;
    std::string error;
    EXPECT_FALSE(bus.parse(GetParam().json, error));
    EXPECT_FALSE(error.empty());
}

// The cases after the broken JSON go wrong in one value, mostly just past a limit: relay 4 of four
// is refused because relays count from 0, and board 1 of a module with eight relays because its
// one board is 0. A module's group is refused at 33, a schedule's group already at 32.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimBusRejects,
    ::testing::Values(
        CBadBus{"NotJson", "{"}, CBadBus{"AddressZero", R"({"modules":[{"address":0,"T":1}]})"},
        CBadBus{"ByteTooLarge", R"({"modules":[{"address":1,"T":256}]})"},
        CBadBus{"RelayNotThere", R"({"modules":[{"address":1,"T":"0x13","relays":4,"on":[4]}]})"},
        CBadBus{"GroupOnNoBoard", R"({"modules":[{"address":1,"T":"0x13","relays":8,"memory":)"
                                  R"({"groups":[{"group":1,"board":1,"mode":0,"members":0,"on":0}]}}]})"},
        CBadBus{"GroupBeyond32", R"({"modules":[{"address":1,"T":"0x13","relays":8,"memory":)"
                                 R"({"groups":[{"group":33,"board":0,"mode":0,"members":0,"on":0}]}}]})"},
        CBadBus{"NinePairs", R"({"modules":[{"address":9,"T":1,"inputs":[0],"memory":{"records":)"
                             R"([{"pairs":[[1,0],[1,0],[1,0],[1,0],[1,0],[1,0],[1,0],[1,0],[1,0]]}]}}]})"},
        CBadBus{"MoreRecordsThanInputs", R"({"modules":[{"address":9,"T":1,"inputs":[0],"memory":)"
                                         R"({"records":[{"group":1},{"group":2}]}}]})"},
        CBadBus{"ScheduleGroup32",
                R"({"clock":{"schedules":[{"schedule":1,"group":32,"from":"Jan 1","to":"Dec 31"}]}})"},
        CBadBus{"OmittedOnAWeekday", R"({"clock":{"schedules":[{"schedule":1,"group":1,"from":"Jan 1",)"
                                     R"("to":"Dec 31","days":{"Mon":["Omitted","17:00"]}}]}})"},
        CBadBus{"NoThirtiethOfFebruary",
                R"({"clock":{"schedules":[{"schedule":1,"group":1,"from":"Feb 30","to":"Dec 31"}]}})"},
        CBadBus{"LevelBeyond16Bits",
                R"({"modules":[{"address":11,"T":1,"inputs":[0],"memory":)"
                R"({"triggers":[{"level":65536,"offLevel":0,"delay":0,"input":0}]}}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// bolvar-sim serves the sample bus at the link it prints; a session logs in through it, and
// its verbose transcript shows the password line only masked.
TEST(BolvarSim, ServesTheSampleBusAtItsLink) {
    QTemporaryDir dir;
    const QString link = dir.filePath("clock");
    QProcess process;
    process.start(BOLVAR_SIM_PROGRAM, {"--bus", BOLVAR_SIM_BUSES "/sample.json", "--pty", link, "--verbose"});
    ASSERT_TRUE(process.waitForStarted(10000));
    QByteArray output;
    // The newline in the text makes the match wait for the complete line. The pty line has to be
    // printed before it, for the next check reads nothing more.
    ASSERT_TRUE(WaitForOutput(process, output, "link " + link.toUtf8() + "\n", 10s)) << output.constData();
    EXPECT_TRUE(output.contains("pty /dev/pts/"));

    CNotifyRecorder notes;
    CCommPort* port =
        OpenDirectSession(link, CCommTiming(), "1234", CDirectSession::DefaultLoginReplies(), &notes, 0);
    ASSERT_NE(port, nullptr);
    EXPECT_GE(notes.WaitFor(ToInt(ENotifyCode::SessionOpen)), 0);
    // The masked line is waited for first, so the transcript is known to hold the login before the
    // check that the password itself is absent.
    EXPECT_TRUE(WaitForOutput(process, output, "<< PW******", 10s)) << output.constData();
    EXPECT_FALSE(output.contains("PW1234"));
    port->Destroy();

    process.terminate();
    EXPECT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
}

namespace {

class BolvarSimCard : public ::testing::TestWithParam<ECardWire> {};

} // namespace

// bolvar-sim puts a PC-link card in front of the sample bus, on a link it prints or on UDP at
// the address it prints; a card session opens through it and its scan lists the bus.
TEST_P(BolvarSimCard, ServesTheSampleBusThroughItsCard) {
    const bool udp = GetParam() == ECardWire::Udp;
    QTemporaryDir dir;
    const QString link = dir.filePath("card");
    QStringList arguments{"--bus", BOLVAR_SIM_BUSES "/sample.json"};
    // Port 0 lets the system pick a free one, so the address to open is known only from what the
    // program prints.
    arguments << (udp ? QStringList{"--udp", "127.0.0.1:0"} : QStringList{"--pty", link, "--card"});
    QProcess process;
    process.start(BOLVAR_SIM_PROGRAM, arguments);
    ASSERT_TRUE(process.waitForStarted(10000));
    QByteArray output;
    const QByteArray target = Printed(process, output, udp ? "udp " : "link ");
    ASSERT_FALSE(target.isEmpty()) << output.constData();
    if (udp) {
        EXPECT_TRUE(target.startsWith("127.0.0.1:")) << target.constData();
    }

    CNotifyRecorder notes;
    constexpr quint8 kNumber = 1;
    std::atomic<CCardSession*> session{nullptr};
    CCommPort* port = OpenCardSession(GetParam(), QString::fromUtf8(target), CCardRig::QuickTiming(), &notes,
                                      kNumber, &session);
    ASSERT_NE(port, nullptr);
    EXPECT_GE(notes.WaitFor(ToInt(ENotifyCode::SessionOpen)), 0);
    // Address 0xFF asks for the whole bus. The last Scanning note then carries 128, one past the
    // last address 127, which a scan cut short does not reach.
    ASSERT_TRUE(session.load()->RequestScan(DeviceKey::Make(kNumber, 0, 0xFF, 0xFF)));
    EXPECT_GE(notes.WaitFor(ToInt(ENotifyCode::JobDone), 0, 0, 60s), 0);
    const QList<CNotifyRecorder::CNote> scanned = notes.Only({ToInt(ENotifyCode::Scanning)});
    ASSERT_FALSE(scanned.isEmpty());
    EXPECT_EQ(DeviceKey::Address(scanned.back().nKey), 128);
    for (const quint8 address : {0, 1, 3, 9, 10, 11, 12})
        EXPECT_NE(session.load()->GetImage(0, address), nullptr) << int(address);
    EXPECT_EQ(session.load()->GetImage(0, 4), nullptr);
    port->Destroy();

    process.terminate();
    EXPECT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, BolvarSimCard, ::testing::Values(ECardWire::Serial, ECardWire::Udp),
                         [](const auto& info) {
                             return std::string(info.param == ECardWire::Udp ? "Udp" : "Card");
                         });
