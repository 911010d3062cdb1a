// The output rows of the dimmer panel form, its board and the scene editor's place.

#include "devices/dimmer/CDimmerDoc.h"
#include "devices/dimmer/CDimmerView.h"
#include "devices/dimmer/CSceneWnd.h"
#include "devices/relay/CRelayDoc.h"
#include "document/COptionLists.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/COptionCombos.h"

#include <QLabel>

namespace {

// RowTop builds each row's y from these: without the message, output 3 stands at 104 + 3 * 20 =
// 164. The pitch must stay larger than the height of the controls FillRow places, or neighbouring
// rows overlap.
constexpr int kFirstRowTop = 104;
constexpr int kRowPitch = 20;
constexpr int kRowHeight = 17;
// The message between rows 4 and 5 of a 4-output board.
constexpr int kMessageHeight = 36;
constexpr int kBoardList = 1034;
// The relay type values, as held in the item data of the type list, for which FillVoltage asks for
// the two-pole voltage labels.
constexpr int kTwoPoleLow = 6;
constexpr int kTwoPoleHigh = 7;

// The columns of an output row: the state button, the line feed's two parts around a dash,
// the output's kind, relay type and voltage, and the load name.
constexpr std::array<CDimmerView::SColumn, CDimmerView::kRowStride> kColumns{
    {{9, 27}, {38, 44}, {83, 4}, {88, 25}, {115, 50}, {167, 68}, {237, 66}, {305, 96}}};

// The cast is unchecked, so T must be the class CreateRow put in that column. A cell of a row not
// yet created comes back as null, which ChangeBoardType relies on to skip it.
template <typename T> T* Cell(const std::array<QWidget*, CDimmerView::kRowStride>& row, int column) {
    return static_cast<T*>(row[static_cast<std::size_t>(column)]);
}

} // namespace

// Collects the texts from index 0 upwards until an empty one ends the list. A two-pole list also
// ends at the first index after 0 whose text equals the single-pole text at the same index. A
// label's position is the voltage index the panel stores, so no entry may be skipped or sorted.
QStringList CDimmerView::VoltageLabels(bool twoPole) {
    QStringList labels;
    for (int i = 0;; ++i) {
        const QString label = CRelayDoc::GetVoltageText(i, twoPole);
        if (label.isEmpty() || (twoPole && !labels.isEmpty() && label == CRelayDoc::GetVoltageText(i, false)))
            return labels;
        labels.append(label);
    }
}

int CDimmerView::RowTop(int output) const {
    // The message pushes down only the rows below it. With four physical outputs, output 4 stands
    // at 104 + 80 + 36 = 220 on a 4-output board and at 184 on another.
    const bool message = m_pPanel->HasFourOutputBoard() && output >= CSceneTable::kPhysicalOutputs;
    return kFirstRowTop + kRowPitch * output + (message ? kMessageHeight : 0);
}

const std::array<CDimmerView::SColumn, CDimmerView::kRowStride>& CDimmerView::Columns() {
    return kColumns;
}

// Fills all the cells of the row before connecting them, because the loop at the end takes each
// one without a null check. UpdateOutputs reads a non-null state button as the sign that the whole
// row exists.
void CDimmerView::CreateRow(int output) {
    auto& row = m_apRows[static_cast<std::size_t>(output)];
    row[ColState] = new CMyButton(QStringLiteral("R%1").arg(output + 1), RowId(output, ColState),
                                  CMyButton::EKind::State, this);
    auto* feedPanel = new CMyEdit(RowId(output, ColFeedPanel), this, 6);
    feedPanel->setAlignment(Qt::AlignRight);
    row[ColFeedPanel] = feedPanel;
    auto* dash = new QLabel(QStringLiteral("-"), this);
    ControlId::Set(dash, RowId(output, ColDash));
    row[ColDash] = dash;
    row[ColFeedCircuit] = new CMyEdit(RowId(output, ColFeedCircuit), this, 3);
    auto* kind = new CMyComboBox(RowId(output, ColKind), this);
    // The position of an entry is the kind number itself: FillKind selects by it and
    // ChangeBoardType compares the current index with it. The order must therefore follow the kind
    // constants of CSceneTable.
    kind->addItems({QStringLiteral("DIM"), QStringLiteral("HID"), QStringLiteral("RLY")});
    row[ColKind] = kind;
    row[ColType] = new CMyComboBox(RowId(output, ColType), this);
    row[ColVoltage] = new CMyComboBox(RowId(output, ColVoltage), this);
    row[ColLoadName] = new CMyEdit(RowId(output, ColLoadName), this, 16);
    for (QWidget* control : row)
        Connect(control);
}

// Outputs 5 to 8 are relays; a kind the panel does not know shows as a dimmer. Either is
// stored, in the panel and in every scene, only with a change the user makes.
void CDimmerView::FillKind(int output) {
    auto* kind = Cell<CMyComboBox>(m_apRows[static_cast<std::size_t>(output)], ColKind);
    int& stored = m_pPanel->m_anOutputKind[static_cast<std::size_t>(output)];
    const bool physical = output < CSceneTable::kPhysicalOutputs;
    // A stored 5 on a physical output shows as a dimmer, while any output past the physical ones
    // shows as a relay whatever it stores.
    const int shown = !physical ? CSceneTable::KindRelay : stored >= 3 ? CSceneTable::KindDimmer : stored;
    // Outside an applied change the stored number is left alone even when the list shows another.
    // The scene table is told of a corrected kind for physical outputs only.
    if (m_bApplying && shown != stored) {
        stored = shown;
        if (physical)
            m_pPanel->m_sceneTable.SetOutputState(output, stored);
    }
    kind->SetCurSelQuiet(shown);
    kind->setEnabled(physical);
}

// Shows the relay type. A second pole takes its value from the type list of the row above, so that
// row must exist and be filled first, and output 0 can't be a second pole.
void CDimmerView::FillType(int output) {
    const auto& row = m_apRows[static_cast<std::size_t>(output)];
    auto* type = Cell<CMyComboBox>(row, ColType);
    const bool second = m_pPanel->IsSecondPole(output);
    type->clear();
    // The set of types depends on the panel's polarity, so the list is rebuilt at each fill
    // instead of being kept from an earlier one.
    COptionCombos::FillCombo(theOptionLists,
                             m_pPanel->m_nPolarity == CDimmerDoc::PolarityNO
                                 ? QStringLiteral("RELAY_TYPE_NO")
                                 : QStringLiteral("RELAY_TYPE_NC"),
                             type, -1);
    int& stored = m_pPanel->m_anRelayType[static_cast<std::size_t>(output)];
    int value = stored;
    if (second)
        COptionCombos::GetComboItemData(
            Cell<CMyComboBox>(m_apRows[static_cast<std::size_t>(output - 1)], ColType), value, -1);
    const bool locked = m_pPanel->HoldsNoRelay(output);
    // The lock comes after the second pole's value and overrides it. The space type reaches the
    // panel only while a change is being applied; otherwise the row just displays it.
    if (locked) {
        value = CDimmerDoc::kSpaceType;
        if (m_bApplying)
            stored = value;
    }
    COptionCombos::SelectComboItemByData(type, value);
    type->setEnabled(!second && !locked);
}

// Must run after FillType, as it reads the type from this row's list, and after the row above is
// complete, as a second pole copies both type and voltage from there.
void CDimmerView::FillVoltage(int output) {
    const auto& row = m_apRows[static_cast<std::size_t>(output)];
    auto* voltage = Cell<CMyComboBox>(row, ColVoltage);
    const bool second = m_pPanel->IsSecondPole(output);
    // The type as the row shows it: a locked row is a space whatever it stores.
    int type = m_pPanel->GetRelayType(output);
    COptionCombos::GetComboItemData(Cell<CMyComboBox>(row, ColType), type, -1);
    int index = m_pPanel->m_anVoltage[static_cast<std::size_t>(output)];
    if (second) {
        const auto& previous = m_apRows[static_cast<std::size_t>(output - 1)];
        COptionCombos::GetComboItemData(Cell<CMyComboBox>(previous, ColType), type, -1);
        index = Cell<CMyComboBox>(previous, ColVoltage)->currentIndex();
    }
    // Clearing and refilling a combo box moves its current index, and Qt would signal that like
    // any other change of choice.
    const QSignalBlocker quiet(voltage);
    voltage->clear();
    voltage->addItems(VoltageLabels(type == kTwoPoleLow || type == kTwoPoleHigh));
    // An index beyond the new labels shows as no choice: a stored 5 in a list of three entries
    // selects -1. The stored voltage isn't altered here.
    voltage->SetCurSelQuiet(index < voltage->count() ? index : -1);
    voltage->setEnabled(!second);
}

// Places and fills a row that CreateRow has already made. Kind, type and voltage go in that order
// because the voltage labels depend on the type list.
void CDimmerView::FillRow(int output) {
    const auto& row = m_apRows[static_cast<std::size_t>(output)];
    const std::size_t i = static_cast<std::size_t>(output);
    const int top = RowTop(output);
    // Lists stand two pixels higher than the row and drop 300 high.
    for (int column = 0; column < kRowStride; ++column) {
        const SColumn& c = kColumns[static_cast<std::size_t>(column)];
        const bool list = column == ColKind || column == ColType || column == ColVoltage;
        // In the first row the lists start at 102 with height 21 and the other controls at 104
        // with height 19, so both end at 123.
        row[static_cast<std::size_t>(column)]->setGeometry(c.x, list ? top - 2 : top, c.w,
                                                           list ? 21 : kRowHeight + 2);
    }
    // Long texts show from their start.
    Cell<CMyEdit>(row, ColFeedPanel)->setText(m_pPanel->m_astrLineFeedPanel[i]);
    Cell<CMyEdit>(row, ColFeedCircuit)->setText(m_pPanel->m_astrLineFeedCircuit[i]);
    FillKind(output);
    FillType(output);
    FillVoltage(output);
    const bool second = m_pPanel->IsSecondPole(output);
    auto* load = Cell<CMyEdit>(row, ColLoadName);
    // A second pole repeats the name now in the edit of the row above, not the stored one, which
    // again needs the rows filled from the top down.
    load->setText(second ? Cell<CMyEdit>(m_apRows[i - 1], ColLoadName)->text() : m_pPanel->m_astrLoadName[i]);
    load->setCursorPosition(0);
    load->setEnabled(!second);
    for (QWidget* control : row)
        control->show();
}

void CDimmerView::UpdateOutputs() {
    CDimmerDoc& p = *m_pPanel;
    auto* board = ControlId::Find<CMyComboBox>(this, kBoardList);
    if (!m_bBoardListFilled) {
        const QSignalBlocker quiet(board);
        // The position of an entry is the board type number, so the order can't change without
        // changing what stored numbers mean. The flag keeps later refreshes from adding the
        // entries again.
        board->addItems({QStringLiteral("Lumo 04"), QStringLiteral("Lumo 08"), QStringLiteral("Lumex 04"),
                         QStringLiteral("Lumex 08")});
        m_bBoardListFilled = true;
    }
    // A board type the list does not know is kept, and shown as no choice.
    board->SetCurSelQuiet(p.m_nBoardType >= 0 && p.m_nBoardType < board->count() ? p.m_nBoardType : -1);

    // The count indexes the row and panel arrays, so a stored value out of range is brought within
    // them here.
    const int count = std::clamp(p.m_nOutputCount, 0, CDimmerDoc::kMaxOutputs);
    const bool message = p.HasFourOutputBoard() && count > CSceneTable::kPhysicalOutputs;
    if (message && !m_pMessage) {
        m_pMessage = new QLabel(
            QStringLiteral(
                "Physical relays 5-8 may only be accessed by assigning to a Scene. The outputs are still "
                "present even if not connected and may be used when assigned to a Scene as Virtual relays "
                "to enable/disable switch buttons."),
            this);
        ControlId::Set(m_pMessage, kMessageId);
        m_pMessage->setWordWrap(true);
    }
    if (m_pMessage) {
        const int top = kFirstRowTop + kRowPitch * CSceneTable::kPhysicalOutputs;
        // With four physical outputs the label runs from 186 to 218, just where the lists of the
        // fifth row begin (220 - 2).
        m_pMessage->setGeometry(9, top + 2, 742 - 9, kMessageHeight - 4);
        m_pMessage->setVisible(message);
    }
    // Ascending order is required, since a second pole reads the controls of the row before it.
    // Rows are created when first needed, and those past the count are hidden and kept for a
    // later, larger count.
    for (int i = 0; i < CDimmerDoc::kMaxOutputs; ++i) {
        auto& row = m_apRows[static_cast<std::size_t>(i)];
        if (i < count) {
            if (!row[ColState])
                CreateRow(i);
            FillRow(i);
        } else if (row[ColState]) {
            for (QWidget* control : row)
                control->hide();
        }
    }
    PlaceSceneEditor();
}

// Passes the new board type to the panel, then brings the kind lists of the physical outputs into
// line before the layout is updated.
void CDimmerView::ChangeBoardType(int boardType) {
    m_pPanel->SetBoardType(boardType);
    m_pPanel->m_nBoardType = boardType;
    m_pPanel->UpdateStandardDimensions();
    const bool dimmer = boardType == CDimmerDoc::BoardDimmer4 || boardType == CDimmerDoc::BoardDimmer8;
    for (int i = 0; i < CSceneTable::kPhysicalOutputs; ++i) {
        auto* kind = Cell<CMyComboBox>(m_apRows[static_cast<std::size_t>(i)], ColKind);
        if (!kind)
            continue;
        // On a dimmer board only RLY turns into DIM, so HID survives. On any other board whatever
        // isn't RLY, including HID or no choice, becomes RLY. The loop switches the lists alone
        // and writes nothing to the panel.
        const bool relay = kind->currentIndex() == CSceneTable::KindRelay;
        if (dimmer && relay)
            kind->SetCurSelQuiet(CSceneTable::KindDimmer);
        else if (!dimmer && !relay)
            kind->SetCurSelQuiet(CSceneTable::KindRelay);
    }
    UpdateLayout(true);
}
