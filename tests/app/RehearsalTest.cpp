// The offline rehearsal of a commissioning, as the README walks a new user through it: the
// bolvar-sim program serves the sample bus, its clock on a pty or a PC-link card on a pty or
// on UDP; the main window connects to it, reads the bus into a new job, prints the clock's
// schedules and shows its display. Straight to the clock it also changes a schedule, writes
// the job back and reads it again. Then the simulator is stopped and started again, as the README's last step does.
//
// With BOLVAR_TEST_GRABS set to a folder, the windows of each step are saved there.

#include "CFrameFixture.h"
#include "CSimClock.h"
#include "ClockDisplay.h"
#include "CPdfPages.h"
#include "ConnectionDialogDriver.h"

#include "comm/CImExDialog.h"
#include "devices/DeviceForms.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/clock/CDTCView.h"
#include "devices/clock/CEditScheduleDlg.h"
#include "document/CDeviceClass.h"
#include "document/CJobArchive.h"
#include "document/COptionLists.h"
#include "output/CDevicePrintout.h"

#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kGenerous = std::chrono::seconds(60);
constexpr int kConnect = 32772;
constexpr int kDisconnect = 32773;
constexpr int kEditSchedules = 32788;
constexpr int kDownload = 32824;
constexpr int kUpload = 32825;

// What the sample bus holds, by address.
const QMap<int, QString> kSampleBus{
    {0, "CDTCDoc"},      {1, "CRelayDoc"},  {3, "CRelayDoc"},      {9, "CSwitchDoc"},
    {10, "CContaktDoc"}, {11, "CPhotoDoc"}, {12, "CInterfaceDoc"},
};

// One of the clock's schedules as its form shows it on a day: the group it drives, its dates
// and the day's on and off events.
QString ScheduleOn(const CTimeSchedule& schedule, int day) {
    const auto event = [](const CTimeSchedule::CEvent& e) {
        const auto offset = [&e](const char* from) {
            return QString::fromLatin1(from) +
                   (e.m_nOffset ? QStringLiteral("%1%2").arg(e.m_nOffset > 0 ? "+" : "").arg(e.m_nOffset)
                                : QString());
        };
        switch (e.m_nType) {
        case CTimeSchedule::EventTime: {
            QString time = QStringLiteral("%1:%2")
                               .arg(e.m_nHour, 2, 10, QChar(u'0'))
                               .arg(e.m_nMinute, 2, 10, QChar(u'0'));
            return e.m_nSecond ? time + QStringLiteral(":%1").arg(e.m_nSecond, 2, 10, QChar(u'0')) : time;
        }
        case CTimeSchedule::EventDusk:
            return offset("dusk");
        case CTimeSchedule::EventDawn:
            return offset("dawn");
        default:
            return QStringLiteral("type %1").arg(e.m_nType);
        }
    };
    const int own = schedule.GetEffectiveDay(day);
    return QStringLiteral("group %1, %2/%3-%4/%5: %6 to %7")
        .arg(schedule.m_nGroup)
        .arg(schedule.m_nStartMonth + 1)
        .arg(schedule.m_nStartDay)
        .arg(schedule.m_nEndMonth + 1)
        .arg(schedule.m_nEndDay)
        .arg(event(schedule.m_aOnEvents[size_t(own)]), event(schedule.m_aOffEvents[size_t(own)]));
}

// What the sample bus's clock holds, by schedule number and day.
struct CScheduleShown {
    int number;
    int day;
    const char* shown;
};
constexpr CScheduleShown kSampleSchedules[] = {
    {1, CTimeSchedule::Monday, "group 1, 1/1-12/31: 07:00 to 19:30"},
    {1, CTimeSchedule::Saturday, "group 1, 1/1-12/31: 08:00 to 14:00"},
    {2, CTimeSchedule::Sunday, "group 4, 1/1-12/31: dusk-30 to dawn+15"},
    {5, CTimeSchedule::Monday, "group 3, 3/1-10/31: 06:00 to 23:59:59"},
};

enum class ELink { Clock, SerialCard, EthernetCard };

struct CRehearsalCase {
    const char* name;
    ELink link;
    bool writesBack;   // the schedules are written through the clock's own line only
    bool closesOnStop; // a pty's line drops when the simulator stops; UDP keeps no line
    friend void PrintTo(const CRehearsalCase& c, std::ostream* os) { *os << c.name; }
};

class CRehearsalTest : public CFrameFixture, public ::testing::WithParamInterface<CRehearsalCase> {
protected:
    static void SetUpTestSuite() { theOptionLists.Load(); }

    // The ports as the program lists them, the simulator's link among them by the profile.
    QList<CPortRecord> Ports() const override { return CConnectionManager::EnumeratePorts(*m_pSettings); }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartSim());
        CFrameFixture::SetUp();
        if (GetParam().link != ELink::EthernetCard)
            m_pSettings->setValue(QStringLiteral("Ports/Extra"), QStringList{m_strTarget});
        RegisterDeviceForms(m_forms);
    }

    // bolvar-sim as the README starts it; the link it made, or where it listens on UDP.
    void StartSim() {
        const ELink link = GetParam().link;
        QStringList arguments{"--bus", BOLVAR_SIM_BUSES "/sample.json"};
        if (link == ELink::EthernetCard)
            arguments << "--udp"
                      << "127.0.0.1:0";
        else
            arguments << "--pty" << m_simDir.filePath(QStringLiteral("ttyBUS"));
        if (link == ELink::SerialCard)
            arguments << "--card";
        m_simOutput.clear();
        m_sim.start(BOLVAR_SIM_PROGRAM, arguments);
        ASSERT_TRUE(m_sim.waitForStarted(int(kGenerous.count())));
        m_strTarget = SimPrinted(link == ELink::EthernetCard ? "udp " : "link ");
        ASSERT_FALSE(m_strTarget.isEmpty()) << m_simOutput.constData();
    }

    void StopSim() {
        m_sim.terminate();
        EXPECT_TRUE(m_sim.state() == QProcess::NotRunning || m_sim.waitForFinished(int(kGenerous.count())));
    }

    bool SessionShows(const char* text) {
        return WaitUntil([&] { return Frame().SessionPane()->text() == QString::fromLatin1(text); },
                         kGenerous);
    }

    void TearDown() override {
        m_pManager->CloseAll();
        CFrameFixture::TearDown();
        StopSim();
    }

    // The rest of the line bolvar-sim printed after what, once it printed the whole line;
    // empty when it did not.
    QString SimPrinted(const QByteArray& what) {
        const auto line = [&] {
            const qsizetype at = m_simOutput.indexOf(what);
            const qsizetype end = at < 0 ? -1 : m_simOutput.indexOf('\n', at);
            return end < 0 ? QByteArray() : m_simOutput.mid(at + what.size(), end - at - what.size());
        };
        WaitUntil(
            [&] {
                m_sim.waitForReadyRead(20);
                m_simOutput += m_sim.readAllStandardOutput();
                return !line().isEmpty() || m_sim.state() == QProcess::NotRunning;
            },
            kGenerous);
        return QString::fromUtf8(line());
    }

    // Connection > Connect: "Direct to Clock" or "Serial Kato-PC" with the link, or "Ethernet
    // Kato-PC" with the address and port bolvar-sim printed; Connect.
    void Connect() {
        switch (GetParam().link) {
        case ELink::Clock:
            WhenConnectionDialog(CConnectionDlg::TabDirect, m_strTarget, QString(), GrabName("connect"));
            break;
        case ELink::SerialCard:
            WhenConnectionDialog(CConnectionDlg::TabSerialCard, m_strTarget, QString(), GrabName("connect"));
            break;
        case ELink::EthernetCard:
            const qsizetype colon = m_strTarget.lastIndexOf(u':');
            WhenConnectionDialog(CConnectionDlg::TabEthernetCard, m_strTarget.mid(colon + 1),
                                 m_strTarget.left(colon), GrabName("connect"));
            break;
        }
        Trigger(kConnect);
    }

    // Download or Upload: Scan, then Read or Write, until the Control Center closes.
    void Transfer(int command, const char* name) {
        WhenModal(
            [this, name](QWidget* window) {
                auto* dialog = qobject_cast<CImExDialog*>(window);
                ASSERT_NE(dialog, nullptr);
                QTest::mouseClick(ControlId::Find<QPushButton>(dialog, CImExDialog::IdScan), Qt::LeftButton);
                ASSERT_TRUE(WaitUntil([&] { return dialog->Model().IsIdle(); }, kGenerous))
                    << "the scan ends";
                Grab(dialog, name);
                QTest::mouseClick(ControlId::Find<QPushButton>(dialog, CImExDialog::IdAction),
                                  Qt::LeftButton);
                Grab(dialog, QString::fromLatin1(name) + QStringLiteral("-busy"),
                     0); // the transfer under way
                ASSERT_TRUE(WaitUntil([&] { return !dialog->isVisible(); }, kGenerous))
                    << "the transfer ends";
                EXPECT_EQ(dialog->result(), QDialog::Accepted);
            },
            int(kGenerous.count()));
        Trigger(command);
        EXPECT_TRUE(AllModalAnswersUsed()) << "the Control Center came up";
    }

    // The job's devices by address, by their class.
    QMap<int, QString> JobDevices() const {
        QMap<int, QString> devices;
        for (int a = 0; a < 128; ++a) {
            if (const CBusItemDoc* item = m_doc.GetItem(a))
                devices.insert(a, QString::fromLatin1(item->GetDeviceClass().pszClassName));
        }
        return devices;
    }

    // The job's devices and groups as its file holds them, a line to each code and value; the
    // header, whose revision carries the day, is left out.
    std::string JobFile() {
        CJobArchive archive = CJobArchive::ForStoring();
        m_doc.Serialize(archive);
        const QByteArray& data = archive.Data();
        return data.mid(data.indexOf("\r\nBUSITEMS\r\n")).toStdString();
    }

    // Schedule 1 runs by day and switches on an hour later on Mondays; Upload; Download again
    // reads back the job as it was written.
    void ChangeWriteAndReadBack() {
        Select(0);
        const int before = Clock().m_aSchedules[0].m_aOnEvents[0].m_nHour;
        WhenModal([this](QWidget* dialog) {
            PickWithKeys(ControlId::Find<QComboBox>(dialog, CEditScheduleDlg::IdScheduleType),
                         QStringLiteral("By Day"));
            auto* hour =
                ControlId::Find<QComboBox>(dialog, CEditScheduleDlg::RowId(0, CEditScheduleDlg::ColOnHour));
            hour->setFocus();
            QTest::keyClick(hour, Qt::Key_Down);
            Grab(dialog, "schedule-changed");
            QTest::mouseClick(ControlId::Find<QPushButton>(dialog, CEditScheduleDlg::IdOk), Qt::LeftButton);
        });
        Trigger(kEditSchedules);
        ASSERT_TRUE(AllModalAnswersUsed()) << "the schedules came up";
        ASSERT_EQ(Clock().m_aSchedules[0].m_nType, CTimeSchedule::ByDay);
        ASSERT_EQ(Clock().m_aSchedules[0].m_aOnEvents[0].m_nHour, before + 1);
        const std::string changed = JobFile();

        Transfer(kUpload, "upload-scanned");
        EXPECT_EQ(JobFile(), changed) << "the upload leaves the job alone";

        m_prompt.ExpectStartingWith(QStringLiteral("Save changes to"), CPrompt::Answer::No);
        Transfer(kDownload, "download-again");
        ASSERT_TRUE(m_prompt.AllAnswered());
        EXPECT_EQ(Clock().m_aSchedules[0].m_nType, CTimeSchedule::ByDay);
        EXPECT_EQ(Clock().m_aSchedules[0].m_aOnEvents[0].m_nHour, before + 1);
        EXPECT_EQ(JobFile(), changed) << "what was read back is the job as it was written";
        Grab(&Frame(), "read-back");
    }

    CDTCDoc& Clock() { return *dynamic_cast<CDTCDoc*>(m_doc.GetItem(0)); }

    // The clock's printout as its form prints it, blanks squeezed.
    QString ClockPrintout() {
        CPdfPages pdf;
        CDevicePrintout printout(Clock());
        EXPECT_GT(pdf.PrintDirect(printout), 0);
        return pdf.Text().simplified();
    }

    // A step's window for review, named by the link and the step.
    static QString GrabName(const QString& step) {
        return QStringLiteral("%1-%2").arg(GetParam().name, step);
    }
    void Grab(QWidget* window, const QString& step, int settleMs = 200) {
        GrabForReview(window, GrabName(step), settleMs);
    }

    QTemporaryDir m_simDir;
    QString m_strTarget;
    QProcess m_sim;
    QByteArray m_simOutput;
    // The sample bus's clock in this process, for the display it frames.
    CSimClock m_sampleClock;
};

// Connect, Download, Scan, Read: the sample bus lands in a new job, each device at its
// address, the clock's schedules in its printout, and the clock's node shows the clock's
// display. Straight to the clock: a schedule
// changed, Upload, and Download again reads back the job as it was written. Then the
// simulator is stopped and started again.
TEST_P(CRehearsalTest, ReadsTheSampleBusAndShowsTheClock) {
    Key(Qt::Key_F3); // a clock, so that the read asks to save the job first
    ASSERT_NE(m_doc.GetItem(0), nullptr);

    Connect();
    ASSERT_TRUE(SessionShows("Session Open")) << Frame().MessagePane()->text().toStdString();
    Grab(&Frame(), "session-open");

    m_prompt.ExpectStartingWith(QStringLiteral("Save changes to"), CPrompt::Answer::No);
    Transfer(kDownload, "download-scanned");
    ASSERT_TRUE(m_prompt.AllAnswered());
    EXPECT_EQ(JobDevices(), kSampleBus);
    for (const CScheduleShown& expected : kSampleSchedules)
        EXPECT_EQ(ScheduleOn(Clock().m_aSchedules[size_t(expected.number - 1)], expected.day).toStdString(),
                  expected.shown);
    // The clock's printout shows them, each with the relays its group switches.
    const QString printed = ClockPrintout();
    qsizetype from = 0;
    for (const char* text : {"Schedule#:1", "Monday: 7:00:00 AM 7:30:00 PM", "Group Name: GROUP 1", "LCP 1:1-3",
                             "Schedule#:2", "Monday: Dusk-30min Dawn+15min", "Schedule#:5", "From: Mar 1 To: Oct 31",
                             "LCP 2:41-48"}) {
        const qsizetype at = printed.indexOf(QLatin1String(text), from);
        EXPECT_GE(at, 0) << text << " after character " << from << " of " << printed.toStdString();
        from = std::max(from, at);
    }
    Select(0);
    auto* panel = dynamic_cast<CDTCView*>(Frame().GetForm());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return ShowsClockDisplay(*panel, m_sampleClock.Peer().frame()); }, kGenerous))
        << "the clock's node shows the clock's display";
    Grab(&Frame(), "clock-form");
    Select(1);
    Grab(&Frame(), "relay-form", 4000); // the relays' states polled one by one
    if (GetParam().writesBack) {
        ASSERT_NO_FATAL_FAILURE(ChangeWriteAndReadBack());
    }

    // The simulator stopped: a pty's line is gone, and the session with it; on UDP nothing
    // tells, and Disconnect ends the session. Started again, it takes a new connect.
    StopSim();
    if (!GetParam().closesOnStop) {
        m_prompt.Expect(QStringLiteral("Do you want to close the connection?"), CPrompt::Answer::Yes);
        Trigger(kDisconnect);
    }
    EXPECT_TRUE(SessionShows("Session Closed"));
    ASSERT_NO_FATAL_FAILURE(StartSim());
    Connect();
    EXPECT_TRUE(SessionShows("Session Open")) << Frame().MessagePane()->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Links, CRehearsalTest,
                         ::testing::Values(CRehearsalCase{"DirectToClock", ELink::Clock, true, true},
                                           CRehearsalCase{"SerialCard", ELink::SerialCard, false, true},
                                           CRehearsalCase{"EthernetCard", ELink::EthernetCard, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
