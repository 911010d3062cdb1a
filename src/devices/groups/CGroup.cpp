/*
 * Keeps one group's settings and converts them between three forms: the members, the list indexes
 * the dialogs work with, and the numbered fields of the job archive. GetPropertyIndex and
 * SetPropertyIndex must mirror each other, because EditProperties sends indexes out through one
 * and takes them back through the other. Store and Load must agree on the field codes in the same
 * way. m_bLoaded tells that a record was written, or read through to its end mark.
 */
#include "devices/groups/CGroup.h"

#include "document/CBolvarDoc.h"
#include "document/CDocumentHost.h"
#include "document/CJobArchive.h"
#include "platform/TextRules.h"

#include <array>

// m_bLoaded keeps its value here, while m_nExtra is zeroed along with the rest.
void CGroup::Init(int number) {
    m_nNumber = number;
    m_nType = 0;
    m_strOnLoads.clear();
    m_strOffLoads.clear();
    m_strName = DefaultName(number);
    m_bAutoOn = 1;
    m_nTimerHours = 2;
    m_nTimerMinutes = 0;
    m_nTimerSeconds = 0;
    m_nExtra.fill(0);
    m_nBlinkWarning = 5;
    m_nBlinkUnit = 0;
}

// The position in the list is the stored m_nType, so a new order would change what existing jobs
// mean. GetShortTypeName follows the same order.
const QStringList& CGroup::TypeNames() {
    static const QStringList names{QStringLiteral("Maintain"),     QStringLiteral("Mntn+Timer"),
                                   QStringLiteral("Mntn+Offsweep"), QStringLiteral("Momentary On"),
                                   QStringLiteral("Momentary Off"), QStringLiteral("Momentary Mix")};
    return names;
}

QString CGroup::GetShortTypeName(int type) {
    static constexpr std::array<const char*, 6> kNames = {"Maintain", "M+Timer",   "M+Offswp",
                                                          "Mntry On", "Mntry Off", "Mntry Mix"};
    if (type < 0 || type >= static_cast<int>(kNames.size()))
        return QString();
    return QLatin1String(kNames[static_cast<std::size_t>(type)]);
}

namespace {

// The entries of each property's list: automatic on or not, 0..3 hours, 00..59 minutes and
// seconds, a warning of 01..59, minutes or seconds.
constexpr std::array<int, CGroup::PropertyCount> kEntryCounts{2, 4, 60, 60, 59, 2};

} // namespace

// Two settings are not stored as their index: automatic on is entry 0 and off is entry 1, and the
// warning list starts at 1, so a warning of 5 is entry 4.
int CGroup::GetPropertyIndex(EProperty property) const {
    switch (property) {
    case AutoOn:
        return m_bAutoOn ? 0 : 1;
    case TimerHours:
        return m_nTimerHours;
    case TimerMinutes:
        return m_nTimerMinutes;
    case TimerSeconds:
        return m_nTimerSeconds;
    case BlinkWarning:
        return m_nBlinkWarning - 1;
    case BlinkUnit:
        return m_nBlinkUnit ? 1 : 0;
    case PropertyCount:
        break;
    }
    return -1;
}

// The property is checked before it indexes kEntryCounts. Comparing indexes rather than stored
// values is what preserves a large blink unit: 20 shows as entry 1, so choosing entry 1 stores
// nothing, while entry 0 stores 0.
bool CGroup::SetPropertyIndex(EProperty property, int index) {
    if (property < 0 || property >= PropertyCount || index < 0 ||
        index >= kEntryCounts[static_cast<std::size_t>(property)] || index == GetPropertyIndex(property))
        return false;
    switch (property) {
    case AutoOn:
        m_bAutoOn = index == 0 ? 1 : 0;
        break;
    case TimerHours:
        m_nTimerHours = index;
        break;
    case TimerMinutes:
        m_nTimerMinutes = index;
        break;
    case TimerSeconds:
        m_nTimerSeconds = index;
        break;
    case BlinkWarning:
        m_nBlinkWarning = index + 1;
        break;
    case BlinkUnit:
        m_nBlinkUnit = index;
        break;
    case PropertyCount:
        break;
    }
    return true;
}

// The dialog works on a copy, so a run that ends in FALSE leaves the group as it was. The type
// goes out for display and is not read back.
bool CGroup::EditProperties(CBolvarDoc& bus) {
    CGroupProperties values;
    values.nType = m_nType;
    values.strName = m_strName;
    for (int p = 0; p < PropertyCount; ++p)
        values.anIndex[static_cast<std::size_t>(p)] = GetPropertyIndex(static_cast<EProperty>(p));
    if (!bus.Host() || !bus.Host()->RunGroupProperties(values))
        return false;
    // Every field first, then one mark: one OK is one undo step.
    bool changed = false;
    if (values.strName != m_strName) {
        m_strName = values.strName;
        changed = true;
    }
    // The |= calls SetPropertyIndex for each property; a short-circuiting || would stop storing
    // after the first change.
    for (int p = 0; p < PropertyCount; ++p)
        changed |= SetPropertyIndex(static_cast<EProperty>(p), values.anIndex[static_cast<std::size_t>(p)]);
    if (changed)
        bus.SetModifiedFlag(true);
    return changed;
}

// The default name is rebuilt from m_nNumber, so it must match this group's own number. Timer and
// blink settings are not compared: a group that differs only there still counts as default.
bool CGroup::IsDefault() const {
    return m_strName == DefaultName(m_nNumber) && m_nType == 0 && m_strOnLoads.isEmpty();
}

// A null source is accepted: nothing changes and the answer is still TRUE. The loaded flag is
// copied with the settings.
bool CGroup::CopyFrom(const CGroup* source) {
    if (!source)
        return true;
    m_nType = source->m_nType;
    m_strOnLoads = source->m_strOnLoads;
    m_strOffLoads = source->m_strOffLoads;
    m_bAutoOn = source->m_bAutoOn;
    m_nTimerHours = source->m_nTimerHours;
    m_nTimerMinutes = source->m_nTimerMinutes;
    m_nTimerSeconds = source->m_nTimerSeconds;
    m_nBlinkWarning = source->m_nBlinkWarning;
    m_nBlinkUnit = source->m_nBlinkUnit;
    m_bLoaded = source->m_bLoaded;
    return true;
}

void CGroup::Serialize(CJobArchive& ar) {
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

// Field 2 opens the record and field 3 closes it. The number goes out ahead of the settings
// because it is read before Load takes over.
void CGroup::Store(CJobArchive& ar) {
    ar.WriteTextField(2, u"GROUP");
    ar.WriteUIntField(12, static_cast<quint32>(m_nNumber));
    ar.WriteUIntField(13, static_cast<quint32>(m_nType));
    ar.WriteUIntField(14, static_cast<quint32>(m_bAutoOn));
    ar.WriteTextField(15, m_strName);
    ar.WriteUIntField(16, static_cast<quint32>(m_nTimerHours));
    ar.WriteUIntField(17, static_cast<quint32>(m_nTimerMinutes));
    ar.WriteUIntField(18, static_cast<quint32>(m_nTimerSeconds));
    ar.WriteUIntField(19, static_cast<quint32>(m_nBlinkWarning));
    ar.WriteUIntField(20, static_cast<quint32>(m_nBlinkUnit));
    ar.WriteTextField(21, m_strOnLoads);
    ar.WriteTextField(22, m_strOffLoads);
    // The seven numbers take codes 23 to 29, the same span that Load maps back to elements 0 to 6.
    for (std::size_t i = 0; i < m_nExtra.size(); ++i)
        ar.WriteUIntField(23 + static_cast<int>(i), static_cast<quint32>(m_nExtra[i]));
    ar.WriteTextField(3, u"ENDGROUP");
    m_bLoaded = true;
}

// The settings may come in any order, and a field that is absent leaves its member as it was, so
// defaults have to be in place beforehand.
void CGroup::Load(CJobArchive& ar) {
    m_bLoaded = false;
    QString value;
    for (;;) {
        const int code = ar.ReadField(value, 3);
        if (code == 3) {
            m_bLoaded = true;
            return;
        }
        // A code below 3 ends the reading without the end mark. m_bLoaded stays false, but the
        // fields read so far remain stored.
        if (code < 3)
            return;
        switch (code) {
        case 13:
            CJobArchive::StoreInRange(m_nType, value, 0, 5);
            break;
        case 14:
            CJobArchive::StoreInRange(m_bAutoOn, value, 0, 1);
            break;
        case 15:
            m_strName = value;
            break;
        case 16:
            CJobArchive::StoreInRange(m_nTimerHours, value, 0, 3);
            break;
        case 17:
            CJobArchive::StoreInRange(m_nTimerMinutes, value, 0, 59);
            break;
        case 18:
            CJobArchive::StoreInRange(m_nTimerSeconds, value, 0, 59);
            break;
        case 19:
            // The limits match the dialog list: 1 to 59 are its 59 entries, so GetPropertyIndex
            // yields 0 to 58.
            CJobArchive::StoreInRange(m_nBlinkWarning, value, 1, 59);
            break;
        case 20:
            // This range is wider than the two entries of the dialog list; GetPropertyIndex shows
            // any value other than 0 as entry 1.
            CJobArchive::StoreInRange(m_nBlinkUnit, value, 0, 20);
            break;
        case 21:
            m_strOnLoads = value;
            break;
        case 22:
            m_strOffLoads = value;
            break;
        default:
            // Code 25, for example, fills element 2. Codes outside the known ones are passed over,
            // and reading goes on.
            if (code >= 23 && code <= 29)
                m_nExtra[static_cast<std::size_t>(code - 23)] = TextRules::ReadDecimal(value);
            break;
        }
    }
}
