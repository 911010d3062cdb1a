// One start of the program as its own main() makes it, reporting when each phase ends: the
// application object (settings, connection manager), start-up (option lists, the window, the
// job named on the command line), and the window's first paint. Run by bolvar_startup_bench.

#include "StartupPhases.h"

#include "app/CBolvarApp.h"
#include "app/CMainFrame.h"

int main(int argc, char* argv[]) {
    StartupPhases::Report("main");
    CBolvarApp app(argc, argv);
    StartupPhases::Report("application");
    if (!app.InitInstance())
        return app.ExitCode();
    StartupPhases::Report("start-up");
    StartupPhases::QuitAfterFirstPaint(*app.MainFrame());
    return CBolvarApp::exec();
}
