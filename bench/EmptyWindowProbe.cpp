// The yardstick for start-up: an empty main window of the work area's size in a program that
// links the same Qt modules as ours, reporting the same phases.

#include "StartupPhases.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char* argv[]) {
    StartupPhases::Report("main");
    QApplication app(argc, argv);
    StartupPhases::Report("application");
    QMainWindow window;
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window.setGeometry(0, 0, area.right(), area.bottom());
    }
    window.show();
    StartupPhases::Report("start-up");
    StartupPhases::QuitAfterFirstPaint(window);
    return QApplication::exec();
}
