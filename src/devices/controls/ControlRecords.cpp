/*
 * Turns enclosure and mode codes into texts and moves the shared enclosure fields to and from job
 * records. The writer puts out its codes as one block, and the reader takes one code at a time,
 * reporting whether it belonged to the enclosure. SEnclosure holds references, so both work
 * directly on the device's own fields and keep no state here.
 */
#include "devices/controls/ControlRecords.h"

#include "devices/groups/CGroup.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CJobArchive.h"
#include "platform/TextRules.h"

#include <array>

namespace ControlRecords {

QString NemaText(int rating) {
    static constexpr std::array<const char*, 4> kTexts = {"1", "4", "12", "4X"};
    // An unknown rating falls back to index 0, so the text is never empty.
    if (rating < 0 || rating >= static_cast<int>(kTexts.size()))
        rating = 0;
    return QLatin1String(kTexts[static_cast<std::size_t>(rating)]);
}

void ReadNemaText(const QString& value, int& rating) {
    const QString text = value.trimmed();
    if (text == u"1")
        rating = 0;
    else if (text == u"4")
        rating = 1;
}

QString ModeName(const CBusItemDoc& device, int mode) {
    static constexpr std::array<const char*, 5> kModeNames = {"On Mode", "Off Mode", "Mix Mode", "Toggle",
                                                              "Maintain"};
    if (mode >= 0 && mode < static_cast<int>(kModeNames.size()))
        return QLatin1String(kModeNames[static_cast<std::size_t>(mode)]);
    // Codes after the five modes are groups counted from 1: mode 5 gives 5 - 5 + 1 = group 1, and
    // mode 36 gives group 32.
    return GroupTypeName(device, mode - static_cast<int>(kModeNames.size()) + 1);
}

QString GroupTypeName(const CBusItemDoc& device, int group) {
    const CBolvarDoc* bus = device.GetBusDoc();
    // Group numbers start at 1 but the job's index at 0. A device without a job, or a group that
    // is not found, ends in an empty text.
    const CGroup* g = bus ? bus->GetGroup(group - 1) : nullptr;
    return g ? CGroup::GetShortTypeName(g->m_nType) : QString();
}

bool IsInPanel(const QString& boardLocation) {
    return !boardLocation.isEmpty() && boardLocation != u"External Mounting";
}

QString VoltageSuffix(int voltage) {
    if (voltage == 1)
        return QStringLiteral(" DV");
    if (voltage == 2)
        return QStringLiteral(" 347V");
    return QString();
}

QString MountingSuffix(int mounting) {
    if (mounting == 0)
        return QStringLiteral(" FM");
    if (mounting == 1)
        return QStringLiteral(" SM");
    return QStringLiteral(" --");
}

QString NemaSuffix(int rating) {
    if (rating == 0)
        return QStringLiteral(" NE1");
    if (rating == 1)
        return QStringLiteral(" NE4");
    return QStringLiteral(" ---");
}

// Codes 16 and 30 are not written here, though ReadEnclosureField accepts them; the device has to
// write those two itself.
void WriteEnclosure(CJobArchive& ar, const SEnclosure& enclosure) {
    ar.WriteUIntField(19, static_cast<quint32>(enclosure.nDoorType));
    ar.WriteUIntField(20, static_cast<quint32>(enclosure.nMounting));
    ar.WriteTextField(22, enclosure.strCircuit);
    ar.WriteTextField(24, enclosure.strDimension);
    ar.WriteTextField(25, NemaText(enclosure.nNema));
    ar.WriteTextField(26, enclosure.strSerialNumber);
    ar.WriteUIntField(27, static_cast<quint32>(enclosure.nVoltage));
}

// The const covers the struct, not the fields its references name, so assignments reach the
// device. A known code returns true even when its number is out of range and the old value stays.
bool ReadEnclosureField(const SEnclosure& enclosure, int code, const QString& value) {
    switch (code) {
    case 16:
        enclosure.strBoardLocation = value;
        return true;
    case 19:
        CJobArchive::StoreInRange(enclosure.nDoorType, value, 0, 2);
        return true;
    case 20:
        CJobArchive::StoreInRange(enclosure.nMounting, value, 0, 1);
        return true;
    case 22:
        enclosure.strCircuit = value;
        return true;
    case 24:
        enclosure.strDimension = value;
        return true;
    case 25:
        ReadNemaText(value, enclosure.nNema);
        return true;
    case 26:
        enclosure.strSerialNumber = value;
        return true;
    case 27:
        // Taken without a range check; VoltageSuffix adds nothing for values other than 1 and 2.
        enclosure.nVoltage = TextRules::ReadDecimal(value);
        return true;
    case 30:
        enclosure.strComments = value;
        return true;
    default:
        return false;
    }
}

} // namespace ControlRecords
