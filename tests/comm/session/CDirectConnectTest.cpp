/*
 * Tests the direct connection, in which the program acts as the modem and a simulated clock
 * answers it. The tests follow a session's life: call, answer and login, then keep-alives and
 * display frames, and at last the ways it ends. Each builds a rig with its own timings, sets the
 * simulated peer's behaviour before connecting, and then compares wire lines, notifications and
 * the drawn display with what is expected. Timings are shortened where a wait has to run out and
 * lengthened where a gap is measured.
 */
#include "CDirectRig.h"
#include "SessionTestSupport.h"

#include "comm/CClockScreen.h"
#include "platform/DeviceKey.h"
#include "platform/NotifyCode.h"

#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace std::chrono_literals;
using sim::Dir;

namespace {

// Notifications about the session as a whole carry this key; changes to the displays are reported
// under the whole-bus key instead.
constexpr quint32 kSession = DeviceKey::WholeSession(CDirectRig::kSessionNumber);

// What a display shows, drawn at twice its size.
QImage Drawn(const std::function<void(QPainter&)>& draw) {
    // A new QImage holds uninitialised pixels, so it is filled before drawing. Without that, two
    // equal drawings could differ wherever the painter leaves the background alone.
    QImage image(256, 128, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    return image;
}

// The reference picture comes from a separate screen object, drawn with the same size and format
// as Display uses, so comparing the two images compares their pixels.
QImage NotConnected() {
    CClockScreen screen;
    screen.ShowMessage("Not Connected!");
    return Drawn([&](QPainter& painter) { screen.Render(QRect(0, 0, 256, 128), painter); });
}

// Reads the picture through the session at the moment of the call, so a test first waits for the
// Display notification and then draws.
QImage Display(CDirectRig& rig) {
    return Drawn([&](QPainter& painter) { rig.Session().DrawDisplay(0, QRect(0, 0, 256, 128), painter); });
}

} // namespace

// The PC plays the modem: it reports a call, answers the clock's "ATA", reports the
// connection and logs in; the pauses between the lines hold on the wire.
TEST(DirectConnect, ReportsACallAnswersAndLogsIn) {
    CCommTiming timing;
    timing.ringPause = 400ms;
    timing.connectPause = 400ms;
    CDirectRig rig(CDirectRig::SampleBus(), timing);
    ASSERT_TRUE(rig.Connect("1234"));
    // "SCOFF" is the last of the five lines compared, so waiting for it ensures the copy taken
    // next holds them all.
    ASSERT_TRUE(rig.Wire().waitForPrefix(Dir::FromProgram, "SCOFF", 5s));
    const std::vector<sim::Transcript::Entry> lines = FromProgram(rig.Wire());
    ASSERT_GE(lines.size(), 5u);
    // The digits of "1234" sum to 49 + 50 + 51 + 52 = 202 = 0x00CA. Its nibbles 0, 0, 12 and 10,
    // each added to '0', give "00<:".
    const std::vector<std::string> expected = {"AT", "RING", "CONNECT 57600", "PW123400<:", "SCOFF"};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i].bytes, expected[i]) << i;
    // Half the pause is enough here, 200 ms of 400, because the times are taken on arrival and a
    // delayed first line makes the gap look shorter.
    EXPECT_GE(lines[1].at - lines[0].at, timing.ringPause / 2);
    EXPECT_GE(lines[3].at - lines[2].at, timing.connectPause / 2);

    ASSERT_GE(rig.Notes().WaitFor(ToInt(ENotifyCode::SessionOpen)), 0);
    // Other notifications may come in between, so just these three kinds are compared; the
    // equality then also proves their order and that each came once.
    const QList<CNotifyRecorder::CNote> notes = rig.Notes().Only(
        {ToInt(ENotifyCode::Ringing), ToInt(ENotifyCode::Connect), ToInt(ENotifyCode::SessionOpen)});
    const QList<CNotifyRecorder::CNote> expectedNotes = {{ToInt(ENotifyCode::Ringing), 1, kSession},
                                                         {ToInt(ENotifyCode::Connect), 1, kSession},
                                                         {ToInt(ENotifyCode::SessionOpen), 0, kSession}};
    EXPECT_EQ(notes, expectedNotes);
    EXPECT_TRUE(rig.Session().IsLoggedIn());
    EXPECT_TRUE(rig.Peer().loggedIn());
}

struct CFailedConnect {
    // Also serves as the test's name suffix, which GoogleTest requires to be unique and made of
    // letters, digits or underscores.
    const char* name;
    sim::ClockPeer::Answer answer;
    const char* password;
    friend void PrintTo(const CFailedConnect& c, std::ostream* os) { *os << c.name; }
};

class DirectConnectFails : public ::testing::TestWithParam<CFailedConnect> {};

// Three failures at different stages must look alike from outside: Connect returns false, a
// Connect note with detail 0 is posted, no session opens, and "NO CARRIER" goes to the clock. The
// two short waits bound the stages that would otherwise run for their default time.
TEST_P(DirectConnectFails, ReportsTheFailureAndHangsUp) {
    CCommTiming timing;
    timing.answerWait = 300ms;
    timing.loginWait = 300ms;
    CDirectRig rig(CDirectRig::SampleBus(), timing);
    rig.Peer().setAnswer(GetParam().answer);
    EXPECT_FALSE(rig.Connect(GetParam().password));
    EXPECT_GE(rig.Notes().WaitFor(ToInt(ENotifyCode::Connect), 0), 0);
    EXPECT_EQ(rig.Notes().Count(ToInt(ENotifyCode::SessionOpen)), 0);
    EXPECT_TRUE(rig.Wire().waitForPrefix(Dir::FromProgram, "NO CARRIER", 5s));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectConnectFails,
    ::testing::Values(CFailedConnect{"NoAnswer", sim::ClockPeer::Answer::Never, "1234"},
                      CFailedConnect{"ClockRestarts", sim::ClockPeer::Answer::Restart, "1234"},
                      CFailedConnect{"WrongPassword", sim::ClockPeer::Answer::Prompt, "4321"}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the default timings: the answer comes 300 ms late, which must still fall within the default
// answer wait.
TEST(DirectConnect, ALateAnswerWithinTheWaitConnects) {
    CDirectRig rig;
    rig.Peer().setAnswer(sim::ClockPeer::Answer::Late, 300ms);
    EXPECT_TRUE(rig.Connect("1234"));
}

struct CLoginCase {
    const char* name;
    const char* password;
    // The line without its CR LF, as the transcript stores it; MakeLoginLine returns it with the
    // line end, which the test adds for that comparison.
    const char* line;
    friend void PrintTo(const CLoginCase& c, std::ostream* os) { *os << c.name; }
};

class DirectLogin : public ::testing::TestWithParam<CLoginCase> {};

// "PW", at most six characters, then four characters '0' + each nibble of their sum.
TEST_P(DirectLogin, SendsTheLineTheClockChecks) {
    sim::SimBus bus = CDirectRig::SampleBus();
    // The clock's list is replaced before the rig is built from the bus. It holds no
    // eight-character password, so that case logs in just because the program cuts it to "123456".
    bus.clock().passwords = {"", "ab", "123456"};
    CDirectRig rig(bus);
    EXPECT_EQ(CDirectSession::MakeLoginLine(GetParam().password), QByteArray(GetParam().line) + "\r\n");
    ASSERT_TRUE(rig.Connect(GetParam().password));
    EXPECT_TRUE(rig.Wire().waitFor(Dir::FromProgram, IsLine(GetParam().line), 1s));
}

// "ab" sums to 97 + 98 = 195 = 0x00C3, hence "00<3". "123456" sums to 309 = 0x0135, hence "0135".
// An empty password still sends four zeros.
INSTANTIATE_TEST_SUITE_P(Cases, DirectLogin,
                         ::testing::Values(CLoginCase{"Empty", "", "PW0000"},
                                           CLoginCase{"Short", "ab", "PWab00<3"},
                                           CLoginCase{"Six", "123456", "PW1234560135"},
                                           CLoginCase{"Eight", "12345678", "PW1234560135"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two login replies are settings; an empty one keeps its default.
TEST(DirectConnect, LoginRepliesComeFromTheSettings) {
    QTemporaryDir dir;
    // Declared after the directory, so the settings object is destroyed, and writes its file,
    // before the directory is removed.
    QSettings settings(dir.filePath("bolvar.ini"), QSettings::IniFormat);
    EXPECT_EQ(CDirectSession::LoginReplies(settings), CDirectSession::DefaultLoginReplies());
    settings.setValue("Settings/LoginReply1", "WELCOME HOME");
    settings.setValue("Settings/LoginReply2", "");
    // The first reply is replaced and the second, stored as an empty text, falls back to "LOGIN
    // MASTER".
    const QList<QByteArray> replies = CDirectSession::LoginReplies(settings);
    EXPECT_EQ(replies, (QList<QByteArray>{"WELCOME HOME", "LOGIN MASTER"}));

    CCommTiming timing;
    timing.loginWait = 300ms;
    CDirectRig refused(CDirectRig::SampleBus(), timing);
    EXPECT_FALSE(refused.Connect("1234", replies)); // the clock says "LOGIN ACCEPT"
    // The same list that refused "1234" accepts this login, because the clock answers "MASTER"
    // with the second reply, which kept its default.
    CDirectRig master(CDirectRig::SampleBus(), timing);
    EXPECT_TRUE(master.Connect("MASTER", replies));
}

struct CUnsolicitedReply {
    const char* name;
    const char* line;
    bool bLogsIn;
    friend void PrintTo(const CUnsolicitedReply& c, std::ostream* os) { *os << c.name; }
};

class DirectLoneP : public ::testing::TestWithParam<CUnsolicitedReply> {};

// A lone "P" is the clock's keep-alive and never a reply; "PP" is one.
TEST_P(DirectLoneP, ReachesAWaitingReplyOnlyWhenItIsNotALoneP) {
    CCommTiming timing;
    timing.loginWait = 300ms;
    CDirectRig rig(CDirectRig::SampleBus(), timing);
    // Replaces the clock's answer to the login line, so the line under test is what arrives while
    // the login waits for a reply.
    rig.Sim().answer("PW", std::string(GetParam().line) + "\r\n");
    // Both accepted replies are set to "P", so by its text a lone "P" would fit; it must be
    // filtered out before matching. "PP" fits without being equal, so a reply need not match the
    // whole line.
    EXPECT_EQ(rig.Connect("1234", {"P", "P"}), GetParam().bLogsIn);
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectLoneP,
                         ::testing::Values(CUnsolicitedReply{"LoneP", "P", false},
                                           CUnsolicitedReply{"DoubleP", "PP", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keep-alives go out once a period while logged in, and a key line counts as one.
TEST(DirectConnect, KeepsTheLineAliveOnlyWhileLoggedIn) {
    // Times are taken where the simulator reads the lines, so a line held up on a busy
    // machine shortens the gap after it: the period is long enough for a generous margin.
    CCommTiming timing;
    timing.keepAliveClock = 1000ms;
    // A gap passes from 750 ms on, which is the period less this margin.
    constexpr auto kMargin = 250ms;
    CDirectRig rig(CDirectRig::SampleBus(), timing);
    ASSERT_TRUE(rig.Connect("1234"));
    // Three keep-alives give at least two gaps to measure.
    ASSERT_TRUE(WaitCount(rig.Wire(), IsLine("P"), 3, 10s));
    std::vector<sim::Transcript::Entry> lines = FromProgram(rig.Wire());
    const auto login =
        std::find_if(lines.begin(), lines.end(), [](const auto& e) { return e.bytes.starts_with("PW"); });
    ASSERT_NE(login, lines.end());
    // The iterator marks the login line, so this counts the keep-alives sent during the dialogue
    // before it, where there must be none.
    EXPECT_EQ(std::count_if(lines.begin(), login, [](const auto& e) { return e.bytes == "P"; }), 0);
    std::vector<sim::Transcript::Entry> keepAlives = Matching(lines, IsLine("P"));
    for (size_t i = 1; i < keepAlives.size(); ++i)
        EXPECT_GE(keepAlives[i].at - keepAlives[i - 1].at, timing.keepAliveClock - kMargin);

    const size_t before = rig.Wire().size();
    rig.Session().PressKey(2);
    // Pressing a key also sends a release line, and the period is measured from that later line.
    // If it did not restart the period, the next "P" could follow after whatever was left of the
    // old one.
    const auto release = rig.Wire().waitFor(Dir::FromProgram, IsKeyLine(0xFF), 5s, before);
    ASSERT_TRUE(release);
    const auto next = rig.Wire().waitFor(Dir::FromProgram, IsLine("P"), 5s, before);
    ASSERT_TRUE(next);
    EXPECT_GE(next->at - release->at, timing.keepAliveClock - kMargin);

    rig.Peer().hangUp("END SESSION");
    ASSERT_GE(rig.Notes().WaitFor(ToInt(ENotifyCode::SessionClosed), 1), 0);
    // Counted after the close is reported, then again three periods later; a timer still running
    // would have added about three lines.
    const size_t closed = CountOf(rig.Wire(), IsLine("P"));
    std::this_thread::sleep_for(3 * timing.keepAliveClock);
    EXPECT_EQ(CountOf(rig.Wire(), IsLine("P")), closed);
}

class DirectHangUp : public ::testing::TestWithParam<const char*> {};

// Every hang-up line of the clock, in any case, ends the session; so does "AT", the clock
// restarting its dialogue. Later jobs fail at once.
TEST_P(DirectHangUp, EndsTheSession) {
    CDirectRig rig;
    ASSERT_TRUE(rig.Connect("1234"));
    rig.Peer().hangUp(GetParam());
    ASSERT_GE(rig.Notes().WaitFor(ToInt(ENotifyCode::SessionClosed), 1), 0);
    // The second wait returns at once with the index of the note already found, which gives access
    // to its key.
    EXPECT_EQ(rig.Notes().Notes()[rig.Notes().WaitFor(ToInt(ENotifyCode::SessionClosed), 1)].nKey, kSession);
    EXPECT_FALSE(rig.Session().IsLoggedIn());
    ExpectJobFailsAtOnce(rig);
}

// These lines contain spaces and plus signs, which are not allowed in test names, so no name
// function is given and GoogleTest numbers the cases.
INSTANTIATE_TEST_SUITE_P(Lines, DirectHangUp,
                         ::testing::Values("END SESSION", "end Session", "+++ATH", "+++ath", "NO CARRIER",
                                           "no carrier", "NO DIAL TONE", "No Dial Tone", "NO DIALTONE",
                                           "no dialtone", "AT", "at"));

struct CSessionEnd {
    const char* name;
    // Ends the session from the clock's side, either by a line on the wire or by the line itself
    // disappearing; the session must react to both in the same way.
    std::function<void(CDirectRig&)> end;
    friend void PrintTo(const CSessionEnd& c, std::ostream* os) { *os << c.name; }
};

class DirectSessionEnds : public ::testing::TestWithParam<CSessionEnd> {};

// The clock's "END SESSION", and the line going away, leave every display saying so.
TEST_P(DirectSessionEnds, ShowNotConnected) {
    CDirectRig rig;
    ASSERT_TRUE(rig.Connect("1234"));
    // A real frame is shown first, so that the later comparison with the "Not Connected!" picture
    // proves a change and not a display that looked like this from the start.
    rig.Sim().send(rig.Peer().frame() + "\r\n");
    const int shown = rig.Notes().WaitFor(ToInt(ENotifyCode::Display));
    ASSERT_GE(shown, 0);
    EXPECT_NE(Display(rig), NotConnected());
    GetParam().end(rig);
    ASSERT_GE(rig.Notes().WaitFor(ToInt(ENotifyCode::SessionClosed), 1), 0);
    // Searching from behind the first Display note makes this wait for a new one, posted because
    // the session ended.
    const int closed = rig.Notes().WaitFor(ToInt(ENotifyCode::Display), 0, shown + 1);
    ASSERT_GE(closed, 0);
    EXPECT_EQ(rig.Notes().Notes()[closed].nKey, DeviceKey::WholeBus(CDirectRig::kSessionNumber));
    EXPECT_EQ(Display(rig), NotConnected());
    EXPECT_FALSE(rig.Session().IsLoggedIn());
    ExpectJobFailsAtOnce(rig);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectSessionEnds,
    ::testing::Values(CSessionEnd{"EndSession", [](CDirectRig& rig) { rig.Peer().hangUp("END SESSION"); }},
                      CSessionEnd{"Unplug", [](CDirectRig& rig) { rig.Sim().unplug(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A frame counts when it has its full length; an unchanged one is no change; CRs inside a
// frame are display bytes, and the replies after it are still matched.
TEST(DirectConnect, DisplayFramesChangeTheDisplay) {
    CDirectRig rig;
    ASSERT_TRUE(rig.Connect("1234"));
    const std::string frame = rig.Peer().frame();
    ASSERT_EQ(frame.size(), 177u);
    // Four frames are sent and two count: the one of 176 bytes is a byte short, the next is new,
    // the third equals it, and the fourth differs by its two CRs.
    rig.Sim().send(frame.substr(0, 176) + "\r\n");
    rig.Sim().send(frame + "\r\n");
    rig.Sim().send(frame + "\r\n");
    std::string withCrs = frame;
    // A reader that split lines at each CR would cut this frame at bytes 2 and 100 and find no
    // piece of 177 bytes.
    withCrs[2] = '\r';
    withCrs[100] = '\r';
    rig.Sim().send(withCrs + "\r\n");
    // The inner wait finds the first Display note and the outer one starts just behind it, so the
    // picture is drawn after the second change.
    const int second = rig.Notes().WaitFor(ToInt(ENotifyCode::Display), 0,
                                           rig.Notes().WaitFor(ToInt(ENotifyCode::Display)) + 1);
    ASSERT_GE(second, 0);
    const QImage shown = Display(rig);
    EXPECT_EQ(rig.Notes().Count(ToInt(ENotifyCode::Display)), 2);

    // Ordinary requests follow the odd frame: the read must still get its value, and neither the
    // count nor the picture may change, so no reply was taken for display bytes.
    ScanSampleBus(rig);
    EXPECT_EQ(ReadOutput(rig, DeviceKey::Make(CDirectRig::kSessionNumber, 0, 1, 0)), 1);
    EXPECT_EQ(rig.Notes().Count(ToInt(ENotifyCode::Display)), 2);
    EXPECT_EQ(Display(rig), shown);
}
