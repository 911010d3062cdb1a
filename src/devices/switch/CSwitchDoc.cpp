/*
 * Holds the rules of a wall switch: how its counts follow from the family, the family's defaults,
 * the part number, copying, and the job record. m_nSwitchType steers nearly all of it, and
 * m_nButtonCount with m_bRocker decides how many of the twelve entries in the button arrays count.
 * Writing and reading mirror each other by field code, and the button list has to follow the
 * count, family and rocker fields, because its length is worked out from them. The stored position
 * count is not among the written fields; UpdatePositionCount derives it.
 */
#include "devices/switch/CSwitchDoc.h"

#include "document/CDeviceClass.h"
#include "document/CJobArchive.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <span>

const CDeviceClass CSwitchDoc::Class{"CSwitchDoc", 3, &CreateDevice<CSwitchDoc>};

namespace {

// The plate code of a colour id from a table; an id outside the table gives the fallback.
template <std::size_t N>
QString CodeOf(const std::array<const char*, N>& codes, int id, const char* fallback = "") {
    if (id < 0 || id >= static_cast<int>(N))
        return QLatin1String(fallback);
    return QLatin1String(codes[static_cast<std::size_t>(id)]);
}

// Button colour codes by colour id 0..9.
constexpr std::array<const char*, 10> kButtonCodes = {"BWH", "BBK", "BRD", "BIV", "BGR",
                                                      "BGY", "BBU", "---", "BYL", "BOR"};
// The order in which a mixed set of button colours is counted; brown (7) comes last, uncounted.
constexpr std::array<int, 9> kMixedOrder = {0, 3, 5, 1, 2, 4, 6, 8, 9};
constexpr int kBrown = 7;
constexpr int kLastButtonColor = 7;
// The plates of the XJ and GP families, which differ only in what an unknown colour gives.
constexpr std::array<const char*, 4> kPlates = {" PWH", " PIV", " ---", " PST"};

} // namespace

// Colours start at 0 through their initializers. The names are not among the fields WriteButtons
// stores, so a switch read from a record into a new object has these, BUTTON 1 to BUTTON 12.
CSwitchDoc::CSwitchDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {
    m_nFunction.fill(Toggle);
    for (int i = 0; i < kButtons; ++i)
        m_strButtonName[static_cast<std::size_t>(i)] = QStringLiteral("BUTTON %1").arg(i + 1);
}

// A TypeVq switch of five buttons uses the plate with six places, which is why the drawing has no
// layout for five. The two-position families ignore the button count altogether.
int CSwitchDoc::PositionsOfType() const {
    switch (m_nSwitchType) {
    case TypeVq:
        return m_nButtonCount == 5 ? 6 : m_nButtonCount;
    case TypeXj:
    case TypeMarvo:
        return m_nButtonCount;
    case TypeGpKey:
    case TypeGp:
    case TypeWx:
        return 2;
    default:
        return m_nPositionCount;
    }
}

// Must be called after the family or the button count changes: CFacePlate::KeyOf reads the stored
// count, while rows and drawings work it out afresh through PositionsOfType.
int CSwitchDoc::UpdatePositionCount() {
    m_nPositionCount = PositionsOfType();
    return m_nPositionCount;
}

// Four rocker buttons of TypeXj give 8 rows; seven would give 14 and are cut to 12, so callers may
// index the button arrays with any row.
int CSwitchDoc::GetListedRows() const {
    const int positions = PositionsOfType();
    const int rows = m_nSwitchType == TypeXj && m_bRocker == 1 ? 2 * positions : positions;
    return std::clamp(rows, 0, kButtons);
}

// Counts from the buttons, not the places on the plate: a TypeVq switch of five stores five button
// records but lists six rows.
int CSwitchDoc::GetButtonsInUse() const {
    const int buttons = m_nSwitchType == TypeXj && m_bRocker == 1 ? 2 * m_nButtonCount : m_nButtonCount;
    return std::clamp(buttons, 0, kButtons);
}

void CSwitchDoc::SetButtons(int function, int color) {
    m_nFunction.fill(function);
    if (color >= 0)
        m_nButtonColor.fill(color);
}

void CSwitchDoc::ResetToModelDefaults(int) {
    switch (m_nSwitchType) {
    case TypeVq:
        SetButtons(Toggle, 0);
        break;
    case TypeXj:
        SetButtons(Toggle, 5);
        break;
    case TypeWx:
        // The counts and plate are fixed here, then the case falls through to get the same on and
        // off pair as the key-switch families, which leave their other settings alone.
        m_nButtonCount = 2;
        m_nPositionCount = 2;
        m_nPlateColor = 0;
        [[fallthrough]];
    case TypeGpKey:
    case TypeGp:
        m_nFunction[0] = OnMode;
        m_nFunction[1] = OffMode;
        break;
    case TypeMarvo:
        // 3 is the one plate colour GetMarvoPartNumber has a code for; -1 leaves the button
        // colours as they are.
        m_nPlateColor = 3;
        SetButtons(OnMode, -1);
        break;
    default:
        break;
    }
}

// One code for a single colour, else " MC" and a count per colour in the catalogue's order.
QString CSwitchDoc::GetColorCodes() const {
    const int count = std::clamp(m_nButtonCount, 0, kButtons);
    const auto used = std::span(m_nButtonColor).first(static_cast<std::size_t>(count));
    // With no buttons the test is true of an empty range, so the first button's colour is named
    // even then.
    if (std::all_of(used.begin(), used.end(), [&](int c) { return c == m_nButtonColor[0]; })) {
        const QString code = CodeOf(kButtonCodes, m_nButtonColor[0]);
        return code.isEmpty() ? code : QLatin1Char(' ') + code;
    }
    // White, black, white gives " MC 2BWH 1BBK"; with a brown button added it becomes " MC 2BWH
    // 1BBK ---".
    QString text = QStringLiteral(" MC");
    for (int color : kMixedOrder) {
        if (const auto n = std::count(used.begin(), used.end(), color); n > 0)
            text += QStringLiteral(" %1%2").arg(n).arg(
                QLatin1String(kButtonCodes[static_cast<std::size_t>(color)]));
    }
    if (std::find(used.begin(), used.end(), kBrown) != used.end())
        text += QStringLiteral(" ---");
    return text;
}

// The rocker family names the first button's colour, as a rocker when it is one.
QString CSwitchDoc::GetXjPartNumber() const {
    const QString buttons = QString::number(static_cast<quint32>(m_nButtonCount));
    const bool rocker = m_bRocker == 1;
    QString text = QStringLiteral("XJ") + buttons;
    switch (m_nButtonColor[0]) {
    case 1:
        text += rocker ? QStringLiteral(" RKRBK") : QStringLiteral(" BBK");
        break;
    case 3:
        text += rocker ? QStringLiteral(" RKRIV") : QStringLiteral(" BIV");
        break;
    case 5:
        text += rocker ? QStringLiteral(" RKRGY") : QStringLiteral(" BGY");
        break;
    default:
        text += QStringLiteral(" ---");
        break;
    }
    if (rocker)
        text += QLatin1Char(' ') + buttons + QStringLiteral("RKR");
    return text + CodeOf(kPlates, m_nPlateColor, " ---");
}

QString CSwitchDoc::GetMarvoPartNumber() const {
    QString text = QStringLiteral("MARVO");
    if (m_bHoseDown == 1)
        text += QStringLiteral(" HD");
    text += QStringLiteral(" %1ZRN").arg(static_cast<quint32>(m_nButtonCount));
    // With this option the number ends here, with no plate code after it: "MARVO HD 4ZRN PBO"
    // against "MARVO HD 4ZRN PSS".
    if (m_bPlateByOthers == 1)
        return text + QStringLiteral(" PBO");
    return text + (m_nPlateColor == 3 ? QStringLiteral(" PSS") : QStringLiteral(" ---"));
}

QString CSwitchDoc::GetVqPlateCode() const {
    static constexpr std::array<const char*, 5> kVqPlates = {" PWH", " PIV", " ---", " PST", " PBK"};
    return CodeOf(kVqPlates, m_nPlateColor);
}

QString CSwitchDoc::GetPartNumber() const {
    static constexpr std::array<const char*, 2> kWxColors = {" BWH", " BIV"};
    const QString buttons = QString::number(static_cast<quint32>(m_nButtonCount));
    switch (m_nSwitchType) {
    case TypeVq:
        // Each piece after the count brings its own leading blank, so one that is absent leaves no
        // gap: "VQ6 WP BWH PWH" becomes "VQ6 BWH PWH" without the waterproof option.
        return QStringLiteral("VQ") + buttons + (m_bWaterproof == 1 ? QStringLiteral(" WP") : QString()) +
               GetColorCodes() + GetVqPlateCode();
    case TypeXj:
        return GetXjPartNumber();
    case TypeGpKey:
    case TypeGp:
        return QStringLiteral("GP ") + CodeOf(kPlates, m_nPlateColor) +
               (m_nSwitchType == TypeGpKey ? QStringLiteral(" CK") : QString());
    case TypeMarvo:
        return GetMarvoPartNumber();
    case TypeWx:
        return QStringLiteral("WX ZRN") + CodeOf(kWxColors, m_nPlateColor, " ---");
    default:
        return QString();
    }
}

bool CSwitchDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CSwitchDoc*>(source);
    // A source of another device class shares only the base part, already copied above, and still
    // counts as success. From here on everything is copied whatever the all argument says, and a
    // member added to the class must be added to this list too.
    if (!s)
        return true;
    m_nButtonCount = s->m_nButtonCount;
    m_nPositionCount = s->m_nPositionCount;
    m_nSwitchType = s->m_nSwitchType;
    m_nPlateColor = s->m_nPlateColor;
    m_nPilotColor = s->m_nPilotColor;
    m_nLocatorColor = s->m_nLocatorColor;
    m_strGangNumber = s->m_strGangNumber;
    m_bBrindolet = s->m_bBrindolet;
    m_bRocker = s->m_bRocker;
    m_bWaterproof = s->m_bWaterproof;
    m_bHoseDown = s->m_bHoseDown;
    m_bPlateByOthers = s->m_bPlateByOthers;
    m_strComments = s->m_strComments;
    m_strSerialNumber = s->m_strSerialNumber;
    m_nFunction = s->m_nFunction;
    m_strOnLoads = s->m_strOnLoads;
    m_strOffLoads = s->m_strOffLoads;
    m_strButtonName = s->m_strButtonName;
    m_nButtonColor = s->m_nButtonColor;
    m_strEngraving1 = s->m_strEngraving1;
    m_strEngraving2 = s->m_strEngraving2;
    return true;
}

void CSwitchDoc::WriteRecordFields(CJobArchive& ar) {
    const auto u = [](int v) { return static_cast<quint32>(v); };
    // These codes must match the cases of ReadRecordField. Fields 16, 17 and 41 have to go out
    // before the buttons, since the reader sizes the button list from them.
    ar.WriteUIntField(16, u(m_nButtonCount));
    ar.WriteUIntField(17, u(m_nSwitchType));
    ar.WriteUIntField(18, u(m_nPlateColor));
    ar.WriteUIntField(19, u(m_nPilotColor));
    ar.WriteUIntField(20, u(m_nLocatorColor));
    ar.WriteUIntField(22, u(m_bBrindolet));
    ar.WriteTextField(26, m_strSerialNumber);
    ar.WriteTextField(28, m_strGangNumber);
    ar.WriteTextField(30, m_strComments);
    ar.WriteUIntField(41, u(m_bRocker));
    ar.WriteUIntField(47, u(m_bWaterproof));
    ar.WriteUIntField(48, u(m_bHoseDown));
    ar.WriteUIntField(49, u(m_bPlateByOthers));
    WriteButtons(ar);
}

void CSwitchDoc::WriteButtons(CJobArchive& ar) const {
    ar.WriteList(4, u"BUTTONS", u"BUTTON", GetButtonsInUse(), [&](int button) {
        const auto b = static_cast<std::size_t>(button);
        ar.WriteUIntField(13, static_cast<quint32>(m_nFunction[b]));
        ar.WriteTextField(14, m_strOnLoads[b]);
        ar.WriteTextField(15, m_strOffLoads[b]);
        ar.WriteUIntField(17, static_cast<quint32>(m_nButtonColor[b]));
        ar.WriteTextField(18, m_strEngraving1[b]);
        ar.WriteTextField(19, m_strEngraving2[b]);
    });
}

// The switch takes name, location and floor of the head; its address count is always one.
bool CSwitchDoc::ReadRecordField(CJobArchive& ar, int code, const QString& value) {
    if (ReadLabelField(code, value))
        return true;
    switch (code) {
    case 4:
        return ReadButtons(ar);
    case 16:
        CJobArchive::StoreInRange(m_nButtonCount, value, 1, kButtons);
        break;
    case 17:
        CJobArchive::StoreInRange(m_nSwitchType, value, TypeVq, TypeWx);
        break;
    case 18:
        CJobArchive::StoreInRange(m_nPlateColor, value, 0, 4);
        break;
    case 19:
        CJobArchive::StoreInRange(m_nPilotColor, value, 0, 1);
        break;
    case 20:
        CJobArchive::StoreInRange(m_nLocatorColor, value, 0, 1);
        break;
    case 22:
        CJobArchive::StoreInRange(m_bBrindolet, value, 0, 1);
        break;
    case 26:
        m_strSerialNumber = value;
        break;
    case 28:
        m_strGangNumber = value;
        break;
    case 30:
        m_strComments = value;
        break;
    case 41:
        m_bRocker = TextRules::ReadDecimal(value);
        break;
    case 47:
        m_bWaterproof = TextRules::ReadDecimal(value);
        break;
    case 48:
        m_bHoseDown = TextRules::ReadDecimal(value);
        break;
    case 49:
        m_bPlateByOthers = TextRules::ReadDecimal(value);
        break;
    // An unknown code is skipped and not treated as an error, so only the button list can make
    // this return false.
    default:
        break;
    }
    return true;
}

// The buttons that exist are counted from the fields read so far; a record numbered beyond
// them is passed over whole.
bool CSwitchDoc::ReadButtons(CJobArchive& ar) {
    // The limit is fixed at this call. A TypeXj record with four buttons and its rocker flag
    // already read takes 8 button records; were the flag to come later, only 4 would be taken.
    return ar.ReadElements(4, GetButtonsInUse(), [&](int button, int code, const QString& value) {
        return ReadButtonField(button, code, value);
    });
}

// FALSE for a button field before the record's number.
bool CSwitchDoc::ReadButtonField(int button, int code, const QString& value) {
    const bool known = (code >= 13 && code <= 15) || (code >= 17 && code <= 19);
    // Foreign codes pass before the number is looked at, so one that comes ahead of it does no
    // harm.
    if (!known)
        return true;
    if (button < 0)
        return false;
    const auto b = static_cast<std::size_t>(button);
    switch (code) {
    case 13:
        CJobArchive::StoreInRange(m_nFunction[b], value, OnMode, kLastFunction);
        break;
    case 14:
        m_strOnLoads[b] = value;
        break;
    case 15:
        m_strOffLoads[b] = value;
        break;
    case 17:
        CJobArchive::StoreInRange(m_nButtonColor[b], value, 0, kLastButtonColor);
        break;
    case 18:
        m_strEngraving1[b] = value.left(kEngraving1Length);
        break;
    // Only 19 gets here, as the filter above lets no other code through.
    default:
        m_strEngraving2[b] = value.left(kEngraving2Length);
        break;
    }
    return true;
}
