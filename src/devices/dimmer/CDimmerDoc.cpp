/*
 * Holds a dimmer or relay panel's data: defaults, copying, job record fields and the texts derived
 * from its codes. Writing puts the panel fields first, then the outputs, then the scenes; reading
 * hands each code to the panel tables, the output list, the scene table or the base class. Output
 * kinds live both in m_anOutputKind and in the scene table, so SetBoardType and
 * AlignSceneOutputKinds change the two together. After loading, Serialize runs the alignment over
 * whatever was read.
 */
#include "devices/dimmer/CDimmerDoc.h"

#include "devices/relay/CRelayDoc.h"

#include "document/CBolvarDoc.h"
#include "document/CDeviceClass.h"
#include "document/CJobArchive.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <limits>

const CDeviceClass CDimmerDoc::Class{"CDimmerDoc", 8, &CreateDevice<CDimmerDoc>};

namespace {

// The standard enclosures: the 4-output board's, the 8-output board's, and the large one a
// 4-output dimmer board needs when it houses the clock.
const QString kSize4 = QStringLiteral("9.25\"H x 8.375\"W x 4\"D");
const QString kSize8 = QStringLiteral("12.75\"H x 9.125\"W x 4\"D");
const QString kSizeLarge = QStringLiteral("12\"H x 18\"W x 4\"D");

const std::array<QString, 6> kSupplyVoltageTexts = {
    QStringLiteral("120V Normal"),    QStringLiteral("277V Normal"), QStringLiteral("120V Emergency"),
    QStringLiteral("277V Emergency"), QStringLiteral("347V Normal"), QStringLiteral("347V Emergency"),
};

// N comes from the table itself, so the bound follows when a text is added.
template <std::size_t N> QString TextAt(const std::array<QString, N>& texts, int index) {
    return (index >= 0 && index < static_cast<int>(N)) ? texts[static_cast<std::size_t>(index)] : QString();
}

// Panel fields kept only when the number read lies in their range.
struct SRangedField {
    int code;
    int CDimmerDoc::*field;
    int low;
    int high;
};
// One loop in ReadPanelField serves all these rows through the member pointers. WriteRecordFields
// names its codes by hand, so a code changed here must change there too.
const SRangedField kRangedFields[] = {
    {14, &CDimmerDoc::m_nAddressCount, 1, CDimmerDoc::kMaxAddressCount},
    {16, &CDimmerDoc::m_nOutputCount, 1, CDimmerDoc::kMaxOutputs},
    // 4 to 7 name no board; they are kept as read.
    {17, &CDimmerDoc::m_nBoardType, 0, 7},
    {18, &CDimmerDoc::m_nClockOption, 0, 2},
    {19, &CDimmerDoc::m_nDoor, 0, 2},
    {20, &CDimmerDoc::m_nMounting, 0, 1},
    {23, &CDimmerDoc::m_nSupplyVoltage, 0, 5},
    {27, &CDimmerDoc::m_nPolarity, 0, 1},
    {28, &CDimmerDoc::m_nPanelMode, 0, 2},
};

struct STextField {
    int code;
    QString CDimmerDoc::*field;
};
const STextField kTextFields[] = {
    {22, &CDimmerDoc::m_strPowerSupplyCircuit}, {24, &CDimmerDoc::m_strDimensions},
    {26, &CDimmerDoc::m_strSerialNumber},       {30, &CDimmerDoc::m_strComments},
    {51, &CDimmerDoc::m_strPartnerName},
};

// Four inputs fill the type codes 40 to 43 exactly and the comments follow at 44 to 47. A fifth
// input would make the two ranges overlap.
constexpr int kFirstInputTypeKey = 40;
constexpr int kFirstInputCommentKey = 44;

// The conversion wraps, so the -1 of an input without a type is passed on as 4294967295.
quint32 Stored(int value) {
    return static_cast<quint32>(value);
}

} // namespace

CDimmerDoc::CDimmerDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {
    m_nType = Class.nType;
    // The array starts as zeros, and 0 is not the mark for "none"; -1 is.
    m_anInputType.fill(-1);
}

// Fields are listed one by one, so a new member is lost in copies until it is added here. A source
// of another class gives its base part alone and still returns true.
bool CDimmerDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CDimmerDoc*>(source);
    if (!s)
        return true;
    m_nOutputCount = s->m_nOutputCount;
    m_nAddressCount = s->m_nAddressCount;
    m_nBoardType = s->m_nBoardType;
    m_nClockOption = s->m_nClockOption;
    m_nDoor = s->m_nDoor;
    m_nMounting = s->m_nMounting;
    m_strComments = s->m_strComments;
    m_astrLineFeedPanel = s->m_astrLineFeedPanel;
    m_astrLineFeedCircuit = s->m_astrLineFeedCircuit;
    m_anOutputKind = s->m_anOutputKind;
    m_astrZoneText = s->m_astrZoneText;
    m_anRelayType = s->m_anRelayType;
    m_anVoltage = s->m_anVoltage;
    m_astrLoadName = s->m_astrLoadName;
    m_abBarrier = s->m_abBarrier;
    m_strDimensions = s->m_strDimensions;
    m_nNemaRating = s->m_nNemaRating;
    m_nEmergencyEnclosure = s->m_nEmergencyEnclosure;
    m_strPartnerName = s->m_strPartnerName;
    m_strSerialNumber = s->m_strSerialNumber;
    m_nPolarity = s->m_nPolarity;
    m_nPanelMode = s->m_nPanelMode;
    // Counters and barrier flags are derived, but copying them keeps the target consistent with
    // the copied outputs before any recount.
    m_anPartCounter = s->m_anPartCounter;
    m_strPowerSupplyCircuit = s->m_strPowerSupplyCircuit;
    m_nSupplyVoltage = s->m_nSupplyVoltage;
    m_sceneTable = s->m_sceneTable;
    if (all) {
        m_aLoadProperties = s->m_aLoadProperties;
        m_anInputType = s->m_anInputType;
        m_astrInputComment = s->m_astrInputComment;
    }
    return true;
}

void CDimmerDoc::GetLoadName(bool secondList, int index, QString& text) const {
    if (secondList) {
        // An index outside the scene records leaves the caller's text as it was, whereas the first
        // list clears it.
        if (index < 0 || index >= CSceneTable::kRecordCount)
            return;
        // Records beyond the scenes have no name.
        text = index < m_sceneTable.m_nSceneCount
                   ? m_sceneTable.m_aRecord[static_cast<std::size_t>(index)].strName
                   : QString();
        return;
    }
    text.clear();
    if (index >= 0 && index < kMaxOutputs)
        text = m_astrLoadName[static_cast<std::size_t>(index)];
}

// The alignment has to follow the base call: code 4 brings the panel's output kinds and code 8 the
// scenes, and both must be in place before they are matched.
void CDimmerDoc::Serialize(CJobArchive& ar) {
    CBusItemDoc::Serialize(ar);
    // A panel kept from a record cut short is aligned too, so that it saves as it reads.
    if (ar.IsLoading())
        AlignSceneOutputKinds();
}

void CDimmerDoc::SetBoardType(int boardType) {
    int kind = CSceneTable::KindDimmer;
    switch (boardType) {
    case BoardDimmer4:
    case BoardDimmer8:
        break;
    case BoardRelay4:
    case BoardRelay8:
        kind = CSceneTable::KindRelay;
        break;
    default:
        // Leaves before the loop, so an unknown code touches neither the panel nor the scenes.
        return;
    }
    // The clamp keeps the loop inside the 8-entry arrays whatever the scene table's count says.
    // Outputs past the physical ones keep their kind.
    const int physical = std::clamp(m_sceneTable.m_nPhysicalOutputs, 0, kMaxOutputs);
    for (int i = 0; i < physical; ++i) {
        m_anOutputKind[static_cast<std::size_t>(i)] = kind;
        m_sceneTable.SetOutputState(i, kind);
    }
}

void CDimmerDoc::AlignSceneOutputKinds() {
    for (int i = 0; i < kMaxOutputs; ++i) {
        // A reference, so the corrected kind is stored in the panel as well as passed to the
        // scenes. With 4 physical outputs, outputs 4 to 7 become relays, and a kind of 9 on output
        // 1 becomes a dimmer; HID lies between the two limits and stays.
        int& kind = m_anOutputKind[static_cast<std::size_t>(i)];
        if (i >= m_sceneTable.m_nPhysicalOutputs)
            kind = CSceneTable::KindRelay;
        else if (kind < CSceneTable::KindDimmer || kind > CSceneTable::KindRelay)
            kind = CSceneTable::KindDimmer;
        m_sceneTable.SetOutputState(i, kind);
    }
}

int CDimmerDoc::GetRelayType(int output) const {
    if (output < 0 || output >= kMaxOutputs)
        return kSpaceType;
    return m_anRelayType[static_cast<std::size_t>(output)];
}

// Output 0 has no predecessor and can never be a second pole. The upper bound also turns away
// indexes past the last output.
bool CDimmerDoc::IsSecondPole(int output) const {
    return output >= 1 && output < kMaxOutputs && CRelayDoc::TakesTwoPositions(GetRelayType(output - 1));
}

QString CDimmerDoc::GetVoltageLabel(int output) const {
    // With a two-position relay on output 2, position 3 is its second pole and shows the voltage
    // of output 2, not its own entry. The range test comes after this step because an invalid
    // index is returned unchanged.
    const int owner = GetOwnerOutput(output);
    if (owner < 0 || owner >= kMaxOutputs)
        return QString();
    const int type = GetRelayType(owner);
    return CRelayDoc::GetVoltageText(m_anVoltage[static_cast<std::size_t>(owner)],
                                     type == CRelayDoc::RelayTwoPoleNC || type == CRelayDoc::RelayTwoPoleNO);
}

QString CDimmerDoc::GetSupplyVoltageText() const {
    return TextAt(kSupplyVoltageTexts, m_nSupplyVoltage);
}

QString CDimmerDoc::GetNemaText() const {
    return CRelayDoc::NemaText(m_nNemaRating);
}

CDimmerDoc* CDimmerDoc::GetPartnerBoard() const {
    const CBolvarDoc* bus = GetBusDoc();
    CBusItemDoc* partner = nullptr;
    // The search is skipped for a 4-output board, which is itself the one mounted in a partner's
    // enclosure.
    if (!bus || !HasEightOutputBoard() || !bus->FindPartnerDimmerPanel(m_strName, partner))
        return nullptr;
    // The cast is unchecked and relies on the search finding dimmer panels only.
    return static_cast<CDimmerDoc*>(partner);
}

// The output count must precede the output list, because ReadOutputs uses it as its limit. The
// scenes go last, under code 8, which RecordEndCode names as the end of the record.
void CDimmerDoc::WriteRecordFields(CJobArchive& ar) {
    ar.WriteUIntField(16, Stored(m_nOutputCount));
    ar.WriteUIntField(17, Stored(m_nBoardType));
    ar.WriteUIntField(18, Stored(m_nClockOption));
    ar.WriteUIntField(19, Stored(m_nDoor));
    ar.WriteUIntField(20, Stored(m_nMounting));
    ar.WriteTextField(22, m_strPowerSupplyCircuit);
    ar.WriteUIntField(23, Stored(m_nSupplyVoltage));
    ar.WriteTextField(24, m_strDimensions);
    ar.WriteTextField(25, GetNemaText());
    // Codes 50 and 51 stand between 25 and 26; the reader goes by code, so their place does not
    // matter to it.
    ar.WriteUIntField(50, Stored(m_nEmergencyEnclosure));
    ar.WriteTextField(51, m_strPartnerName);
    ar.WriteTextField(26, m_strSerialNumber);
    ar.WriteUIntField(27, Stored(m_nPolarity));
    ar.WriteUIntField(28, Stored(m_nPanelMode));
    ar.WriteTextField(30, m_strComments);
    for (int k = 0; k < kInputCount; ++k)
        ar.WriteUIntField(kFirstInputTypeKey + k, Stored(m_anInputType[static_cast<std::size_t>(k)]));
    for (int k = 0; k < kInputCount; ++k)
        ar.WriteTextField(kFirstInputCommentKey + k, m_astrInputComment[static_cast<std::size_t>(k)]);
    WriteOutputs(ar);
    m_sceneTable.Write(ar);
}

void CDimmerDoc::WriteOutputs(CJobArchive& ar) const {
    // The clamp protects the arrays from a count out of range. Entries beyond the count are not
    // saved: with a count of 4, outputs 4 to 7 stay out of the record.
    ar.WriteList(4, u"DIMMERS", u"DIMMER", std::clamp(m_nOutputCount, 0, kMaxOutputs), [&](int i) {
        const auto o = static_cast<std::size_t>(i);
        ar.WriteTextField(13, m_astrLineFeedPanel[o]);
        ar.WriteTextField(14, m_astrLineFeedCircuit[o]);
        ar.WriteUIntField(15, Stored(m_anRelayType[o]));
        ar.WriteUIntField(16, Stored(m_anVoltage[o]));
        ar.WriteUIntField(17, Stored(m_anOutputKind[o]));
        ar.WriteTextField(18, m_astrZoneText[o]);
        ar.WriteTextField(19, m_astrLoadName[o]);
        m_aLoadProperties[o].Write(ar);
    });
}

// Codes 4 and 8 open nested lists that are read from the archive itself, so value is not used for
// them.
bool CDimmerDoc::ReadRecordField(CJobArchive& ar, int code, const QString& value) {
    switch (code) {
    case 4:
        return ReadOutputs(ar);
    case 8:
        return m_sceneTable.ReadScenes(ar);
    case 5:
    case 6:
    case 7:
        return false;
    default:
        // The panel's tables get the first claim on a code and the base class sees just what they
        // leave. An unknown code still returns true.
        if (!ReadPanelField(code, value))
            ReadHeadField(code, value);
        return true;
    }
}

// TRUE when the code is one of the panel's own fields (or its address count).
bool CDimmerDoc::ReadPanelField(int code, const QString& value) {
    for (const SRangedField& f : kRangedFields) {
        if (f.code == code) {
            // A number out of range leaves the field's earlier value, yet the code counts as
            // handled and does not go on to the base class.
            CJobArchive::StoreInRange(this->*f.field, value, f.low, f.high);
            return true;
        }
    }
    for (const STextField& f : kTextFields) {
        if (f.code == code) {
            this->*f.field = value;
            return true;
        }
    }
    // Stored as text such as "4X" rather than as an index, so it cannot go through the ranged
    // table.
    if (code == 25) {
        CRelayDoc::ReadNemaText(value, m_nNemaRating);
        return true;
    }
    if (code == 50) {
        m_nEmergencyEnclosure = TextRules::ReadDecimal(value);
        return true;
    }
    // Code 42 is 42 - 40 = input 2. The number is kept as read, without a range check.
    if (code >= kFirstInputTypeKey && code < kFirstInputTypeKey + kInputCount) {
        m_anInputType[static_cast<std::size_t>(code - kFirstInputTypeKey)] = TextRules::ReadDecimal(value);
        return true;
    }
    if (code >= kFirstInputCommentKey && code < kFirstInputCommentKey + kInputCount) {
        m_astrInputComment[static_cast<std::size_t>(code - kFirstInputCommentKey)] = value;
        return true;
    }
    return false;
}

// An element numbered outside the outputs known at that moment is passed over whole.
bool CDimmerDoc::ReadOutputs(CJobArchive& ar) {
    // The smaller of the two limits applies. If the record gave a count of 4, elements for later
    // outputs are skipped and keep their defaults; the cap of 8 guards the arrays.
    return ar.ReadElements(
        4, std::min(m_nOutputCount, static_cast<int>(kMaxOutputs)),
        [&](int output, int code, const QString& value) { return ReadOutputField(output, code, value); });
}

// FALSE for an output field that comes before the element's number.
bool CDimmerDoc::ReadOutputField(int output, int code, const QString& value) {
    // Load property codes are tested first and return true even before the element's number is
    // known; they are then dropped rather than stored, since there is no output to hold them.
    if (code >= CLoadProperties::kFirstKey &&
        code < CLoadProperties::kFirstKey + CLoadProperties::WordCount) {
        if (output >= 0)
            m_aLoadProperties[static_cast<std::size_t>(output)].ReadKey(code, value);
        return true;
    }
    if (code < 13 || code > 19)
        return true;
    // Past this point the index is used without another check, so a field that comes too early has
    // to stop here.
    if (output < 0)
        return false;
    const auto o = static_cast<std::size_t>(output);
    switch (code) {
    case 13:
        m_astrLineFeedPanel[o] = value;
        break;
    case 14:
        m_astrLineFeedCircuit[o] = value;
        break;
    case 15:
        // Any type that is not negative is kept, including numbers without a known relay.
        CJobArchive::StoreInRange(m_anRelayType[o], value, 0, std::numeric_limits<int>::max());
        break;
    case 16:
        CJobArchive::StoreInRange(m_anVoltage[o], value, 0, 5);
        break;
    case 17:
        // Accepts more than the three known kinds; AlignSceneOutputKinds later turns 3 to 16 into
        // a dimmer on a physical output.
        CJobArchive::StoreInRange(m_anOutputKind[o], value, 0, 16);
        break;
    case 18:
        m_astrZoneText[o] = value;
        break;
    case 19:
        m_astrLoadName[o] = value;
        break;
    }
    return true;
}

// Call it after the new board type or clock option is stored, since both are read from the
// members.
void CDimmerDoc::UpdateStandardDimensions() {
    QString size;
    // Must come before the 4-output test, which would match as well. A 4-output dimmer board with
    // clock option 0 or 1 gets the large size, with 2 the small one; a 4-output relay board gets
    // the small one in either case.
    if (m_nBoardType == BoardDimmer4 && m_nClockOption < ClockRemote)
        size = kSizeLarge;
    else if (HasFourOutputBoard())
        size = kSize4;
    else if (HasEightOutputBoard())
        size = kSize8;
    // A size the user typed stays; only an empty or standard text follows the board.
    const bool standard = m_strDimensions.isEmpty() || m_strDimensions == kSize4 || m_strDimensions == kSize8 ||
                          m_strDimensions == kSizeLarge;
    // A board type that names no board leaves size empty, and the present dimensions then stay.
    if (!size.isEmpty() && standard)
        m_strDimensions = size;
}
