/*
 * Runs the import and export dialog against a simulated bus, with a real CConnectionManager
 * session in between. The fixture builds the simulator and its peer, opens the session and waits
 * for it; a test then fills the job, opens the dialog for reading or writing, scans and presses
 * the action button. The results are read from three places: the dialog's list and labels, the
 * job's documents, and the bytes the simulator holds. CFrame plays the main window and
 * CScriptedPrompt answers the message boxes. The suites are instantiated over the links on which
 * their tests make sense.
 */
#include "comm/CImExDialog.h"
#include "CScriptedPrompt.h"
#include "comm/CConnectRequest.h"
#include "comm/CConnectionManager.h"
#include "comm/CImExListBox.h"
#include "comm/CTransferHost.h"
#include "comm/transfer/CImExConverters.h"
#include "comm/transfer/CModuleImage.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBolvarDoc.h"
#include "document/COptionLists.h"
#include "platform/CNotifyEvent.h"
#include "platform/ControlId.h"

#include "CardPeer.h"
#include "ClockPeer.h"
#include "PtyWire.h"
#include "SimBus.h"
#include "Simulator.h"
#include "UdpWire.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTime>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// An upper limit, not a delay: the waits end as soon as their condition holds.
constexpr int kGenerousMs = 60000;

sim::SimBus SampleBus() {
    sim::SimBus bus;
    std::string error;
    // There is no test running yet that could fail an assertion here, as the fixture's constructor
    // calls this, so a bus file that cannot be loaded is reported by an exception.
    if (!bus.load(BOLVAR_SIM_BUSES "/sample.json", error))
        throw std::runtime_error(error);
    return bus;
}

// The main window's side: what the dialog hands on, and a New that may be refused.
class CFrame : public QObject, public CTransferHost {
public:
    explicit CFrame(CBolvarDoc& doc) : m_doc(doc) {}
    // Only the opening of the session is noted. Other notifications are taken and dropped, so they
    // do not appear in handed.
    bool event(QEvent* event) override {
        if (event->type() != CNotifyEvent::EventType())
            return QObject::event(event);
        const auto* notify = static_cast<CNotifyEvent*>(event);
        if (notify->Code() == ToInt(ENotifyCode::SessionOpen))
            bOpen = true;
        return true;
    }
    bool NewJobForTransfer() override {
        // The request is counted before it can be refused. With bNewResets off, the && keeps
        // OnNewDocument from running and the job stays as it was.
        ++nNews;
        return bNewResets && m_doc.OnNewDocument();
    }
    // Keeps only the notification code from the upper half of wParam.
    void OnStatusMessage(quint32 wParam, quint32) override { handed.append(int(wParam >> 16)); }

    bool bOpen = false;
    bool bNewResets = true;
    int nNews = 0;
    // Codes of the messages the dialog passed on, in order.
    QList<int> handed;

private:
    CBolvarDoc& m_doc;
};

// How the program reaches the simulator's sample bus: the clock's own line on a pty, or a
// PC-link card in front of it on a pty at 115200 or on loopback UDP.
enum class EBusLink { Direct, CardSerial, CardUdp };

const char* LinkName(EBusLink link) {
    return link == EBusLink::Direct ? "Direct" : link == EBusLink::CardSerial ? "CardSerial" : "CardUdp";
}

std::unique_ptr<sim::Wire> WireFor(EBusLink link) {
    // Both the clock's own line and the serial card run over a pty; only the third link needs a
    // socket.
    if (link == EBusLink::CardUdp)
        return std::make_unique<sim::UdpWire>();
    return std::make_unique<sim::PtyWire>();
}

// A job, a session to the simulator's sample bus over the link under test, and the dialog on
// top.
class CImExDialogTest : public ::testing::TestWithParam<EBusLink> {
protected:
    // The order of the members matters. The peers use m_sim, and m_frame refers to m_doc, so each
    // comes after what it needs. On destruction the dialog goes first, then the manager, while the
    // frame, the job and the simulator still exist.
    sim::Simulator m_sim{WireFor(GetParam())};
    // Exactly one of the two peers is created, and the helpers below decide by which pointer is
    // set.
    std::unique_ptr<sim::ClockPeer> m_pClock;
    std::unique_ptr<sim::CardPeer> m_pCard;
    CScriptedPrompt m_prompt;
    CBolvarDoc m_doc{m_prompt};
    CFrame m_frame{m_doc};
    CConnectionManager m_manager{QList<CPortRecord>{}};
    std::unique_ptr<CImExDialog> m_pDialog;

    // The option lists are loaded once for each suite, before its first fixture is built.
    static void SetUpTestSuite() { theOptionLists.Load(); }

    // The peer is in place before SetUp opens the session, so there is something to answer the
    // opening.
    CImExDialogTest() {
        if (GetParam() == EBusLink::Direct) {
            m_pClock = std::make_unique<sim::ClockPeer>(m_sim, SampleBus());
        } else {
            m_pCard = std::make_unique<sim::CardPeer>(m_sim);
            m_pCard->load(SampleBus());
        }
    }

    void SetUp() override {
        m_doc.OnNewDocument();
        // Without a message set, the manager posts nothing, and the wait at the end of SetUp would
        // run into its limit.
        m_manager.SetNotifyMessage(CNotifyEvent::kMessageId, &m_frame);
        // Port 0 lets the system pick a free one, so a port already in use cannot disturb the
        // test.
        m_manager.SetUdpLocalPort(0);
        auto* request = new CConnectRequest;
        request->m_nCommand = CConnectRequest::CommandOpen;
        request->m_pManager = &m_manager;
        request->m_pNotifyWindow = &m_frame;
        if (m_pClock) {
            request->m_nSessionKind = CConnectRequest::SessionDirect;
            request->m_nTransportKind = CConnectRequest::TransportSerial;
            request->m_strParameter = QStringLiteral("1234");
        } else {
            request->m_nSessionKind = CConnectRequest::SessionCard;
            request->m_nTransportKind = GetParam() == EBusLink::CardUdp
                                            ? CConnectRequest::TransportUdp
                                            : CConnectRequest::TransportSerialCard;
        }
        // The wire decides its own address when it is created: the path of its pty or its UDP
        // target.
        request->m_strAddress =
            QString::fromStdString(GetParam() == EBusLink::CardUdp ? m_sim.wire<sim::UdpWire>().target()
                                                                   : m_sim.wire<sim::PtyWire>().path());
        ASSERT_TRUE(m_manager.OpenAsync(request));
        // Opening is asynchronous. The tests must not start before the session is there, as the
        // dialog works through it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_frame.bOpen; }, kGenerousMs));
    }

    // The clock's schedules and a module's page as the bus holds them, through either peer.
    std::vector<uint8_t> Schedules() {
        if (m_pCard)
            return ToVector(m_pCard->clockMemory());
        // withMemory lends the clock's memory to the function for the length of the call and
        // returns a copy of what the function yields.
        return m_pClock->withMemory([](sim::MemoryWindow& memory) { return memory.schedules(); });
    }
    void SetSchedules(const std::vector<uint8_t>& bytes) {
        if (m_pCard)
            m_pCard->setClockMemory(sim::Bytes(bytes.begin(), bytes.end()));
        else
            m_pClock->withMemory([&](sim::MemoryWindow& memory) { return memory.schedules() = bytes; });
    }
    std::vector<uint8_t> Page(int address, int page) {
        // The card counts in bytes, so page 1 is at offset 32, while the clock's memory takes the
        // page number itself.
        if (m_pCard)
            return ToVector(m_pCard->page(address, page * 32));
        return m_pClock->withMemory([&](sim::MemoryWindow& memory) { return memory.page(address, page); });
    }
    static std::vector<uint8_t> ToVector(const sim::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

    void Open(int mode) {
        // The job, the frame and the mode are set before show(), because the tests expect the
        // title, the words and the first list to match them from the start.
        m_pDialog = std::make_unique<CImExDialog>(m_manager, m_prompt);
        m_pDialog->m_pDoc = &m_doc;
        m_pDialog->m_pFrame = &m_frame;
        m_pDialog->m_nMode = mode;
        m_pDialog->show();
    }

    template <typename T> T* Control(int id) { return ControlId::Find<T>(m_pDialog.get(), id); }
    QString Text(int id) { return Control<QLabel>(id)->text(); }
    bool Shown(int id) { return Control<QWidget>(id)->isVisible(); }
    void Click(int id) { QTest::mouseClick(Control<QPushButton>(id), Qt::LeftButton); }
    bool WaitIdle() {
        // A transfer that succeeds closes the dialog, so a hidden dialog counts as finished too.
        return QTest::qWaitFor([&] { return !m_pDialog->isVisible() || m_pDialog->Model().IsIdle(); },
                               kGenerousMs);
    }
    void Scan() {
        Click(CImExDialog::IdScan);
        // The text is read directly after the click, since it is visible only while the scan runs.
        ASSERT_EQ(Text(CImExDialog::IdProgressText), QStringLiteral("Scanning . . ."));
        ASSERT_TRUE(WaitIdle());
    }
    QStringList Listed() {
        // One line for each entry: address, kind, state and check box. "9 6 Button Switch 4
        // unchecked" is a six button switch at address 9 in state 4.
        QStringList listed;
        for (quint32 e : m_pDialog->Model().Entries())
            listed << QStringLiteral("%1 %2 %3 %4")
                          .arg(CImExModel::EntryAddress(e))
                          .arg(CModuleImage::KindLabel(quint8(CImExModel::EntryKind(e)),
                                                       CImExModel::EntryOutputs(e)))
                          .arg(CImExModel::EntryStateOf(e))
                          .arg(CImExModel::IsChecked(e) ? "checked" : "unchecked");
        return listed;
    }
    void ClickBox(int row) {
        auto* list = Control<CImExListBox>(CImExDialog::IdList);
        // The rectangle is relative to the list's viewport, so the click goes there and not to the
        // list box around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CheckBoxRect(row).center());
    }
};

// What does not depend on the link is shown over the clock's own line.
class CImExDirectTest : public CImExDialogTest {};

TEST_P(CImExDirectTest, ADownloadOpensWithItsWordsAndOnlyTheClock) {
    Open(CImExModel::ModeRead);
    EXPECT_EQ(m_pDialog->windowTitle(), QStringLiteral("Reading From System Control Center"));
    EXPECT_EQ(Text(CImExDialog::IdHelp),
              QStringLiteral("Reads the programming of the devices on the bus into the job."));
    EXPECT_EQ(Control<QPushButton>(CImExDialog::IdAction)->text(), QStringLiteral("Read"));
    // The clock is already listed and checked, yet Read stays disabled until a scan has been made.
    EXPECT_FALSE(Control<QPushButton>(CImExDialog::IdAction)->isEnabled());
    EXPECT_FALSE(Shown(CImExDialog::IdProgress));
    EXPECT_FALSE(Shown(CImExDialog::IdProgressText));
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("0 Schedule 1 checked")});
}

TEST_P(CImExDirectTest, AnUploadOpensWithItsWordsAndNoClockWithoutOne) {
    // The job has a switch and no clock, so the list holds the switch alone. Before a scan it is
    // in state 4 and cannot be counted on to be on the bus, hence unchecked.
    m_doc.AddSwitch(9, 6);
    Open(CImExModel::ModeWrite);
    EXPECT_EQ(m_pDialog->windowTitle(), QStringLiteral("Writing To System Control Center"));
    EXPECT_EQ(Text(CImExDialog::IdHelp),
              QStringLiteral("Writes the job's programming into the devices on the bus."));
    EXPECT_EQ(Control<QPushButton>(CImExDialog::IdAction)->text(), QStringLiteral("Write"));
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("9 6 Button Switch 4 unchecked")});
}

TEST_P(CImExDialogTest, AScanListsTheSampleBus) {
    m_doc.AddSwitch(10, 6); // the bus has contacts there
    Open(CImExModel::ModeRead);
    Scan();
    // State 1 marks entries that can be transferred, and they come checked. At address 10 the job
    // has a switch and the bus has contacts, which gives state 3 and no check.
    EXPECT_EQ(Listed(),
              (QStringList{"0 Schedule 1 checked", "1 16 Relay Board 1 checked", "3 48 Relay Board 1 checked",
                           "9 6 Button Switch 1 checked", "10 Contakt 3 unchecked", "11 LQC 1 1 checked",
                           "12 Interface Card 1 checked"}));
    EXPECT_TRUE(Control<QPushButton>(CImExDialog::IdAction)->isEnabled());
    EXPECT_EQ(Control<QPushButton>(CImExDialog::IdScan)->text(), QStringLiteral("Scan"));
    EXPECT_TRUE(Shown(CImExDialog::IdHelp));
    EXPECT_FALSE(Shown(CImExDialog::IdProgress));
}

TEST_P(CImExDirectTest, CheckBoxesFlipOnlyTransferableEntries) {
    m_doc.AddSwitch(10, 6);
    Open(CImExModel::ModeRead);
    Scan();
    ClickBox(1);
    ClickBox(4); // contacts over a switch: grey, stays unchecked
    const QStringList listed = Listed();
    EXPECT_EQ(listed[1], QStringLiteral("1 16 Relay Board 1 unchecked"));
    EXPECT_EQ(listed[4], QStringLiteral("10 Contakt 3 unchecked"));
    // A second click restores the check, so the first one really acted as a switch in both
    // directions.
    ClickBox(1);
    EXPECT_EQ(Listed()[1], QStringLiteral("1 16 Relay Board 1 checked"));
}

TEST_P(CImExDirectTest, StopEndsAScanAndCloseEndsTheDialog) {
    Open(CImExModel::ModeRead);
    Click(CImExDialog::IdScan);
    EXPECT_EQ(Control<QPushButton>(CImExDialog::IdScan)->text(), QStringLiteral("Stop"));
    EXPECT_FALSE(Control<QPushButton>(CImExDialog::IdAction)->isEnabled());
    // The Scan button doubles as Stop while a scan runs. The model is idle as soon as the click
    // returns, so there is no wait here.
    Click(CImExDialog::IdScan);
    EXPECT_TRUE(m_pDialog->Model().IsIdle());
    EXPECT_EQ(Control<QPushButton>(CImExDialog::IdScan)->text(), QStringLiteral("Scan"));
    EXPECT_FALSE(Shown(CImExDialog::IdProgressText));
    Click(CImExDialog::IdClose);
    EXPECT_FALSE(m_pDialog->isVisible());
    EXPECT_EQ(m_pDialog->result(), QDialog::Rejected);
}

TEST_P(CImExDirectTest, ASessionClosingClosesTheDialogAndReachesTheFrame) {
    Open(CImExModel::ModeRead);
    // sendEvent runs the handler before it returns, so the effects can be checked at once.
    QCoreApplication::sendEvent(m_pDialog.get(),
                                new CNotifyEvent(CNotifyEvent::MakeWParam(ENotifyCode::SessionClosed, 1), 0));
    EXPECT_FALSE(m_pDialog->isVisible());
    // The dialog closes itself and also passes the message on, since the frame would otherwise not
    // learn that the session has gone.
    EXPECT_EQ(m_frame.handed, QList<int>{ToInt(ENotifyCode::SessionClosed)});
}

TEST_P(CImExDirectTest, ADownloadLandsOnlyInANewJob) {
    m_doc.AddSwitch(20, 6);
    Open(CImExModel::ModeRead);
    Scan();
    // Reading replaces the job, so the frame is asked for a new one first. When it refuses, the
    // old switch at 20 has to remain and no module may be added.
    m_frame.bNewResets = false;
    Click(CImExDialog::IdAction);
    EXPECT_EQ(m_frame.nNews, 1);
    EXPECT_TRUE(m_pDialog->Model().IsIdle());
    EXPECT_NE(dynamic_cast<CSwitchDoc*>(m_doc.GetItem(20)), nullptr);
    EXPECT_EQ(m_doc.GetItem(1), nullptr);
}

// An event in the words of the bus file.
QString Said(const CTimeSchedule::CEvent& event) {
    // The sign is written apart from the amount, so an offset of 0 reads "dusk+0" and one of -30
    // reads "dusk-30". The times always show two digits for each part.
    switch (event.m_nType) {
    case CTimeSchedule::EventTime:
        return QTime(event.m_nHour, event.m_nMinute, event.m_nSecond).toString(QStringLiteral("hh:mm:ss"));
    case CTimeSchedule::EventDusk:
    case CTimeSchedule::EventDawn:
        return QStringLiteral("%1%2%3")
            .arg(event.m_nType == CTimeSchedule::EventDusk ? "dusk" : "dawn")
            .arg(event.m_nOffset < 0 ? "-" : "+")
            .arg(std::abs(event.m_nOffset));
    case CTimeSchedule::EventOmitted:
        return QStringLiteral("Omitted");
    case CTimeSchedule::EventNotOmitted:
        return QStringLiteral("Not Omitted");
    default:
        return QStringLiteral("none");
    }
}

// Group, type, dates, then each day's on and off event.
QStringList Said(const CTimeSchedule& schedule) {
    // Months are stored from 0 and days from 1, so only the months get 1 added: month 0, day 1
    // reads "1/1".
    QStringList said{QStringLiteral("group %1 type %2 %3/%4-%5/%6")
                         .arg(schedule.m_nGroup)
                         .arg(schedule.m_nType)
                         .arg(schedule.m_nStartMonth + 1)
                         .arg(schedule.m_nStartDay)
                         .arg(schedule.m_nEndMonth + 1)
                         .arg(schedule.m_nEndDay)};
    // One line for each day type, the on event before the off event.
    for (int d = 0; d < CTimeSchedule::kDayTypes; ++d)
        said << Said(schedule.m_aOnEvents[size_t(d)]) + " " + Said(schedule.m_aOffEvents[size_t(d)]);
    return said;
}

QStringList Days(QStringList head, const QList<std::pair<int, QString>>& runs) {
    // Writes out runs of equal days: {5, "07:00:00 19:30:00"} adds that line five times. The runs
    // of each schedule below add up to nine, the number of lines Said appends.
    for (const auto& [days, events] : runs)
        for (int d = 0; d < days; ++d)
            head << events;
    return head;
}

// Every module of the bus lands as its device at its address, and the clock's schedules in
// the clock.
TEST_P(CImExDialogTest, ADownloadReadsTheBusIntoANewJob) {
    // The bus has nothing at address 20, so the switch can only be gone afterwards if the job was
    // really started anew.
    m_doc.AddSwitch(20, 6);
    Open(CImExModel::ModeRead);
    Scan();
    Click(CImExDialog::IdAction);
    // By the time the click returns, the new job has been made and the transfer is running.
    EXPECT_EQ(Text(CImExDialog::IdProgressText), QStringLiteral("Downloading . . ."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_pDialog->isVisible(); }, kGenerousMs));
    EXPECT_EQ(m_pDialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_frame.nNews, 1);
    EXPECT_EQ(m_doc.GetItem(20), nullptr);
    // Boards of different size become the same document type and are told apart by their relay
    // count.
    for (const auto& [address, relays] : {std::pair{1, 16}, std::pair{3, 48}}) {
        auto* panel = dynamic_cast<CRelayDoc*>(m_doc.GetItem(address));
        ASSERT_NE(panel, nullptr) << address;
        EXPECT_EQ(panel->m_nRelayCount, relays);
    }
    EXPECT_NE(dynamic_cast<CSwitchDoc*>(m_doc.GetItem(9)), nullptr);
    EXPECT_NE(dynamic_cast<CContaktDoc*>(m_doc.GetItem(10)), nullptr);
    EXPECT_NE(dynamic_cast<CPhotoDoc*>(m_doc.GetItem(11)), nullptr);
    EXPECT_NE(dynamic_cast<CInterfaceDoc*>(m_doc.GetItem(12)), nullptr);
    auto* clock = dynamic_cast<CDTCDoc*>(m_doc.GetItem(0));
    ASSERT_NE(clock, nullptr);
    // The sample bus's schedules, as its file gives them.
    EXPECT_EQ(Said(clock->m_aSchedules[0]), Days({"group 1 type 1 1/1-12/31"}, {{5, "07:00:00 19:30:00"},
                                                                                {2, "08:00:00 14:00:00"},
                                                                                {1, "Omitted 17:00:00"},
                                                                                {1, "Not Omitted none"}}));
    EXPECT_EQ(Said(clock->m_aSchedules[1]),
              Days({"group 4 type 0 1/1-12/31"}, {{7, "dusk-30 dawn+15"}, {2, "none none"}}));
    EXPECT_EQ(Said(clock->m_aSchedules[4]), Days({"group 3 type 2 3/1-10/31"}, {{1, "06:00:00 23:59:59"},
                                                                                {4, "06:30:00 22:00:00"},
                                                                                {2, "none none"},
                                                                                {1, "dusk+0 23:00:00"},
                                                                                {1, "none none"}}));
    // A sample of the slots not compared above; they come back with group 0.
    for (int s : {2, 3, 5, 31})
        EXPECT_EQ(clock->m_aSchedules[size_t(s)].m_nGroup, 0) << s;
    // The frame is told to redraw its tree, as the job now has other devices.
    EXPECT_TRUE(m_frame.handed.contains(ToInt(ENotifyCode::RefreshTree)));
}

// The clock's window opens another block; the card loads no page.
TEST_P(CImExDialogTest, AReadErrorStopsTheDownload) {
    // The fault differs with the link but should lead to the same message. Neither fault hinders
    // the scan, which has to succeed before the read can fail.
    if (m_pCard)
        m_pCard->setOptions({.silentLoad = true});
    else
        m_pClock->withMemory([](sim::MemoryWindow& memory) {
            memory.setFault(sim::MemoryWindow::Fault::HeaderMismatch);
            return 0;
        });
    Open(CImExModel::ModeRead);
    Scan();
    // The answer is lined up before the click, as the message comes from within the transfer.
    m_prompt.Expect(QStringLiteral("Read error."));
    Click(CImExDialog::IdAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_prompt.AllAnswered(); }, kGenerousMs));
    // Unlike a finished transfer, a failed one leaves the dialog open and idle, so the user can
    // try again.
    EXPECT_TRUE(m_pDialog->isVisible());
    EXPECT_TRUE(m_pDialog->Model().IsIdle());
    EXPECT_NE(m_doc.GetItem(1), nullptr); // added with its defaults before the read
}

// A job with the clock and the sample bus's switch, scanned for an upload.
class CImExUploadTest : public CImExDialogTest {
protected:
    void SetUp() override {
        // The base opens the session and starts an empty job, so the devices can only be added
        // after it.
        CImExDialogTest::SetUp();
        m_doc.AddDTCClock(false);
        m_doc.AddSwitch(9, 6);
        // Gives the job a schedule of its own, so that writing the clock changes something.
        Clock().m_aSchedules[4].m_nGroup = 7;
        Clock().m_aSchedules[4].m_aOnEvents[0] =
            CTimeSchedule::CEvent{CTimeSchedule::EventDusk, -45, 0, 0, 0};
        // The clock's memory is filled with a known pattern. Bytes that the job does not set can
        // then be recognised if the upload alters them.
        std::vector<uint8_t> schedules(sim::MemoryWindow::kSchedules);
        for (int i = 0; i < sim::MemoryWindow::kSchedules; ++i)
            schedules[size_t(i)] = sim::MemoryWindow::pattern(0, 9, i);
        SetSchedules(schedules);
        Open(CImExModel::ModeWrite);
        Scan();
    }
    // The reference is valid only while the job has its clock, which SetUp adds.
    CDTCDoc& Clock() { return *dynamic_cast<CDTCDoc*>(m_doc.GetItem(0)); }
    // The switch's records over its page as the module holds it now.
    std::vector<uint8_t> SwitchPageWritten() {
        // The same converter that the program has is applied to the page read from the bus, so
        // this checks the transfer and the keeping of other bytes, not the conversion itself. It
        // has to be called before the upload, while the old page is still there.
        CModuleImage image;
        image.SetKind(CModuleImage::KindSwitch);
        image.m_nAddress = 9;
        image.AllocBuffer();
        const std::vector<uint8_t> held = Page(9, 0);
        std::copy(held.begin(), held.end(), image.GetPage(0));
        CImExConverters::DocToImage(m_doc.GetItem(9), &image);
        return {image.GetPage(0), image.GetPage(0) + CModuleImage::kPageSize};
    }
};

// The switch's page is written over what it held, byte for byte; the clock is left out.
TEST_P(CImExUploadTest, WritesTheModulesOverWhatTheyHeld) {
    // Row 0 is the clock and row 1 the switch, in order of address. Unchecking the clock leaves
    // only the switch to be written.
    ClickBox(0);
    const std::vector<uint8_t> schedules = Schedules();
    const std::vector<uint8_t> expected = SwitchPageWritten();
    // If the page already matched, the test would pass without anything having been written.
    ASSERT_NE(expected, Page(9, 0));
    Click(CImExDialog::IdAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_pDialog->isVisible(); }, kGenerousMs));
    EXPECT_EQ(m_pDialog->result(), QDialog::Accepted);
    EXPECT_EQ(Page(9, 0), expected);
    // The unchecked clock keeps its pattern byte for byte.
    EXPECT_EQ(Schedules(), schedules);
}

// The clock's schedules cannot be written through a card.
class CImExUploadCardTest : public CImExUploadTest {};

TEST_P(CImExUploadCardTest, TheSchedulesEndInAWriteError) {
    const std::vector<uint8_t> schedules = Schedules();
    // The clock is still checked here, so the upload tries the schedules and fails on them.
    m_prompt.Expect(QStringLiteral("Write error."));
    Click(CImExDialog::IdAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_prompt.AllAnswered(); }, kGenerousMs));
    EXPECT_TRUE(m_pDialog->isVisible());
    EXPECT_TRUE(m_pDialog->Model().IsIdle());
    // The refused write has left no part of the schedules changed.
    EXPECT_EQ(Schedules(), schedules);
}

// The rest of the upload over the clock's own line.
class CImExUploadDirectTest : public CImExUploadTest {};

TEST_P(CImExUploadDirectTest, WritesTheJobOverWhatTheModulesHeld) {
    CModuleImage expected;
    expected.SetKind(CModuleImage::KindClock);
    expected.AllocBuffer();
    const std::vector<uint8_t> before = Schedules();
    // The image starts from what the clock holds, and the job's schedules are then laid over it.
    // Bytes the converter does not touch are therefore expected to survive.
    std::copy(before.begin(), before.end(), expected.GetPage(0));
    CImExConverters::ScheduleDocToImage(&Clock(), &expected);
    // Worked out before the click, because the upload changes the page it is based on.
    const std::vector<uint8_t> switchPage = SwitchPageWritten();
    Click(CImExDialog::IdAction);
    EXPECT_EQ(Text(CImExDialog::IdProgressText), QStringLiteral("Writing To System . . ."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_pDialog->isVisible(); }, kGenerousMs));
    EXPECT_EQ(m_pDialog->result(), QDialog::Accepted);
    const std::vector<uint8_t> after = Schedules();
    // Compares as many bytes as the clock returned, running on from page 0 of the image.
    EXPECT_TRUE(std::equal(after.begin(), after.end(), expected.GetPage(0)));
    EXPECT_EQ(Page(9, 0), switchPage);
}

TEST_P(CImExUploadDirectTest, WhatTheClockCannotHoldIsAskedFirstAndNoLeavesItAlone) {
    // Group 32 is more than the clock can hold. Index 0 is called "Schedule 1" in the message, as
    // schedules are counted from 1 there.
    Clock().m_aSchedules[0].m_nGroup = 32;
    m_prompt.ExpectStartingWith(
        QStringLiteral("The system cannot hold these settings as the job has them:\n\n"
                       "Schedule 1: group 32"),
        CPrompt::Answer::No);
    // The count of bytes received is taken before the click. An equal count afterwards shows that
    // the question comes before any traffic and that No sends nothing.
    const size_t heard = m_sim.bytesReceived();
    Click(CImExDialog::IdAction);
    // No wait is needed, since the question is asked and answered within the click.
    EXPECT_TRUE(m_prompt.AllAnswered());
    EXPECT_TRUE(m_pDialog->Model().IsIdle());
    EXPECT_EQ(m_sim.bytesReceived(), heard);
}

TEST_P(CImExUploadDirectTest, AZoneLoadIsNamedFirstAndYesWritesWhatTheModuleHolds) {
    auto& sw = *dynamic_cast<CSwitchDoc*>(m_doc.GetItem(9));
    sw.m_nFunction[0] = CSwitchDoc::OnMode;
    // The load names a zone, which the switch module has no way to store, so the user is warned
    // and may go on regardless.
    sw.m_strOnLoads[0] = QStringLiteral("LCP 1:Z3");
    m_prompt.ExpectStartingWith(
        QStringLiteral("The system cannot hold these settings as the job has them:\n\n"),
        CPrompt::Answer::Yes);
    Click(CImExDialog::IdAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_pDialog->isVisible(); }, kGenerousMs));
    // The message gives the device and the button, counted from 1, so index 0 appears as button 1.
    EXPECT_TRUE(m_prompt.Messages().constFirst().text.contains(
        QStringLiteral("<ID#9>, button 1: zone items (the module cannot name zones)")));
    const std::vector<uint8_t> page = Page(9, 0);
    // The eight pairs fill bytes 16 to 31, pair 0 at 16 and 17 and pair 7 at 30 and 31. All come
    // out as 0 and 0x80, so the zone load has left no entry behind.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(page[size_t(16 + 2 * k)], 0) << "pair " << k;
        EXPECT_EQ(page[size_t(17 + 2 * k)], 0x80) << "pair " << k;
    }
}

TEST_P(CImExUploadDirectTest, AStoreRefusedIsAWriteError) {
    // The fault is set after the scan made in SetUp, so only the storing can fail. The 0 is just
    // something for withMemory to return and is not used.
    m_pClock->withMemory([](sim::MemoryWindow& memory) {
        memory.setFault(sim::MemoryWindow::Fault::StoreRefused);
        return 0;
    });
    m_prompt.Expect(QStringLiteral("Write error."));
    Click(CImExDialog::IdAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_prompt.AllAnswered(); }, kGenerousMs));
    EXPECT_TRUE(m_pDialog->isVisible());
    EXPECT_TRUE(m_pDialog->Model().IsIdle());
}

TEST_P(CImExUploadDirectTest, NothingCheckedWritesNothing) {
    // With both entries unchecked the click must not start a transfer: the help text is still
    // shown, the dialog stays open and the simulator hears nothing more.
    ClickBox(0);
    ClickBox(1);
    const size_t heard = m_sim.bytesReceived();
    Click(CImExDialog::IdAction);
    EXPECT_TRUE(m_pDialog->Model().IsIdle());
    EXPECT_TRUE(m_pDialog->isVisible());
    EXPECT_TRUE(Shown(CImExDialog::IdHelp));
    EXPECT_EQ(m_sim.bytesReceived(), heard);
}

// Gives each test the name of its link as a suffix. Names built this way have to be unique and
// made of letters and digits.
const auto kLinkName = [](const auto& info) { return std::string(LinkName(info.param)); };
const auto kEveryLink = ::testing::Values(EBusLink::Direct, EBusLink::CardSerial, EBusLink::CardUdp);
const auto kCardLinks = ::testing::Values(EBusLink::CardSerial, EBusLink::CardUdp);

// A derived fixture is a suite of its own and does not take over the links of its base, so each
// one needs its own line here.
INSTANTIATE_TEST_SUITE_P(Links, CImExDialogTest, kEveryLink, kLinkName);
INSTANTIATE_TEST_SUITE_P(Links, CImExDirectTest, ::testing::Values(EBusLink::Direct), kLinkName);
INSTANTIATE_TEST_SUITE_P(Links, CImExUploadTest, kEveryLink, kLinkName);
// The direct line is left out, as there the schedules can be written and the expected error would
// not come.
INSTANTIATE_TEST_SUITE_P(Links, CImExUploadCardTest, kCardLinks, kLinkName);
INSTANTIATE_TEST_SUITE_P(Links, CImExUploadDirectTest, ::testing::Values(EBusLink::Direct), kLinkName);

} // namespace
