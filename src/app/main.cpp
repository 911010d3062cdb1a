#include "app/CBolvarApp.h"
#include "app/CPrintSwitches.h"

int main(int argc, char* argv[]) {
    // Printing from the command line needs no display.
    if (CPrintSwitches::InArguments(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CBolvarApp app(argc, argv);
    if (!app.InitInstance())
        return app.ExitCode();
    return CBolvarApp::exec();
}
