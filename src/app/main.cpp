#include "platform/CMessageBoxPrompt.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bolvar"));
    QApplication::setOrganizationName(QStringLiteral("Bolvar"));

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Bolvar"));
    frame.resize(1024, 720);
    frame.show();
    return QApplication::exec();
}
