/*
 * Shows and edits one contact-input device directly in its document. The constructor builds the
 * fixed controls, and the first update then fills the lists, creates the input rows the count
 * calls for and loads the values. User changes arrive in OnCommand, which stores them by control
 * id and marks the document; a change of model rebuilds the rows and moves the lower block to
 * follow them. Live input states come in separately through OnNotify and are shown on the rows
 * without touching the document.
 */
#include "devices/contact/CContaktView.h"

#include "devices/contact/CContaktDoc.h"
#include "devices/groups/CGroup.h"
#include "devices/panels/CPanelIdentity.h"
#include "devices/panels/PanelFormParts.h"
#include "document/COptionLists.h"
#include "platform/CPrompt.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"
#include "views/COptionCombos.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>

namespace {

// Controls are found again by these ids, and OnCommand uses them to choose the field to store, so
// a control and its field are tied together only through its id.
enum EId {
    IdLocation = 1032,
    IdName = 1033,
    IdDoorType = 1037,
    IdMounting = 1038,
    IdComments = 1043,
    IdDimension = 1046,
    IdAddress = 1051,
    IdSerial = 1053,
    IdCircuit = 1082,
    IdFloor = 1086,
    IdBoardLocation = 1093,
    IdVoltage = 1238,
    IdRowOrigin = 1247,
    IdModel = 1248,
    IdNema = 1252,
};

// The kinds of change OnCommand and CommitRow tell apart: a click, an edited text and a list
// choice.
constexpr int kCodeClick = 0;
constexpr int kCodeText = 2;
constexpr int kCodeChoice = 3;
constexpr int kFormWidth = 764;
// ChangeModel tries the standard dimension of each model from 0 up to this one, so a higher model
// number has to raise it.
constexpr int kLastModel = 6;

using PanelFormParts::DluX;
using PanelFormParts::DluY;
// The lower block's own coordinates start at the top of its group box.
constexpr int BlockY(int dlu) {
    // The 246 comes off before the conversion to pixels, so BlockY(258) is DluY(12).
    return DluY(dlu - 246);
}

constexpr int kRowLeft = 10;
// Leaves 3 pixels between the name boxes, which are 17 high.
constexpr int kRowStep = 20;
constexpr CLoadRow::SHead kHead{30, 32, 76, 110, 104, 216, 44};

// The texts are indexed by mode, so their order has to follow EMode. Mix, mode 2, reads On just as
// mode 0 does; group modes 5..36 read Grp.
QString ModeButtonText(int mode) {
    static const std::array<const char*, 5> kTexts{"On", "Off", "On", "Tgl", "Mtn"};
    return mode >= 0 && mode < 5 ? QLatin1String(kTexts[static_cast<std::size_t>(mode)])
                                 : QStringLiteral("Grp");
}

} // namespace

// Only the fixed controls are made here. The rows and the field values wait for OnInitialUpdate,
// which needs both sections in place.
CContaktView::CContaktView(CContaktDoc* device, const CFormLinks& links, QWidget* parent)
    : CControlView(kTemplateId, device, links, parent), m_pDevice(device) {
    setFont(PanelFormParts::FormFont());
    CreateUpperSection();
    CreateLowerSection();
}

void CContaktView::CreateUpperSection() {
    using PanelFormParts::AddLabel;
    AddLabel(this, QStringLiteral("Contakt Location:"), QRect(DluX(2), DluY(8), DluX(60), 17))
        ->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Starts empty, as do the model and voltage lists; BuildInputRows fills all three.
    AddList(this, IdBoardLocation, DluX(65), DluY(6) + 2, DluX(85), {});
    AddLabel(this, QStringLiteral("Contakt Name:"), QRect(DluX(157), DluY(7), DluX(49), 17));
    AddEdit(this, IdName, DluX(207), DluY(7), DluX(85), 16);
    AddLabel(this, QStringLiteral("Comments:"), QRect(DluX(2), DluY(23), DluX(60), 17))
        ->setAlignment(Qt::AlignRight);
    // Created directly and not through AddEdit, so it gets its own Connect call.
    auto* comments = new CMyTextEdit(IdComments, this);
    comments->setGeometry(DluX(65), DluY(23), DluX(227), DluY(32));
    Connect(comments);
    AddLabel(this, QStringLiteral("Model #"), QRect(DluX(301), DluY(8), DluX(30), 17))
        ->setAlignment(Qt::AlignRight);
    AddList(this, IdModel, DluX(336), DluY(6) + 2, DluX(85), {});
    AddLabel(this, QStringLiteral("Address:"), QRect(DluX(426), DluY(8), DluX(30), 17));
    AddEdit(this, IdAddress, DluX(457), DluY(7), DluX(38), 32767);
    AddLabel(this, QStringLiteral("Serial #:"), QRect(DluX(426), DluY(24), DluX(30), 17));
    AddEdit(this, IdSerial, DluX(457), DluY(24), DluX(38), 32767);
    // This heading is also the anchor of the rows: RowsTop finds it by its id and measures from
    // its lower edge, so moving it moves the rows and the lower block.
    QLabel* origin =
        AddLabel(this, QStringLiteral("Input      Function"), QRect(DluX(7), DluY(56), DluX(59), DluY(8)));
    ControlId::Set(origin, IdRowOrigin);
    AddLabel(this, QStringLiteral("Input Name"), QRect(DluX(450), DluY(56), DluX(43), DluY(8)));
}

void CContaktView::CreateLowerSection() {
    using PanelFormParts::AddLabel;
    // The lower block is a widget of its own so that BuildInputRows can shift all its controls
    // with a single move.
    m_pLower = new QWidget(this);
    // Each label gets an id because ShowHeaderFields enables and disables the mounting labels
    // together with their fields.
    const auto label = [this](int id, const QString& text, int x, int y, int w) {
        QLabel* l = AddLabel(m_pLower, text, QRect(DluX(x), BlockY(y), DluX(w), 17));
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        ControlId::Set(l, id);
    };
    PanelFormParts::AddBox(m_pLower, 1230, QStringLiteral("External Mounting Information"),
                           QRect(DluX(6), 0, DluX(268), DluY(60)));
    label(1232, QStringLiteral("Location:"), 20, 259, 35);
    AddEdit(m_pLower, IdLocation, DluX(56), BlockY(258), DluX(80), 20);
    label(1233, QStringLiteral("Floor:"), 20, 273, 35);
    AddEdit(m_pLower, IdFloor, DluX(56), BlockY(272), DluX(80), 32767);
    label(1234, QStringLiteral("Dimension:"), 14, 287, 41);
    AddEdit(m_pLower, IdDimension, DluX(56), BlockY(286), DluX(80), 32767);
    label(1235, QStringLiteral("Mounting:"), 142, 257, 46);
    AddList(m_pLower, IdMounting, DluX(190), BlockY(256) + 2, DluX(79),
            {QStringLiteral("Flush"), QStringLiteral("Surface")});
    label(1236, QStringLiteral("Door Type:"), 142, 273, 46);
    AddList(m_pLower, IdDoorType, DluX(190), BlockY(271) + 2, DluX(79),
            {QStringLiteral("Screw Cover"), QStringLiteral("Hinged Lockable"), QStringLiteral("Hinged")});
    label(1237, QStringLiteral("NEMA Rating:"), 136, 287, 52);
    AddList(m_pLower, IdNema, DluX(190), BlockY(285) + 2, DluX(37),
            {QStringLiteral("1"), QStringLiteral("4")});
    PanelFormParts::AddBox(m_pLower, 1080, QStringLiteral("Power Supply:"),
                           QRect(DluX(293), BlockY(247), DluX(119), DluY(39)));
    label(1081, QStringLiteral("Circuit:"), 296, 258, 28);
    AddEdit(m_pLower, IdCircuit, DluX(327), BlockY(256), DluX(49), 32767);
    label(1083, QStringLiteral("Voltage:"), 296, 271, 28);
    AddList(m_pLower, IdVoltage, DluX(327), BlockY(271) + 2, DluX(79), {});
    // Has to come last: childrenRect covers just the children added so far, and the form's minimum
    // height is later taken from this size.
    m_pLower->resize(kFormWidth, m_pLower->childrenRect().bottom() + 4);
}

int CContaktView::RowsTop() const {
    // QRect's bottom() is the last row of pixels inside the rectangle, so 1 leads to the first
    // free one and 5 is the gap.
    return ControlId::Find(this, IdRowOrigin)->geometry().bottom() + 1 + 5;
}

void CContaktView::OnInitialUpdate() {
    // Comes before ShowHeaderFields, which selects a board location from the list filled here.
    BuildInputRows();
    // The circuit is set only here, since ShowHeaderFields does not cover it.
    SetText(IdCircuit, m_pDevice->m_strCircuit);
    ShowHeaderFields();
    // A stored flush device with another rating is corrected, told and marked only once the
    // form stands in its pane.
    if (m_pDevice->m_nMounting == 0 && m_pDevice->m_nNema != 0)
        QMetaObject::invokeMethod(this, &CContaktView::ReportFlushCorrection, Qt::QueuedConnection);
}

void CContaktView::ReportFlushCorrection() {
    // The rule is applied to the values as they stand when the queued call runs. If the mounting
    // or rating has been changed by then and nothing needs correcting, the document is not marked.
    if (!ApplyFlushNemaRule(m_pDevice->m_nMounting, m_pDevice->m_nNema))
        return;
    Select(IdNema, m_pDevice->m_nNema);
    Mark();
}

void CContaktView::UpdateHeaderControls() {
    // Runs before the fields are shown, so the rating list gets the corrected value. Marking is
    // left to the callers.
    ApplyFlushNemaRule(m_pDevice->m_nMounting, m_pDevice->m_nNema);
    ShowHeaderFields();
}

void CContaktView::ShowHeaderFields() {
    const CContaktDoc& d = *m_pDevice;
    auto* board = ControlId::Find<CMyComboBox>(this, IdBoardLocation);
    // Index 0 is the device's own enclosure, and also the fallback given for a stored location.
    const int chosen = BoardLocationIndex(board, d.m_strBoardLocation, 0);
    if (board->count() > 0)
        board->SetCurSelQuiet(chosen);
    const int external[] = {1230,       IdLocation, 1232,       IdFloor, 1233,   IdDimension, 1234,
                            IdMounting, 1235,       IdDoorType, 1236,    IdNema, 1237};
    // A device housed in a panel has no mounting data of its own to edit, so these go grey. IdNema
    // is in the list too, but its state is set again below from the mounting; only its label keeps
    // the state given here.
    for (int id : external)
        ControlId::Find(this, id)->setEnabled(chosen == 0);
    SetText(IdName, d.m_strName);
    SetText(IdComments, d.m_strComments);
    SetText(IdAddress, CPanelIdentity(*m_pDevice).AddressText());
    SetText(IdSerial, d.m_strSerialNumber);
    SetText(IdLocation, d.m_strLocation);
    SetText(IdFloor, d.m_strFloor);
    SetText(IdDimension, d.m_strDimension);
    Select(IdMounting, d.m_nMounting);
    Select(IdDoorType, d.m_nDoorType);
    // The rating follows the mounting even where the rest of the enclosure is the panel's.
    ControlId::Find(this, IdNema)->setEnabled(d.m_nMounting != 0);
    Select(IdNema, d.m_nNema);
}

// ---- Rows

void CContaktView::BuildInputRows() {
    // Serves both the first display and a change of model, so it has to work with rows that
    // already exist as well as with none.
    CContaktDoc& d = *m_pDevice;
    FillBoardLocations(ControlId::Find<CMyComboBox>(this, IdBoardLocation));
    COptionCombos::FillCombo(theOptionLists, QStringLiteral("CONTAKT_TYPE"),
                             ControlId::Find<CMyComboBox>(this, IdModel), d.m_nModel);
    COptionCombos::FillCombo(theOptionLists, QStringLiteral("CONTAKT_POWERSUPPLY"),
                             ControlId::Find<CMyComboBox>(this, IdVoltage), d.m_nVoltage);
    // Rows past this count are hidden and not destroyed. Going from 14 inputs to 6 hides the last
    // eight, and going back shows them again with the data the document kept.
    const int inUse = std::clamp(d.m_nInputCount, 0, kRows);
    const int first = RowsTop();
    for (int r = 0; r < kRows; ++r) {
        const std::size_t i = static_cast<std::size_t>(r);
        if (r >= inUse) {
            m_rows[i].Hide();
            // The name box is null for a row that has never been in use.
            if (m_apName[i])
                m_apName[i]->hide();
            continue;
        }
        // Created the first time the row is needed, then only refilled and placed again.
        if (!m_rows[i].IsCreated())
            CreateRow(r);
        FillRow(r, first + kRowStep * r);
    }
    // The enclosure and power supply follow the last row in use, and the form scrolls over them.
    const int lowerTop = first + kRowStep * (inUse - 1) + 17 + 10;
    // The 17 is a row's height and the 10 a gap: 6 rows put the block at first + 127, 14 rows at
    // first + 287. With no rows the formula would give first + 7, so the block goes to first
    // itself.
    m_pLower->move(0, inUse > 0 ? lowerTop : first);
    // The width of a scroll bar is taken off the minimum, so that the form and a vertical bar fit
    // into kFormWidth together.
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    setMinimumSize(kFormWidth - bar, m_pLower->geometry().bottom() + 1);
}

void CContaktView::CreateRow(int row) {
    const std::size_t i = static_cast<std::size_t>(row);
    // The row makes its own controls and hands them to the lambda, which connects them to this
    // view. Nothing is placed yet; FillRow does that.
    m_rows[i].Create(this, RowId(row, 0), QStringLiteral("In%1").arg(row + 1), QStringLiteral("Options"),
                     CLoadRow::ModeEntries(), [this](QWidget* control) { Connect(control); });
    m_apName[i] = AddEdit(this, RowId(row, ColName), 0, 0, 74, 32767);
}

void CContaktView::FillRow(int row, int top) {
    CContaktDoc& d = *m_pDevice;
    const std::size_t i = static_cast<std::size_t>(row);
    CLoadRow& controls = m_rows[i];
    const int mode = d.m_nInputMode[i];
    // The mode number itself is the list index, so the entries have to stand in mode order.
    controls.Function()->SetCurSelQuiet(mode);
    // Null for an input that works no group; the layout below depends on it.
    CGroup* group = GroupOf(mode);
    if (group)
        controls.GroupType()->SetCurSelQuiet(group->m_nType);
    controls.ShowGroupColumns(group != nullptr);
    controls.PlaceHead(kRowLeft, top, kHead);
    // In a group mode the loads shown are the group's. The input's own lists stay in the document
    // and show again when it leaves the group.
    controls.OnList()->setText(ShownLoads(group ? group->m_strOnLoads : d.m_strOnLoads[i]));
    controls.OffList()->setText(ShownLoads(group ? group->m_strOffLoads : d.m_strOffLoads[i]));
    controls.OnButton()->setText(ModeButtonText(mode));
    const bool mix = IsMixMode(mode);
    const int left = kRowLeft + (group ? 262 : 110);
    // A single list ends at 647 either way: 120 + 527 without a group, 272 + 375 with one. A mix
    // row has two lists, and their widths plus 27 make up the same span: 250 + 27 + 250 is 527,
    // 174 + 27 + 174 is 375.
    const int width = mix ? (group ? 174 : 250) : (group ? 375 : 527);
    controls.PlaceLoads(left, top, width, 28, 23, width, mix);
    controls.Show();
    // Starts at 679, clear of the loads, and ends at 753, inside the form's 764.
    m_apName[i]->setGeometry(kRowLeft + 669, top, 74, 17);
    m_apName[i]->setText(d.m_strInputName[i]);
    m_apName[i]->show();
}

// ---- Commands

void CContaktView::OnCommand(int id, int code) {
    CContaktDoc& d = *m_pDevice;
    // Row ids are taken first, whatever the code. The quotient by kRowStride is the row and the
    // remainder the column, so a row cannot have more columns than the stride.
    if (id >= kRowBase && id < RowId(kRows, 0)) {
        CommitRow((id - kRowBase) / kRowStride, (id - kRowBase) % kRowStride, code);
        return;
    }
    if (code == kCodeText) {
        // The address has its own commit because it is not a plain string member like the fields
        // below.
        if (id == IdAddress)
            CommitAddress(IdAddress);
        else
            CommitTextField(id, {{IdName, &d.m_strName, true},
                                 {IdLocation, &d.m_strLocation, true},
                                 {IdFloor, &d.m_strFloor},
                                 {IdComments, &d.m_strComments},
                                 {IdDimension, &d.m_strDimension},
                                 {IdSerial, &d.m_strSerialNumber},
                                 {IdCircuit, &d.m_strCircuit}});
        return;
    }
    if (code != kCodeChoice)
        return;
    switch (id) {
    case IdModel:
        ChangeModel();
        return;
    case IdBoardLocation: {
        auto* board = ControlId::Find<CMyComboBox>(this, id);
        const QString text = BoardLocationText(board, board->currentIndex());
        // Choosing the same entry again neither refreshes the tree nor marks the document.
        if (text == d.m_strBoardLocation)
            return;
        d.m_strBoardLocation = text;
        // The choice also replaces the device's location, so one typed earlier is not kept.
        d.m_strLocation = text;
        RefreshTree();
        UpdateHeaderControls();
        Mark();
        return;
    }
    case IdMounting:
        // Mounting goes through UpdateHeaderControls because it decides the rating and whether the
        // rating can be chosen. Door type and rating affect no other field and are just stored.
        if (StoreChoice(d.m_nMounting, id)) {
            UpdateHeaderControls();
            Mark();
        }
        return;
    case IdDoorType:
    case IdNema:
        if (StoreChoice(id == IdDoorType ? d.m_nDoorType : d.m_nNema, id))
            Mark();
        return;
    case IdVoltage:
        // The voltage is the entry id kept with the list item, not its position in the list.
        if (StoreItemData(d.m_nVoltage, id))
            Mark();
        return;
    default:
        return;
    }
}

// A dimension the user typed stays through a change of model; an empty one or a model's own
// standard text takes the new model's.
void CContaktView::ChangeModel() {
    CContaktDoc& d = *m_pDevice;
    auto* list = ControlId::Find<CMyComboBox>(this, IdModel);
    int model = d.m_nModel;
    // Ends here when the list gives no model or the same one, so the rows are not rebuilt for
    // nothing.
    if (!COptionCombos::GetComboItemData(list, model, -1) || model == d.m_nModel)
        return;
    // Every model's text is tried, not just the old model's, so a standard text left from another
    // model is also replaced. Going from model 2 to model 1 turns the 8.4 inch text into the 8 by
    // 9 inch one.
    bool standard = d.m_strDimension.isEmpty();
    for (int m = 0; m <= kLastModel && !standard; ++m)
        standard = d.m_strDimension == CContaktDoc::DimensionFor(m);
    // The order matters: UpdateInputCount reads the new model, BuildInputRows reads the new count,
    // and UpdateHeaderControls then shows the new dimension and selects the board location in the
    // refilled list.
    d.m_nModel = model;
    d.UpdateInputCount();
    if (standard)
        d.m_strDimension = CContaktDoc::DimensionFor(model);
    BuildInputRows();
    UpdateHeaderControls();
    Mark();
    // The obsolete model has been stored by now; the message only warns and does not take the
    // choice back.
    if (model == 0)
        Prompt()->ShowMessage(
            QStringLiteral("%1 is obsolete. Please select another model.").arg(list->currentText()),
            CPrompt::Icon::Warning, CPrompt::Buttons::Ok);
}

void CContaktView::CommitRow(int row, int column, int code) {
    CContaktDoc& d = *m_pDevice;
    // Ignores a command from a row beyond the count, such as one hidden by a change of model.
    if (row >= d.m_nInputCount)
        return;
    const std::size_t i = static_cast<std::size_t>(row);
    switch (column) {
    case CLoadRow::ColState:
        if (code == kCodeClick)
            TestInput(row);
        return;
    case ColName:
        if (code == kCodeText && StoreText(d.m_strInputName[i], RowId(row, column)))
            Mark();
        return;
    default:
        // The remaining columns are common to rows with modes, so the row's controls are passed on
        // together with its stored mode and load lists.
        CommitModeRow({m_rows[i], d.m_nInputMode[i], d.m_strOnLoads[i], d.m_strOffLoads[i]}, column, code);
        return;
    }
}

// ---- Live states

void CContaktView::OnNotify(quint32 wParam, quint32 lParam) {
    const int n = std::clamp(m_pDevice->m_nInputCount, 0, kRows);
    // The upper 16 bits carry the event number: 0x03F30001 is event 1011.
    switch (wParam >> 16) {
    case 1005:
        ResetInputStates();
        return;
    case 1009:
        // Polling is limited to the inputs on show.
        PollNext(n);
        return;
    case 1011:
        // A negative row means the report concerns none of these inputs and is dropped.
        if (const int row = ReportedRow(lParam, n); row >= 0)
            ShowState(m_rows[static_cast<std::size_t>(row)].State(), wParam);
        return;
    default:
        return;
    }
}

void CContaktView::ResetInputStates() {
    // Stops at the count because rows past it may never have been created.
    for (int r = 0; r < std::clamp(m_pDevice->m_nInputCount, 0, kRows); ++r)
        ResetState(m_rows[static_cast<std::size_t>(r)].State());
}
