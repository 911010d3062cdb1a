#include "app/CBolvarApp.h"

int main(int argc, char* argv[]) {
    CBolvarApp app(argc, argv);
    if (!app.InitInstance())
        return 1;
    return CBolvarApp::exec();
}
