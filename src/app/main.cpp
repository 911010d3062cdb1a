#include "app/CBolvarApp.h"

int main(int argc, char* argv[]) {
    CBolvarApp app(argc, argv);
    if (!app.InitInstance())
        return app.ExitCode();
    return CBolvarApp::exec();
}
