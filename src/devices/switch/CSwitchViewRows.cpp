/*
 * Handles the button rows of the switch form: creating, filling and committing them, and showing
 * their live states. FillControls walks all possible rows, creates a row the first time it is
 * listed, refills it from the document and hides those past the listed count. CommitRow goes the
 * other way, from control to document, using the row and column that OnCommand worked out of the
 * control id. OnNotify touches only the state buttons. Rows are hidden, not destroyed, so m_rows
 * and m_apExtra keep their widgets for later use.
 */
#include "devices/switch/CSwitchView.h"

#include "devices/groups/CGroup.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/COptionLists.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/COptionCombos.h"

namespace {

constexpr int kX0 = 10;
constexpr int kFirstTop = CSwitchView::kFirstRowTop;
constexpr int kRowStep = CSwitchView::kRowStep;
// In a group mode the load lists start this much further right, making room for the group columns.
constexpr int kGroupOffset = 152;
constexpr CLoadRow::SHead kHead{26, 28, 76, 106, 104, 212, 44};

constexpr int kCodeClick = 0;
constexpr int kCodeText = 2;
constexpr int kCodeChoice = 3;

// Gives the caption of a row's test button. Any function not named here, group modes included,
// falls to "Grp".
QString OnButtonText(int function) {
    switch (function) {
    case CSwitchDoc::OnMode:
    case CSwitchDoc::MixMode:
        return QStringLiteral("On");
    case CSwitchDoc::OffMode:
        return QStringLiteral("Off");
    case CSwitchDoc::Toggle:
        return QStringLiteral("Tgl");
    case CSwitchDoc::Maintain:
        return QStringLiteral("Mtn");
    default:
        return QStringLiteral("Grp");
    }
}

// The button colours of the families that have them; the others show their list disabled.
QString ButtonColorList(int type) {
    if (type == CSwitchDoc::TypeVq)
        return QStringLiteral("SWITCH_BTN_COLOR");
    if (type == CSwitchDoc::TypeXj)
        return QStringLiteral("SWITCH_BTN_COLOR_XJ");
    return {};
}

QString PlateColorList(int type) {
    switch (type) {
    case CSwitchDoc::TypeVq:
        return QStringLiteral("SWITCH_PLATE_COLOR");
    case CSwitchDoc::TypeXj:
    case CSwitchDoc::TypeGpKey:
    case CSwitchDoc::TypeGp:
        return QStringLiteral("SWITCH_PLATE_COLOR_GP");
    case CSwitchDoc::TypeMarvo:
        return QStringLiteral("SWITCH_PLATE_COLOR_MR");
    default:
        return QStringLiteral("SWITCH_PLATE_COLOR_RK");
    }
}

} // namespace

// A row can be edited only if it is both listed and in use. With 6 rows listed and 4 buttons in
// use, rows 0 to 3 are enabled and the last two are shown greyed.
int CSwitchView::EnabledRows() const {
    return std::min(m_pSwitch->GetListedRows(), m_pSwitch->GetButtonsInUse());
}

void CSwitchView::FillControls() {
    CSwitchDoc& s = *m_pSwitch;
    auto* type = ControlId::Find<CMyComboBox>(this, 1034);
    // The types are the same for every switch, so the list is loaded once. The plate colours below
    // depend on the type and are loaded again on each call.
    if (type->count() == 0)
        COptionCombos::FillCombo(theOptionLists, QStringLiteral("SWITCH_TYPE"), type, -1);
    COptionCombos::SelectComboItemByData(type, s.m_nSwitchType);
    auto* plate = ControlId::Find<CMyComboBox>(this, 1088);
    COptionCombos::FillCombo(theOptionLists, PlateColorList(s.m_nSwitchType), plate, s.m_nPlateColor);
    // Only a TypeMarvo switch can have its plate supplied by others, so a flag still set on
    // another type does not disable the colour.
    plate->setEnabled(s.m_nSwitchType != CSwitchDoc::TypeMarvo || s.m_bPlateByOthers != 1);

    const int listed = s.GetListedRows();
    for (int r = 0; r < kRows; ++r) {
        if (r >= listed) {
            m_rows[static_cast<std::size_t>(r)].Hide();
            for (QWidget* control : m_apExtra[static_cast<std::size_t>(r)]) {
                // A row that was never listed has no widgets yet, and its three entries are still
                // null.
                if (control)
                    control->hide();
            }
            continue;
        }
        if (!m_rows[static_cast<std::size_t>(r)].IsCreated())
            CreateRow(r);
        FillRow(r);
    }
}

// Creates the widgets of one row, with ids that let OnCommand find the row again. Row 2 is
// labelled B3, has ids from 4022 and stands at 125 + 20 * 2 = 165. Values and enabling are left to
// FillRow.
void CSwitchView::CreateRow(int row) {
    CLoadRow& controls = m_rows[static_cast<std::size_t>(row)];
    controls.Create(this, RowId(row, 0), QStringLiteral("B%1").arg(row + 1), QStringLiteral("NAME"),
                    CLoadRow::ModeEntries(), [this](QWidget* control) { Connect(control); });
    const int top = kFirstTop + kRowStep * row;
    controls.PlaceHead(kX0, top, kHead);
    auto& extra = m_apExtra[static_cast<std::size_t>(row)];
    extra[0] = AddEdit(this, RowId(row, ColEngraving1), kX0 + 543, top, 70, CSwitchDoc::kEngraving1Length);
    extra[1] = AddEdit(this, RowId(row, ColEngraving2), kX0 + 615, top, 70, CSwitchDoc::kEngraving2Length);
    extra[2] = AddList(this, RowId(row, ColColor), kX0 + 687, top, 55, {});
    for (QWidget* control : {extra[0], extra[1]})
        control->setFixedHeight(17);
}

void CSwitchView::FillRow(int row) {
    CSwitchDoc& s = *m_pSwitch;
    const std::size_t i = static_cast<std::size_t>(row);
    CLoadRow& controls = m_rows[i];
    const int function = s.m_nFunction[i];
    // The function number itself serves as the list index, so the order of CLoadRow::ModeEntries
    // must follow the numbering of the functions.
    controls.Function()->SetCurSelQuiet(function);
    const bool group = IsGroupMode(function);
    CGroup* g = GroupOf(function);
    if (g)
        controls.GroupType()->SetCurSelQuiet(g->m_nType);
    controls.ShowGroupColumns(group);
    // With a group found, the row shows the group's loads; otherwise it shows the button's own,
    // also when a group mode has no group to go with it.
    controls.OnList()->setText(ShownLoads(g ? g->m_strOnLoads : s.m_strOnLoads[i]));
    controls.OffList()->setText(ShownLoads(g ? g->m_strOffLoads : s.m_strOffLoads[i]));
    controls.OnButton()->setText(OnButtonText(function));

    const bool mix = IsMixMode(function);
    const int o = group ? kGroupOffset : 0;
    // The right edge stays put when the group columns appear: a single list spans 116 + 407 = 523
    // without them and 268 + 255 = 523 with them. In a mix mode there are two lists of 190 each,
    // or 114 beside the group columns.
    const int width = mix ? (380 - o) / 2 : 407 - o;
    const int top = kFirstTop + kRowStep * row;
    controls.PlaceLoads(kX0 + 106 + o, top, width, 26, 23, width, mix);
    controls.Show();

    // Only these two types have engraving and button colours. ButtonColorList returns an empty
    // name for the rest, which is why the fill below is skipped for them.
    const bool engraved = s.m_nSwitchType == CSwitchDoc::TypeVq || s.m_nSwitchType == CSwitchDoc::TypeXj;
    auto& extra = m_apExtra[i];
    SetText(RowId(row, ColEngraving1), s.m_strEngraving1[i]);
    SetText(RowId(row, ColEngraving2), s.m_strEngraving2[i]);
    if (engraved)
        COptionCombos::FillCombo(theOptionLists, ButtonColorList(s.m_nSwitchType),
                                 qobject_cast<CMyComboBox*>(extra[2]), s.m_nButtonColor[i]);
    for (QWidget* control : extra)
        control->show();

    // Buttons the switch does not keep are shown, but cannot be changed.
    const bool kept = row < EnabledRows();
    for (int column = 0; column < CLoadRow::kColumns; ++column)
        controls.Control(column)->setEnabled(kept);
    for (QWidget* control : extra)
        control->setEnabled(kept && engraved);
}

// Writes the document and the visible lists together, so no refresh is needed afterwards. It stops
// at the enabled rows, leaving the stored colours of unused buttons as they are.
void CSwitchView::SetOtherButtonColors(int row, int color) {
    for (int r = 0; r < EnabledRows(); ++r) {
        if (r == row)
            continue;
        m_pSwitch->m_nButtonColor[static_cast<std::size_t>(r)] = color;
        if (auto* list = qobject_cast<CMyComboBox*>(m_apExtra[static_cast<std::size_t>(r)][2]))
            list->SetCurSelQuiet(list->findData(color));
    }
}

void CSwitchView::CommitRow(int row, int column, int code) {
    // Disabled rows are turned away here too, so a late event cannot change a button the switch
    // does not keep.
    if (row >= EnabledRows())
        return;
    CSwitchDoc& s = *m_pSwitch;
    const std::size_t i = static_cast<std::size_t>(row);
    switch (column) {
    case CLoadRow::ColState:
        if (code == kCodeClick)
            TestPoint(row);
        return;
    case ColEngraving1:
    case ColEngraving2:
        if (code == kCodeText &&
            StoreText(column == ColEngraving1 ? s.m_strEngraving1[i] : s.m_strEngraving2[i],
                      RowId(row, column)))
            Mark();
        return;
    case ColColor: {
        // A copy is read and compared first, so a failed read or the same colour leaves the
        // document unmarked.
        int color = s.m_nButtonColor[i];
        if (code != kCodeChoice ||
            !COptionCombos::GetComboItemData(qobject_cast<CMyComboBox*>(m_apExtra[i][2]), color, -1) ||
            color == s.m_nButtonColor[i])
            return;
        s.m_nButtonColor[i] = color;
        // A TypeXj switch has one colour for all its buttons, so the choice is spread to the other
        // rows before the change is marked.
        if (s.m_nSwitchType == CSwitchDoc::TypeXj)
            SetOtherButtonColors(row, color);
        Mark();
        return;
    }
    default:
        // The remaining columns are the mode and load controls, whose changes go to the button's
        // function and its two load lists.
        CommitModeRow({m_rows[i], s.m_nFunction[i], s.m_strOnLoads[i], s.m_strOffLoads[i]}, column, code);
        return;
    }
}

// ---- Live states

void CSwitchView::OnNotify(quint32 wParam, quint32 lParam) {
    // Only the low byte of the button count is used. States are limited to listed rows as well,
    // because a row that was never listed has no state button.
    const int n = m_pSwitch->m_nButtonCount & 0xFF;
    const int shown = std::min(n, m_pSwitch->GetListedRows());
    // The upper 16 bits of wParam select the kind of notice; other kinds are ignored.
    switch (wParam >> 16) {
    case 1005:
        for (int r = 0; r < shown; ++r)
            ResetState(m_rows[static_cast<std::size_t>(r)].State());
        return;
    case 1009:
        PollNext(n);
        return;
    case 1011:
        if (const int row = ReportedRow(lParam, shown); row >= 0)
            ShowState(m_rows[static_cast<std::size_t>(row)].State(), wParam);
        return;
    default:
        return;
    }
}
