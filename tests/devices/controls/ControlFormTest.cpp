#include "controls/ControlFormTest.h"

#include "document/COptionLists.h"

#include <QApplication>

// The lists of the option file the program ships, which the build puts beside the test.
void ControlFormTest::SetUp() {
    PanelFormTest::SetUp();
    ASSERT_TRUE(theOptionLists.ReadFile(COptionLists::ProgramFilePath()));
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
