/*
 * Supplies the dimmer panel's side of a dialog that sets one property on many outputs. The base
 * class drives the dialog and asks the overrides here which positions can be chosen, what text
 * each one shows and which integer a choice is written to. The mode picks between relay type,
 * voltage and zone, and the panel's polarity picks the list of relay types. The panel is held by
 * reference, so it must outlive the dialog.
 */
#include "devices/dimmer/CSetOutputsDlg.h"

#include "devices/dimmer/CDimmerDoc.h"
#include "document/COptionLists.h"
#include "views/COptionCombos.h"

#include <QComboBox>

#include <algorithm>

CSetOutputsDlg::CSetOutputsDlg(CDimmerDoc& panel, CSetOutputsHost* host, int mode, QWidget* parent)
    : CSetOutputsBase(panel, host, mode, parent), m_outputs(panel) {
    // Called from this body and not from the base constructor, because only now is m_outputs bound
    // and do virtual calls reach the overrides of this class.
    OnInitDialog(QStringLiteral("Set Dimmer Types"), QStringLiteral("Select Dimmer Type"));
}

QString CSetOutputsDlg::GetTypeListName() const {
    return m_outputs.m_nPolarity == CDimmerDoc::PolarityNO ? QStringLiteral("RELAY_TYPE_NO")
                                                           : QStringLiteral("RELAY_TYPE_NC");
}

int CSetOutputsDlg::GetOutputCount() const {
    return std::clamp(m_outputs.m_nOutputCount, 0, int(CDimmerDoc::kMaxOutputs));
}

// An output without a relay of its own cannot take a relay type: the form would set it back
// to "Space" and the choice would be lost.
bool CSetOutputsDlg::IsPairedPosition(int position) const {
    // A second pole is excluded in every mode, but an output without a relay only for relay types,
    // so its voltage can still be set.
    return m_outputs.IsSecondPole(position) ||
           (GetMode() == ModeRelayType && m_outputs.HoldsNoRelay(position));
}

int CSetOutputsDlg::GetOwner(int position) const {
    return m_outputs.GetOwnerOutput(position);
}

QString CSetOutputsDlg::GetValueText(int position) const {
    // Relay type and zone text are read from the owner, so a second pole shows the same value as
    // the output it belongs to.
    const auto owner = static_cast<std::size_t>(GetOwner(position));
    switch (GetMode()) {
    case ModeVoltage:
        return m_outputs.GetVoltageLabel(position);
    case ModeZone:
        return m_outputs.m_astrZoneText[owner];
    default:
        break;
    }
    const int type = m_outputs.m_anRelayType[owner];
    // Type 0 is the plain contact and gets the short polarity text without a look into the option
    // list.
    if (type == 0)
        return m_outputs.m_nPolarity == CDimmerDoc::PolarityNO ? QStringLiteral("NO") : QStringLiteral("NC");
    return theOptionLists.GetListText(GetTypeListName(), type);
}

QString CSetOutputsDlg::GetLoadName(int output) const {
    return m_outputs.m_astrLoadName[static_cast<std::size_t>(output)];
}

int* CSetOutputsDlg::GetField(int output) {
    const auto i = static_cast<std::size_t>(output);
    switch (GetMode()) {
    case ModeRelayType:
        return &m_outputs.m_anRelayType[i];
    case ModeVoltage:
        return &m_outputs.m_anVoltage[i];
    default:
        // Zones have no integer field on this panel, hence no target to write to.
        return nullptr;
    }
}

void CSetOutputsDlg::FillTypeList(QComboBox& list) {
    // Stays only when the option file has no list for the polarity.
    list.addItem(m_outputs.m_nPolarity == CDimmerDoc::PolarityNO ? QStringLiteral("Normally Open")
                                                                 : QStringLiteral("Normally Closed"),
                 0);
    const QString name = GetTypeListName();
    COptionCombos::FillCombo2(theOptionLists, name, &list, -1);
    const QList<COptionItem>* items = theOptionLists.GetList(name);
    // Row i of the combo is matched with item i of the option list, so the two must keep the same
    // order. A missing list skips the loop and leaves the fallback row.
    for (int i = 0; items && i < list.count() && i < items->size(); ++i) {
        if (list.itemText(i).isEmpty())
            list.setItemText(i, items->at(i).text);
    }
}
