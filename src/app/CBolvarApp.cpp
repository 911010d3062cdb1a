#include "app/CBolvarApp.h"

#include "app/CFileTypeRegistration.h"
#include "app/CMainFrame.h"
#include "app/CPrintSwitches.h"
#include "devices/DeviceForms.h"
#include "document/CBolvarDoc.h"
#include "document/CDocController.h"
#include "document/COptionLists.h"
#include "views/CTreeIcons.h"

#include <QCommandLineParser>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>

CBolvarApp::CBolvarApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Veska 2"));
    setOrganizationName(QStringLiteral("Quorvel"));
    setApplicationVersion(QStringLiteral("2.2.0.34"));
    setWindowIcon(CTreeIcons::Image(2));
    m_pSettings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                              QStringLiteral("Quorvel"), QStringLiteral("Veska2"));
    // The ports are listed when the connection dialog opens, not at every start.
    m_pManager = std::make_unique<CConnectionManager>(
        [settings = m_pSettings.get()] { return CConnectionManager::EnumeratePorts(*settings); });
}

// The window goes first: it reports to the connection manager and shows the job.
CBolvarApp::~CBolvarApp() {
    m_pFrame.reset();
    m_pController.reset();
    m_pDoc.reset();
}

bool CBolvarApp::InitInstance() {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Veska 2"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The job to open (.bus2)."));
    CPrintSwitches::AddOptions(parser);
    parser.process(arguments());

    theOptionLists.Load();
    // The print switches print the job without a window and end the program.
    if (CPrintSwitches switches; switches.Parse(parser)) {
        QTextStream errors(stderr);
        m_nExitCode = switches.Run(errors);
        return false;
    }
    RegisterFileType();

    m_pDoc = std::make_unique<CBolvarDoc>(m_prompt);
    m_pController = std::make_unique<CDocController>(*m_pDoc, m_prompt, *m_pSettings);
    RegisterDeviceForms(m_forms);
    m_pDoc->OnNewDocument();
    // The job named on the command line is read before the window is made, which then shows
    // its tree and cover page once.
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty() && !m_pController->FileOpen(files.first()))
        return false;
    m_pFrame = std::make_unique<CMainFrame>(*m_pDoc, *m_pController, *m_pManager, m_forms, *m_pSettings);
    m_prompt.SetParent(m_pFrame.get());
    m_pFrame->PlaceOnWorkArea();
    m_pFrame->show();
    return true;
}

// The job file type under the user's data folder; the desktop's mime database is brought up
// to date when the type was new or changed.
void CBolvarApp::RegisterFileType() const {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (data.isEmpty() || config.isEmpty())
        return;
    if (!CFileTypeRegistration(data, config).Register(applicationFilePath()))
        return;
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (!update.isEmpty())
        QProcess::startDetached(update, {data + QStringLiteral("/mime")});
}
