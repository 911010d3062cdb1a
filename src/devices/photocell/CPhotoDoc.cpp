/*
 * Holds the settings of a photocell card or slider station, derives its part number from them, and
 * writes and reads them as numbered fields of the job archive. The card type governs most of it:
 * ResetToModelDefaults puts kinds, inputs and functions in line with it, and the part number is
 * built from it on request. Writing and reading share one set of codes, so a code changed on one
 * side must change on the other. Trigger fields form a nested list whose codes overlap those of
 * the record.
 */
#include "devices/photocell/CPhotoDoc.h"

#include "document/CDeviceClass.h"
#include "document/CJobArchive.h"
#include "platform/TextRules.h"

#include <algorithm>

const CDeviceClass CPhotoDoc::Class{"CPhotoDoc", 5, &CreateDevice<CPhotoDoc>};

namespace {

// The card type is the index here, so the order must stay that of ECardType.
constexpr std::array<const char*, 7> kCardLabels = {"LQC1",    "LQC3 UQLI", "LQC3 KTAD",   "LQC3",
                                                    "SS 1ZRN", "SS 2ZRN",   "PCELL 2WO BB"};
// Board locations that count as an enclosure. They go into the card's part number, and
// IsNonStandardMount is true for other text that is not empty.
constexpr std::array<const char*, 3> kEnclosures = {"SM NE1", "SM NE4", "FM NE1"};

// The codes of the three photocell records: name, kind, location. Code 29 is the floor.
struct SCellCodes {
    int name;
    int kind;
    int location;
};
// Row c belongs to photocell c: code 26, for example, is the kind of the second one. Both
// WriteRecordFields and ReadCellField go by this table.
constexpr std::array<SCellCodes, CPhotoDoc::kCells> kCellCodes = {{{22, 23, 24}, {25, 26, 27}, {28, 30, 31}}};

constexpr int kDigital1 = 3;
// Counted from 0, so this is the trigger shown as number 11.
constexpr int kFirstDigitalTrigger = 10;

bool IsCardType(int type) {
    return type >= 0 && type < static_cast<int>(kCardLabels.size());
}

} // namespace

CPhotoDoc::CPhotoDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {
    m_nCellType.fill(CellNone);
    m_nFunction.fill(2);
    m_nDelay.fill(3);
    m_nLevel.fill(1);
    m_nOffLevel.fill(2);
    for (int i = 0; i < kTriggers; ++i)
        m_strTriggerName[static_cast<std::size_t>(i)] = QStringLiteral("TRIGGER %1").arg(i + 1);
    // Must follow the fills above, as it overrides part of them. For the default LQC3 card,
    // triggers 1 to 10 keep function 2, while 11 to 14 get function 1 and the digital inputs.
    ResetToModelDefaults(1);
}

QString CPhotoDoc::GetDefaultName() const {
    // The type is an index into the label table, so one outside it must be caught first.
    if (!IsCardType(m_nCardType))
        return CBusItemDoc::GetDefaultName();
    return QLatin1String(kCardLabels[static_cast<std::size_t>(m_nCardType)]);
}

void CPhotoDoc::DropSliderFunctions() {
    // Function 100 means something on slider stations only. When the card becomes another type,
    // triggers that had it fall back to 0 and the others keep theirs: 100, 5, 2 becomes 0, 5, 2.
    std::replace(m_nFunction.begin(), m_nFunction.end(), kSliderFunction, 0);
}

void CPhotoDoc::SetDigitalTriggers(int function) {
    for (int t = kFirstDigitalTrigger; t < kTriggers; ++t) {
        const auto k = static_cast<std::size_t>(t);
        // Index 10 gets input 3 and index 13 gets input 6, one digital input for each of the last
        // four triggers.
        m_nInput[k] = kDigital1 + t - kFirstDigitalTrigger;
        // A negative function sets the inputs alone; the KTAD card uses this to keep the functions
        // it has.
        if (function >= 0)
            m_nFunction[k] = function;
    }
}

void CPhotoDoc::ResetToModelDefaults(int reason) {
    if (reason != 1)
        return;
    // Whatever photocells were chosen before are dropped; the cases below then set only what
    // differs from none fitted and one trigger in use.
    m_nCellType.fill(CellNone);
    m_nTriggersUsed = 1;
    switch (m_nCardType) {
    case CardLqc1:
        DropSliderFunctions();
        break;
    case CardUqli:
        DropSliderFunctions();
        SetDigitalTriggers(1);
        // Kind 3 is neither interior nor exterior, so the riser drawing leaves this photocell out.
        m_nCellType[0] = 3;
        break;
    case CardKtad:
        DropSliderFunctions();
        SetDigitalTriggers(-1);
        break;
    case CardLqc3:
        DropSliderFunctions();
        SetDigitalTriggers(1);
        break;
    case CardSlider1:
    case CardSlider2:
        // Unlike the cards, a slider station starts over on all triggers: function 2 and input 0,
        // then Digital1 for the first trigger and Digital3 for the second.
        m_nFunction.fill(2);
        m_nInput.fill(0);
        m_nInput[0] = kDigital1;
        m_nInput[1] = kDigital1 + 2;
        m_strLocation.clear();
        if (m_nCardType == CardSlider2)
            m_nTriggersUsed = 2;
        break;
    case CardOutdoor:
        DropSliderFunctions();
        m_nCellType[0] = CellExterior;
        break;
    default:
        break;
    }
}

QString CPhotoDoc::GetPartNumber() const {
    switch (m_nCardType) {
    case CardLqc1:
    case CardLqc3:
        return BuildCardPartNumber();
    case CardUqli:
    case CardKtad:
        return QStringLiteral("Discontinued");
    case CardSlider1:
    case CardSlider2:
        return BuildSliderPartNumber();
    case CardOutdoor:
        return QStringLiteral("PCO 2WO BB");
    default:
        return QString();
    }
}

QString CPhotoDoc::BuildCardPartNumber() const {
    QString text = QStringLiteral("TK5100");
    text += m_nCardType == CardLqc1 ? QStringLiteral(" LQC1") : QStringLiteral(" LQC3");
    // Only the first photocell counts for the number. An LQC3 card with an exterior one there and
    // board location SM NE4 gives "TK5100 LQC3 2WO SM NE4".
    if (m_nCellType[0] == CellInterior)
        text += QStringLiteral(" 2WI");
    else if (m_nCellType[0] == CellExterior)
        text += QStringLiteral(" 2WO");
    if (std::find(kEnclosures.begin(), kEnclosures.end(), m_strBoardLocation) != kEnclosures.end())
        text += QLatin1Char(' ') + m_strBoardLocation;
    return text;
}

QString CPhotoDoc::BuildSliderPartNumber() const {
    static constexpr std::array<const char*, 3> kPlates = {" PWH", " PIV", " PST"};
    // The zone count comes from m_nTriggersUsed and not from the card type; ResetToModelDefaults
    // sets it to 1 or 2 to match.
    QString text = QStringLiteral("SLIDER %1ZRN").arg(static_cast<quint32>(m_nTriggersUsed));
    // Three plate colours have a suffix. The reader lets 3 and 4 in as well, and these end in "
    // ---".
    if (m_nPlateColor >= 0 && m_nPlateColor < static_cast<int>(kPlates.size()))
        return text + QLatin1String(kPlates[static_cast<std::size_t>(m_nPlateColor)]);
    return text + QStringLiteral(" ---");
}

void CPhotoDoc::GetTriggerTargetText(int i, QString& text) const {
    // For an index out of range text stays as it was, so the caller should pass it in with a
    // usable value.
    if (i < 0 || i >= kTriggers)
        return;
    const auto k = static_cast<std::size_t>(i);
    const int function = m_nFunction[k];
    // Function 3 gives GROUP1 and 34 gives GROUP32. The slider function, 100, lies above the first
    // group function too and has to be excluded by name.
    if (function >= kFirstGroupFunction && function != kSliderFunction)
        text = QStringLiteral("GROUP%1").arg(function - kFirstGroupFunction + 1);
    else
        text = m_strOnLoads[k];
}

bool CPhotoDoc::IsNonStandardMount() const {
    return !m_strBoardLocation.isEmpty() &&
           std::find(kEnclosures.begin(), kEnclosures.end(), m_strBoardLocation) == kEnclosures.end();
}

bool CPhotoDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CPhotoDoc*>(source);
    // A source of another class has given its common fields by now, and the copy still counts as
    // done.
    if (!s)
        return true;
    m_nTriggerCount = s->m_nTriggerCount;
    m_strBoardLocation = s->m_strBoardLocation;
    m_strComments = s->m_strComments;
    m_strSerialNumber = s->m_strSerialNumber;
    m_strCellName = s->m_strCellName;
    m_nCellType = s->m_nCellType;
    m_strCellLocation = s->m_strCellLocation;
    m_nCardType = s->m_nCardType;
    m_nPlateColor = s->m_nPlateColor;
    m_nTriggersUsed = s->m_nTriggersUsed;
    m_nFunction = s->m_nFunction;
    m_strOnLoads = s->m_strOnLoads;
    m_strOffLoads = s->m_strOffLoads;
    m_strTriggerName = s->m_strTriggerName;
    m_nInput = s->m_nInput;
    m_nDelay = s->m_nDelay;
    m_nDirection = s->m_nDirection;
    m_nLevel = s->m_nLevel;
    m_nOffLevel = s->m_nOffLevel;
    return true;
}

// The trigger list goes last because its code, 4, is also the one RecordEndCode returns.
void CPhotoDoc::WriteRecordFields(CJobArchive& ar) {
    ar.WriteTextField(16, m_strBoardLocation);
    ar.WriteUIntField(17, static_cast<quint32>(m_nCardType));
    for (int c = 0; c < kCells; ++c) {
        const auto k = static_cast<std::size_t>(c);
        ar.WriteTextField(kCellCodes[k].name, m_strCellName[k]);
        ar.WriteUIntField(kCellCodes[k].kind, static_cast<quint32>(m_nCellType[k]));
        ar.WriteTextField(kCellCodes[k].location, m_strCellLocation[k]);
    }
    ar.WriteTextField(34, m_strComments);
    ar.WriteUIntField(41, static_cast<quint32>(m_nPlateColor));
    ar.WriteUIntField(33, static_cast<quint32>(m_nTriggersUsed));
    WriteTriggers(ar);
}

// All 14 triggers are written, whatever the counts say.
void CPhotoDoc::WriteTriggers(CJobArchive& ar) const {
    const auto u = [](int v) { return static_cast<quint32>(v); };
    // Inside a trigger the codes have meanings of their own: 16 is the board location in the
    // record but the trigger name here.
    ar.WriteList(4, u"TRIGGERS", u"TRIGGER", kTriggers, [&](int trigger) {
        const auto k = static_cast<std::size_t>(trigger);
        ar.WriteUIntField(13, u(m_nFunction[k]));
        ar.WriteTextField(14, m_strOnLoads[k]);
        ar.WriteTextField(15, m_strOffLoads[k]);
        ar.WriteTextField(16, m_strTriggerName[k]);
        ar.WriteUIntField(17, u(m_nInput[k]));
        ar.WriteUIntField(18, u(m_nDelay[k]));
        ar.WriteUIntField(19, u(m_nDirection[k]));
        ar.WriteUIntField(20, u(m_nLevel[k]));
        ar.WriteUIntField(21, u(m_nOffLevel[k]));
    });
}

// TRUE when the code belongs to one of the three photocell records.
bool CPhotoDoc::ReadCellField(int code, const QString& value) {
    // The loop goes on only while no code of the row matches, so the return inside it is reached
    // just after a value was stored.
    for (std::size_t c = 0; c < kCellCodes.size(); ++c) {
        if (code == kCellCodes[c].name)
            m_strCellName[c] = value;
        else if (code == kCellCodes[c].kind)
            m_nCellType[c] = TextRules::ReadDecimal(value);
        else if (code == kCellCodes[c].location)
            m_strCellLocation[c] = value;
        else
            continue;
        return true;
    }
    return false;
}

bool CPhotoDoc::ReadRecordField(CJobArchive& ar, int code, const QString& value) {
    // The base class's label fields come first; a code taken there never gets to the switch.
    if (ReadLabelField(code, value))
        return true;
    switch (code) {
    case 4:
        return ReadTriggers(ar);
    case 16:
        m_strBoardLocation = value;
        break;
    case 17:
        CJobArchive::StoreInRange(m_nCardType, value, CardLqc1, CardOutdoor);
        break;
    case 34:
        m_strComments = value;
        break;
    case 41:
        CJobArchive::StoreInRange(m_nPlateColor, value, 0, 4);
        break;
    case 33:
        // A count of 20 becomes 14, so it cannot exceed the trigger arrays.
        m_nTriggersUsed = std::clamp(TextRules::ReadDecimal(value), 0, kTriggers);
        break;
    case 32:
        // Older files said only whether triggers were in use.
        if (TextRules::ReadDecimal(value) != 0)
            m_nTriggersUsed = kTriggers;
        break;
    default:
        // The result is not used: a code that no photocell has either is skipped, and reading goes
        // on.
        ReadCellField(code, value);
        break;
    }
    return true;
}

bool CPhotoDoc::ReadTriggers(CJobArchive& ar) {
    // The clamp keeps the number of elements asked for within the arrays that ReadTriggerField
    // indexes.
    return ar.ReadElements(
        4, std::clamp(m_nTriggerCount, 0, kTriggers),
        [&](int trigger, int code, const QString& value) { return ReadTriggerField(trigger, code, value); });
}

// FALSE for a trigger field before the record's number.
bool CPhotoDoc::ReadTriggerField(int trigger, int code, const QString& value) {
    // Codes that are not trigger fields are skipped before the number is looked at, so they do no
    // harm even ahead of it.
    if (code < 13 || code > 21)
        return true;
    if (trigger < 0)
        return false;
    const auto k = static_cast<std::size_t>(trigger);
    switch (code) {
    case 13:
        // A value such as 35 to 99 fits no function and leaves the trigger with the one it had.
        if (const int f = TextRules::ReadDecimal(value);
            (f >= 0 && f <= kLastGroupFunction) || f == kSliderFunction)
            m_nFunction[k] = f;
        break;
    case 14:
        m_strOnLoads[k] = value;
        break;
    case 15:
        m_strOffLoads[k] = value;
        break;
    case 16:
        m_strTriggerName[k] = value;
        break;
    case 17:
        CJobArchive::StoreInRange(m_nInput[k], value, 0, 6);
        break;
    case 18:
        CJobArchive::StoreInRange(m_nDelay[k], value, 0, 30);
        break;
    case 19:
        CJobArchive::StoreInRange(m_nDirection[k], value, 0, 1);
        break;
    case 20:
        CJobArchive::StoreInRange(m_nLevel[k], value, 1, 999);
        break;
    // The check at the top leaves only code 21 for this branch.
    default:
        CJobArchive::StoreInRange(m_nOffLevel[k], value, 2, 1000);
        break;
    }
    return true;
}
