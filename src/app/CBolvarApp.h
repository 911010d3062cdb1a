#pragma once

#include "comm/CConnectionManager.h"
#include "platform/CMessageBoxPrompt.h"
#include "views/CFormRegistry.h"

#include <QApplication>

#include <memory>

class CBolvarDoc;
class CDocController;
class CMainFrame;
class QSettings;

// The program: its settings, the connection manager, the one job with its File commands, the
// device forms and the main window, built in that order and taken down in the reverse one.
// The option lists are the program's global object before all of these.
class CBolvarApp : public QApplication {
    Q_OBJECT

public:
    CBolvarApp(int& argc, char** argv);
    ~CBolvarApp() override;

    // Start-up: option lists, file type, main window, the job named on the command line.
    // FALSE ends the program.
    bool InitInstance();

    // The program's exit status when start-up ended it (a print switch, a job not opened).
    int ExitCode() const { return m_nExitCode; }

    QSettings& Settings() const { return *m_pSettings; }
    CMainFrame* MainFrame() const { return m_pFrame.get(); }

private:
    void RegisterFileType() const;

    std::unique_ptr<QSettings> m_pSettings;
    std::unique_ptr<CConnectionManager> m_pManager;
    CMessageBoxPrompt m_prompt;
    std::unique_ptr<CBolvarDoc> m_pDoc;
    std::unique_ptr<CDocController> m_pController;
    CFormRegistry m_forms;
    std::unique_ptr<CMainFrame> m_pFrame;
    int m_nExitCode = 1;
};
