// The main window against the simulated PC-link card, driven as a user drives it: Connect,
// the dialog's "Serial Kato-PC" tab with the card's port picked from the list, or its
// "Ethernet Kato-PC" tab with the card's address and port typed in, then Connect.

#include "CFrameFixture.h"
#include "ConnectionDialogDriver.h"

#include "comm/CConnectionDlg.h"

#include "CardPeer.h"
#include "PtyWire.h"
#include "Simulator.h"
#include "UdpWire.h"

#include <QLabel>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kGenerous = std::chrono::seconds(30);

enum class ETabWire { Serial, Udp };

struct CCardTabCase {
    const char* name;
    ETabWire wire;
    bool silent;         // the card hears nothing and says nothing
    const char* address; // typed in place of the card's own address, on UDP
    const char* pane;    // the session pane's text once the connect ended
    const char* message; // the message pane's text then
    friend void PrintTo(const CCardTabCase& c, std::ostream* os) { *os << c.name; }
};

std::unique_ptr<sim::Wire> MakeWire(ETabWire wire) {
    if (wire == ETabWire::Serial)
        return std::make_unique<sim::PtyWire>();
    return std::make_unique<sim::UdpWire>();
}

class CCardTabsTest : public CFrameFixture, public ::testing::WithParamInterface<CCardTabCase> {
protected:
    QList<CPortRecord> Ports() const override {
        QList<CPortRecord> ports = CFrameFixture::Ports();
        if (!m_strCardPort.isEmpty())
            ports.append({m_strCardPort, m_strCardPort, QString(), QString()});
        return ports;
    }

    void SetUp() override {
        if (GetParam().wire == ETabWire::Serial)
            m_strCardPort = QString::fromStdString(m_sim.wire<sim::PtyWire>().path());
        CFrameFixture::SetUp();
        CCommTiming timing;
        timing.disconnectGrace = 50ms;
        // A line that a busy machine leaves half-sent for a while is still taken whole.
        timing.partialLine = 30s;
        m_pManager->SetTiming(timing);
    }

    void TearDown() override {
        m_pManager->CloseAll();
        CFrameFixture::TearDown();
    }

    // Connect (Alt+C), the card's tab, its port picked, or its address and port typed, Connect.
    void ConnectToCard() {
        const CCardTabCase& c = GetParam();
        if (c.wire == ETabWire::Serial) {
            WhenConnectionDialog(CConnectionDlg::TabSerialCard, m_strCardPort, QString(),
                                 QStringLiteral("serial-card-tab"));
        } else {
            const QString address = *c.address ? QString::fromLatin1(c.address) : QStringLiteral("127.0.0.1");
            WhenConnectionDialog(CConnectionDlg::TabEthernetCard,
                                 QString::number(m_sim.wire<sim::UdpWire>().port()), address,
                                 QStringLiteral("ethernet-card-tab"));
        }
        Key(Qt::Key_C, Qt::AltModifier);
    }

    sim::Simulator m_sim{MakeWire(GetParam().wire)};
    sim::CardPeer m_card{m_sim};
    // The card's pty, listed among the computer's serial ports.
    QString m_strCardPort;
};

// The card is asked for its status before the session shows as open; a card that says
// nothing, or no card at the address typed, ends the connect in the message pane.
TEST_P(CCardTabsTest, ConnectEndsAsTheCardAnswers) {
    const CCardTabCase& c = GetParam();
    if (c.silent)
        m_sim.faults().add({sim::Fault::Drop, "", 0});
    ConnectToCard();
    ASSERT_TRUE(AllModalAnswersUsed()) << "the connection dialog came up";
    QAction* connect = Frame().Command(32772);
    ASSERT_TRUE(
        WaitUntil([&] { return Frame().SessionPane()->text() == QString::fromLatin1(c.pane); }, kGenerous))
        << Frame().SessionPane()->text().toStdString();
    ASSERT_TRUE(
        WaitUntil([&] { return Frame().MessagePane()->text() == QString::fromLatin1(c.message); }, kGenerous))
        << Frame().MessagePane()->text().toStdString();
    Frame().UpdateCommandUI();
    const bool open = std::string(c.pane) == "Session Open";
    EXPECT_EQ(connect->isEnabled(), !open);
    EXPECT_EQ(m_pManager->SessionCount(), open ? 1 : 0);
    // What the card heard: the keep-alive, then its status asked, three times when unanswered
    // (an answer held up on a busy machine may cost a try).
    const bool heard = std::string(c.address).empty();
    EXPECT_EQ(m_card.count("380600ff3d") > 0, heard);
    const int asked = m_card.count("470148");
    if (!heard) {
        EXPECT_EQ(asked, 0);
    } else if (c.silent) {
        EXPECT_EQ(asked, 3);
    } else {
        EXPECT_TRUE(asked >= 1 && asked <= 3) << asked;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CCardTabsTest,
    ::testing::Values(CCardTabCase{"SerialOpens", ETabWire::Serial, false, "", "Session Open", ""},
                      CCardTabCase{"SerialSilentCard", ETabWire::Serial, true, "", "  ", "Connection Failed"},
                      CCardTabCase{"EthernetOpens", ETabWire::Udp, false, "", "Session Open", ""},
                      CCardTabCase{"EthernetSilentCard", ETabWire::Udp, true, "", "  ", "Connection Failed"},
                      CCardTabCase{"EthernetWrongAddress", ETabWire::Udp, false, "127.0.0.3", "  ",
                                   "Connection Failed"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
