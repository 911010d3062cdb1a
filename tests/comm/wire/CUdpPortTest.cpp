/*
 * Covers what is particular to the UDP transport: which datagrams it accepts, how a target text
 * splits into host and port, and how a failed open is reported. The datagram tests let a simulated
 * card answer from different sources and read what reaches the session. The target table checks
 * SplitTarget on its own, and a further test shows that Open reports a refused target as a bad
 * address.
 */
#include "CWireRig.h"

#include "comm/wire/CUdpPort.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Only the card's own address and port count, and only datagrams below 4094 bytes.
TEST(CUdpPort, DatagramsFromElsewhereOrTooLongAreIgnored) {
    CWireRig rig(EWire::Udp);
    ASSERT_TRUE(rig.Open());
    auto& wire = rig.Sim().wire<sim::UdpWire>();
    // Each datagram leaves before the source changes for the next.
    const auto sendFrom = [&](sim::UdpWire::Source source, const sim::Bytes& bytes) {
        rig.Sim().call([&] { wire.setSource(source); });
        // The count is taken before sending, so the wait ends with this datagram and not with an
        // earlier one.
        const size_t sent = rig.Sim().transcript().count(sim::Dir::ToProgram);
        rig.Sim().send(bytes);
        return rig.Sim().transcript().waitForCount(sim::Dir::ToProgram, sent + 1, 5s);
    };
    ASSERT_TRUE(sendFrom(sim::UdpWire::Source::OtherPort, "FROM OTHER PORT\r"));
    ASSERT_TRUE(sendFrom(sim::UdpWire::Source::OtherAddress, "FROM 127.0.0.2\r"));
    // 4093 letters and the CR make 4094 bytes, the shortest length that is refused.
    ASSERT_TRUE(sendFrom(sim::UdpWire::Source::Own, std::string(4093, 'y') + "\r"));
    ASSERT_TRUE(sendFrom(sim::UdpWire::Source::Own, "GOOD\r"));
    // GOOD is sent last from the right source, so an accepted earlier datagram would stand in
    // front of it in the list.
    EXPECT_EQ(rig.Session().LinesUntil("GOOD"), QList<QByteArray>{"GOOD"});
}

TEST(CUdpPort, AHostNameIsResolvedToItsIpv4Address) {
    sim::Simulator simulator(std::make_unique<sim::UdpWire>());
    simulator.answer("PING", "PONG\r");
    // Local port 0 lets the system pick a free one, which LocalPort reports once the port is open.
    auto* port = new CUdpPort(CCommTiming(), 0);
    auto session = std::make_unique<CRecordingSession>();
    // Attach takes the session over, so the reference is made before the move. It stays valid
    // because the object itself does not move, but it must not be used after Destroy.
    CRecordingSession& recording = *session;
    ASSERT_TRUE(port->Open(QStringLiteral("localhost:%1").arg(simulator.wire<sim::UdpWire>().port())));
    ASSERT_TRUE(port->Attach(std::move(session)));
    EXPECT_NE(port->LocalPort(), 0);
    port->QueueSend("PING\r\n");
    EXPECT_EQ(recording.LinesUntil("PONG"), QList<QByteArray>{"PONG"});
    port->Destroy();
}

TEST(CUdpPort, ALocalPortInUseFailsTheOpen) {
    CWireRig rig(EWire::Udp);
    ASSERT_TRUE(rig.Open());
    // The rig was made for EWire::Udp, which is what allows the cast. Asking for the local port it
    // already holds makes the second open fail even though the target is fine.
    auto* second = new CUdpPort(CCommTiming(), static_cast<CUdpPort&>(rig.Port()).LocalPort());
    EXPECT_FALSE(second->Open(rig.Target()));
    EXPECT_EQ(second->LastOpenError(), EOpenError::InUse);
    second->Destroy();
}

// For a text that is refused, host and port are fillers that the test does not compare.
struct CTargetCase {
    const char* text;
    bool valid;
    const char* host;
    quint16 port;
};

class TargetCases : public ::testing::TestWithParam<CTargetCase> {};

TEST_P(TargetCases, AreSplitStrictly) {
    QString host;
    quint16 port = 0;
    ASSERT_EQ(CUdpPort::SplitTarget(QString::fromLatin1(GetParam().text), host, port), GetParam().valid);
    if (GetParam().valid) {
        EXPECT_EQ(host, QString::fromLatin1(GetParam().host));
        EXPECT_EQ(port, GetParam().port);
    }
}

// A host of digits and dots has to be a full IPv4 address: three or five parts, an empty part or
// 256 are refused and not taken for a name. The port must be a whole number from 1 to 65535, so 0,
// 65536, an empty port and 10001x all fail.
INSTANTIATE_TEST_SUITE_P(Targets, TargetCases,
                         ::testing::Values(CTargetCase{"192.168.1.20:10001", true, "192.168.1.20", 10001},
                                           CTargetCase{"card.example:1", true, "card.example", 1},
                                           CTargetCase{"10.0.0.1:65535", true, "10.0.0.1", 65535},
                                           CTargetCase{"192.168.1:10001", false, "", 0},
                                           CTargetCase{"192.168.1.256:10001", false, "", 0},
                                           CTargetCase{"1.2.3.4.5:10001", false, "", 0},
                                           CTargetCase{"1..3.4:10001", false, "", 0},
                                           CTargetCase{"10.0.0.1:0", false, "", 0},
                                           CTargetCase{"10.0.0.1:65536", false, "", 0},
                                           CTargetCase{"10.0.0.1:", false, "", 0},
                                           CTargetCase{"10.0.0.1:10001x", false, "", 0},
                                           CTargetCase{"10.0.0.1", false, "", 0},
                                           CTargetCase{":10001", false, "", 0}));

TEST(CUdpPort, ABadTargetFailsTheOpenAsABadAddress) {
    auto* port = new CUdpPort(CCommTiming(), 0);
    // The host has three parts, so the target is refused for its form, which has a cause of its
    // own beside InUse.
    EXPECT_FALSE(port->Open(QStringLiteral("192.168.1:10001")));
    EXPECT_EQ(port->LastOpenError(), EOpenError::BadAddress);
    port->Destroy();
}

} // namespace
