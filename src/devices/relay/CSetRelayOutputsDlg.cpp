/*
 * Supplies the relay panel's side of the dialog that sets many outputs at once. The base class
 * asks for counts, owners, texts and fields, and these overrides answer from the panel document,
 * choosing voltage, zone or relay type by the mode. A paired position is led back to the position
 * whose relay it shares.
 */
#include "devices/relay/CSetRelayOutputsDlg.h"

#include "devices/panels/CSetOutputsHost.h"
#include "devices/relay/CRelayDoc.h"
#include "document/COptionLists.h"
#include "views/COptionCombos.h"

#include <QComboBox>

CSetRelayOutputsDlg::CSetRelayOutputsDlg(CRelayDoc& panel, CSetOutputsHost* host, int mode, QWidget* parent)
    : CSetOutputsBase(panel, host, mode, parent), m_relays(panel) {
    // Called here and not in the base constructor, because by now m_relays is bound and virtual
    // calls reach this class's overrides.
    OnInitDialog(QStringLiteral("Set Relay Types"), QStringLiteral("Select Relay Type"));
}

// Meant for paired positions: with a step of 2, position 5 gives 3. In the first row the result
// would be negative, so GetOwner tests the pairing first.
int CSetRelayOutputsDlg::GetPartnerPosition(int position) const {
    return position - m_relays.GetColumnStep();
}

int CSetRelayOutputsDlg::GetOutputCount() const {
    return m_relays.GetUsedPositions();
}

bool CSetRelayOutputsDlg::IsPairedPosition(int position) const {
    return m_relays.IsPairedPosition(position);
}

int CSetRelayOutputsDlg::GetOwner(int position) const {
    return IsPairedPosition(position) ? GetPartnerPosition(position) : position;
}

int CSetRelayOutputsDlg::GetPartnerStep() const {
    return m_relays.GetColumnStep();
}

QString CSetRelayOutputsDlg::GetValueText(int position) const {
    const auto owner = static_cast<std::size_t>(GetOwner(position));
    switch (GetMode()) {
    case ModeVoltage:
        return m_relays.GetVoltageLabel(position);
    case ModeZone:
        return m_relays.m_anZone[owner] == 0 ? QStringLiteral("N/A")
                                             : QStringLiteral("Zone %1").arg(m_relays.m_anZone[owner]);
    default:
        return theOptionLists.GetListText(m_relays.GetRelayTypeListName(), m_relays.m_anRelayType[owner]);
    }
}

QString CSetRelayOutputsDlg::GetLoadName(int output) const {
    return m_relays.m_astrLoadName[static_cast<std::size_t>(output)];
}

// Points straight into the document's arrays, so a write through it changes the panel at once. The
// index is used as given, without a step to the owner.
int* CSetRelayOutputsDlg::GetField(int output) {
    const auto i = static_cast<std::size_t>(output);
    switch (GetMode()) {
    case ModeVoltage:
        return &m_relays.m_anVoltage[i];
    case ModeZone:
        return &m_relays.m_anZone[i];
    default:
        return &m_relays.m_anRelayType[i];
    }
}

void CSetRelayOutputsDlg::FillTypeList(QComboBox& list) {
    COptionCombos::FillCombo(theOptionLists, m_relays.GetRelayTypeListName(), &list, -1);
}

void CSetRelayOutputsDlg::FillZoneList(QComboBox& list) {
    list.addItem(QStringLiteral("N/A"));
    // Starting at 1 after "N/A" makes each list position equal to the zone number it stands for.
    for (int zone = 1; zone <= m_relays.GetZoneCount(); ++zone)
        list.addItem(QStringLiteral("Zone %1").arg(zone));
}

void CSetRelayOutputsDlg::OnTypeSelChange(int type) {
    // The host is optional; without one there is no check.
    if (GetHost())
        GetHost()->CheckObsoleteRelayType(type);
}
