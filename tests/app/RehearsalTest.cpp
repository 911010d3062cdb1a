// The offline rehearsal of a commissioning, as the README walks a new user through it: the
// bolvar-sim program serves the sample bus on a pty; the main window connects to it, reads
// the bus into a new job, changes a schedule, writes the job back and reads it again.
//
// With BOLVAR_REHEARSAL_GRABS set to a folder, the windows of each step are saved there.

#include "CFrameFixture.h"
#include "UiDriver.h"

#include "comm/CConnectionDlg.h"
#include "comm/CImExDialog.h"
#include "devices/DeviceForms.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/clock/CEditScheduleDlg.h"
#include "document/CDeviceClass.h"
#include "document/CJobArchive.h"
#include "document/COptionLists.h"
#include "platform/ControlId.h"
#include "views/CBolvarView.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>

namespace {

constexpr std::chrono::milliseconds kGenerous = std::chrono::seconds(60);
constexpr int kConnect = 32772;
constexpr int kEditSchedules = 32788;
constexpr int kDownload = 32824;
constexpr int kUpload = 32825;

// What the sample bus holds, by address.
const QMap<int, QString> kSampleBus{
    {0, "CDTCDoc"},      {1, "CRelayDoc"},  {3, "CRelayDoc"},      {9, "CSwitchDoc"},
    {10, "CContaktDoc"}, {11, "CPhotoDoc"}, {12, "CInterfaceDoc"},
};

// The pick of a drop-down list as a user makes it: the arrow keys from its first entry.
void PickWithKeys(QComboBox* list, const QString& text) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = list->findText(text); i > 0; --i)
        QTest::keyClick(list, Qt::Key_Down);
}

class CRehearsalTest : public CFrameFixture {
protected:
    static void SetUpTestSuite() { theOptionLists.Load(); }

    // The ports as the program lists them, the simulator's link among them by the profile.
    QList<CPortRecord> Ports() const override { return CConnectionManager::EnumeratePorts(*m_pSettings); }

    void SetUp() override {
        m_strLink = m_simDir.filePath(QStringLiteral("ttyBUS"));
        m_sim.start(BOLVAR_SIM_PROGRAM, {"--bus", BOLVAR_SIM_BUSES "/sample.json", "--pty", m_strLink});
        ASSERT_TRUE(m_sim.waitForStarted(int(kGenerous.count())));
        ASSERT_TRUE(SimSays("link " + m_strLink.toUtf8() + "\n")) << m_simOutput.constData();
        CFrameFixture::SetUp();
        m_pSettings->setValue(QStringLiteral("Ports/Extra"), QStringList{m_strLink});
        RegisterDeviceForms(m_forms);
    }

    void TearDown() override {
        m_pManager->CloseAll();
        CFrameFixture::TearDown();
        m_sim.terminate();
        EXPECT_TRUE(m_sim.waitForFinished(int(kGenerous.count())));
    }

    bool SimSays(const QByteArray& text) {
        return WaitUntil(
                   [&] {
                       m_sim.waitForReadyRead(20);
                       m_simOutput += m_sim.readAllStandardOutput();
                       return m_simOutput.contains(text) || m_sim.state() == QProcess::NotRunning;
                   },
                   kGenerous) &&
               m_simOutput.contains(text);
    }

    // Saves the window's grab as name.png when the grabs are asked for, once the window has
    // been laid out and painted as the user would see it.
    static void Grab(QWidget* window, const char* name, int settleMs = 200) {
        const QString folder = qEnvironmentVariable("BOLVAR_REHEARSAL_GRABS");
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return;
        QTest::qWait(settleMs);
        window->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    }

    // Connection > Connect, "Direct to Clock", the link, the proposed password, Connect.
    void Connect() {
        WhenModal([link = m_strLink](QWidget* dialog) {
            auto* tabs = ControlId::Find<QTabBar>(dialog, CConnectionDlg::IdTabs);
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(CConnectionDlg::TabDirect).center());
            PickWithKeys(ControlId::Find<QComboBox>(dialog, CConnectionDlg::IdPortList), link);
            Grab(dialog, "connect");
            QTest::mouseClick(ControlId::Find<QPushButton>(dialog, CConnectionDlg::IdConnect),
                              Qt::LeftButton);
        });
        Trigger(kConnect);
    }

    // Download or Upload: Scan, then Read or Write, until the Control Center closes.
    void Transfer(int command, const char* name) {
        WhenModal(
            [name](QWidget* window) {
                auto* dialog = qobject_cast<CImExDialog*>(window);
                ASSERT_NE(dialog, nullptr);
                QTest::mouseClick(ControlId::Find<QPushButton>(dialog, CImExDialog::IdScan), Qt::LeftButton);
                ASSERT_TRUE(WaitUntil([&] { return dialog->Model().IsIdle(); }, kGenerous))
                    << "the scan ends";
                Grab(dialog, name);
                QTest::mouseClick(ControlId::Find<QPushButton>(dialog, CImExDialog::IdAction),
                                  Qt::LeftButton);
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

    CDTCDoc& Clock() { return *dynamic_cast<CDTCDoc*>(m_doc.GetItem(0)); }

    QTemporaryDir m_simDir;
    QString m_strLink;
    QProcess m_sim;
    QByteArray m_simOutput;
};

TEST_F(CRehearsalTest, ReadChangeWriteAndReadBack) {
    Key(Qt::Key_F3); // a clock, so that the read asks to save the job first
    ASSERT_NE(m_doc.GetItem(0), nullptr);

    Connect();
    ASSERT_TRUE(
        WaitUntil([&] { return Frame().SessionPane()->text() == QStringLiteral("Session Open"); }, kGenerous))
        << Frame().MessagePane()->text().toStdString();
    Grab(&Frame(), "session-open");

    m_prompt.ExpectStartingWith(QStringLiteral("Save changes to"), CPrompt::Answer::No);
    Transfer(kDownload, "download-scanned");
    ASSERT_TRUE(m_prompt.AllAnswered());
    EXPECT_EQ(JobDevices(), kSampleBus);
    Select(0);
    Grab(&Frame(), "clock-form");
    Select(1);
    Grab(&Frame(), "relay-form", 4000); // the relays' states polled one by one

    // Schedule 1 runs by day and switches on an hour later on Mondays.
    Select(0);
    const int before = Clock().m_aSchedules[0].m_aOnEvents[0].m_nHour;
    WhenModal([](QWidget* dialog) {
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

} // namespace
