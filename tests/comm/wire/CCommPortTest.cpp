/*
 * Holds three transports to common expectations: the clock's serial line, the card's serial line
 * and UDP. A CWireRig joins a port to a simulated peer and a recording session. Tests either send
 * bytes from the simulator and read the session's lines, or queue lines on the port and read the
 * simulator's transcript. Traffic arrives asynchronously, so the checks wait with a time limit.
 * Received lines have a table with cases for each wire, because the rules for ending a line
 * differ.
 */
#include "CWireRig.h"
#include "WaitUntil.h"

#include "comm/wire/CUdpPort.h"
#include "comm/wire/LineAssembly.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <future>
#include <mutex>

using namespace std::chrono_literals;

namespace {

std::string WireName(EWire kind) {
    switch (kind) {
    case EWire::ClockSerial:
        return "ClockSerial";
    case EWire::CardSerial:
        return "CardSerial";
    case EWire::Udp:
        break;
    }
    return "Udp";
}

sim::Bytes Std(const QByteArray& bytes) {
    return bytes.toStdString();
}

// A display frame of the given mode whose text is text, padded with blanks.
QByteArray Frame(char mode, const QByteArray& text) {
    QByteArray frame = "DD";
    // The header takes nine bytes: DD, two 0xFF, the mode and four zeros. Blanks then fill the
    // frame up to the length LineAssembly gives for the mode, so the text has to fit into that
    // length less nine.
    frame.append(char(0xFF)).append(char(0xFF)).append(mode).append(4, char(0));
    frame.append(text);
    frame.append(LineAssembly::FrameLength(mode) - frame.size(), ' ');
    return frame;
}

QByteArray AllBytes() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

// What arrives from the peer, send by send (a datagram each over UDP), and the lines the
// session gets for it. Every case ends with the peer's "END".
struct CReceiveCase {
    const char* name;
    EWire kind;
    QList<QByteArray> sends;
    QList<QByteArray> lines;
};

class ReceiveCases : public ::testing::TestWithParam<CReceiveCase> {};

TEST_P(ReceiveCases, ArriveAsTheirLines) {
    CWireRig rig(GetParam().kind);
    ASSERT_TRUE(rig.Open());
    for (const QByteArray& bytes : GetParam().sends)
        rig.Sim().send(Std(bytes));
    // END follows as a line of its own, so a case whose bytes yield no line still finishes without
    // running into the time limit.
    rig.Sim().send("END\r");
    QList<QByteArray> expected = GetParam().lines;
    expected.append("END");
    EXPECT_EQ(rig.Session().LinesUntil("END"), expected);
}

const QByteArray kShortFrame = Frame('0', "12:00\n");
const QByteArray kAllBytesFrame = Frame('1', AllBytes());
// CR and LF are taken out because either one ends a card line. For UDP only CR has to go, and
// mid(1) then drops the leading zero byte. Both come to 254 bytes, and the datagram's LF stays
// inside its line.
const QByteArray kCardBytes = AllBytes().replace('\r', "").replace('\n', "");
const QByteArray kDatagramBytes = AllBytes().replace('\r', "").mid(1);

// An LF after a CR is swallowed even when it comes with the next write, as in the split clock
// case. A clock frame keeps an LF or CR within its length, since it ends by count. Over UDP, gh
// without a CR is lost and the next datagram yields just ij.
INSTANTIATE_TEST_SUITE_P(
    Wires, ReceiveCases,
    ::testing::Values(
        CReceiveCase{"ClockCrLf", EWire::ClockSerial, {"OK\r\n"}, {"OK"}},
        CReceiveCase{"ClockLfAloneIsLost", EWire::ClockSerial, {"OK\n"}, {}},
        CReceiveCase{"ClockFrameKeepsItsLf", EWire::ClockSerial, {kShortFrame + "\r\n"}, {kShortFrame}},
        CReceiveCase{"ClockFrameCarriesEveryByte", EWire::ClockSerial, {kAllBytesFrame + "\r"}, {kAllBytesFrame}},
        CReceiveCase{"ClockLinesSplitAcrossWrites", EWire::ClockSerial, {"O", "K\r", "\nA", "T\r"}, {"OK", "AT"}},
        CReceiveCase{"CardLfThenCr", EWire::CardSerial, {"abc\n\r"}, {"abc"}},
        CReceiveCase{"CardCrAlone", EWire::CardSerial, {"3F00\r"}, {"3F00"}},
        CReceiveCase{"CardCarriesEveryOtherByte", EWire::CardSerial, {kCardBytes + "\n"}, {kCardBytes}},
        CReceiveCase{"UdpSplitAtCr", EWire::Udp, {"abc\r\ndef\rgh"}, {"abc", "def"}},
        CReceiveCase{"UdpNothingCarriedOver", EWire::Udp, {"gh", "ij\r"}, {"ij"}},
        CReceiveCase{"UdpCarriesEveryOtherByte", EWire::Udp, {kDatagramBytes + "\r"}, {kDatagramBytes}}),
    [](const auto& info) { return std::string(info.param.name); });

class EachWire : public ::testing::TestWithParam<EWire> {};

TEST_P(EachWire, EveryByteLeavesAsQueued) {
    CWireRig rig(GetParam());
    ASSERT_TRUE(rig.Open());
    const QByteArray line = AllBytes() + "\r\n";
    // The line has CR and LF among its bytes, so splitting at line ends would break it up. This
    // framer holds back until all 258 bytes (256 plus CR and LF) are there and hands them over in
    // one piece.
    rig.Sim().setFramer([size = size_t(line.size())](sim::Bytes& buffer, sim::Bytes& out) {
        if (buffer.size() < size)
            return false;
        out = buffer.substr(0, size);
        buffer.erase(0, size);
        return true;
    });
    const size_t mark = rig.Sim().transcript().size();
    ASSERT_TRUE(rig.Port().QueueSend(line));
    const auto sent = rig.Sim().transcript().waitFor(
        sim::Dir::FromProgram, [](const sim::Bytes&) { return true; }, 5s, mark);
    ASSERT_TRUE(sent.has_value());
    // A datagram is a line of its own: the simulator keeps it without its end.
    EXPECT_EQ(sent->bytes, Std(GetParam() == EWire::Udp ? AllBytes() : line));
}

TEST_P(EachWire, LinesQueuedBeforeTheOpenLeaveInOrder) {
    CWireRig rig(GetParam());
    // One slot stays unused, so kSendSlots - 1 lines fit and the next is refused without pushing
    // out an older one. The last line is numbered kSendSlots - 2; the literal L126 below fits 128
    // slots and has to follow the constant.
    for (int i = 0; i < CCommPort::kSendSlots - 1; ++i)
        ASSERT_TRUE(rig.Port().QueueSend("L" + QByteArray::number(i) + "\r\n"));
    EXPECT_FALSE(rig.Port().QueueSend("dropped\r\n"));
    ASSERT_TRUE(rig.Open(false));
    ASSERT_TRUE(rig.Sim().transcript().waitForPrefix(sim::Dir::FromProgram, "L126", 10s));
    std::vector<sim::Bytes> expected;
    for (int i = 0; i < CCommPort::kSendSlots - 1; ++i)
        expected.push_back("L" + std::to_string(i));
    std::vector<sim::Bytes> lines = rig.Sim().transcript().lines(sim::Dir::FromProgram);
    // Cuts off what came after the expected lines; the min keeps a short list short, so missing
    // lines do not turn into empty ones.
    lines.resize(std::min(lines.size(), expected.size()));
    EXPECT_EQ(lines, expected);
}

TEST_P(EachWire, ALineQueuedWhileThePeerIsQuietGoesOut) {
    CWireRig rig(GetParam());
    ASSERT_TRUE(rig.Open());
    rig.Port().QueueSend("RY0001A5\r\n");
    EXPECT_TRUE(rig.Sim().transcript().waitForPrefix(sim::Dir::FromProgram, "RY0001A5", 5s));
}

TEST_P(EachWire, CloseLetsTheSessionsLastLineOut) {
    // The test queues nothing itself: a CRecordingSession queues its farewell in Disconnect, so
    // Close has to let the session do that and then empty the queue before the link goes down.
    CWireRig rig(GetParam(), CCommTiming(), "NO CARRIER\r\n");
    ASSERT_TRUE(rig.Open());
    rig.Port().Close();
    EXPECT_TRUE(rig.Sim().transcript().waitForPrefix(sim::Dir::FromProgram, "NO CARRIER", 5s));
    EXPECT_FALSE(rig.Port().IsOpen());
}

TEST_P(EachWire, OpeningWithTheSameTextKeepsThePortOpen) {
    CWireRig rig(GetParam());
    ASSERT_TRUE(rig.Open());
    // Upper case shows that the target is compared without regard to case. The line sent
    // afterwards proves that the link still delivers to the same session.
    EXPECT_TRUE(rig.Port().Open(rig.Target().toUpper()));
    EXPECT_TRUE(rig.Port().IsOpen());
    rig.Sim().send("STILL\r");
    EXPECT_EQ(rig.Session().LinesUntil("STILL"), QList<QByteArray>{"STILL"});
}

TEST_P(EachWire, DestroyUnderContinuousTrafficReturns) {
    CWireRig rig(GetParam());
    ASSERT_TRUE(rig.Open());
    rig.Sim().startFlood();
    const size_t start = rig.Sim().bytesSent();
    ASSERT_TRUE(WaitUntil([&] { return rig.Sim().bytesSent() >= start + 64 * 1024; }, 10s));
    // The port is taken out of the rig because the test destroys it itself, on another thread,
    // where a hang shows up as a timeout.
    CCommPort* port = rig.ReleasePort();
    auto destroyed = std::async(std::launch::async, [port] { port->Destroy(); });
    EXPECT_EQ(destroyed.wait_for(10s), std::future_status::ready);
    // The future's destructor waits for its thread, so the flood stops first; a Destroy held up by
    // the traffic can then still end.
    rig.Sim().stopFlood();
}

// Messages of the wire category, caught while a test has it on.
class CWireLogCapture {
public:
    CWireLogCapture() {
        // The pointer is set before the handler is installed and cleared after it is removed, so
        // the handler is in place just while there is a capture to write to.
        s_pCapture = this;
        QLoggingCategory::setFilterRules(QStringLiteral("bolvar.comm.wire.debug=true"));
        m_previous = qInstallMessageHandler(&CWireLogCapture::Handle);
    }
    ~CWireLogCapture() {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_pCapture = nullptr;
    }
    QString Text() {
        std::lock_guard guard(m_lock);
        return m_text;
    }

private:
    // Qt takes a plain function, so this static one reaches the object through s_pCapture, which
    // allows one capture at a time. Messages of other categories are dropped, not passed on to the
    // previous handler. The lock covers messages logged on another thread while the test reads
    // Text.
    static void Handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (s_pCapture && qstrcmp(context.category, "bolvar.comm.wire") == 0) {
            std::lock_guard guard(s_pCapture->m_lock);
            s_pCapture->m_text += message + u'\n';
        }
    }
    static inline CWireLogCapture* s_pCapture = nullptr;
    QtMessageHandler m_previous = nullptr;
    std::mutex m_lock;
    QString m_text;
};

TEST_P(EachWire, TheWireLogShowsLinesBothWaysAndNeverALogin) {
    // Declared before the rig, so the rig is torn down first and its last messages still find the
    // capture.
    CWireLogCapture capture;
    CWireRig rig(GetParam());
    ASSERT_TRUE(rig.Open());
    rig.Port().QueueSend("PWsecret\r\n");
    ASSERT_TRUE(rig.Sim().transcript().waitForPrefix(sim::Dir::FromProgram, "PWsecret", 5s));
    rig.Sim().send("PWtoken\r");
    rig.Sim().send("y00\r");
    ASSERT_EQ(rig.Session().LinesUntil("y00").size(), 2);
    const QString text = capture.Text();
    // secret has six letters and token five, yet six asterisks are looked for in both directions,
    // so the mask does not follow the length of the text.
    EXPECT_TRUE(text.contains(QStringLiteral("-> PW******"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("<- PW******"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("<- y00"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("secret")) || text.contains(QStringLiteral("token")));
}

INSTANTIATE_TEST_SUITE_P(Wires, EachWire, ::testing::Values(EWire::ClockSerial, EWire::CardSerial, EWire::Udp),
                         [](const auto& info) { return WireName(info.param); });

} // namespace
