/*
 * Carries edits on the relay panel's form into the document and the bus, and shows on the buttons
 * what the device reports. OnControlNotify sorts notifications by id and code and hands them to
 * the row, zone or fixed-field handlers, which store a value only when it differs, then mark the
 * document modified and redo what depends on it. A new model or panel mode must first get room
 * from the bus; a refusal leaves the document as it was. Clicks and timer polls send a key of
 * address and output number, and OnNotify takes the answers apart in the same layout.
 */
#include "devices/relay/CRelayView.h"

#include "comm/CDeviceRequests.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/relay/CSetRelayOutputsDlg.h"
#include "document/CBolvarDoc.h"
#include "platform/CPrompt.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"
#include "views/COptionCombos.h"

#include <array>

namespace {

constexpr int kCodeClick = 0;
constexpr int kCodeCommit = 2;
constexpr int kCodeChoice = 3;

// OnNotify finds these codes in the high word of wParam.
constexpr int kSessionClosed = 1005;
constexpr int kTimerTick = 1009;
constexpr int kOutputState = 1011;

// ToggleState flips a button between these two only; a button in another state keeps it.
constexpr int kStateOn = 2;
constexpr int kStateOff = 3;

// Texts stored as typed: the field, the panel's text, and whether the tree shows it.
struct STextField {
    int id;
    QString CRelayDoc::*text;
    bool inTree;
};

// CommitText finds a field here by its id, so a further plain text needs just a row in this table.
const std::array<STextField, 5> kTextFields{{
    {CRelayView::IdLocation, &CRelayDoc::m_strLocation, true},
    {CRelayView::IdDimensions, &CRelayDoc::m_strDimensions, false},
    {CRelayView::IdSerial, &CRelayDoc::m_strSerialNumber, false},
    {CRelayView::IdSupplyCircuit, &CRelayDoc::m_strPowerSupplyCircuit, false},
    {CRelayView::IdFloor, &CRelayDoc::m_strFloor, false},
}};

// Lists whose position is stored as it stands, and what the form redoes after a change.
enum class EAfter { Nothing, Layout, Polarity };
struct SChoiceField {
    int id;
    int CRelayDoc::*value;
    EAfter after;
};

const std::array<SChoiceField, 5> kChoiceFields{{
    {CRelayView::IdDoor, &CRelayDoc::m_nDoor, EAfter::Nothing},
    {CRelayView::IdMounting, &CRelayDoc::m_nMounting, EAfter::Nothing},
    {CRelayView::IdSupplyVoltage, &CRelayDoc::m_nSupplyVoltage, EAfter::Nothing},
    {CRelayView::IdNema, &CRelayDoc::m_nNemaRating, EAfter::Layout},
    {CRelayView::IdPolarity, &CRelayDoc::m_nPolarity, EAfter::Polarity},
}};

// Addresses a panel takes for a relay count: eight relays to an address.
int AddressesFor(int relays) {
    // Rounds up: 8 relays give 15 / 8 = 1 address, 9 give 16 / 8 = 2, and 0 give none.
    return (relays + 7) / 8;
}

// Returns true only when the value differed, so callers can skip the modified flag and the
// rebuilding when a field is left untouched.
template <typename T> bool Store(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

int CRelayView::Address() const {
    return GetRelayDoc()->m_nFirstAddress;
}

void CRelayView::Modified() {
    GetRelayDoc()->SetModifiedFlag(true);
}

void CRelayView::OnControlNotify(int id, int code) {
    // The handlers below use both documents without checking them again, so this test has to come
    // first.
    if (!GetRelayDoc() || !GetBusDoc())
        return;
    // A control's id is base + stride * row + column, undone here by division and remainder. With
    // a stride of 9, kRowBase + 20 is column 2 of row 2, counted from 0.
    if (id >= kRowBase && id < kRowBase + kRowStride * CRelayDoc::kMaxRelays) {
        OnRowNotify((id - kRowBase) / kRowStride, (id - kRowBase) % kRowStride, code);
        return;
    }
    if (id >= kZoneBase && id < kZoneBase + kZoneStride * CRelayDoc::kMaxZones) {
        OnZoneNotify((id - kZoneBase) / kZoneStride, (id - kZoneBase) % kZoneStride, code);
        return;
    }
    if (code == kCodeCommit) {
        if (id == IdName || id == IdLcpNumber || id == IdAddress)
            CommitIdentity(id);
        else
            CommitText(id);
    } else if (code == kCodeChoice) {
        if (id == IdModel)
            CommitModel();
        else if (id == IdClockOption)
            CommitClockOption();
        else if (id == IdPanelMode)
            CommitPanelMode();
        else
            CommitChoice(id);
    } else if (code == kCodeClick && id == IdNoKnockouts) {
        if (Store(GetRelayDoc()->m_nNoKnockouts, Fixed<CMyButton>(IdNoKnockouts)->isChecked() ? 1 : 0))
            Modified();
    } else if (code == kCodeClick && id >= IdSetRelayTypes && id <= IdSetZones) {
        RunSetOutputs(id - IdSetRelayTypes);
    }
}

// Returns true only when the document changed; an id that is neither the comments nor in the table
// gives false. The comments stand apart because their control has another type and another way to
// read its text.
bool CRelayView::CommitText(int id) {
    CRelayDoc* doc = GetRelayDoc();
    if (id == IdComments) {
        if (!Store(doc->m_strComments, Fixed<CMyTextEdit>(IdComments)->GetCrLfText()))
            return false;
        Modified();
        return true;
    }
    for (const STextField& field : kTextFields) {
        if (field.id != id)
            continue;
        if (!Store(doc->*field.text, Fixed<CMyEdit>(id)->text()))
            return false;
        Modified();
        if (field.inTree)
            RefreshTree(Address());
        return true;
    }
    return false;
}

// Stores a list position and then runs the follow-up named in the table. With nothing selected
// currentIndex is -1; that is never stored, and the result is false.
bool CRelayView::CommitChoice(int id) {
    CRelayDoc* doc = GetRelayDoc();
    for (const SChoiceField& field : kChoiceFields) {
        const int chosen = Fixed<CMyComboBox>(id)->currentIndex();
        if (field.id != id || chosen < 0)
            continue;
        if (!Store(doc->*field.value, chosen))
            return false;
        Modified();
        // This comes after the store because BuildRelayRows reads its values from the document,
        // not from the lists.
        if (field.after == EAfter::Layout) {
            RecalcLayout(false);
        } else if (field.after == EAfter::Polarity) {
            UpdateRelayTypeLabel();
            BuildRelayRows();
        }
        return true;
    }
    return false;
}

// CPanelIdentity decides whether the entry is accepted; this method only shows its answer and
// updates what depends on it.
void CRelayView::CommitIdentity(int id) {
    auto* field = Fixed<CMyEdit>(id);
    CPanelIdentity identity(*GetRelayDoc());
    const CPanelIdentity::SAnswer answer = id == IdName        ? identity.CommitName(field->text())
                                           : id == IdLcpNumber ? identity.CommitLcpNumber(field->text())
                                                               : identity.CommitAddress(field->text());
    // The answer's text is put back whether or not anything changed. It must precede selectAll,
    // since setText drops the selection.
    field->setText(answer.text);
    if (answer.select == CPanelIdentity::ESelect::SelectAndFocus)
        field->setFocus(Qt::OtherFocusReason);
    if (answer.select != CPanelIdentity::ESelect::None)
        field->selectAll();
    if (!answer.bChanged)
        return;
    // A default name "LCP %u" follows the number.
    if (id == IdLcpNumber)
        Fixed<CMyEdit>(IdName)->setText(GetRelayDoc()->m_strName);
    // Address() is read after the commit, so the tree is refreshed for the address the document
    // holds now.
    RefreshTree(Address());
}

void CRelayView::CommitModel() {
    CRelayDoc* doc = GetRelayDoc();
    CBolvarDoc* bus = GetBusDoc();
    auto* list = Fixed<CMyComboBox>(IdModel);
    const int model = list->currentIndex();
    if (model < 0 || model == doc->m_nModel)
        return;
    // The new counts stay in local variables until the bus has agreed to the size.
    const int relays = CRelayDoc::GetModelRelayCount(model);
    // Model 1 takes two addresses whatever its relay count; the others go by eights, so 24 relays
    // take 31 / 8 = 3.
    const int addresses = model == 1 ? 2 : AddressesFor(relays);
    // A negative result is a refusal. Model and relay count are stored together only on success,
    // because the rows and the polling rely on the count.
    if (bus->ResizeItem(Address(), addresses) < 0) {
        // The panel keeps its model; the list shows it again.
        list->SetCurSelQuiet(doc->m_nModel);
        bus->Prompt().Refuse(QStringLiteral("Address limit is exceeded!"));
    } else {
        bus->UpdateFreeAddresses();
        doc->m_nModel = model;
        doc->m_nRelayCount = relays;
        doc->UpdateStandardDimensions();
        Modified();
        UpdateDoorAndMounting();
        RefreshTree(Address());
    }
    // RowControl places a control only when it makes it, so the old rows must go before the layout
    // is redone. The notification came from the model list, which is not among the deleted
    // controls.
    DestroyRelayRows();
    RecalcLayout(false);
}

void CRelayView::CommitClockOption() {
    CRelayDoc* doc = GetRelayDoc();
    CBolvarDoc* bus = GetBusDoc();
    auto* list = Fixed<CMyComboBox>(IdClockOption);
    int option = list->currentIndex();
    if (option < 0)
        return;
    // Only a step from the remote clock to another option is checked against an existing master
    // panel; changes among the other options pass. After a refusal the option equals the stored
    // one, so Store ends the method below.
    if (option != CRelayDoc::ClockRemote && doc->m_nClockOption == CRelayDoc::ClockRemote &&
        bus->HasMasterPanel()) {
        bus->Prompt().ShowMessage(QStringLiteral("Already have a master panel"), CPrompt::Icon::None,
                                  CPrompt::Buttons::Ok);
        option = CRelayDoc::ClockRemote;
        list->SetCurSelQuiet(option);
    }
    if (!Store(doc->m_nClockOption, option))
        return;
    doc->UpdateStandardDimensions();
    Modified();
    // The relay type lists and the enclosure of model 0 follow the clock option.
    RecalcLayout(false);
}

void CRelayView::CommitPanelMode() {
    CRelayDoc* doc = GetRelayDoc();
    CBolvarDoc* bus = GetBusDoc();
    const int mode = Fixed<CMyComboBox>(IdPanelMode)->currentIndex();
    if (mode < 0 || mode == doc->m_nPanelMode)
        return;
    // Addresses by panel mode, for the modes that switch zones. The mode indexes the table
    // unchecked, so the list must not offer a position above 2. The discrete mode takes its number
    // from the relay count instead.
    static constexpr std::array<int, 3> kZoneAddresses{0, 1, 2};
    const int addresses = mode == CRelayDoc::ModeDiscrete ? AddressesFor(doc->m_nRelayCount)
                                                          : kZoneAddresses[static_cast<std::size_t>(mode)];
    if (bus->ResizeItem(Address(), addresses) < 0) {
        bus->Prompt().Refuse(
            QStringLiteral("There is not enough room on the bus for this board in the selected panel mode."));
        // The mode has not been stored yet, so the document still holds the old one here.
        SelectPanelMode();
        return;
    }
    bus->UpdateFreeAddresses();
    doc->m_nPanelMode = mode;
    Modified();
    RecalcLayout(false);
    RefreshTree(Address());
}

// Handles one column of relay i, counted from 0. Zone, type, voltage and load name rebuild the
// rows because a paired position repeats them; the line-feed fields belong to their own row and
// need no rebuild.
void CRelayView::OnRowNotify(int i, int column, int code) {
    CRelayDoc* doc = GetRelayDoc();
    const auto p = static_cast<std::size_t>(i);
    const SRelayRow& row = m_rows[p];
    QWidget* control = row.controls[static_cast<std::size_t>(column)];
    // Controls are made when first shown, so a column can still be empty.
    if (!control)
        return;
    // These casts are unchecked: text is for the edit columns and index for the list columns.
    auto text = [control] { return static_cast<CMyEdit*>(control)->text(); };
    auto index = [control] { return static_cast<CMyComboBox*>(control)->currentIndex(); };
    switch (column) {
    case ColState:
        // The key holds the address above the low byte and the relay in it: address 5 and relay 3
        // give 5 * 256 + 3 = 1283.
        if (code == kCodeClick && ShowsDiscrete())
            ToggleState(StateButton(i), (quint32(Address()) << 8) | quint32(i));
        return;
    case ColFeedPanel:
        if (code == kCodeCommit && Store(doc->m_astrLineFeedPanel[p], text()))
            Modified();
        return;
    case ColFeedCircuit:
        if (code == kCodeCommit && Store(doc->m_astrLineFeedCircuit[p], text()))
            Modified();
        return;
    case ColZone:
        if (code == kCodeChoice && index() >= 0 && Store(doc->m_anZone[p], index())) {
            Modified();
            BuildRelayRows();
        }
        return;
    case ColZoneText:
        if (code == kCodeCommit && Store(doc->m_astrZoneText[p], text())) {
            Modified();
            BuildRelayRows();
        }
        return;
    case ColType: {
        int type = 0;
        // The tests run in this order on purpose: the item is read only after a choice, and stored
        // only if it has a code. The code is kept, not the list position.
        if (code != kCodeChoice ||
            !COptionCombos::GetComboItemData(static_cast<CMyComboBox*>(control), type, -1) ||
            !Store(doc->m_anRelayType[p], type))
            return;
        Modified();
        // Rebuilding fills the existing controls again and deletes none, so the list that sent
        // this notification survives. It also gives the voltage list the entries that fit the new
        // type.
        BuildRelayRows();
        UpdateStatistics();
        CheckObsoleteRelayType(type);
        return;
    }
    case ColVolts:
        if (code == kCodeChoice && index() >= 0 && Store(doc->m_anVoltage[p], index())) {
            Modified();
            BuildRelayRows();
        }
        return;
    case ColLoadName:
        if (code == kCodeCommit && Store(doc->m_astrLoadName[p], text())) {
            Modified();
            BuildRelayRows();
            UpdateStatistics();
        }
        return;
    default:
        return;
    }
}

void CRelayView::OnZoneNotify(int j, int column, int code) {
    CRelayDoc* doc = GetRelayDoc();
    const SZoneRow& row = m_zones[static_cast<std::size_t>(j)];
    if (column == ZoneColState && code == kCodeClick && !ShowsDiscrete()) {
        // Each address carries eight zones. With first address 5, zone index 10 goes to address 6,
        // output 2: 6 * 256 + 2 = 1538.
        const quint32 key = (quint32(Address() + j / 8) << 8) | quint32(j % 8);
        ToggleState(static_cast<CMyButton*>(row.controls[ZoneColState]), key);
    } else if (column == ZoneColName && code == kCodeCommit) {
        const QString name = static_cast<CMyEdit*>(row.controls[ZoneColName])->text();
        if (Store(doc->m_astrZoneName[static_cast<std::size_t>(j)], name))
            Modified();
    }
}

// The button shows the switched state at once; the next poll of the output confirms it.
void CRelayView::ToggleState(CMyButton* button, quint32 key) {
    if (!button)
        return;
    if (button->GetState() == kStateOn || button->GetState() == kStateOff) {
        button->SetState(button->GetState() == kStateOn ? kStateOff : kStateOn);
        // Paints now instead of waiting for the event loop.
        button->repaint();
    }
    if (CDeviceRequests* requests = GetRequests())
        requests->RequestAction(key);
}

void CRelayView::CheckObsoleteRelayType(int type) {
    GetRelayDoc()->CheckObsoleteRelayType(type);
}

void CRelayView::RunSetOutputs(int mode) {
    // The view is passed twice, as the host the dialog calls back and as its parent window.
    CSetRelayOutputsDlg dialog(*GetRelayDoc(), this, mode, this);
    dialog.Run();
}

// wParam holds the code in its high word and a detail in its low word. For an output state, lParam
// holds the address in bits 8 to 15 and the output in the low byte: 0x0503 is output 3 at address
// 5.
void CRelayView::OnNotify(quint32 wParam, quint32 lParam) {
    const CRelayDoc* doc = GetRelayDoc();
    if (!doc)
        return;
    const int code = static_cast<int>(wParam >> 16);
    const int detail = static_cast<int>(wParam & 0xFFFF);
    const quint8 relays = static_cast<quint8>(doc->m_nRelayCount);
    if (code == kSessionClosed && detail == 1) {
        ResetRelayStates();
    } else if (code == kTimerTick && relays != 0) {
        // Each tick asks for one output and wraps at the end: with 8 relays, 7 is followed by 0.
        m_nPollPosition = static_cast<quint8>((m_nPollPosition + 1) % relays);
        if (CDeviceRequests* requests = GetRequests())
            requests->RequestScan((quint32(Address()) << 8) | m_nPollPosition);
    } else if (code == kOutputState && relays != 0) {
        const int address = static_cast<int>((lParam >> 8) & 0xFF);
        const int output = static_cast<int>(lParam & 0xFF);
        // Answers for other panels and outputs beyond this panel's relays are dropped before they
        // can index the rows.
        if (address != Address() || output >= relays || output >= CRelayDoc::kMaxRelays)
            return;
        // The button is null as long as its row has not been shown.
        if (CMyButton* button = StateButton(output))
            button->SetState(detail != 0 ? kStateOn : kStateOff);
    }
}
