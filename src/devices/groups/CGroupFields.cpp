/*
 * Ties the controls of a dialog to one group at a time, the one m_nGroup names. Show has to run
 * first: it builds the load-list row if needed and fills the controls. After that OnCommand takes
 * each report by id and code and stores what the control then holds. The group is looked up again
 * for each report, so no pointer to it is kept in between. Load lists are put in normal form
 * before they are stored, which lets a plain text comparison decide whether the job is marked.
 */
#include "devices/groups/CGroupFields.h"

#include "devices/groups/CEditLoadsDlg.h"
#include "devices/groups/CGroup.h"
#include "devices/groups/CLoadList.h"
#include "devices/groups/GroupDialogParts.h"
#include "devices/panels/PanelFormParts.h"
#include "document/CBolvarDoc.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

using namespace GroupDialogParts;

namespace {

// These are indexes into CGroup::TypeNames. Types 0 and 3 have no constant because nothing here
// depends on them.
constexpr int kMaintainTimer = 1;
constexpr int kMaintainOffsweep = 2;
constexpr int kMomentaryOff = 4;
constexpr int kMomentaryMix = 5;
// Between the controls of the list row.
constexpr int kGap = 2;

const std::array<int, 8> kTimerControls{IdAutoOn,
                                        IdTimerHours,
                                        IdTimerMinutes,
                                        IdTimerSeconds,
                                        CGroupFields::IdTimerLabel,
                                        CGroupFields::IdHoursColon,
                                        CGroupFields::IdMinutesColon,
                                        CGroupFields::IdHoursLabel};
const std::array<int, 3> kBlinkControls{IdBlinkWarning, IdBlinkUnit, CGroupFields::IdBlinkLabel};

} // namespace

// The dialog is also the QObject parent, so it deletes this object and m_pDialog stays valid for
// as long as the object is in use.
CGroupFields::CGroupFields(CBolvarDoc& bus, QWidget* dialog, std::function<void()> reshow)
    : QObject(dialog), m_bus(bus), m_pDialog(dialog), m_reshow(std::move(reshow)) {}

// Null stands for "No Loads", so a caller has to test the result or know that a group is shown.
CGroup* CGroupFields::Group() const {
    return m_nGroup >= 0 ? m_bus.GetGroup(m_nGroup) : nullptr;
}

void CGroupFields::BuildListRow() {
    auto edit = [this](int id) {
        auto* list = new CMyEdit(id, m_pDialog);
        PanelFormParts::Connect(list, this, [this](int i, int code) { OnCommand(i, code); });
        return list;
    };
    auto button = [this](int id, const QString& text) {
        auto* push = new CMyButton(text, id, CMyButton::EKind::Push, m_pDialog);
        PanelFormParts::Connect(push, this, [this](int i, int code) { OnCommand(i, code); });
        return push;
    };
    // In the tab order after the type list, where the row stands on the screen.
    m_pOnList = edit(IdOnList);
    m_pOnButton = button(IdOnButton, QStringLiteral("On"));
    m_pOffButton = button(IdOffButton, QStringLiteral("Off"));
    m_pOffList = edit(IdOffList);
    QWidget* previous = ControlId::Find(m_pDialog, IdType);
    // Each call links one pair, so the chain starts at the type list and each control becomes the
    // predecessor of the next.
    for (QWidget* next : std::initializer_list<QWidget*>{m_pOnList, m_pOnButton, m_pOffButton, m_pOffList}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

// Momentary Mix shows both lists side by side; every other type one wide list.
void CGroupFields::LayOutListRow(int type) {
    const bool mix = type == kMomentaryMix;
    int x = kRowLeft;
    // The lambda moves x on, so the order of the calls is the order on the screen. For Momentary
    // Mix the on list starts at 96, the On button at 96 + 222 + 2 = 320, the Off button at 344 and
    // the off list at 369.
    auto place = [&x](QWidget* control, int width) {
        control->setGeometry(x, kRowTop, width, kRowHeight);
        x += width + kGap;
    };
    place(m_pOnList, mix ? kMixList : kWideList);
    place(m_pOnButton, 22);
    // A Momentary Off group keeps its loads in the on list too. Only the button's text changes;
    // its id stays IdOnButton, so its loads are still stored in m_strOnLoads.
    m_pOnButton->setText(type == kMomentaryOff ? QStringLiteral("Off") : QStringLiteral("On"));
    place(m_pOffButton, 23);
    place(m_pOffList, kMixList);
    m_pOnList->show();
    m_pOnButton->show();
    m_pOffButton->setVisible(mix);
    m_pOffList->setVisible(mix);
}

void CGroupFields::Show(int group) {
    if (!m_pOnList)
        BuildListRow();
    // An index outside 0..31, such as 32, is treated like -1: no group is shown and the fields are
    // disabled.
    m_nGroup = group >= 0 && group < CBolvarDoc::kGroupCount ? group : -1;
    CGroup* shown = Group();
    auto* name = ControlId::Find<CMyEdit>(m_pDialog, IdName);
    auto* type = ControlId::Find<CMyComboBox>(m_pDialog, IdType);
    name->setText(shown ? shown->m_strName : QString());
    type->SetCurSelQuiet(shown ? shown->m_nType : -1);
    name->setEnabled(shown);
    type->setEnabled(shown);
    // Without a group the property lists keep their old entries, which does not show because t =
    // -1 hides them below.
    for (int p = 0; p < CGroup::PropertyCount; ++p) {
        if (shown)
            ControlId::Find<CMyComboBox>(m_pDialog, PropertyId(p))
                ->SetCurSelQuiet(shown->GetPropertyIndex(static_cast<CGroup::EProperty>(p)));
    }
    const int t = shown ? shown->m_nType : -1;
    for (int id : kTimerControls)
        ControlId::Find(m_pDialog, id)->setVisible(t == kMaintainTimer || t == kMaintainOffsweep);
    for (int id : kBlinkControls)
        ControlId::Find(m_pDialog, id)->setVisible(t == kMaintainOffsweep);
    // With no group the row takes the layout of type 0, one wide list, and ShowLists then empties
    // and disables it.
    LayOutListRow(shown ? shown->m_nType : 0);
    ShowLists(shown);
}

// The lists as they stand in normal form, both of them whether the off list shows or not.
void CGroupFields::ShowLists(CGroup* group) {
    m_pOnList->setEnabled(group);
    m_pOnButton->setEnabled(group);
    m_pOffList->setEnabled(group);
    m_pOffButton->setEnabled(group);
    if (!group) {
        m_pOnList->clear();
        m_pOffList->clear();
        return;
    }
    // The group's own strings are rewritten, not just the fields. Otherwise leaving a field
    // untouched would compare normal form with the older spelling and mark the job for a change
    // the user did not make.
    group->m_strOnLoads = Normalized(group->m_strOnLoads);
    group->m_strOffLoads = Normalized(group->m_strOffLoads);
    m_pOnList->setText(group->m_strOnLoads);
    m_pOffList->setText(group->m_strOffLoads);
}

QString CGroupFields::Normalized(const QString& loads) const {
    CLoadList list(m_bus);
    list.m_strLoads = loads;
    list.NormalizeLoads();
    return list.m_strLoads;
}

void CGroupFields::Mark() {
    m_bus.SetModifiedFlag(true);
}

// Needs a group to be shown. OnCommand ensures this by returning early when there is none.
bool CGroupFields::StoreList(bool on, const QString& text) {
    CGroup* group = Group();
    QString& list = on ? group->m_strOnLoads : group->m_strOffLoads;
    if (list == text)
        return false;
    list = text;
    return true;
}

void CGroupFields::OnListCommitted(bool on) {
    CMyEdit* edit = on ? m_pOnList : m_pOffList;
    const QString loads = Normalized(edit->text());
    // The field is rewritten even when nothing is stored: a list typed in another spelling falls
    // back to its normal form, and if that equals the stored text the job stays unmarked.
    edit->setText(loads);
    if (StoreList(on, loads))
        Mark();
}

// The dialog starts from the field's text, not from the stored list. Its accept() has already
// normalised m_strLoads, so the result is stored without a further call to Normalized.
void CGroupFields::OnEditLoads(bool on) {
    CMyEdit* edit = on ? m_pOnList : m_pOffList;
    CEditLoadsDlg dialog(m_bus, m_pDialog);
    dialog.m_strLoads = edit->text();
    if (dialog.exec() != QDialog::Accepted)
        return;
    edit->setText(dialog.m_strLoads);
    if (StoreList(on, dialog.m_strLoads))
        Mark();
}

// TRUE means that the id belongs to these fields, even when no group is shown or the code calls
// for no action. Codes acted on are 2 for the edits, 3 for the lists and 0 for the buttons. The
// range test for the row relies on ids 8000 to 8003 being consecutive.
bool CGroupFields::OnCommand(int id, int code) {
    const int property = PropertyOf(id);
    const bool ours = id == IdName || id == IdType || property >= 0 || (id >= IdOnList && id <= IdOffList);
    CGroup* group = Group();
    if (!ours || !group)
        return ours;
    if (id == IdName && code == 2) {
        const QString name = ControlId::Find<CMyEdit>(m_pDialog, IdName)->text();
        if (name != group->m_strName) {
            group->m_strName = name;
            Mark();
        }
    } else if (id == IdType && code == 3) {
        const int type = ControlId::Find<CMyComboBox>(m_pDialog, IdType)->currentIndex();
        // With no entry chosen the index is -1, which must not reach m_nType.
        if (type >= 0 && type != group->m_nType) {
            group->m_nType = type;
            Mark();
            // This comes after the store because Show reads m_nType to decide which controls are
            // visible.
            m_reshow();
        }
    } else if (property >= 0 && code == 3) {
        // SetPropertyIndex rejects -1 and the entry already shown, so no test of the index is
        // needed here.
        if (group->SetPropertyIndex(static_cast<CGroup::EProperty>(property),
                                    ControlId::Find<CMyComboBox>(m_pDialog, id)->currentIndex()))
            Mark();
    } else if ((id == IdOnList || id == IdOffList) && code == 2) {
        OnListCommitted(id == IdOnList);
    } else if ((id == IdOnButton || id == IdOffButton) && code == 0) {
        OnEditLoads(id == IdOnButton);
    }
    return true;
}
