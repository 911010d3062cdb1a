/*
 * Builds and arranges the first eight controls of a form row. Create makes them once and files
 * them in m_apControl in column order; the typed accessors and the later calls all go through that
 * array. PlaceHead and PlaceLoads set geometry, while Show, ShowGroupColumns and the mix flag of
 * PlaceLoads decide visibility between them. Create must therefore run before anything but Hide,
 * ModeEntries and the plain array reads.
 */
#include "devices/controls/CLoadRow.h"

#include "devices/groups/CGroup.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

namespace {

constexpr int kRowHeight = 17;

// A control moves only when its place differs, so that rebuilding the rows never flickers.
void Place(QWidget* control, const QRect& place) {
    if (control->geometry() != place)
        control->setGeometry(place);
}

} // namespace

// Built on the first call and shared afterwards. The position is the function code, so the order
// must stay: 0 is "On Mode", 4 "Maintain", 5 "GROUP1" and 36 "GROUP32".
const QStringList& CLoadRow::ModeEntries() {
    static const QStringList entries = [] {
        QStringList list{QStringLiteral("On Mode"), QStringLiteral("Off Mode"), QStringLiteral("Mix Mode"),
                         QStringLiteral("Toggle"), QStringLiteral("Maintain")};
        for (int g = 1; g <= 32; ++g)
            list.append(QStringLiteral("GROUP%1").arg(g));
        return list;
    }();
    return entries;
}

void CLoadRow::Create(QWidget* owner, int firstId, const QString& stateText, const QString& groupText,
                      const QStringList& functions, const Connector& connect) {
    auto* state = new CMyButton(stateText, firstId + ColState, CMyButton::EKind::State, owner);
    auto* function = new CMyComboBox(firstId + ColFunction, owner);
    function->addItems(functions);
    function->setMaxVisibleItems(12);
    auto* groupType = new CMyComboBox(firstId + ColGroupType, owner);
    groupType->addItems(CGroup::TypeNames());
    auto* group = new CMyButton(groupText, firstId + ColGroup, CMyButton::EKind::Push, owner);
    auto* onList = new CMyEdit(firstId + ColOnList, owner);
    auto* onButton = new CMyButton(QString(), firstId + ColOnButton, CMyButton::EKind::Push, owner);
    auto* offButton =
        new CMyButton(QStringLiteral("Off"), firstId + ColOffButton, CMyButton::EKind::Push, owner);
    auto* offList = new CMyEdit(firstId + ColOffList, owner);
    // The order must match EColumn, because each accessor casts its slot to a fixed type without a
    // check.
    m_apControl = {state, function, groupType, group, onList, onButton, offButton, offList};
    for (QWidget* control : m_apControl) {
        // Hidden before connect sees it, so a new row stays invisible until Show.
        control->hide();
        connect(control);
    }
}

CMyButton* CLoadRow::State() const {
    return static_cast<CMyButton*>(m_apControl[ColState]);
}
CMyComboBox* CLoadRow::Function() const {
    return static_cast<CMyComboBox*>(m_apControl[ColFunction]);
}
CMyComboBox* CLoadRow::GroupType() const {
    return static_cast<CMyComboBox*>(m_apControl[ColGroupType]);
}
CMyButton* CLoadRow::GroupButton() const {
    return static_cast<CMyButton*>(m_apControl[ColGroup]);
}
CMyEdit* CLoadRow::OnList() const {
    return static_cast<CMyEdit*>(m_apControl[ColOnList]);
}
CMyButton* CLoadRow::OnButton() const {
    return static_cast<CMyButton*>(m_apControl[ColOnButton]);
}
CMyButton* CLoadRow::OffButton() const {
    return static_cast<CMyButton*>(m_apControl[ColOffButton]);
}
CMyEdit* CLoadRow::OffList() const {
    return static_cast<CMyEdit*>(m_apControl[ColOffList]);
}

// Lists stand two pixels above the row, as on every form.
void CLoadRow::PlaceHead(int x, int top, const SHead& head) {
    Place(State(), QRect(x, top, head.stateWidth, kRowHeight));
    // At 21 high and starting 2 above the row, a combo box also ends 2 below the 17-pixel buttons:
    // 21 - 2 - 17 = 2.
    Place(Function(), QRect(x + head.functionLeft, top - 2, head.functionWidth, 21));
    Place(GroupType(), QRect(x + head.groupTypeLeft, top - 2, head.groupTypeWidth, 21));
    Place(GroupButton(), QRect(x + head.groupLeft, top, head.groupWidth, kRowHeight));
}

void CLoadRow::PlaceLoads(int onLeft, int top, int listWidth, int onButtonWidth, int offButtonWidth,
                          int offListWidth, bool mix) {
    Place(OnList(), QRect(onLeft, top, listWidth, kRowHeight));
    // With onLeft 100, a list width of 60 and both buttons 20 wide, the on button starts at 162,
    // the off button at 184 and the off list at 206.
    const int onButton = onLeft + listWidth + 2;
    Place(OnButton(), QRect(onButton, top, onButtonWidth, kRowHeight));
    const int offButton = onButton + onButtonWidth + 2;
    Place(OffButton(), QRect(offButton, top, offButtonWidth, kRowHeight));
    Place(OffList(), QRect(offButton + offButtonWidth + 2, top, offListWidth, kRowHeight));
    OffButton()->setVisible(mix);
    OffList()->setVisible(mix);
}

void CLoadRow::ShowGroupColumns(bool group) {
    GroupType()->setVisible(group);
    GroupButton()->setVisible(group);
}

// Shows just the four columns that do not depend on the mode; the group pair and the off pair keep
// the state their own calls gave them.
void CLoadRow::Show() {
    for (int column : {ColState, ColFunction, ColOnList, ColOnButton})
        Control(column)->show();
}

void CLoadRow::Hide() {
    for (QWidget* control : m_apControl) {
        // The slots are null until Create, so hiding a row that was never used does nothing.
        if (control)
            control->hide();
    }
}
