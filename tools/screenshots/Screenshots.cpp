// Builds a small job, saves it, opens it in the main window offscreen at 1280x800 and saves
// pictures of the windows worth showing into the folder given (docs/ by default).

#include "app/CMainFrame.h"
#include "comm/CConnectionDlg.h"
#include "comm/CConnectionManager.h"
#include "devices/panels/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CDocController.h"
#include "document/COptionLists.h"
#include "platform/CMessageBoxPrompt.h"
#include "views/CAddItemDlg.h"
#include "views/CBolvarView.h"
#include "views/CFormRegistry.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

void Name(CBolvarDoc& job, int address, const QString& name, const QString& location) {
    if (CBusItemDoc* item = job.GetItem(address)) {
        item->m_strName = name;
        item->m_strLocation = location;
    }
}

void BuildSampleJob(CBolvarDoc& job) {
    job.m_astrCover[CBolvarDoc::CoverJobName] = QStringLiteral("Riverside Library");
    job.AddDTCClock(false);
    job.AddRelayPanel(1, 32);
    job.AddRelayPanel(5, 16);
    job.AddBreakerPanel(7, 42);
    job.AddDimmerPanel(13, 8);
    job.AddSwitch(20, 4);
    job.AddSwitch(21, 6);
    job.AddContactInput(22, 8);
    job.AddPhotocell(23);
    job.AddInterfaceCard(24);
    job.AddThermostatInterface(120, 16);
    Name(job, 5, QString(), QStringLiteral("Reading Room"));
    Name(job, 20, QStringLiteral("Lobby East"), QStringLiteral("Ground Floor"));
    Name(job, 21, QStringLiteral("Stacks"), QStringLiteral("First Floor"));
    Name(job, 24, QStringLiteral("BMS Gateway"), QString());
}

bool Save(QWidget& window, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    const bool saved = window.grab().save(path);
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << '\n';
    return saved;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veska 2"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(folder);

    QTemporaryDir scratch;
    QSettings settings(scratch.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    theOptionLists.Load();
    CMessageBoxPrompt prompt;
    CBolvarDoc job(prompt);
    CDocController controller(job, prompt, settings);
    CConnectionManager manager(
        {{QStringLiteral("ttyS0"), QStringLiteral("ttyS0"), QString(), QString()},
         {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB0"), QString(), QString()}});
    CFormRegistry forms;
    CFormRegistry::RegisterAll(forms);

    job.OnNewDocument();
    BuildSampleJob(job);
    const QString sample = scratch.filePath(QStringLiteral("Riverside Library.bus2"));
    if (!controller.SaveTo(sample))
        return 1;

    CMainFrame frame(job, controller, manager, forms, settings);
    prompt.SetParent(&frame);
    frame.resize(1280, 800);
    frame.show();
    if (!frame.OpenJob(sample))
        return 1;
    frame.GetBusTree()->Refresh(CBolvarView::kBusNode, false);
    QApplication::processEvents();
    bool ok = Save(frame, folder, QStringLiteral("main-window.png"));

    CAddItemDlg add(&frame);
    add.m_nType = 1;
    add.m_strAddress = QStringLiteral("25");
    add.m_strCount = QStringLiteral("32");
    add.OnInitDialog();
    add.show();
    ok = Save(add, folder, QStringLiteral("add-item.png")) && ok;

    CConnectionDlg connection(manager, QString::fromLatin1(CMainFrame::kDefaultClockPassword), &frame);
    connection.show();
    ok = Save(connection, folder, QStringLiteral("connection.png")) && ok;
    return ok ? 0 : 1;
}
