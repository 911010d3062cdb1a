#include "views/CBolvarView.h"

#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "platform/CPrompt.h"
#include "platform/TextRules.h"
#include "views/CAddItemDlg.h"

namespace {

enum EType { Clock = 1, Relay, Switch, Contakt, Photocell, Interface, Breaker, Dimmer, Tstat };

// The add commands in type order, from the clock (type 1) to the thermostat interface.
constexpr int kAddCommands[] = {32789, 32790, 32791, 32792, 32793, 32794, 32795, 32812, 32813};
constexpr int kDeleteItem = 32796;

// The count the dialog proposes and the run of free addresses looked for, by type.
struct CAddPreset {
    const char* count;
    int addresses;
};

constexpr CAddPreset kPresets[] = {
    {"", 1}, {"32", 4}, {"6", 1}, {"14", 1}, {"14", 1}, {"1", 1}, {"42", 6}, {"8", 2}, {"32", 4},
};

constexpr int kFirstTstatAddress = 120;

int TypeOfCommand(int id) {
    for (int type = Clock; type <= Tstat; ++type) {
        if (kAddCommands[type - 1] == id)
            return type;
    }
    return 0;
}

} // namespace

bool CBolvarView::AddItem(int type) {
    if (type == 0)
        type = Relay;
    if (type == Clock) {
        if (!m_doc.AddDTCClock(false))
            return false;
        Refresh(0, false);
        return true;
    }
    if (type < Relay || type > Tstat)
        return false;
    const CAddPreset& preset = kPresets[type - 1];
    const int proposed = type == Tstat ? m_doc.FindFreeRange(kFirstTstatAddress, preset.addresses)
                                       : m_doc.FindFreeAddress(preset.addresses);
    if (proposed < 1 || proposed >= CBolvarDoc::kAddressCount) {
        m_doc.Prompt().Refuse(QStringLiteral("There is no room on the bus to add this item."));
        return false;
    }
    CAddItemDlg dialog(window());
    dialog.m_nType = type - 1;
    dialog.m_strAddress = QString::number(proposed);
    dialog.m_strCount = QString::fromLatin1(preset.count);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return AddFromDialog(dialog.m_nType + 1, TextRules::ReadDecimal(dialog.m_strAddress),
                         TextRules::ReadDecimal(dialog.m_strCount));
}

// The panels that need a clock get one at ID#0 first.
bool CBolvarView::AddFromDialog(int type, int address, int count) {
    if (type == Clock) {
        if (!m_doc.AddDTCClock(address != 0))
            return false;
        Refresh(0, false);
        return true;
    }
    const bool clockAdded =
        (type == Relay || type == Breaker || type == Dimmer) && !m_doc.GetItem(0) && m_doc.AddDTCClock(false);
    bool added = false;
    switch (type) {
    case Relay:
        added = m_doc.AddRelayPanel(address, count, 0);
        break;
    case Switch:
        added = m_doc.AddSwitch(address, count);
        break;
    case Contakt:
        added = m_doc.AddContactInput(address, count <= 8 ? 8 : 14);
        break;
    case Photocell:
        added = m_doc.AddPhotocell(address);
        break;
    case Interface:
        added = m_doc.AddInterfaceCard(address);
        break;
    case Breaker:
        added = m_doc.AddBreakerPanel(address, count);
        break;
    case Dimmer:
        added = m_doc.AddDimmerPanel(address, count);
        break;
    case Tstat:
        added = m_doc.AddThermostatInterface(address, count);
        break;
    default:
        return false;
    }
    // A refused panel keeps the clock it brought along; the tree shows it all the same.
    if (added)
        Refresh(address, false);
    else if (clockAdded)
        Refresh(0, false);
    return added;
}

bool CBolvarView::OnCommand(int id, quint32 parameter) {
    if (id == kDeleteItem) {
        OnDeleteItem();
        return true;
    }
    const int type = TypeOfCommand(id);
    if (!type)
        return false;
    if (parameter == 0 || type == Breaker || type == Dimmer || type == Tstat)
        AddItem(type);
    else
        AddFromParameter(type, parameter);
    return true;
}

// A device as the system reported it: its address in the low byte, a count or kind above.
// These adds leave the tree to the caller.
void CBolvarView::AddFromParameter(int type, quint32 parameter) {
    const int address = static_cast<int>(parameter & 0xFF);
    const int next = static_cast<int>((parameter >> 8) & 0xFF);
    switch (type) {
    case Clock:
        m_doc.AddDTCClock(false);
        break;
    case Relay:
        AddRelayPanelFromParameter(parameter);
        break;
    case Switch:
        // Only one family of switches comes with five buttons.
        if (m_doc.AddSwitch(address, next) && next == 5) {
            if (auto* sw = dynamic_cast<CSwitchDoc*>(m_doc.GetItem(address)))
                sw->m_nSwitchType = CSwitchDoc::TypeXj;
        }
        break;
    case Contakt:
        m_doc.AddContactInput(address, 14);
        break;
    case Photocell:
        if (m_doc.AddPhotocell(address)) {
            if (auto* card = dynamic_cast<CPhotoDoc*>(m_doc.GetItem(address)))
                card->m_nCardType = next;
        }
        break;
    case Interface:
        if (m_doc.AddInterfaceCard(address)) {
            if (auto* card = dynamic_cast<CInterfaceDoc*>(m_doc.GetItem(address)))
                card->m_nCardType = next;
        }
        break;
    default:
        break;
    }
}

// Bits 0-7 the address, 8-15 the loads, 16-18 the model, 19-23 the LCP number - 1, 24-31
// the panel mode. A name another panel already has gets the first free "-k" behind it.
void CBolvarView::AddRelayPanelFromParameter(quint32 parameter) {
    const int address = static_cast<int>(parameter & 0xFF);
    if (!m_doc.AddRelayPanel(address, static_cast<int>((parameter >> 8) & 0xFF), 1))
        return;
    auto* panel = dynamic_cast<CRelayDoc*>(m_doc.GetItem(address));
    if (!panel)
        return;
    panel->m_nModel = static_cast<int>((parameter >> 16) & 0x7);
    panel->m_nPanelMode = static_cast<int>(parameter >> 24);
    // The count changes only where the bus has room for it; otherwise the panel keeps its own.
    if ((panel->m_nPanelMode == 1 || panel->m_nPanelMode == 2) &&
        m_doc.ResizeItem(address, panel->m_nPanelMode) > 0)
        m_doc.UpdateFreeAddresses();
    const int number = static_cast<int>((parameter >> 19) & 0x1F) + 1;
    const QString name = QStringLiteral("LCP %1").arg(number);
    if (TextRules::EqualsNoCase(panel->m_strName, name))
        return;
    if (m_doc.IsPanelNameUnique(name, panel)) {
        panel->m_strName = name;
        return;
    }
    for (int k = 1; k <= 126; ++k) {
        const QString numbered = QStringLiteral("LCP %1-%2").arg(number).arg(k);
        if (m_doc.IsPanelNameUnique(numbered, panel)) {
            panel->m_strName = numbered;
            return;
        }
    }
}

// ---- The item clipboard: per device type the settings of the device copied last.

void CBolvarView::OnEditCopy() {
    const int address = SelectedAddress();
    if (address < 0) {
        m_doc.Prompt().ShowMessage(QStringLiteral("Please select an item to copy."), CPrompt::Icon::Question,
                                   CPrompt::Buttons::Ok);
        return;
    }
    const CBusItemDoc* item = m_doc.GetItem(address);
    if (address == kBusNode || !item)
        return;
    int index = 0;
    CClipItem* held = m_clip.FindNext(index, item->m_nType);
    if (!held)
        held = m_clip.Add(std::make_unique<CClipItem>(item->m_nType));
    // A fresh clone rather than a copy into the held one, so that the size follows too.
    held->Set(item->Clone(false), -1);
}

void CBolvarView::OnEditPaste() {
    const int address = SelectedAddress();
    if (address < 0) {
        m_doc.Prompt().ShowMessage(QStringLiteral("Please select an item to paste into."),
                                   CPrompt::Icon::Question, CPrompt::Buttons::Ok);
        return;
    }
    CBusItemDoc* item = m_doc.GetItem(address);
    if (address == kBusNode || !item)
        return;
    int index = 0;
    const CClipItem* held = m_clip.FindNext(index, item->m_nType);
    if (!held || !held->GetData()) {
        m_doc.Prompt().ShowMessage(QStringLiteral("There is no item of selected type."),
                                   CPrompt::Icon::Question, CPrompt::Buttons::Ok);
        return;
    }
    if (m_doc.ResizeItem(address, held->GetData()->m_nAddressCount) <= 0) {
        m_doc.Prompt().ShowMessage(QStringLiteral("Can not paste item."), CPrompt::Icon::Question,
                                   CPrompt::Buttons::Ok);
        return;
    }
    item->CopyFrom(held->GetData(), false);
    m_doc.UpdateFreeAddresses();
    item->SetModifiedFlag(true);
    Refresh(address, false);
}
