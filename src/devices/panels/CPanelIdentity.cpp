/*
 * Checks and stores a panel's name, LCP number and bus address as typed into its form. Each commit
 * first lets an unchanged value through, then refuses a bad one through the prompt, and only then
 * changes the panel or asks the bus document to. The answer carries the text to show, which after
 * a refusal is the value still held. A panel without a bus document is left unchanged.
 */
#include "devices/panels/CPanelIdentity.h"

#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "platform/CPrompt.h"
#include "platform/TextRules.h"

namespace {

// The replacing comes before the trimming, so marks at either end vanish too: "a:b;" becomes "a
// b". A name of such marks alone ends up empty and is refused as blank.
QString CleanName(QString text) {
    text.replace(u':', u' ').replace(u';', u' ');
    return TextRules::TrimBlanks(text).toString();
}

} // namespace

QString CPanelIdentity::LcpText() const {
    return QString::number(m_panel.m_nLcpIndex + 1);
}

QString CPanelIdentity::AddressText() const {
    return QString::number(m_panel.m_nFirstAddress);
}

CPanelIdentity::SAnswer CPanelIdentity::CommitName(const QString& typed) {
    CBolvarDoc* bus = m_panel.GetBusDoc();
    const QString name = CleanName(typed);
    // The cleaned name is compared, so typing "Lobby:" over "Lobby" merely tidies the field and
    // marks nothing as modified.
    if (name == m_panel.m_strName || !bus)
        return {name, false, ESelect::None};
    if (name.isEmpty()) {
        bus->Prompt().Refuse(QStringLiteral("This field cannot be blank."));
        return {m_panel.m_strName, false, ESelect::Select};
    }
    // The panel itself is left out, so that a change of letter case only is taken.
    if (!bus->IsPanelNameUnique(name, &m_panel)) {
        bus->Prompt().Refuse(QStringLiteral("This name is already used in this system."));
        return {m_panel.m_strName, false, ESelect::Select};
    }
    m_panel.m_strName = name;
    m_panel.SetModifiedFlag(true);
    return {name, true, ESelect::None};
}

CPanelIdentity::SAnswer CPanelIdentity::CommitLcpNumber(const QString& typed) {
    CBolvarDoc* bus = m_panel.GetBusDoc();
    const int number = TextRules::ReadDecimal(typed);
    if (!bus || number == m_panel.m_nLcpIndex + 1)
        return {LcpText(), false, ESelect::None};
    if (number < 1) {
        bus->Prompt().Refuse(QStringLiteral("LCP number must be greater than zero."));
        return {LcpText(), false, ESelect::None};
    }
    // The job holds 64 LCP numbers; a larger one would be dropped and renumbered unasked.
    if (number > kLcpLast) {
        bus->Prompt().Refuse(QStringLiteral("LCP number must be between 1 and 64."));
        return {LcpText(), false, ESelect::None};
    }
    // The panel stores the number from zero, so a typed 1 is passed as index 0. Any result but -1
    // means the number is taken.
    if (bus->AssignLcpNumbers(&m_panel, number - 1) != -1) {
        bus->Prompt().Refuse(QStringLiteral("This LCP number is already assigned."));
        return {LcpText(), false, ESelect::None};
    }
    m_panel.SetModifiedFlag(true);
    return {LcpText(), true, ESelect::None};
}

CPanelIdentity::SAnswer CPanelIdentity::CommitAddress(const QString& typed) {
    CBolvarDoc* bus = m_panel.GetBusDoc();
    const int address = TextRules::ReadDecimal(typed);
    const int current = m_panel.m_nFirstAddress;
    if (!bus || address == current)
        return {typed, false, ESelect::None};
    if (address < CBolvarDoc::kFirstBusAddress || address >= CBolvarDoc::kAddressCount) {
        bus->Prompt().Refuse(QStringLiteral("Invalid Address"));
        return {AddressText(), false, ESelect::SelectAndFocus};
    }
    // The bus document tells the user itself when the move does not fit.
    if (bus->MoveItem(current, address, false) < CBolvarDoc::kFirstBusAddress)
        return {AddressText(), false, ESelect::None};
    // Read from the panel again after the move, so the field shows the address it really holds.
    return {AddressText(), true, ESelect::None};
}
