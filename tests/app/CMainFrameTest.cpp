/*
 * Tests the main window as a whole: notifications in, status texts and command states out, then
 * connecting, closing, keys, view commands, help and the job's files. The common fixture puts a
 * probe form in the right pane that records the notifications passed on to it, so a test can see
 * both what the window shows and what it forwards. Questions are scripted in m_prompt before the
 * step that raises them, and modal dialogs are answered by callbacks set up before the command.
 * Connections open and close away from the calling code, so those tests wait for a visible result
 * instead of reading it at once.
 */
#include "CFrameFixture.h"
#include "UiDriver.h"

#include "comm/CConnectRequest.h"
#include "comm/CConnectionDlg.h"
#include "document/CBusItemDoc.h"
#include "platform/CNotifyEvent.h"
#include "platform/ControlId.h"
#include "views/CBolvarView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

class CMainFrameTest : public CFrameFixture {
protected:
    void SetUp() override {
        CFrameFixture::SetUp();
        // The probe is set up before the selection, because Select(1) is what puts a form in the
        // pane.
        UseProbeForm(3);
        m_doc.AddSwitch(1, 2);
        Select(1);
        ASSERT_NE(Probe(), nullptr);
    }

    // Posts the event as a sender would and then delivers what is queued for the frame, so the
    // window has handled it when this returns.
    void Notify(int code, int detail, quint32 lParam = 0) {
        CNotifyEvent::Post(&Frame(), CNotifyEvent::MakeWParam(code, detail), lParam);
        QCoreApplication::sendPostedEvents(&Frame());
    }

    // Compares code and detail packed together, so 1005 with detail 0 does not count as 1005 with
    // detail 1. lParam is not compared. Notes pile up until a test clears them, so clear them
    // first to ask about one step only.
    bool FormGot(int code, int detail) const {
        for (const auto& note : Probe()->notes) {
            if (note.first == CNotifyEvent::MakeWParam(code, detail))
                return true;
        }
        return false;
    }

    QString Message() { return Frame().MessagePane()->text(); }
    QString Session() { return Frame().SessionPane()->text(); }
};

// ---- Each code's status text

struct CStatusCase {
    const char* label;
    int code;
    int detail;
    quint32 lParam;
    // "before" means that the code leaves the message pane alone, as the test writes that text
    // first; an empty string means the pane is cleared.
    const char* message;
    const char* session;
    // Whether the window counts the session as open, which can differ from the pane's text: a
    // failed connection closes it while the pane still reads "Session Open".
    bool open;
    // Whether the same code and detail also reach the form.
    bool forwarded;
    // The start of the message box the code brings up, if any.
    const char* box = nullptr;
};

void PrintTo(const CStatusCase& c, std::ostream* os) {
    *os << c.label;
}

class CStatusTextTest : public CMainFrameTest, public ::testing::WithParamInterface<CStatusCase> {};

TEST_P(CStatusTextTest, ShowsTheCodesTextAndPassesDeviceCodesToTheForm) {
    const CStatusCase& c = GetParam();
    // Every case starts with a session open.
    Notify(1004, 0, 0x00FFFFFF);
    // Opening the session is itself passed on to the form, and a leftover note would answer for
    // the SessionOpen case.
    Probe()->notes.clear();
    // A known text tells a code that clears the pane from one that does not touch it.
    Frame().MessagePane()->setText(QStringLiteral("before"));
    if (c.box)
        m_prompt.ExpectStartingWith(QString::fromLatin1(c.box));
    Notify(c.code, c.detail, c.lParam);
    EXPECT_EQ(Message().toStdString(), c.message);
    EXPECT_EQ(Session().toStdString(), c.session);
    EXPECT_EQ(Frame().IsSessionOpen(), c.open);
    EXPECT_EQ(FormGot(c.code, c.detail), c.forwarded);
    // Connect and Disconnect are each other's opposite here: exactly one of them is enabled in
    // every case.
    EXPECT_EQ(Frame().Command(32772)->isEnabled(), !c.open);
    EXPECT_EQ(Frame().Command(32773)->isEnabled(), c.open);
}

// The detail chooses between two meanings of a code: 1005 with 1 reports a closed session, with 0
// one that is still shutting down. The Scanning case shows how an address is read: 0x00021AFF has
// the bytes 00, 02, 1A and FF, and the first three are shown in decimal as 0.2.26.
INSTANTIATE_TEST_SUITE_P(
    Codes, CStatusTextTest,
    ::testing::Values(
        CStatusCase{"Connecting", 1001, 1, 0x00FFFFFF, "Connecting . . .", "Session Open", true, false},
        CStatusCase{"ConnectionFailed", 1001, 0, 0x00FFFFFF, "Connection Failed", "Session Open", false,
                    false},
        CStatusCase{"LineBusy", 1002, 0, 0, "Communication Line Busy", "Session Open", true, false, "The port"},
        CStatusCase{"Ringing", 1003, 1, 0x00FFFFFF, "Ringing . . .", "Session Open", true, false},
        CStatusCase{"SessionOpen", 1004, 0, 0x00FFFFFF, "", "Session Open", true, true},
        CStatusCase{"SessionClosed", 1005, 1, 0x00FFFFFF, "", "Session Closed", false, true},
        CStatusCase{"ShuttingDown", 1005, 0, 0, "Shutting down conneciton . . .", "Session Open", true,
                    false},
        CStatusCase{"Scanning", 1007, 0, 0x00021AFF, "Scanning 0.2.26", "Session Open", true, false},
        CStatusCase{"Display", 1008, 0, 0x0000FFFF, "before", "Session Open", true, true},
        CStatusCase{"OutputState", 1011, 1, 0x00000103, "before", "Session Open", true, true},
        CStatusCase{"Progress", 1010, 6, 0x000005FF, "before", "Session Open", true, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CMainFrameTest, TheSessionPaneWakesWithTheFirstReport) {
    // Disabled until something is reported, so the pane claims no state before the first
    // notification.
    EXPECT_FALSE(Frame().SessionPane()->isEnabled());
    Notify(1004, 0, 0x00FFFFFF);
    EXPECT_TRUE(Frame().SessionPane()->isEnabled());
    EXPECT_GE(Frame().SessionPane()->minimumWidth(), 72);
}

TEST_F(CMainFrameTest, TheFormIsPolledEveryTickOnlyWhileASessionIsOpen) {
    Notify(1004, 0, 0x00FFFFFF);
    // Nothing is sent here: the window's own timer has to produce the 1009 that reaches the form.
    ASSERT_TRUE(WaitUntil([&] { return FormGot(1009, 0); }));
    Notify(1005, 1, 0x00FFFFFF);
    // Polls from the open session are dropped, so a 1009 found at the end must have come after the
    // close.
    Probe()->notes.clear();
    // The auto-save countdown shows the ticks that went by.
    m_doc.SetModifiedFlag(true);
    // The countdown starts at 300, so 297 or less means that at least three ticks passed, each of
    // which would have polled the form if the session were open.
    ASSERT_TRUE(WaitUntil([&] { return Frame().AutoSaveCountdown() <= 297; }));
    EXPECT_FALSE(FormGot(1009, 0));
}

TEST_F(CMainFrameTest, ATreeRefreshRequestShowsTheRebuiltBus) {
    // Changes the document behind the tree's back; the tree is asked about address 40 only after
    // the refresh request. The rebuild must also keep address 1 selected.
    m_doc.AddSwitch(40, 1);
    Notify(2001, 0);
    EXPECT_NE(Tree().FindNode(40), nullptr);
    EXPECT_EQ(Tree().SelectedAddress(), 1);
}

// ---- Connecting and disconnecting

TEST_F(CMainFrameTest, AConnectionThatCannotBeMadeSaysWhy) {
    WhenModal([](QWidget* dialog) {
        ControlId::Find<QTabBar>(dialog, CConnectionDlg::IdTabs)->setCurrentIndex(CConnectionDlg::TabDirect);
        QTest::mouseClick(ControlId::Find<QPushButton>(dialog, CConnectionDlg::IdConnect), Qt::LeftButton);
    });
    // Expected before the key is pressed, because the message can come up as soon as the dialog is
    // accepted.
    m_prompt.ExpectStartingWith(QStringLiteral("The port ttyBOLVAR0 was not found."));
    Key(Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([&] { return Message() == QStringLiteral("Communication Line Busy"); }));
    // The status text and the message box are waited for separately, so the test does not depend
    // on which comes first.
    ASSERT_TRUE(WaitUntil([&] { return m_prompt.AllAnswered(); }));
    EXPECT_FALSE(Frame().IsSessionOpen());
    EXPECT_TRUE(Frame().Command(32772)->isEnabled());
}

// The clock password the dialog proposes is the setting, the built-in one while it is unset;
// what the user types goes to the request only, never into the settings or the status bar.
class CClockPasswordTest : public CMainFrameTest,
                           public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(CClockPasswordTest, ComesFromTheSettingAndTheTypedOneIsKeptNowhere) {
    // A null pointer stands for a setting that is absent, which is not the same as one that is
    // stored empty.
    const auto [stored, proposed] = GetParam();
    if (stored)
        m_pSettings->setValue(QStringLiteral("Settings/ClockPassword"), QString::fromLatin1(stored));
    QString shown;
    WhenModal([&shown](QWidget* dialog) {
        ControlId::Find<QTabBar>(dialog, CConnectionDlg::IdTabs)->setCurrentIndex(CConnectionDlg::TabDirect);
        auto* password = ControlId::Find<QLineEdit>(dialog, CConnectionDlg::IdPassword);
        shown = password->text();
        // Selecting everything makes the typed digits replace the proposed password instead of
        // following it.
        password->selectAll();
        QTest::keyClicks(password, QStringLiteral("90817263"));
        // Return in the password field accepts the dialog, so this case also covers connecting
        // without a click.
        QTest::keyClick(password, Qt::Key_Return);
    });
    m_prompt.ExpectStartingWith(QStringLiteral("The port"));
    Key(Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([&] { return Message() == QStringLiteral("Communication Line Busy"); }));
    ASSERT_TRUE(WaitUntil([&] { return m_prompt.AllAnswered(); }));
    EXPECT_EQ(shown, QString::fromLatin1(proposed));

    // QSettings writes with a delay; without the sync the file could lack a value that is still to
    // be written.
    m_pSettings->sync();
    QFile file(m_pSettings->fileName());
    // With nothing stored the file may not exist, and that reads as empty.
    const QByteArray written = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    EXPECT_FALSE(written.contains("90817263"));
    // The key is there only if the test stored it, so the dialog writes back neither the proposed
    // password nor the typed one.
    EXPECT_EQ(m_pSettings->contains(QStringLiteral("Settings/ClockPassword")), stored != nullptr);
    for (const QLabel* pane : {Frame().MessagePane(), Frame().SessionPane()})
        EXPECT_FALSE(pane->text().contains(QStringLiteral("90817263")));
}

// The first case leaves the setting unset and gets the built-in "735846"; the second stores
// "24680" and gets it back.
INSTANTIATE_TEST_SUITE_P(Settings, CClockPasswordTest,
                         ::testing::Values(std::pair<const char*, const char*>{nullptr, "735846"},
                                           std::pair<const char*, const char*>{"24680", "24680"}));

TEST_F(CMainFrameTest, DisconnectAsksAndThenClosesEverything) {
    Notify(1004, 0, 0x00FFFFFF);
    // A cancelled question leaves the session open, which lets the second round start from the
    // same state.
    m_prompt.Expect(QStringLiteral("Do you want to close the connection?"), CPrompt::Answer::Cancel);
    Trigger(32773);
    EXPECT_TRUE(Frame().IsSessionOpen());
    m_prompt.Expect(QStringLiteral("Do you want to close the connection?"), CPrompt::Answer::Yes);
    // Cleared after the cancelled round, so the closing note checked below belongs to the real
    // close.
    Probe()->notes.clear();
    Key(Qt::Key_D, Qt::AltModifier);
    // The close runs on a worker; nothing connects or closes again until it is done.
    EXPECT_EQ(Message(), QStringLiteral("Shutting down conneciton . . ."));
    // Both commands are off while the close is under way: a new connection would meet one that is
    // half closed, and a second close would repeat the first.
    EXPECT_FALSE(Frame().Command(32772)->isEnabled());
    EXPECT_FALSE(Frame().Command(32773)->isEnabled());
    // The closed state arrives from the worker as a notification, so it cannot be read straight
    // after the key.
    ASSERT_TRUE(WaitUntil([&] { return Session() == QStringLiteral("Session Closed"); }));
    EXPECT_FALSE(Frame().IsSessionOpen());
    EXPECT_TRUE(FormGot(1005, 1));
    EXPECT_TRUE(Frame().Command(32772)->isEnabled());
    EXPECT_EQ(m_prompt.Messages().last().buttons, CPrompt::Buttons::YesNoCancel);
}

struct CRequestCase {
    const char* label;
    int kind;
    // Zero marks a case in which no request may be made; the fields after it are then not looked
    // at.
    int session;
    int transport;
    const char* address;
    const char* parameter;
};

void PrintTo(const CRequestCase& c, std::ostream* os) {
    *os << c.label;
}

// Needs no main window: MakeConnectRequest() is static and works from the dialog's fields, which
// the test sets directly instead of through the widgets.
class CConnectRequestTest : public ::testing::TestWithParam<CRequestCase> {};

TEST_P(CConnectRequestTest, EachTabBecomesItsRequest) {
    const CRequestCase& c = GetParam();
    CConnectionManager manager(QList<CPortRecord>{});
    CConnectionDlg dialog(manager, QStringLiteral("735846"));
    dialog.m_nConnectionKind = c.kind;
    dialog.m_strPortName = QStringLiteral("ttyS0");
    dialog.m_strPhone = QStringLiteral("5550100");
    dialog.m_strPassword = QStringLiteral("735846");
    dialog.m_strIpAddress = QStringLiteral("192.168.1.20");
    // Only its address matters; the request has to carry it as the receiver of notifications.
    QObject frame;
    const std::unique_ptr<CConnectRequest> request = CMainFrame::MakeConnectRequest(dialog, &frame);
    if (!c.session) {
        EXPECT_EQ(request, nullptr);
        return;
    }
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->m_nSessionKind, c.session);
    EXPECT_EQ(request->m_nTransportKind, c.transport);
    EXPECT_EQ(request->m_strAddress.toStdString(), c.address);
    EXPECT_EQ(request->m_strParameter.toStdString(), c.parameter);
    EXPECT_EQ(request->m_pNotifyWindow, &frame);
}

// Shows what each kind puts into the address. Modem joins port and phone with a colon, "ttyS0" and
// "5550100" giving "ttyS0:5550100"; EthernetCard adds port 10001 to the IP address. The two card
// kinds carry no password though the dialog holds one, and kind -1 yields no request at all.
INSTANTIATE_TEST_SUITE_P(Tabs, CConnectRequestTest,
                         ::testing::Values(CRequestCase{"Modem", 0, 2, 3, "ttyS0:5550100", "735846"},
                                           CRequestCase{"Direct", 1, 1, 3, "ttyS0", "735846"},
                                           CRequestCase{"SerialCard", 2, 3, 4, "ttyS0", ""},
                                           CRequestCase{"EthernetCard", 3, 3, 5, "192.168.1.20:10001", ""},
                                           CRequestCase{"NoKind", -1, 0, 0, "", ""}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Closing

TEST_F(CMainFrameTest, ClosingClosesTheConnectionsFirstAndACancelledSaveKeepsTheWindowWorking) {
    Notify(1004, 0, 0x00FFFFFF);
    // The switch added in SetUp() has changed the job, so closing must ask to save.
    ASSERT_TRUE(m_doc.IsModified());
    m_prompt.Expect(QStringLiteral("Save changes to Untitled?"), CPrompt::Answer::Cancel);
    Frame().close();
    EXPECT_EQ(Message(), QStringLiteral("Shutting down conneciton . . ."));
    // The timer stops for the time of the shutdown and has to run again if the user stays.
    EXPECT_FALSE(Frame().IsTimerRunning());
    EXPECT_TRUE(Frame().isVisible());
    // Cleared while the connections are still closing, so the closing note found later came from
    // this shutdown.
    Probe()->notes.clear();
    // The save question comes only once the connections are closed, so its answer marks the end of
    // that stage.
    ASSERT_TRUE(WaitUntil([&] { return m_prompt.AllAnswered(); }));

    EXPECT_TRUE(Frame().isVisible());
    // The cancelled save must undo what closing had prepared, or the window would stay visible
    // without its timer and without a usable Connect.
    EXPECT_TRUE(Frame().IsTimerRunning());
    EXPECT_EQ(Session(), QStringLiteral("Session Closed"));
    EXPECT_TRUE(FormGot(1005, 1));
    EXPECT_TRUE(Frame().Command(32772)->isEnabled());

    // The second round has no session open and an answer that lets the window go.
    m_prompt.Expect(QStringLiteral("Save changes to Untitled?"), CPrompt::Answer::No);
    Frame().close();
    ASSERT_TRUE(WaitUntil([&] { return !Frame().isVisible(); }));
}

// ---- Keys: each key of the table reaches its command from the tree

struct CKeyCase {
    const char* label;
    // The key is pressed through the fixture's Key(), with the tree holding the focus.
    int key;
    Qt::KeyboardModifiers modifiers;
    int command;
};

void PrintTo(const CKeyCase& c, std::ostream* os) {
    *os << c.label;
}

class CCommandKeyTest : public CMainFrameTest, public ::testing::WithParamInterface<CKeyCase> {};

TEST_P(CCommandKeyTest, TriggersItsCommand) {
    const CKeyCase& c = GetParam();
    m_doc.GetItem(1)->m_strName = QStringLiteral("Lobby");
    // Setting the flag after the change records a step in the undo history; without it the Undo
    // cases would find their command disabled.
    m_doc.SetModifiedFlag(true);
    // Redo needs something undone and Paste something copied, so these two get their counterpart
    // first.
    if (c.command == 32808)
        Trigger(32807);
    if (c.command == 57637)
        Trigger(57634);
    // A focused text field could take the copy and paste keys for itself, so the tree gets the
    // focus.
    Tree().setFocus();
    // A disabled action does not answer its shortcut, so the states are brought up to date with
    // the preparation above.
    Frame().UpdateCommandUI();
    // Created after the preparation, so only the key press is counted. Exactly one is required:
    // zero means that the key is lost, for instance to an ambiguous shortcut.
    QSignalSpy triggered(Frame().Command(c.command), &QAction::triggered);
    Key(c.key, c.modifiers);
    EXPECT_EQ(triggered.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CCommandKeyTest,
    ::testing::Values(CKeyCase{"UndoCtrlZ", Qt::Key_Z, Qt::ControlModifier, 32807},
                      CKeyCase{"UndoAltBackspace", Qt::Key_Backspace, Qt::AltModifier, 32807},
                      CKeyCase{"RedoCtrlR", Qt::Key_R, Qt::ControlModifier, 32808},
                      CKeyCase{"CopyCtrlC", Qt::Key_C, Qt::ControlModifier, 57634},
                      CKeyCase{"CopyCtrlInsert", Qt::Key_Insert, Qt::ControlModifier, 57634},
                      CKeyCase{"PasteCtrlV", Qt::Key_V, Qt::ControlModifier, 57637},
                      CKeyCase{"PasteShiftInsert", Qt::Key_Insert, Qt::ShiftModifier, 57637},
                      CKeyCase{"HideBusCtrlB", Qt::Key_B, Qt::ControlModifier, 32774}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- View commands

TEST_F(CMainFrameTest, HideBusTwiceRestoresTheWidthLastDraggedTo) {
    auto* splitter = qobject_cast<QSplitter*>(Frame().centralWidget());
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(Frame().TreeColumnWidth(), CMainFrame::kTreeWidth);
    // A width unlike the default, so that coming back to 300 cannot be mistaken for a reset to
    // kTreeWidth.
    splitter->setSizes({300, 600});
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(Frame().TreeColumnWidth(), 0);
    EXPECT_TRUE(Frame().Command(32774)->isChecked());
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(Frame().TreeColumnWidth(), 300);
    EXPECT_FALSE(Frame().Command(32774)->isChecked());
}

TEST_F(CMainFrameTest, AutoSaveNeedsADeviceOnTheBus) {
    EXPECT_TRUE(Frame().Command(32819)->isChecked());
    // The command is a toggle that starts checked, so one trigger turns auto-save off and the
    // countdown stands at its full 300.
    Trigger(32819);
    EXPECT_EQ(m_doc.m_nAutoSave, 0);
    EXPECT_FALSE(Frame().Command(32819)->isChecked());
    EXPECT_EQ(Frame().AutoSaveCountdown(), 300);
    // The deletion asks first, and the text names the device by its address and kind.
    m_prompt.Expect(QStringLiteral("Delete \"<ID#1> 2 Button Switch\" from the bus?"), CPrompt::Answer::Yes);
    Tree().OnDeleteItem();
    // The bus is empty now; the command is disabled by this refresh.
    Frame().UpdateCommandUI();
    EXPECT_FALSE(Frame().Command(32819)->isEnabled());
}

TEST_F(CMainFrameTest, EditRelayPropertyOpensTheDialogOnTheJobAlways) {
    m_doc.AddRelayPanel(5, 8);
    Frame().UpdateCommandUI();
    EXPECT_TRUE(Frame().Command(32827)->isEnabled());
    EXPECT_TRUE(Frame().Command(32827)->shortcuts().isEmpty());
    QString title;
    // The timer fires inside the dialog's event loop. If no dialog opens, the title stays empty
    // and the check below fails.
    QTimer::singleShot(0, [&title] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            title = dialog->windowTitle();
            dialog->close();
        }
    });
    Trigger(32827);
    EXPECT_EQ(title, QStringLiteral("Relay Property"));
}

TEST_F(CMainFrameTest, EditGroupsAndEditSchedulesOpenTheirDialogsOverTheMainWindow) {
    // Arms a timer that notes the next modal dialog's title and parent and closes it. Both are
    // captured by reference and must live until the timer has fired, so this is called right
    // before the trigger.
    auto titleOfNextDialog = [](QString& title, QWidget*& parent) {
        QTimer::singleShot(0, [&title, &parent] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                title = dialog->windowTitle();
                // Read before close(), after which the dialog may be gone.
                parent = dialog->parentWidget();
                dialog->close();
            }
        });
    };
    QString title;
    QWidget* parent = nullptr;
    titleOfNextDialog(title, parent);
    Trigger(32787);
    EXPECT_EQ(title, QStringLiteral("Edit Groups"));
    EXPECT_EQ(parent, &Frame());

    // Without a clock the command shows this message and opens no dialog; once one is added, the
    // same command opens the schedule.
    m_prompt.Expect(QStringLiteral("There is no DTC Clock present on the bus.\nPlease add one first."));
    Trigger(32788);
    ASSERT_TRUE(m_doc.AddDTCClock(false));
    // Emptied so that a dialog which never opens shows up as an empty title, not as the one from
    // the first part.
    title.clear();
    titleOfNextDialog(title, parent);
    Trigger(32788);
    EXPECT_EQ(title, QStringLiteral("Edit Time Schedule"));
    EXPECT_EQ(parent, &Frame());
}

TEST_F(CMainFrameTest, ShowLocationRelabelsTheTreeAndChecksOnlyItself) {
    m_doc.GetItem(1)->m_strName = QStringLiteral("Lobby");
    m_doc.GetItem(1)->m_strLocation = QStringLiteral("Hall");
    // 32821 labels the nodes by location and 32820 by name. The two exclude each other, so
    // checking one must uncheck the other.
    Trigger(32821);
    EXPECT_EQ(Tree().FindNode(1)->text(0), QStringLiteral("<ID#1> 2 Button Switch - Hall"));
    EXPECT_TRUE(Frame().Command(32821)->isChecked());
    EXPECT_FALSE(Frame().Command(32820)->isChecked());
    Trigger(32820);
    EXPECT_EQ(Tree().FindNode(1)->text(0), QStringLiteral("<ID#1> 2 Button Switch - Lobby"));
    Trigger(32775);
    EXPECT_TRUE(Frame().IsFullSizeClock());
    EXPECT_TRUE(Frame().Command(32775)->isChecked());
}

TEST_F(CMainFrameTest, F2SwitchesPanesAndCopyFollowsThePaneInUse) {
    Probe()->field->setText(QStringLiteral("Lobby"));
    Key(Qt::Key_F2);
    ASSERT_EQ(QApplication::focusWidget(), Probe()->field);
    Probe()->field->selectAll();
    // Emptied so that the text found afterwards can only come from this copy.
    QApplication::clipboard()->clear();
    Trigger(57634);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Lobby"));
    // The same command has two targets: with the form in use the text goes to the clipboard and
    // the tree's clip list stays empty; with the tree in use the device goes to the clip list.
    EXPECT_EQ(Tree().GetClipList().GetCount(), 0);

    Key(Qt::Key_F2);
    ASSERT_EQ(QApplication::focusWidget(), &Tree());
    Trigger(57634);
    EXPECT_EQ(Tree().GetClipList().GetCount(), 1);
}

// ---- Help documents

class CHelpTest : public CMainFrameTest {
protected:
    void SetUp() override {
        CMainFrameTest::SetUp();
        m_previous = QDir::currentPath();
        // The tutorial is looked for in the current folder, so the tests move to an empty scratch
        // folder. The current folder belongs to the whole process and must be restored afterwards.
        QDir::setCurrent(m_scratch.path());
        // Records the address in place of opening it. Returning true reports that a program took
        // it; false leads to the warning tested below.
        Frame().SetUrlOpener([this](const QUrl& url) {
            m_opened.append(url);
            return true;
        });
    }
    void TearDown() override {
        // Restored before the base class cleans up, so the process no longer stands in the scratch
        // folder by then.
        QDir::setCurrent(m_previous);
        CMainFrameTest::TearDown();
    }

    QString m_previous;
    QList<QUrl> m_opened;
};

TEST_F(CHelpTest, TheTutorialOpensFromTheCurrentFolderElseOnline) {
    // The three stages build on each other: neither file nor setting gives the message, the
    // setting gives the online address, and a local file then wins although the setting is still
    // there.
    m_prompt.Expect(QStringLiteral("The tutorial is not installed."));
    Key(Qt::Key_F1);
    EXPECT_TRUE(m_opened.isEmpty());

    m_pSettings->setValue(QStringLiteral("Settings/TutorialUrl"),
                          QStringLiteral("https://example.org/tutorial.pdf"));
    Key(Qt::Key_F1);
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened.last(), QUrl(QStringLiteral("https://example.org/tutorial.pdf")));

    QFile tutorial(m_scratch.filePath(QStringLiteral("tutorial.pdf")));
    ASSERT_TRUE(tutorial.open(QIODevice::WriteOnly));
    // An empty file is enough, as only its presence decides.
    tutorial.close();
    Key(Qt::Key_F1);
    ASSERT_EQ(m_opened.size(), 2);
    EXPECT_EQ(m_opened.last(), QUrl::fromLocalFile(QFileInfo(tutorial).absoluteFilePath()));
    EXPECT_TRUE(m_opened.last().isLocalFile());
}

TEST_F(CHelpTest, ADocumentWithoutAHandlerIsSaidSo) {
    Frame().SetUrlOpener([](const QUrl&) { return false; });
    m_pSettings->setValue(QStringLiteral("Settings/TutorialUrl"),
                          QStringLiteral("https://example.org/tutorial.pdf"));
    m_prompt.Expect(QStringLiteral("No program is set up to open the online tutorial "
                                   "\"https://example.org/tutorial.pdf\"."));
    Key(Qt::Key_F1);
    EXPECT_EQ(m_prompt.Messages().last().icon, CPrompt::Icon::Warning);
}

TEST_F(CHelpTest, AMissingQuickStartGuideIsSaidSo) {
    m_prompt.ExpectStartingWith(QStringLiteral("The quick start guide \""));
    Trigger(32803);
    EXPECT_TRUE(m_opened.isEmpty());
}

// ---- Undo and Redo build each pane once

// Counts the forms put into the right pane and the rebuilds of the tree.
class CPaneCounter : public QObject {
public:
    // Watches from outside: an event filter sees children arriving in the pane, and the model's
    // reset marks a rebuild of the tree. Both end with the counter, so each command can have a
    // fresh one.
    CPaneCounter(QWidget* pane, QTreeWidget* tree) {
        pane->installEventFilter(this);
        connect(tree->model(), &QAbstractItemModel::modelReset, this, [this] { ++trees; });
    }
    int forms = 0;
    // Views that arrive without a document, as the pane shows when no device is selected; one of
    // these during an undo would mean a needless change in between.
    int covers = 0;
    int trees = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            // Qt sends ChildAdded from a child's constructor too, when the child is not yet its
            // final type and the cast gives null. A form is therefore counted only if it is put
            // into the pane after it was built.
            auto* form = qobject_cast<CBusItemView*>(static_cast<QChildEvent*>(event)->child());
            if (form)
                ++(form->GetDocument() ? forms : covers);
        }
        // False lets the event go on to the pane, so counting changes nothing.
        return false;
    }
};

TEST_F(CMainFrameTest, UndoAndRedoBuildTheTreeAndTheFormOnce) {
    Probe()->field->setText(QStringLiteral("x"));
    m_doc.GetItem(1)->m_strLocation = QStringLiteral("Atrium");
    m_doc.SetModifiedFlag(true);
    for (int command : {32807, 32808}) {
        // Made anew for each command, with the pane taken from the form shown at that moment and
        // the counts back at zero.
        CPaneCounter counter(Frame().GetForm()->parentWidget(), &Tree());
        Trigger(command);
        // Runs what is still queued, so a second rebuild put off to the event loop would be
        // counted too.
        QApplication::processEvents();
        EXPECT_EQ(counter.forms, 1) << command;
        EXPECT_EQ(counter.covers, 0) << command;
        EXPECT_EQ(counter.trees, 1) << command;
        EXPECT_EQ(Tree().SelectedAddress(), 1);
    }
}

// ---- A job built with the keys, saved, replaced and opened again

TEST_F(CMainFrameTest, AJobSurvivesSaveNewAndOpen) {
    // Accepts the dialog that F4 opens with the values it proposes, which puts a device at address
    // 2.
    WhenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    Key(Qt::Key_F4);
    ASSERT_NE(m_doc.GetItem(2), nullptr);
    const QString path = m_scratch.filePath(QStringLiteral("job.bus2"));
    m_pController->SetSavePathChooser([&](const QString&) { return path; });
    Trigger(57603);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("job.bus2 - Veska 2"));
    // The job has just been saved, so New has nothing to ask and empties the tree at once.
    Trigger(57600);
    EXPECT_EQ(Tree().BusNode()->childCount(), 0);
    EXPECT_EQ(Frame().GetForm()->GetDocument(), nullptr);

    ASSERT_TRUE(Frame().OpenJob(path));
    EXPECT_EQ(Tree().BusNode()->childCount(), 3);
    EXPECT_NE(Tree().FindNode(2), nullptr);
    // Opening starts at the bus node and does not restore the device that was selected when the
    // job was saved.
    EXPECT_EQ(Tree().SelectedAddress(), CBolvarView::kBusNode);
    EXPECT_EQ(m_pController->RecentFiles().value(0), path);
}

// The recent jobs in the File menu, newest first, each opening its job; a '&' of a folder name
// is shown as it is.
TEST_F(CMainFrameTest, TheFileMenuListsTheRecentJobsAndOpensThem) {
    QDir(m_scratch.path()).mkpath(QStringLiteral("R&D"));
    const QString first = m_scratch.filePath(QStringLiteral("R&D/first.bus2"));
    const QString second = m_scratch.filePath(QStringLiteral("second.bus2"));
    m_prompt.Allow(QStringLiteral("Save changes to Untitled?"), CPrompt::Answer::No);
    // Saved in this order, "second.bus2" is the newest and must come first in the menu.
    for (const QString& path : {first, second}) {
        m_pController->SetSavePathChooser([path](const QString&) { return path; });
        Trigger(57604);
    }
    QMenu* file = Frame().menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    // The recent entries are read only after this signal, which stands in for the user opening the
    // menu.
    emit file->aboutToShow();
    QList<QAction*> recent;
    for (QAction* action : file->actions()) {
        if (action->property("recent").toBool())
            recent.append(action);
    }
    ASSERT_EQ(recent.size(), 2);
    // The "&1 " gives the entry its access key and is not part of the path.
    EXPECT_EQ(recent[0]->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(second));
    // A single '&' would be taken as an access key mark, so "R&D" has to be written as "R&&D" to
    // be shown as it is.
    EXPECT_EQ(recent[1]->text(),
              QStringLiteral("&2 ") + QDir::toNativeSeparators(first).replace(u'&', QStringLiteral("&&")));

    Trigger(57600);
    // Entry 2 is the older job; New was triggered before, so the title and the device can only
    // come from the file.
    recent[1]->trigger();
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("first.bus2 - Veska 2"));
    EXPECT_NE(m_doc.GetItem(1), nullptr);
}

} // namespace
