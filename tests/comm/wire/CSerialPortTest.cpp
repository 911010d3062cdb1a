/*
 * Covers what the two serial transports do beyond plain sending and receiving: holding queued
 * lines back while the peer streams, losing and regaining the device, dropping stale partial input
 * and naming the cause of a failed open. The SerialWire tests run on both serial ports through a
 * CWireRig and a simulator. The OpenCauses table needs neither, as it calls
 * CSerialPort::OpenFailure directly with a Qt error and a path to a temporary file.
 */
#include "CWireRig.h"
#include "WaitUntil.h"

#include "comm/wire/CSerialPort.h"
#include "comm/wire/CSerialPort2.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Waits until the simulator has sent `more` bytes beyond what it had sent before.
bool WaitSent(sim::Simulator& simulator, size_t more) {
    // bytesSent is a running total, so the target is fixed once, before the wait begins.
    const size_t target = simulator.bytesSent() + more;
    return WaitUntil([&] { return simulator.bytesSent() >= target; }, 20s);
}

class SerialWire : public ::testing::TestWithParam<EWire> {};

// The program never talks over the clock: a queued line waits for a read that brought
// nothing. A pty delivers a stream in bursts, so now and then a read finds a gap; the
// queue must still be held back, not emptied at the loop's pace.
TEST_P(SerialWire, QueuedLinesWaitWhileThePeerStreams) {
    // Must stay below the port's queue capacity, since the results of QueueSend are not checked
    // and a refused line would leave the final count short of 120.
    constexpr int kLines = 120;
    CWireRig rig(GetParam());
    ASSERT_TRUE(rig.Open());
    rig.Sim().startFlood();
    ASSERT_TRUE(WaitSent(rig.Sim(), 64 * 1024));
    for (int i = 0; i < kLines; ++i)
        rig.Port().QueueSend("L" + QByteArray::number(i) + "\r\n");
    // The lines are queued while the stream already runs. After 2 MiB more, fewer than 60 of the
    // 120 may have left through chance gaps; once the flood stops, the rest must follow within 5
    // s.
    ASSERT_TRUE(WaitSent(rig.Sim(), 2 * 1024 * 1024));
    const size_t duringStream = rig.Sim().transcript().count(sim::Dir::FromProgram);
    EXPECT_LT(duringStream, size_t(kLines / 2));
    rig.Sim().stopFlood();
    EXPECT_TRUE(rig.Sim().transcript().waitForCount(sim::Dir::FromProgram, kLines, 5s));
}

TEST_P(SerialWire, UnpluggingEndsTheReaderAndReplugOpensAgain) {
    CWireRig rig(GetParam());
    ASSERT_TRUE(rig.Open());
    rig.Sim().unplug();
    EXPECT_TRUE(rig.Session().WaitLinkLost());
    // The session's notice and the port's closed state need not come at the same moment, so this
    // waits for the second.
    EXPECT_TRUE(WaitUntil([&] { return !rig.Port().IsOpen(); }, 5s));

    ASSERT_TRUE(rig.Sim().replug());
    // Opening is enough after a replug: the session is still attached and gets the next line
    // without a new Attach.
    ASSERT_TRUE(rig.Port().Open(rig.Target()));
    rig.Sim().send("OK\r");
    EXPECT_EQ(rig.Session().LinesUntil("OK"), QList<QByteArray>{"OK"});
}

TEST_P(SerialWire, APartialLineIsDroppedAfterAQuietSpell) {
    CWireRig rig(GetParam());
    ASSERT_TRUE(rig.Open());
    rig.Sim().send("JUNK");
    // If the partial line survived the 600 ms of silence, the session would get JUNKOK and OK
    // would not come. The port's quiet limit therefore has to be shorter than this delay.
    rig.Sim().sendAfter(600ms, "OK\r");
    EXPECT_EQ(rig.Session().LinesUntil("OK"), QList<QByteArray>{"OK"});
}

TEST_P(SerialWire, ASecondOpenOfTheSameLineIsInUse) {
    CWireRig rig(GetParam());
    ASSERT_TRUE(rig.Open());
    CCommPort* second = CWireRig::MakePort(GetParam(), CCommTiming());
    EXPECT_FALSE(second->Open(rig.Target()));
    EXPECT_EQ(second->LastOpenError(), EOpenError::InUse);
    EXPECT_FALSE(second->IsOpen());
    // Ports are ended through Destroy, also when their open failed and no session was attached.
    second->Destroy();
}

TEST_P(SerialWire, AMissingDeviceIsNotFound) {
    CCommPort* port = CWireRig::MakePort(GetParam(), CCommTiming());
    EXPECT_FALSE(port->Open(QStringLiteral("/tmp/bolvar-no-such-dir/ttyNONE")));
    EXPECT_EQ(port->LastOpenError(), EOpenError::NotFound);
    port->Destroy();
}

INSTANTIATE_TEST_SUITE_P(Serial, SerialWire, ::testing::Values(EWire::ClockSerial, EWire::CardSerial),
                         [](const auto& info) { return info.param == EWire::ClockSerial ? "Clock" : "Card"; });

struct CCauseCase {
    QSerialPort::SerialPortError error;
    int mode; // of the file at the path; -1 for no file
    EOpenError cause;
};

class OpenCauses : public ::testing::TestWithParam<CCauseCase> {};

// Qt's error alone does not settle the cause, so OpenFailure also looks at the path. The same
// PermissionError means NotFound without a file, NoPermission for a file with mode 0000 and InUse
// for one with mode 0600, which its owner can read and write.
TEST_P(OpenCauses, AreFoundFromTheDeviceNotFromErrno) {
    if (GetParam().cause == EOpenError::NoPermission && ::geteuid() == 0)
        GTEST_SKIP() << "root may read and write every file";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttyX"));
    // Mode 0000 is a real case with a file, which is why a missing file is marked by -1 and not by
    // 0.
    if (GetParam().mode >= 0) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), static_cast<mode_t>(GetParam().mode)), 0);
    }
    EXPECT_EQ(CSerialPort::OpenFailure(GetParam().error, path), GetParam().cause);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, OpenCauses,
    ::testing::Values(CCauseCase{QSerialPort::DeviceNotFoundError, -1, EOpenError::NotFound},
                      CCauseCase{QSerialPort::PermissionError, -1, EOpenError::NotFound},
                      CCauseCase{QSerialPort::PermissionError, 0000, EOpenError::NoPermission},
                      CCauseCase{QSerialPort::PermissionError, 0600, EOpenError::InUse},
                      CCauseCase{QSerialPort::OpenError, 0600, EOpenError::InUse},
                      CCauseCase{QSerialPort::UnknownError, 0600, EOpenError::Failed}));

TEST(CSerialPort, PortNamesStandForDevicesUnderDev) {
    EXPECT_EQ(CSerialPort::DevicePath(QStringLiteral("ttyS0")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(CSerialPort::DevicePath(QStringLiteral("/tmp/link")), QStringLiteral("/tmp/link"));
}

} // namespace
