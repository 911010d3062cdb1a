/*
 * Lets the user edit a copy of a group's name and timing choices in a modal window. The
 * constructor builds the controls, fills them from the copy and then hides lists the group's type
 * has no use for; Values reads the controls back, and Run hands the result to the caller only
 * after OK. Lists are found by id, and an id's offset from IdAutoOn is its slot in anIndex.
 */
#include "devices/groups/CGroupPropertiesDlg.h"

#include "devices/groups/GroupDialogParts.h"
#include "platform/ControlId.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

#include <QPushButton>

using namespace GroupDialogParts;

namespace {

QPushButton* AddButton(QWidget* owner, int id, const QString& text, int y) {
    return GroupDialogParts::AddButton(owner, id, text, Place(129, y, 50, Y(14)));
}

} // namespace

CGroupPropertiesDlg::CGroupPropertiesDlg(const CGroupProperties& values, QWidget* parent)
    : QDialog(parent), m_values(values) {
    ControlId::MarkScope(this);
    setWindowTitle(QStringLiteral("Group Properties"));
    UseDialogFont(this);
    BuildControls();
    m_pName->setText(m_values.strName);
    // BuildControls must have run by now, since what Find returns is used unchecked. Slot 3, for
    // instance, belongs to list 1142 + 3 = 1145, the seconds.
    for (int p = 0; p < CGroup::PropertyCount; ++p)
        ControlId::Find<CMyComboBox>(this, PropertyId(p))
            ->SetCurSelQuiet(m_values.anIndex[static_cast<std::size_t>(p)]);
    ShowForType();
    m_pName->selectAll();
    m_pName->setFocus(Qt::OtherFocusReason);
}

void CGroupPropertiesDlg::BuildControls() {
    QPushButton* ok = AddButton(this, IdOk, QStringLiteral("OK"), 7);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(AddButton(this, IdCancel, QStringLiteral("Cancel"), 24), &QPushButton::clicked, this,
            &QDialog::reject);
    AddLabel(this, QStringLiteral("Group Name:"), Place(7, 16, 43, Y(8)));
    m_pName = AddEdit(this, IdName, 7, 26, 115, kNameLimit);
    AddList(this, IdAutoOn, 7, 42, 115);
    AddLabel(this, QStringLiteral("Timer Out:"), Place(7, 61, 34, Y(8)));
    AddList(this, IdTimerHours, 41, 58, 21);
    AddLabel(this, QStringLiteral(":"), Place(64, 61, 8, Y(8)));
    AddList(this, IdTimerMinutes, 67, 58, 25);
    AddLabel(this, QStringLiteral(":"), Place(94, 61, 8, Y(8)));
    AddList(this, IdTimerSeconds, 97, 58, 25);
    AddLabel(this, QStringLiteral("Hr"), Place(125, 61, 10, Y(8)));
    AddLabel(this, QStringLiteral("Blink Warning:"), Place(7, 77, 46, Y(8)), IdBlinkLabel);
    AddList(this, IdBlinkWarning, 55, 74, 25);
    AddList(this, IdBlinkUnit, 89, 74, 33);
}

// A type without timing shows the name alone, Mntn+Timer no blink warning; the window ends
// below what it shows.
void CGroupPropertiesDlg::ShowForType() {
    int height = kFullHeight;
    QList<int> hidden;
    if (m_values.nType == 1) {
        // The blink label starts at Y(77) = 125 pixels, just above the new bottom edge at 152 - 25
        // = 127, so it has to be hidden along with its lists.
        hidden = {IdBlinkWarning, IdBlinkUnit, IdBlinkLabel};
        height -= kNoBlinkShrink;
    } else if (m_values.nType != 2) {
        // The window ends at 152 - 80 = 72 pixels here. The timing labels start at Y(61) = 99 or
        // lower, so the edge cuts them off and they need no hiding.
        hidden = {IdAutoOn, IdTimerHours, IdTimerMinutes, IdTimerSeconds, IdBlinkWarning, IdBlinkUnit};
        height -= kNameOnlyShrink;
    }
    for (int id : hidden) {
        QWidget* control = ControlId::Find(this, id);
        control->setEnabled(false);
        control->hide();
    }
    setFixedSize(X(186), height);
}

CGroupProperties CGroupPropertiesDlg::Values() const {
    // Starting from the stored copy carries along what has no control here, such as nType.
    CGroupProperties values = m_values;
    values.strName = m_pName->text();
    for (int p = 0; p < CGroup::PropertyCount; ++p)
        values.anIndex[static_cast<std::size_t>(p)] =
            ControlId::Find<CMyComboBox>(this, PropertyId(p))->currentIndex();
    return values;
}

bool CGroupPropertiesDlg::Run(CGroupProperties& values, QWidget* parent) {
    CGroupPropertiesDlg dialog(values, parent);
    if (dialog.exec() != Accepted)
        return false;
    values = dialog.Values();
    return true;
}
