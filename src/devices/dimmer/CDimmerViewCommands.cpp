// What the dimmer panel form writes back when the user commits a field.

#include "devices/dimmer/CDimmerDoc.h"
#include "devices/dimmer/CDimmerView.h"
#include "devices/dimmer/CSetOutputsDlg.h"
#include "devices/panels/CPanelIdentity.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/COptionCombos.h"

#include <QScopedValueRollback>

namespace {

// The codes tell OnCommand whether a click, a text or a list choice came in, and the same id is
// ignored under a code it does not handle.
constexpr int kCodeClick = 0;
constexpr int kCodeText = 2;
constexpr int kCodeChoice = 3;
// These three ids repeat the numbers used when the controls are created and must change together
// with them.
constexpr int kBoardList = 1034;
constexpr int kFirstInputList = 1179;
constexpr int kFirstInputComment = 1221;

} // namespace

// Row ids are split off first, because they carry output and column in the number. For the other
// fields the commit methods return whether a mark is still due, so that one command is not marked
// twice.
void CDimmerView::OnCommand(int id, int code) {
    // The rollback restores the former value on each of the returns below, also when one command
    // sets off another.
    const QScopedValueRollback applying(m_bApplying, true);
    if (id >= kRowBase && id < RowId(CDimmerDoc::kMaxOutputs, 0)) {
        CommitRow(id, code);
        return;
    }
    if (code == kCodeText) {
        if (CommitTextField(id))
            Mark();
        return;
    }
    if (code == kCodeChoice) {
        if (CommitListField(id))
            Mark();
        return;
    }
    if (code == kCodeClick && (id == 1039 || id == 1040)) {
        RunSetOutputs(id - 1039);
        return;
    }
    if (code == kCodeClick && id == 1289) {
        const int checked = ControlId::Find<CMyButton>(this, id)->isChecked() ? 1 : 0;
        // Compared with the stored value first, so a click that changes nothing leaves no mark.
        if (checked != m_pPanel->m_nEmergencyEnclosure) {
            m_pPanel->m_nEmergencyEnclosure = checked;
            Mark();
        }
    }
}

// TRUE when the field changed the panel and the change still has to be marked.
bool CDimmerView::CommitTextField(int id) {
    CDimmerDoc& p = *m_pPanel;
    switch (id) {
    // Name, LCP number and address have commit routines of their own; returning false keeps
    // OnCommand from adding a mark.
    case 1033:
        CommitName(1033);
        return false;
    case 1228:
        CommitLcpNumber(1228, 1033);
        return false;
    case 1051:
        CommitAddress();
        return false;
    case 1032:
        if (!StoreText(p.m_strLocation, id))
            return false;
        RefreshTree();
        return true;
    case 1043:
        return StoreText(p.m_strComments, id);
    case 1046:
        return StoreText(p.m_strDimensions, id);
    case 1053:
        return StoreText(p.m_strSerialNumber, id);
    case 1082:
        return StoreText(p.m_strPowerSupplyCircuit, id);
    case 1086:
        return StoreText(p.m_strFloor, id);
    default:
        // The offset from the first id is the input's index: 1223 writes comment 2, the third
        // input.
        if (id >= kFirstInputComment && id < kFirstInputComment + CDimmerDoc::kInputCount)
            return StoreText(p.m_astrInputComment[static_cast<std::size_t>(id - kFirstInputComment)], id);
        return false;
    }
}

bool CDimmerView::CommitListField(int id) {
    CDimmerDoc& p = *m_pPanel;
    switch (id) {
    case kBoardList: {
        const int board = Selection(id);
        // A negative index means that nothing is selected. Choosing the same board again must not
        // run the board change a second time.
        if (board < 0 || board == p.m_nBoardType)
            return false;
        ChangeBoardType(board);
        // Marked here, after the board change and before the displays are refreshed, which is why
        // this case returns false.
        Mark();
        ResetDoorList();
        ShowSpaceCount();
        RefreshTree();
        return false;
    }
    case 1036:
        if (!StoreChoice(p.m_nClockOption, id))
            return false;
        // The size is updated before returning, so that OnCommand's mark covers the clock and the
        // new dimensions together.
        if (p.m_nBoardType == CDimmerDoc::BoardDimmer4)
            UpdateEnclosureSize();
        return true;
    case 1037:
        return StoreChoice(p.m_nDoor, id);
    case 1038:
        if (!StoreChoice(p.m_nMounting, id))
            return false;
        // The layout may also reset the NEMA rating. Choosing flush while rating index 3 is stored
        // sets it to 0 here, and the mark that follows covers both changes.
        UpdateLayout(false);
        return true;
    case 1401:
        if (!StoreChoice(p.m_nNemaRating, id))
            return false;
        UpdateLayout(false);
        return true;
    case 1055:
        if (!StoreChoice(p.m_nPolarity, id))
            return false;
        UpdateOutputs();
        return true;
    case 1084:
        return StoreChoice(p.m_nSupplyVoltage, id);
    case 1402:
        CommitPartner();
        return false;
    default:
        break;
    }
    if (id >= kFirstInputList && id < kFirstInputList + CDimmerDoc::kInputCount) {
        // Input types are compared by the entry's data, not by its position, since FillInputs
        // selects by data too.
        int value = -1;
        int& field = p.m_anInputType[static_cast<std::size_t>(id - kFirstInputList)];
        if (!COptionCombos::GetComboItemData(ControlId::Find<CMyComboBox>(this, id), value, -1) ||
            value == field)
            return false;
        field = value;
        return true;
    }
    return false;
}

// The move marks the job itself.
void CDimmerView::CommitAddress() {
    auto* edit = ControlId::Find<CMyEdit>(this, 1051);
    const CPanelIdentity::SAnswer answer = CPanelIdentity(*m_pPanel).CommitAddress(edit->text());
    // The answer's text replaces what was typed in either case, so the field shows what the commit
    // settled on.
    edit->setText(answer.text);
    if (answer.select == CPanelIdentity::ESelect::SelectAndFocus) {
        edit->selectAll();
        edit->setFocus(Qt::OtherFocusReason);
    }
    if (answer.bChanged)
        RefreshTree();
}

// The panel named before keeps the types it was given.
void CDimmerView::CommitPartner() {
    const int index = Selection(1402);
    if (index < 0)
        return;
    // "N/A" is stored as an empty name, which FillPartnerList turns back into entry 0.
    const QString name = index == 0 ? QString() : ControlId::Find<CMyComboBox>(this, 1402)->currentText();
    if (name == m_pPanel->m_strPartnerName)
        return;
    m_pPanel->m_strPartnerName = name;
    // The other panel is changed before the mark, so that one mark covers both panels.
    MarkPartnerOutputs(name);
    Mark();
}

// A dimmer or HID output makes a relay board the dimmer board of its size; the last physical
// output turned relay makes a dimmer board the relay board of its size.
void CDimmerView::CommitKind(int output) {
    CDimmerDoc& p = *m_pPanel;
    const int kind =
        static_cast<CMyComboBox*>(m_apRows[static_cast<std::size_t>(output)][ColKind])->currentIndex();
    int& stored = p.m_anOutputKind[static_cast<std::size_t>(output)];
    if (kind < 0 || kind == stored)
        return;
    stored = kind;
    const int before = p.m_nBoardType;
    if (kind != CSceneTable::KindRelay) {
        // A relay board's number lies 2 above that of the dimmer board of its size, so keeping the
        // lowest bit turns 2 into 0 and 3 into 1 and leaves a dimmer board as it is.
        p.m_nBoardType &= 1;
    } else {
        bool allRelays = true;
        // Reads the lists on the form, and a missing list counts as not a relay. Only physical
        // outputs are asked, so the others cannot hold the board back.
        for (int i = 0; i < p.m_sceneTable.m_nPhysicalOutputs && i < CDimmerDoc::kMaxOutputs; ++i) {
            const auto* list = static_cast<CMyComboBox*>(m_apRows[static_cast<std::size_t>(i)][ColKind]);
            allRelays = allRelays && list && list->currentIndex() == CSceneTable::KindRelay;
        }
        const int board = Selection(kBoardList);
        if (allRelays && (board == CDimmerDoc::BoardDimmer4 || board == CDimmerDoc::BoardDimmer8))
            p.m_nBoardType = board + 2;
    }
    // The scene table learns the new kind before the rows are rebuilt, as that also places and
    // reloads the scene editor.
    p.m_sceneTable.SetOutputState(output, kind);
    UpdateOutputs();
    Mark();
    if (p.m_nBoardType != before) {
        ShowSpaceCount();
        RefreshTree();
    }
}

// Relay types (mode 0) or voltages (mode 1) of many outputs at once; the dialog marks the job
// and refills the rows itself.
void CDimmerView::RunSetOutputs(int mode) {
    // The view is passed twice, as the host whose rows and counts the dialog refreshes and as the
    // parent widget. m_bApplying stays set while Run executes.
    CSetOutputsDlg dialog(*m_pPanel, this, mode, this);
    dialog.Run();
}

void CDimmerView::CommitRow(int id, int code) {
    // Undoes RowId: 10021 gives 21 / 8 = 2 and 21 % 8 = 5, the type list of the third output.
    const int output = (id - kRowBase) / kRowStride;
    const int column = (id - kRowBase) % kRowStride;
    if (output >= m_pPanel->m_nOutputCount)
        return;
    CDimmerDoc& p = *m_pPanel;
    const std::size_t i = static_cast<std::size_t>(output);
    switch (column) {
    case ColState:
        if (code == kCodeClick)
            SwitchOutput(output);
        return;
    case ColFeedPanel:
    case ColFeedCircuit:
        if (code == kCodeText &&
            StoreText(column == ColFeedPanel ? p.m_astrLineFeedPanel[i] : p.m_astrLineFeedCircuit[i], id))
            Mark();
        return;
    case ColKind:
        if (code == kCodeChoice)
            CommitKind(output);
        return;
    case ColType: {
        int value = 0;
        if (code != kCodeChoice ||
            !COptionCombos::GetComboItemData(ControlId::Find<CMyComboBox>(this, id), value, -1) ||
            value == p.m_anRelayType[i])
            return;
        p.m_anRelayType[i] = value;
        // The rows are updated before the mark because, while a command is applied, they may store
        // values the board imposes, and these belong to the same change.
        UpdateOutputs();
        Mark();
        ShowSpaceCount();
        return;
    }
    case ColVoltage:
        if (code == kCodeChoice && StoreChoice(p.m_anVoltage[i], id)) {
            UpdateOutputs();
            Mark();
        }
        return;
    case ColLoadName:
        if (code == kCodeText && StoreText(p.m_astrLoadName[i], id)) {
            // A new load name refills the rows and recounts the parts just as a new relay type
            // does, while a voltage change does without the recount.
            UpdateOutputs();
            Mark();
            ShowSpaceCount();
        }
        return;
    default:
        return;
    }
}
