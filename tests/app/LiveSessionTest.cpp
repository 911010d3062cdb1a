// The main window against the simulated clock over a real pty, driven as a user drives it:
// Connect, the dialog's "Direct to Clock", the proposed password; the clock's front panel
// mirroring the display and pressing keys; Disconnect; a pulled cable; a port that is gone.

#include "CFrameFixture.h"
#include "ClockDisplay.h"
#include "CSimClock.h"
#include "ManagerWaits.h"
#include "UiDriver.h"

#include "comm/CConnectionDlg.h"
#include "comm/CImExDialog.h"
#include "devices/clock/CDTCView.h"
#include "devices/clock/ClockForm.h"
#include "devices/relay/CRelayView.h"
#include "devices/relay/RelayForm.h"
#include "views/CMyButton.h"
#include "platform/ControlId.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace {

using namespace std::chrono_literals;
using sim::Dir;

const QString kGonePort = QStringLiteral("/nonexistent/ttyGONE");

class CLiveSessionTest : public CFrameFixture {
protected:
    QList<CPortRecord> Ports() const override {
        QList<CPortRecord> ports = CFrameFixture::Ports();
        const QString path = m_clock.Path();
        ports.append({path, path, QString(), QString()});
        ports.append({kGonePort, kGonePort, QString(), QString()});
        return ports;
    }

    void SetUp() override {
        CFrameFixture::SetUp();
        CCommTiming timing;
        timing.disconnectGrace = 500ms;
        m_pManager->SetTiming(timing);
        RegisterClockForm(m_forms);
        ASSERT_TRUE(m_doc.AddDTCClock(false));
    }

    void TearDown() override {
        // The session goes before the window, as closing the window would take it.
        m_pManager->CloseAll();
        CFrameFixture::TearDown();
    }

    // Connect, "Direct to Clock", the port, Connect with the proposed password.
    void ConnectTo(const QString& port) {
        WhenModal([port](QWidget* dialog) {
            ControlId::Find<QTabBar>(dialog, CConnectionDlg::IdTabs)->setCurrentIndex(CConnectionDlg::TabDirect);
            auto* list = ControlId::Find<QComboBox>(dialog, CConnectionDlg::IdPortList);
            list->setCurrentIndex(list->findText(port));
            QTest::mouseClick(ControlId::Find<QPushButton>(dialog, CConnectionDlg::IdConnect), Qt::LeftButton);
        });
        Key(Qt::Key_C, Qt::AltModifier);
    }

    bool SessionOpen() {
        return WaitUntil([&] { return Frame().SessionPane()->text() == QStringLiteral("Session Open"); });
    }
    QString Message() const { return m_pFrame->MessagePane()->text(); }
    CDTCView* Panel() { return dynamic_cast<CDTCView*>(Frame().GetForm()); }

    bool ShowsClockDisplay() { return ::ShowsClockDisplay(*Panel(), m_clock.Peer().frame()); }

    CSimClock m_clock;
};

// The proposed password is the one the sample bus's clock takes.
TEST_F(CLiveSessionTest, TheClocksPanelMirrorsTheDisplayAndPressesItsKeys) {
    ConnectTo(m_clock.Path());
    ASSERT_TRUE(SessionOpen());
    Select(0);
    ASSERT_NE(Panel(), nullptr);
    // The panel asks for the display as it comes up; the frames arrive as 1008.
    ASSERT_TRUE(m_clock.Wire().waitForPrefix(Dir::FromProgram, "SCON", 5s).has_value());
    ASSERT_TRUE(WaitUntil([&] { return ShowsClockDisplay(); })) << "the panel shows the clock's display";

    QTest::mouseClick(ControlId::Find<QPushButton>(Panel(), 1031), Qt::LeftButton);
    EXPECT_TRUE(m_clock.Wire().waitForPrefix(Dir::FromProgram, "K\x7F\x80", 5s).has_value()) << "HELP is key 7";
    QTest::keyClick(ControlId::Find<QPushButton>(Panel(), 1024), Qt::Key_Right, Qt::AltModifier);
    EXPECT_TRUE(m_clock.Wire().waitForPrefix(Dir::FromProgram, "K\xFE\x01", 5s).has_value()) << "Alt+Right is key 0";

    m_prompt.Expect(QStringLiteral("Do you want to close the connection?"), CPrompt::Answer::Yes);
    Key(Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([&] { return Frame().SessionPane()->text() == QStringLiteral("Session Closed"); }));
    EXPECT_FALSE(ControlId::Find<QPushButton>(Panel(), 1024)->isEnabled());
    EXPECT_TRUE(m_clock.Wire().waitForPrefix(Dir::FromProgram, "NO CARRIER", 5s).has_value());
}

// A panel already shown when the session opens asks for the display then.
TEST_F(CLiveSessionTest, APanelShownBeforeTheConnectMirrorsTheDisplayOnceOpen) {
    Select(0);
    ASSERT_NE(Panel(), nullptr);
    ConnectTo(m_clock.Path());
    ASSERT_TRUE(SessionOpen());
    EXPECT_TRUE(WaitUntil([&] { return ShowsClockDisplay(); })) << "the panel shows the clock's display";
    EXPECT_TRUE(m_clock.Peer().streaming());
}

// Once the bus is scanned (the images tell the session what sits at each address), the relay
// panel's form shows the simulated board's relays live, and a click switches one.
TEST_F(CLiveSessionTest, ARelayPanelShowsTheBoardsRelaysLiveAndAClickSwitchesOne) {
    RegisterRelayForm(m_forms);
    ASSERT_TRUE(m_doc.AddRelayPanel(1, 16));
    ConnectTo(m_clock.Path());
    ASSERT_TRUE(SessionOpen());
    ASSERT_TRUE(m_pManager->RequestScan(0x0000FFFF));
    ASSERT_TRUE(WaitUntil([&] { return Message() == QStringLiteral("Scanning 0.0.128"); }));
    Select(1);
    const auto state = [&](int relay) {
        const int id = CRelayView::kRowBase + CRelayView::kRowStride * relay + CRelayView::ColState;
        const auto* button = ControlId::Find<CMyButton>(Frame().GetForm(), id);
        return button ? button->GetState() : -1;
    };
    constexpr int kOn = 2;
    constexpr int kOff = 3;
    ASSERT_TRUE(WaitUntil([&] { return state(0) == kOn && state(5) == kOn && state(9) == kOn && state(1) == kOff; }))
        << "relays 1, 6 and 10 of the sample board are on";
    const int id = CRelayView::kRowBase + CRelayView::kRowStride * 1 + CRelayView::ColState;
    QTest::mouseClick(ControlId::Find<CMyButton>(Frame().GetForm(), id), Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return m_clock.Peer().relay(1, 1) == 1; })) << "the board's relay 2 is switched on";
    EXPECT_TRUE(WaitUntil([&] { return state(1) == kOn; }));
}

// A pulled cable ends the session at once; Connect works again once it is back.
TEST_F(CLiveSessionTest, AnUnpluggedClockClosesTheSessionAndConnectWorksAgain) {
    m_pSettings->setValue(QStringLiteral("Settings/ClockPassword"), QStringLiteral("1234"));
    ConnectTo(m_clock.Path());
    ASSERT_TRUE(SessionOpen());
    m_clock.Sim().unplug();
    ASSERT_TRUE(WaitUntil([&] { return Frame().SessionPane()->text() == QStringLiteral("Session Closed"); }));
    EXPECT_TRUE(Frame().Command(32772)->isEnabled());
    ASSERT_TRUE(m_clock.Sim().replug());
    // The clock, too, saw its line drop: it waits for a new call.
    m_clock.Peer().restart();
    ConnectTo(m_clock.Path());
    EXPECT_TRUE(SessionOpen());
    EXPECT_EQ(SettledSessionCount(*m_pManager, 1), 1);
}

TEST_F(CLiveSessionTest, APortThatIsGoneSaysWhyAndTheLineIsBusy) {
    m_prompt.ExpectStartingWith(QStringLiteral("The port /nonexistent/ttyGONE was not found."));
    ConnectTo(kGonePort);
    ASSERT_TRUE(WaitUntil([&] { return Message() == QStringLiteral("Communication Line Busy"); }));
    ASSERT_TRUE(WaitUntil([&] { return m_prompt.AllAnswered(); }));
    EXPECT_TRUE(Frame().Command(32772)->isEnabled());
}

// Disconnect cancels a connect the clock never answers, at once.
TEST_F(CLiveSessionTest, DisconnectCancelsAConnectInFlight) {
    CCommTiming timing;
    timing.answerWait = 600s;
    m_pManager->SetTiming(timing);
    m_clock.Peer().setAnswer(sim::ClockPeer::Answer::Never);
    ConnectTo(m_clock.Path());
    ASSERT_TRUE(WaitUntil([&] { return Message() == QStringLiteral("Ringing . . ."); }));
    EXPECT_FALSE(Frame().Command(32772)->isEnabled());
    m_prompt.Expect(QStringLiteral("Do you want to close the connection?"), CPrompt::Answer::Yes);
    Trigger(32773);
    ASSERT_TRUE(WaitUntil([&] { return Frame().SessionPane()->text() == QStringLiteral("Session Closed"); }));
    EXPECT_TRUE(Frame().Command(32772)->isEnabled());
    EXPECT_EQ(m_pManager->SessionCount(), 0);
}

// Connection > Download and Upload run the Upload Download Control Center over the open session.
// While it is open the job's auto save is off, the dialog takes session 0's notifications and
// the timer's polls stop reaching the clock's form; after it, all three come back.
struct CTransferCommand {
    const char* name;
    int command;
    int lastClick; // Read, which ends the dialog by itself, or Close
    bool newJob;   // the read goes into a new job, which asks about the changed one first
};

void PrintTo(const CTransferCommand& c, std::ostream* os) {
    *os << c.name;
}

class CLiveTransferTest : public CLiveSessionTest, public ::testing::WithParamInterface<CTransferCommand> {
protected:
    int Polls() const {
        const CProbeForm* form = Probe();
        return form ? int(std::count_if(form->notes.begin(), form->notes.end(),
                                        [](const auto& note) { return note.first >> 16 == 1009; }))
                    : 0;
    }
    // The main window's 100-ms timer has run `ticks` more times.
    bool TimerTicked(int ticks) {
        Frame().SetAutoSaveCountdown(1000);
        return WaitUntil([&] { return Frame().AutoSaveCountdown() <= 1000 - ticks; });
    }
};

TEST_P(CLiveTransferTest, TheDialogHoldsAutoSaveAndSessionZeroUntilItCloses) {
    UseProbeForm(1);
    m_doc.m_nAutoSave = 1;
    ConnectTo(m_clock.Path());
    ASSERT_TRUE(SessionOpen());
    Select(0);
    ASSERT_TRUE(WaitUntil([&] { return Polls() > 0; })) << "the timer polls the clock's form";

    bool ran = false;
    WhenModal([&](QWidget* dialog) {
        ran = true;
        EXPECT_EQ(m_doc.m_nAutoSave, 0);
        const int polls = Polls();
        QTest::mouseClick(ControlId::Find<QPushButton>(dialog, CImExDialog::IdScan), Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return static_cast<CImExDialog*>(dialog)->Model().IsIdle(); }, 30s));
        EXPECT_TRUE(TimerTicked(5));
        EXPECT_EQ(Polls(), polls) << "no poll reaches the form while the dialog is open";
        EXPECT_FALSE(Message().startsWith(QStringLiteral("Scanning"))) << "the dialog has the scan's reports";
        if (GetParam().newJob)
            m_prompt.Expect(QStringLiteral("Save changes to Untitled?"), CPrompt::Answer::No);
        QTest::mouseClick(ControlId::Find<QPushButton>(dialog, GetParam().lastClick), Qt::LeftButton);
    });
    Trigger(GetParam().command);
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 60s));
    ASSERT_TRUE(ran);
    EXPECT_EQ(m_doc.m_nAutoSave, 1);
    EXPECT_TRUE(m_prompt.AllAnswered());

    Select(0);
    const int polls = Polls();
    EXPECT_TRUE(WaitUntil([&] { return Polls() > polls; })) << "the timer polls the clock's form again";
    ASSERT_TRUE(WaitUntil([&] { return m_pManager->RequestScan(0x0000FFFF); }, 5s));
    EXPECT_TRUE(WaitUntil([&] { return Message() == QStringLiteral("Scanning 0.0.128"); }, 30s))
        << "session 0 reports to the main window again";
}

INSTANTIATE_TEST_SUITE_P(Commands, CLiveTransferTest,
                         ::testing::Values(CTransferCommand{"Download", 32824, CImExDialog::IdAction, true},
                                           CTransferCommand{"Upload", 32825, CImExDialog::IdClose, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
