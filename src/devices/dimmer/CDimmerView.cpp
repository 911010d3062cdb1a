/*
 * Builds the dimmer panel form, fills its controls from the panel, places the parts that move and
 * shows live output states. The constructor only creates controls; OnInitialUpdate then copies the
 * panel's values into them and ends in UpdateLayout, which has to run again whenever the board,
 * mounting or rating changes. Controls are found by numeric id rather than kept in members, so an
 * id must be given before anything fills that control. The output rows are the exception: live
 * messages and switching reach their state buttons through m_apRows.
 */
#include "devices/dimmer/CDimmerView.h"

#include "comm/CDeviceRequests.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/dimmer/CSceneWnd.h"
#include "devices/panels/PanelFormParts.h"
#include "document/CBolvarDoc.h"
#include "document/COptionLists.h"
#include "platform/CPrompt.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"
#include "views/COptionCombos.h"
#include "views/CQuorvelEdit.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>

namespace {

using PanelFormParts::DluX;
using PanelFormParts::DluY;
// The lower block's own coordinates start at the top of its first control.
constexpr int BlockY(int dlu) {
    // Positions in the lower block are written as form coordinates and shifted here, since the
    // block's children count from its own top. For example BlockY(140) gives DluY(11), and 129 is
    // the zero line.
    return DluY(dlu - 129);
}

constexpr int kFormWidth = 764;
constexpr int kSceneEditorHeight = CSceneWnd::kStripBottom + 8;
// Input k uses the list 1179 + k, the label 1183 + k and the comment 1221 + k. Four inputs fill
// 1179 to 1182, right up to the first label, so a fifth would need other ids.
constexpr int kFirstInputList = 1179;
constexpr int kFirstInputLabel = 1183;
constexpr int kFirstInputComment = 1221;

} // namespace

CDimmerView::CDimmerView(CDimmerDoc* panel, const CFormLinks& links, QWidget* parent)
    : CPanelView(kTemplateId, panel, links, parent), m_pPanel(panel) {
    setFont(PanelFormParts::FormFont());
    CreateUpperSection();
    CreateLowerSection();
}

// These controls get their final places here, because only what lies below the output rows moves
// with the number of rows.
void CDimmerView::CreateUpperSection() {
    using PanelFormParts::AddLabel;
    AddLabel(this, QStringLiteral("Location:"), QRect(DluX(4), DluY(7), DluX(36), 17));
    AddEdit(this, 1032, DluX(40), DluY(6), DluX(54), 20);
    AddLabel(this, QStringLiteral("Enclosed In:"), QRect(DluX(97) - 2, DluY(7), DluX(44), 17));
    AddList(this, 1402, DluX(141), DluY(6), DluX(50), {QStringLiteral("N/A")});
    AddLabel(this, QStringLiteral("LCP Name:"), QRect(DluX(193), DluY(7), DluX(38), 17));
    AddEdit(this, 1033, DluX(231), DluY(6), DluX(56), 16);
    AddLabel(this, QStringLiteral("#"), QRect(DluX(289), DluY(7), DluX(6), 17));
    AddEdit(this, 1228, DluX(295), DluY(6), DluX(22), 4);

    AddLabel(this, QStringLiteral("Model Number:"), QRect(DluX(4), DluY(36), DluX(52), 17));
    AddList(this, 1034, DluX(56), DluY(34) + 2, 78, {});
    AddLabel(this, QStringLiteral("# Relays"), QRect(DluX(105), DluY(24), 43, 17));
    auto* count = PanelFormParts::AddLabel(this, QString(), QRect(DluX(107), DluY(36), 24, 17));
    // The label needs an id because ShowSpaceCount writes its text through id 1035.
    ControlId::Set(count, 1035);
    AddLabel(this, QStringLiteral("Clock Option"), QRect(DluX(136), DluY(24), DluX(57), 17));
    AddList(this, 1036, DluX(136), DluY(34) + 2, DluX(57),
            {QStringLiteral("DTC"), QStringLiteral("DTC Modem"), QStringLiteral("Remote")});
    AddLabel(this, QStringLiteral("Door & Mounting"), QRect(DluX(196), DluY(24), 96, 17));
    AddList(this, 1037, DluX(196), DluY(34) + 2, 46, {QStringLiteral("SC"), QStringLiteral("HL")});
    AddList(this, 1038, DluX(196) + 48, DluY(34) + 2, 46, {QStringLiteral("FM"), QStringLiteral("SM")});

    const QStringList buttons{QStringLiteral("Set Relay Types"), QStringLiteral("Set Voltage"),
                              QStringLiteral("Set Zones")};
    // The order of the texts fixes the ids 1039, 1040 and 1041. OnCommand turns the first two into
    // modes 0 and 1 of the set-outputs dialog, and UpdateLayout disables the third, so reordering
    // the texts would change what the buttons do.
    for (int k = 0; k < 3; ++k) {
        auto* button = new CMyButton(buttons[k], 1039 + k, CMyButton::EKind::Push, this);
        button->setGeometry(DluX(326), DluY(6 + 15 * k), DluX(58), 19);
        Connect(button);
    }

    // Right of the output rows.
    AddLabel(this, QStringLiteral("Comments:"), QRect(412, DluY(54), DluX(60), 17));
    auto* comments = new CMyTextEdit(1043, this);
    comments->setGeometry(412, DluY(63), 338, DluY(28));
    Connect(comments);

    // The headings take their x from the same column table as the rows, so both stay in line when
    // a width changes. The dash and the feed circuit have no heading of their own.
    const std::array<std::pair<const char*, int>, 6> headings{{{"Relay", ColState},
                                                               {"Line Feed", ColFeedPanel},
                                                               {"Output", ColKind},
                                                               {"Type", ColType},
                                                               {"Volts", ColVoltage},
                                                               {"Load Name", ColLoadName}}};
    for (const auto& [text, column] : headings)
        AddLabel(this, QString::fromLatin1(text),
                 QRect(Columns()[static_cast<std::size_t>(column)].x + (column == ColFeedPanel ? 6 : 0),
                       DluY(54), 60, 17));
}

// Everything below the output rows moves as one block with the number of rows.
void CDimmerView::CreateLowerSection() {
    using PanelFormParts::AddBox;
    using PanelFormParts::AddLabel;
    // As children of one widget these controls all follow a single move in UpdateLayout, and their
    // coordinates are relative to it.
    m_pLower = new QWidget(this);
    QWidget* b = m_pLower;
    AddBox(b, 1044, QStringLiteral("Enclosure:"), QRect(DluX(6), 0, DluX(145), DluY(50)));
    AddLabel(b, QStringLiteral("Dimensions:"), QRect(DluX(10), BlockY(140), DluX(46), 17));
    AddEdit(b, 1046, DluX(57), BlockY(138), DluX(88), 32767);
    AddLabel(b, QStringLiteral("NEMA Rating:"), QRect(DluX(10), BlockY(155), DluX(46), 17));
    AddList(b, 1401, DluX(57), BlockY(153) + 2, DluX(37),
            {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("12"), QStringLiteral("4X")});
    auto* emergency =
        new CMyButton(QStringLiteral("Emergency Enclosure"), 1289, CMyButton::EKind::CheckBox, b);
    emergency->setGeometry(DluX(9), BlockY(167), DluX(100), DluY(10));
    Connect(emergency);
    AddBox(b, 1049, QStringLiteral("Programming Section:"), QRect(DluX(6), BlockY(179), DluX(145), DluY(24)));
    AddLabel(b, QStringLiteral("Address:"), QRect(DluX(10), BlockY(189), DluX(30), 17));
    AddEdit(b, 1051, DluX(41), BlockY(187), DluX(18), 32767);
    AddLabel(b, QStringLiteral("Serial #:"), QRect(DluX(63), BlockY(189), DluX(30), 17));
    AddEdit(b, 1053, DluX(93), BlockY(187), DluX(52), 32767);
    AddLabel(b, QStringLiteral("Relay Type:"), QRect(DluX(158), BlockY(148), DluX(48), 17));
    AddList(b, 1055, DluX(158), BlockY(158) + 2, DluX(48) + 8,
            {QStringLiteral("N. Closed"), QStringLiteral("N. Open")});
    AddLabel(b, QStringLiteral("Panel Mode:"), QRect(DluX(158), BlockY(175), DluX(48), 17));
    AddList(b, 1057, DluX(158), BlockY(185) + 2, DluX(48),
            {QStringLiteral("Discrete"), QStringLiteral("8 Zone"), QStringLiteral("16 Zone")});

    for (const auto& [id, text, x] :
         {std::tuple{1225, "Photocell/Slider", 216}, std::tuple{1226, "Comments", 298}}) {
        QLabel* heading = AddLabel(b, QString::fromLatin1(text), QRect(DluX(x), 2, DluX(80), 17));
        heading->setAlignment(Qt::AlignHCenter);
        ControlId::Set(heading, id);
    }
    // The input controls get only x and width here and lie at y 0 until FillInputs gives each line
    // its height.
    for (int k = 0; k < 4; ++k) {
        auto* label =
            new CMyButton(QStringLiteral("In%1").arg(k + 1), kFirstInputLabel + k, CMyButton::EKind::Push, b);
        // Without this a click or Tab would put the focus on what serves as a label.
        label->setFocusPolicy(Qt::NoFocus);
        label->setGeometry(DluX(214), 0, DluX(18), 19);
        AddList(b, kFirstInputList + k, DluX(233), 0, DluX(60) + 4, {});
        AddEdit(b, kFirstInputComment + k, DluX(296), 0, DluX(106), 32767);
    }

    AddBox(b, 1080, QStringLiteral("Power Supply:"), QRect(DluX(406), 0, DluX(89), DluY(39)));
    AddLabel(b, QStringLiteral("Circuit:"), QRect(DluX(412), BlockY(140), DluX(27), 17));
    AddEdit(b, 1082, DluX(440), BlockY(138), DluX(49), 32767);
    AddLabel(b, QStringLiteral("Voltage:"), QRect(DluX(410), BlockY(153), DluX(29), 17));
    AddList(b, 1084, DluX(440), BlockY(151) + 2, DluX(49), VoltageLabels(false));
    AddLabel(b, QStringLiteral("Floor:"), QRect(DluX(428), BlockY(188), DluX(22), 17));
    AddEdit(b, 1086, DluX(451), BlockY(186), DluX(39), 32767);
    // A child widget is clipped to its parent, so the block must reach to its lowest control.
    // QRect::bottom() is the last row inside the rectangle, hence the added 1. The input lines are
    // still at the top at this moment and must later fit into the height found here.
    m_pLower->resize(kFormWidth, m_pLower->childrenRect().bottom() + 1);
}

void CDimmerView::FillFields() {
    const CDimmerDoc& p = *m_pPanel;
    SetText(1032, p.m_strLocation);
    SetText(1033, p.m_strName);
    // The index is stored from 0 and shown from 1, so index 0 reads "1".
    SetText(1228, QString::number(p.m_nLcpIndex + 1));
    Select(1036, p.m_nClockOption);
    ResetDoorList();
    SetText(1043, p.m_strComments);
    ShowDimensions();
    Select(1401, p.m_nNemaRating);
    Select(1038, p.m_nMounting);
    if (auto* emergency = ControlId::Find<CMyButton>(this, 1289))
        emergency->setChecked(p.IsEmergencyEnclosure());
    SetText(1051, QString::number(p.m_nFirstAddress));
    SetText(1053, p.m_strSerialNumber);
    Select(1055, p.m_nPolarity);
    Select(1057, p.m_nPanelMode);
    SetText(1082, p.m_strPowerSupplyCircuit);
    Select(1084, p.m_nSupplyVoltage);
    SetText(1086, p.m_strFloor);
}

// The door is kept as stored; the form offers no choice of it.
void CDimmerView::ResetDoorList() {
    // The list is created with two entries and this method runs again after each board change, so
    // the count test keeps "HD" from being added twice. The first entry is shown whatever m_nDoor
    // holds, and m_nDoor itself is not written.
    auto* door = ControlId::Find<CMyComboBox>(this, 1037);
    if (door->count() < 3)
        door->addItem(QStringLiteral("HD"));
    door->SetCurSelQuiet(0);
    door->setEnabled(false);
}

// "N/A" and the 8-output dimmer panels of the bus, in bus order, but this one.
void CDimmerView::FillPartnerList() {
    auto* list = ControlId::Find<CMyComboBox>(this, 1402);
    QList<QString> names;
    if (CBolvarDoc* bus = m_pPanel->GetBusDoc())
        bus->GetDimmerPanelNames(names);
    // Clearing a combo box and adding its first entry both change the current index. The blocker
    // keeps those changes from going out as signals, as if the user had chosen a partner.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItem(QStringLiteral("N/A"));
    for (const QString& name : names) {
        if (name != m_pPanel->m_strName)
            list->addItem(name);
    }
    // MatchFixedString compares without regard to case. A stored partner that is no longer among
    // the names shows as "N/A", but the name stays in the panel until the user picks another
    // entry.
    const int index = m_pPanel->m_strPartnerName.isEmpty()
                          ? 0
                          : list->findText(m_pPanel->m_strPartnerName, Qt::MatchFixedString);
    list->SetCurSelQuiet(index < 0 ? 0 : index);
}

// Writes straight into the other panel, so the caller has to mark the job afterwards, as
// CommitPartner does. Nothing changes without a bus, when the name leads to no CDimmerDoc, or when
// it leads back to this panel.
void CDimmerView::MarkPartnerOutputs(const QString& partnerName) {
    CBolvarDoc* bus = m_pPanel->GetBusDoc();
    auto* partner = bus ? dynamic_cast<CDimmerDoc*>(bus->FindDimmerPanel(partnerName)) : nullptr;
    if (!partner || partner == m_pPanel)
        return;
    for (int i = CSceneTable::kPhysicalOutputs; i < CDimmerDoc::kMaxOutputs; ++i)
        partner->m_anRelayType[static_cast<std::size_t>(i)] = CDimmerDoc::kSpaceType;
}

void CDimmerView::OnInitialUpdate() {
    // Measured before UpdateLayout, which adds this height to the block's top to find the scene
    // editor's place. The 10 is the gap between the two.
    m_nLowerHeight = m_pLower->childrenRect().bottom() + 1 + 10;
    FillFields();
    FillPartnerList();
    ShowSpaceCount();
    // A stored panel that breaks the flush rule is corrected at once, but told, and the
    // correction marked, only once the form stands in its pane.
    if (ApplyFlushRule())
        QMetaObject::invokeMethod(this, &CDimmerView::ReportFlushCorrection, Qt::QueuedConnection);
    // The flush rule has been applied by now, so the check inside UpdateLayout finds nothing left
    // to correct and raises no message of its own.
    UpdateLayout(true);
}

// The total is derived from the outputs, so it is recounted before it is shown. It is padded to
// two digits: 8 reads "/08".
void CDimmerView::ShowSpaceCount() {
    m_pPanel->RecountParts();
    SetText(1035, QString::asprintf(
                      "/%02u", static_cast<unsigned>(m_pPanel->m_anPartCounter[CDimmerDoc::CountTotal])));
}

// Returns true only when it changed the rating, and leaves message and mark to the caller. With
// flush mounting and rating index 2 the first call stores 0 and returns true; a second call finds
// 0 and returns false.
bool CDimmerView::ApplyFlushRule() {
    CDimmerDoc& p = *m_pPanel;
    const bool flush = p.m_nMounting == CDimmerDoc::MountingFlush;
    // A panel put back by Undo or Redo shows as the snapshot holds it.
    const bool broken = flush && p.m_nNemaRating != 0 && !ShowsRestoredStep();
    if (broken) {
        p.m_nNemaRating = 0;
        Select(1401, 0);
    }
    // The list stays locked for as long as the mounting is flush, also when a restored step kept
    // its rating.
    ControlId::Find(this, 1401)->setEnabled(!flush);
    return broken;
}

void CDimmerView::ReportFlushCorrection() {
    ShowFlushMessage();
    Mark();
}

// Without a prompt the correction still stands, only unannounced.
void CDimmerView::ShowFlushMessage() {
    if (CPrompt* prompt = Prompt())
        prompt->Refuse(
            QStringLiteral("NEMA Rating must be NE1 when Mounting = Flush. NEMA rating will be set to NE1"));
}

// Holds the same value as m_nRowsOffset once UpdateLayout has moved the block; before that it is
// 0.
int CDimmerView::LowerBlockTop() const {
    return m_pLower->y();
}

void CDimmerView::FillInputs() {
    for (int k = 0; k < CDimmerDoc::kInputCount; ++k) {
        // The four lines come to y 18, 41, 64 and 87. Only y is set, x stays as CreateLowerSection
        // gave it, and the lists sit 2 pixels higher than label and comment.
        const int y = 18 + 23 * k;
        auto* list = ControlId::Find<CMyComboBox>(this, kFirstInputList + k);
        list->clear();
        COptionCombos::FillCombo(theOptionLists, QStringLiteral("DIMMER_INPUT"), list, -1);
        // A stored type the list lacks shows as it is; an input without a type (-1) shows none.
        const int type = m_pPanel->m_anInputType[static_cast<std::size_t>(k)];
        // Type -1 leaves the list blank only if the list has no entry whose data is -1; if it has
        // one, that entry is selected like any other.
        if (type < 0 && list->findData(type) < 0)
            list->setCurrentIndex(-1);
        else
            COptionCombos::SelectOrAddComboItemByData(list, type, QString::number(type));
        list->move(list->x(), y - 2);
        QWidget* label = ControlId::Find(this, kFirstInputLabel + k);
        label->move(label->x(), y);
        auto* comment = ControlId::Find<CMyEdit>(this, kFirstInputComment + k);
        comment->move(comment->x(), y);
        comment->setText(m_pPanel->m_astrInputComment[static_cast<std::size_t>(k)]);
    }
}

// Within a change of the board or the clock: the enclosure follows, before the change's mark.
void CDimmerView::UpdateEnclosureSize() {
    m_pPanel->UpdateStandardDimensions();
    ShowDimensions();
}

void CDimmerView::ShowDimensions() {
    SetText(1046, m_pPanel->m_strDimensions);
    // Setting a text leaves the cursor at its end, which would scroll a long size out of view at
    // its start.
    ControlId::Find<CMyEdit>(this, 1046)->setCursorPosition(0);
}

// Works from top to bottom, as each part's place depends on the one above. The rows' offset comes
// first: 8 outputs without a 4-output board give 20 * 8 + 108 = 268, and a 4-output board with 4
// outputs gives 20 * 11 = 220.
void CDimmerView::UpdateLayout(bool repaint) {
    const CDimmerDoc& p = *m_pPanel;
    // The rows take 20 pixels each below the headings, and a 4-output board's message 36 more.
    m_nRowsOffset = p.HasFourOutputBoard() ? 20 * (p.m_nOutputCount + 7) : 20 * p.m_nOutputCount + 108;
    // Here the form already stands, so the message comes at once instead of through the event
    // queue.
    if (ApplyFlushRule())
        ShowFlushMessage();
    ControlId::Find(this, 1402)->setEnabled(p.HasFourOutputBoard());
    m_pLower->move(0, m_nRowsOffset);
    FillInputs();
    // Panel modes other than "Discrete" are kept but not offered, and with them the zones.
    Select(1057, 0);
    // The list shows index 0 from here on, which is also what SwitchOutput demands before it
    // switches anything.
    ControlId::Find(this, 1057)->setEnabled(false);
    ControlId::Find(this, 1041)->setEnabled(false);
    ShowDimensions();
    if (repaint)
        update();
    // Must follow the move of the lower block, because placing the scene editor reads the block's
    // current top.
    UpdateOutputs();
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The scroll bar's width is taken off so that a vertical bar beside the form does not force a
    // horizontal one as well.
    setMinimumSize(kFormWidth - bar, LowerBlockTop() + m_nLowerHeight + kSceneEditorHeight + 8);
}

void CDimmerView::PlaceSceneEditor() {
    CBolvarDoc* bus = m_pPanel->GetBusDoc();
    if (!m_pScenes) {
        // The photocell channels are collected from the bus only when the editor is created; later
        // calls reuse the editor and only set selection, records and place again. Without a bus
        // the list is empty.
        m_pScenes = new CSceneWnd(bus ? bus->CollectPhotocellChannels() : QList<int>(), this);
        connect(m_pScenes, &CSceneWnd::FocusLeaves, this, &CDimmerView::FocusAroundSceneEditor);
        m_pScenes->show();
    }
    m_pScenes->SetSelection(bus);
    // The editor is given the address of the panel's own records, not a copy made here.
    m_pScenes->LoadData(m_pPanel->m_sceneTable.m_aRecord.data());
    m_pScenes->setGeometry(DluX(6), LowerBlockTop() + m_nLowerHeight, 750, kSceneEditorHeight);
}

// Past the scene editor's last field the focus goes round to the form's first field; back
// past its first to the last field above it.
void CDimmerView::FocusAroundSceneEditor(int code) {
    const bool back = CQuorvelEdit::IsBackwardMove(code);
    // The focus chain runs through the whole window, so a candidate must lie in this form but
    // outside the scene editor. isVisibleTo asks whether the field would show together with the
    // form, and the policy test passes over fields that Tab does not reach.
    const auto takes = [this](QWidget* w) {
        return isAncestorOf(w) && !m_pScenes->isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() &&
               (w->focusPolicy() & Qt::TabFocus);
    };
    // Going back the search starts at the editor and runs up the chain; going forward it starts at
    // the form itself, whose own fields come after it. If it comes round to its start without a
    // match, the focus stays where it is.
    QWidget* start = back ? static_cast<QWidget*>(m_pScenes) : this;
    for (QWidget* w = back ? start->previousInFocusChain() : start->nextInFocusChain(); w && w != start;
         w = back ? w->previousInFocusChain() : w->nextInFocusChain()) {
        if (takes(w)) {
            w->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}

// ---- Live states

void CDimmerView::OnNotify(quint32 wParam, quint32 lParam) {
    // An empty panel is turned away first, since the poll step below divides by this count.
    const int count = m_pPanel->m_nOutputCount;
    if (count <= 0)
        return;
    const int address = m_pPanel->m_nFirstAddress;
    // The upper half of wParam names the message; the lower half is used only by 1011, as the
    // state.
    switch (static_cast<int>(wParam >> 16)) {
    case 1005:
        // A row that was not created is a null pointer, which qobject_cast passes on as null, so
        // it is skipped.
        for (int i = 0; i < count && i < CDimmerDoc::kMaxOutputs; ++i) {
            if (auto* button = qobject_cast<CMyButton*>(m_apRows[static_cast<std::size_t>(i)][ColState])) {
                button->StartTimedState(0);
                button->PostStateCommand(0);
            }
        }
        return;
    case 1009: {
        if (!GetRequests())
            return;
        // Each message asks for one output, so a full round takes as many messages as there are
        // outputs. The position moves before it is used: with 8 outputs it runs 1, 2 up to 7, then
        // 0.
        m_nPollPosition = static_cast<quint8>(static_cast<quint8>(m_nPollPosition + 1) % count);
        // The key holds the address in the high byte and the output within that address in the low
        // one. First address 5 and position 3 give 5 * 256 + 3 = 1283; position 8 would go to
        // address 6, output 0.
        const quint32 key =
            static_cast<quint32>(((address + m_nPollPosition / 8) % 256) * 256 + m_nPollPosition % 8);
        GetRequests()->RequestScan(key);
        return;
    }
    case 1011: {
        const int a = static_cast<int>((lParam >> 8) & 0xFF);
        const int o = static_cast<int>(lParam & 0xFF);
        // A coarse test that keeps the index from going negative. The exact one follows on the
        // index: with 8 outputs, first address + 1 and output 0 give index 8, which is dropped
        // there.
        if (a < address || a >= address + count || o >= 8)
            return;
        const int index = (a - address) * 8 + o;
        if (index >= count || index >= CDimmerDoc::kMaxOutputs)
            return;
        // A nonzero lower half of wParam shows as button state 2, zero as state 0.
        if (auto* button = qobject_cast<CMyButton*>(m_apRows[static_cast<std::size_t>(index)][ColState]))
            button->SetState((wParam & 0xFFFF) != 0 ? 2 : 0);
        return;
    }
    default:
        return;
    }
}

// Builds the same key as the scan request, so an answer to it leads back to this row. First
// address 12 and output 3 give 12 * 256 + 3 = 3075.
void CDimmerView::SwitchOutput(int output) {
    if (Selection(1057) != 0)
        return;
    SwitchLiveOutput(
        m_apRows[static_cast<std::size_t>(output)][ColState],
        static_cast<quint32>(((m_pPanel->m_nFirstAddress + output / 8) % 256) * 256 + output % 8));
}
