/*
 * Edits the bus's groups one at a time: the list at the top picks a group, and ShowGroup brings
 * the controls in line with it. The ordinary fields belong to CGroupFields, which receives their
 * commands through OnCommand and can ask for a new display through the callback given to it. Copy
 * and Paste work on whole groups in the document and not on the controls' contents. The controls
 * are found by id, so they must be built before the first ShowGroup.
 */
#include "devices/groups/CEditGroupsDlg.h"

#include "devices/groups/CGroup.h"
#include "devices/groups/CGroupFields.h"
#include "devices/groups/GroupDialogParts.h"
#include "devices/panels/PanelFormParts.h"
#include "document/CBolvarDoc.h"
#include "platform/ControlId.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

#include <QLabel>
#include <QPushButton>

using namespace GroupDialogParts;

namespace {

// The group type for which the blink and horn controls are visible.
constexpr int kMaintainOffsweep = 2;

} // namespace

// The callback reaches ShowGroup, which uses the group list and the Offsweep controls, so it must
// not run before both build steps are done.
CEditGroupsDlg::CEditGroupsDlg(CBolvarDoc& bus, QWidget* parent)
    : QDialog(parent), m_bus(bus), m_pFields(new CGroupFields(bus, this, [this] { ShowGroup(); })) {
    ControlId::MarkScope(this);
    setWindowTitle(QStringLiteral("Edit Groups"));
    UseDialogFont(this);
    BuildControls();
    BuildOffsweep();
    setFixedSize(X(402), Y(118));
    // Rows count from 0 and labels from 1: row 0 is "GROUP 1". The row number is what GetGroup
    // receives.
    for (int g = 1; g <= CBolvarDoc::kGroupCount; ++g)
        m_pGroupList->addItem(QStringLiteral("GROUP %1").arg(g));
    m_pGroupList->SetCurSelQuiet(0);
    // Needed once by hand, so that the first group's values and the right set of controls are
    // there when the dialog opens.
    ShowGroup();
    // There is nothing to paste until OnCopy has remembered a group.
    m_pPaste->setEnabled(false);
}

void CEditGroupsDlg::BuildControls() {
    // One handler serves the list, the name edit and the other fields; OnCommand tells them apart
    // by id.
    auto hook = [this](int id, int code) { OnCommand(id, code); };
    AddLabel(this, QStringLiteral("Group #:"), Place(32, 10, 29, Y(8)));
    m_pGroupList = new CMyComboBox(IdGroupList, this);
    m_pGroupList->setGeometry(Place(64, 7, 103, 21));
    PanelFormParts::Connect(m_pGroupList, this, hook);
    AddLabel(this, QStringLiteral("Group Name:"), Place(18, 24, 43, Y(8)));
    PanelFormParts::Connect(AddEdit(this, IdName, 64, 22, 103, kNameLimit), this, hook);
    AddLabel(this, QStringLiteral("Group Type:"), Place(21, 38, 40, Y(8)));
    PanelFormParts::Connect(AddList(this, IdType, 64, 37, 103), this, hook);
    AddLabel(this, QStringLiteral("Loads Controlled:"), Place(6, 53, 56, Y(8)));
    PanelFormParts::Connect(AddList(this, IdAutoOn, 6, 64, 115), this, hook);
    // Labels that carry an id can be looked up later, while those without one, such as "Group
    // Name:", stay as they are built.
    AddLabel(this, QStringLiteral("Timer Out:"), Place(6, 82, 34, Y(8)), CGroupFields::IdTimerLabel);
    PanelFormParts::Connect(AddList(this, IdTimerHours, 40, 80, 21), this, hook);
    AddLabel(this, QStringLiteral(":"), Place(62, 82, 8, Y(8)), CGroupFields::IdHoursColon);
    PanelFormParts::Connect(AddList(this, IdTimerMinutes, 66, 80, 25), this, hook);
    AddLabel(this, QStringLiteral(":"), Place(92, 82, 8, Y(8)), CGroupFields::IdMinutesColon);
    PanelFormParts::Connect(AddList(this, IdTimerSeconds, 96, 80, 25), this, hook);
    AddLabel(this, QStringLiteral("Hr"), Place(122, 83, 10, Y(8)), CGroupFields::IdHoursLabel);
    AddLabel(this, QStringLiteral("Blink Warning:"), Place(6, 98, 46, Y(8)), CGroupFields::IdBlinkLabel);
    PanelFormParts::Connect(AddList(this, IdBlinkWarning, 54, 97, 25), this, hook);
    PanelFormParts::Connect(AddList(this, IdBlinkUnit, 88, 97, 33), this, hook);

    QPushButton* ok = AddButton(this, IdOk, QStringLiteral("OK"), Place(345, 7, 50, Y(14)));
    // Makes Enter press OK when no other button takes it.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(AddButton(this, IdCopy, QStringLiteral("&Copy"), Place(257, 7, 27, Y(14))), &QPushButton::clicked,
            this, &CEditGroupsDlg::OnCopy);
    m_pPaste = AddButton(this, IdPaste, QStringLiteral("&Paste"), Place(285, 7, 27, Y(14)));
    connect(m_pPaste, &QPushButton::clicked, this, &CEditGroupsDlg::OnPaste);
}

// Blink and horn settings of an Offsweep group, offered from 0 ("No" for the horn driver).
void CEditGroupsDlg::BuildOffsweep() {
    struct SLabel {
        int id;
        const char* text;
        QRect place;
    };
    // The array's size comes from kOffsweepLabels, and ShowGroup looks up each id in that list, so
    // the ids here must be the same set. An entry left out would become a label with id 0 and a
    // null text.
    const std::array<SLabel, kOffsweepLabels.size()> labels{{
        {1268, "Blink One", Place(146, 81, 36, Y(11))},
        {1269, "Blink Two", Place(146, 97, 36, Y(13))},
        {1171, ":", Place(218, 80, 8, Y(8))},
        {1172, ":", Place(218, 97, 8, Y(8))},
        {1263, "Horn Driver", Place(277, 75, 19, Y(16))},
        {1264, "Horn 1", Place(310, 80, 26, Y(11))},
        {1265, "Horn 2", Place(310, 96, 26, Y(13))},
        {1266, "Secs", Place(373, 80, 17, Y(11))},
        {1267, "Secs", Place(373, 96, 17, Y(13))},
    }};
    for (const SLabel& label : labels) {
        QLabel* shown = AddLabel(this, QString::fromLatin1(label.text), label.place, label.id);
        // The horn driver's label takes two lines in its place.
        if (label.id == 1263) {
            shown->setWordWrap(true);
            shown->setGeometry(label.place);
        }
    }
    // Matched with kOffsweepLists by position, not by id: reordering either one alone would put
    // lists in the wrong places.
    const std::array<QRect, kOffsweepLists.size()> places{Place(188, 80, 27, 21), Place(223, 80, 27, 21),
                                                          Place(188, 97, 27, 21), Place(224, 97, 27, 21),
                                                          Place(269, 96, 36, 21), Place(342, 78, 27, 21),
                                                          Place(342, 95, 27, 21)};
    for (std::size_t i = 0; i < kOffsweepLists.size(); ++i) {
        auto* list = new CMyComboBox(kOffsweepLists[i], this);
        list->setGeometry(places[i]);
        UseNarrowArrow(list);
        // This list is a plain choice, where row 0 is "No" and row 1 "Yes". The others run from 0
        // to 59, with the number as both text and item data, so row and value agree.
        if (kOffsweepLists[i] == 1262) {
            list->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
        } else {
            for (int n = 0; n < 60; ++n)
                list->addItem(QString::number(n), n);
        }
        list->SetCurSelQuiet(0);
    }
}

int CEditGroupsDlg::GetCurrentGroup() const {
    // Counts from 0, and is -1 when no row is selected.
    return m_pGroupList->currentIndex();
}

void CEditGroupsDlg::ShowGroup() {
    m_pFields->Show(GetCurrentGroup());
    const CGroup* group = m_bus.GetGroup(GetCurrentGroup());
    // Without a group the extra controls are hidden, just as for a group of another type.
    const bool offsweep = group && group->m_nType == kMaintainOffsweep;
    for (int id : kOffsweepLists)
        ControlId::Find(this, id)->setVisible(offsweep);
    for (int id : kOffsweepLabels)
        ControlId::Find(this, id)->setVisible(offsweep);
}

void CEditGroupsDlg::OnCommand(int id, int code) {
    // Only code 3 from the group list changes the group shown; its other codes go to the fields
    // along with everything else.
    if (id == IdGroupList && code == 3)
        ShowGroup();
    else
        m_pFields->OnCommand(id, code);
}

void CEditGroupsDlg::OnCopy() {
    const int group = GetCurrentGroup();
    const bool copied = group >= 0 && group < CBolvarDoc::kGroupCount;
    // Remembers the index and not the settings, so a paste takes the source as it is then,
    // including edits made after the copy. Copying "GROUP 3" stores 2; with no group selected it
    // stores -1 and Paste is disabled.
    m_nCopySource = copied ? group : -1;
    m_pPaste->setEnabled(copied);
}

// The source's settings onto the group shown, which keeps its name: one change when the
// target changed.
void CEditGroupsDlg::OnPaste() {
    CGroup* target = m_bus.GetGroup(GetCurrentGroup());
    const CGroup* source = m_bus.GetGroup(m_nCopySource);
    if (!target || !source)
        return;
    // Taken before CopyFrom overwrites the target, as the comparison below needs the old state.
    // Pasting settings the target already has leaves the modified flag alone.
    const CGroup before = *target;
    target->CopyFrom(source);
    // The controls still show the old values at this point and must be loaded again from the
    // group.
    ShowGroup();
    if (!(before == *target))
        m_bus.SetModifiedFlag(true);
}

void CEditGroupsDlg::done(int result) {
    // OK, Escape and the window's close button all end here, so text still being typed is
    // committed in each case. It has to happen before QDialog::done hides the dialog and the field
    // loses its focus.
    CommitFocusedField(this);
    QDialog::done(result);
}
