/*
 * Opens control-device forms on the shipped option lists and drives them as a user would.
 * PickLoads queues its answer before it clicks, because the modal dialog holds up the click until
 * it closes.
 */
#include "controls/ControlFormTest.h"

#include "document/COptionLists.h"

#include "UiDriver.h"
#include "devices/groups/CEditLoadsDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

// The lists of the option file the program ships, which the build puts beside the test.
void ControlFormTest::SetUp() {
    PanelFormTest::SetUp();
    ASSERT_TRUE(theOptionLists.ReadFile(COptionLists::ProgramFilePath()));
}

bool ControlFormTest::Shown(int id) const {
    const QWidget* control = Field(id);
    // Asks about visibility within the form, so the answer does not depend on the form being on
    // screen.
    return control && control->isVisibleTo(form.get());
}

void ControlFormTest::Notify(int code, int detail, quint32 key) {
    // The code fills the upper 16 bits, so detail must stay below 65536 or it would change the
    // code.
    form->OnNotify((static_cast<quint32>(code) << 16) | static_cast<quint32>(detail), key);
}

void ControlFormTest::Settle() {
    // Handling one event can post another, so a single pass may not be enough.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void ControlFormTest::PickLoads(QWidget* button, const QList<int>& boxes) {
    ASSERT_NE(button, nullptr);
    WhenModal([boxes](QWidget* dialog) {
        for (int i : boxes) {
            auto* box = ControlId::Find<QCheckBox>(dialog, CEditLoadsDlg::IdFirstBox + i);
            ASSERT_NE(box, nullptr) << i;
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        }
        QWidget* close =
            ControlId::Find(dialog, boxes.isEmpty() ? CEditLoadsDlg::IdCancel : CEditLoadsDlg::IdOk);
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(AllModalAnswersUsed());
}
