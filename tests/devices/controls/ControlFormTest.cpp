#include "controls/ControlFormTest.h"

#include "document/COptionLists.h"

#include <QApplication>
#include <QFile>

namespace {

// The lists the control forms read, as the program's option file gives them.
QByteArray ControlLists() {
    QFile file(QStringLiteral(BOLVAR_TEST_DATA "/ControlLists.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void ControlFormTest::SetUp() {
    PanelFormTest::SetUp();
    ASSERT_TRUE(theOptionLists.Parse(ControlLists()));
}

bool ControlFormTest::Shown(int id) const {
    const QWidget* control = Field(id);
    return control && control->isVisibleTo(form.get());
}

void ControlFormTest::Notify(int code, int detail, quint32 key) {
    form->OnNotify((static_cast<quint32>(code) << 16) | static_cast<quint32>(detail), key);
}

void ControlFormTest::Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}
