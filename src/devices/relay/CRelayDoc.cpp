/*
 * Keeps a relay panel's data, carries it to and from the job archive, and derives counts,
 * barriers, zones and a standard enclosure from it. Two key tables drive both writing and reading,
 * so a value's code, member and range sit in one row. Which positions are second halves of a
 * two-position relay is not stored but worked out from the types above them, and labels, counts
 * and barriers build on that answer. After a change to relays, model or polarity, m_stats and
 * m_abBarrier stay as they were until ComputeRelayStatistics runs again.
 */
#include "devices/relay/CRelayDoc.h"

#include "document/CBolvarDoc.h"
#include "document/CDeviceClass.h"
#include "document/CJobArchive.h"
#include "document/COptionLists.h"
#include "platform/CPrompt.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <climits>
#include <utility>

const CDeviceClass CRelayDoc::Class{"CRelayDoc", 2, &CreateDevice<CRelayDoc>};

namespace {

// The enclosure of each model; model 0 without the clock is the smaller remote enclosure.
const std::array<QString, 8> kDimensions{
    QStringLiteral("12\"H x 18\"W x 4\"D"),        QStringLiteral("18\"H x 12\"W x 6\"D"),
    QStringLiteral("18\"H x 12\"W x 6\"D"),        QStringLiteral("25.5\"H x 20\"W x 6\"D"),
    QStringLiteral("37.5\"H x 20\"W x 6\"D"),      QStringLiteral("8.4\"H x 8.4\"W x 3.125\"D"),
    QStringLiteral("13.4\"H x 8.4\"W x 3.125\"D"), QStringLiteral("17.1\"H x 10.6\"W x 3.125\"D"),
};
const QString kRemoteDimensions = QStringLiteral("6\"H x 12\"W x 4\"D");

// The match is exact, so a size that differs by one blank counts as the user's own and is kept by
// UpdateStandardDimensions.
bool IsStandardDimensions(const QString& text) {
    return text == kRemoteDimensions ||
           std::find(kDimensions.begin(), kDimensions.end(), text) != kDimensions.end();
}


using RelayNumbers = std::array<int, CRelayDoc::kMaxRelays>;
using RelayTexts = std::array<QString, CRelayDoc::kMaxRelays>;

// Indexed by model: model 3 has 32 relays, model 6 has 8.
constexpr std::array<int, CRelayDoc::kModelCount> kModelRelays{4, 8, 16, 32, 48, 4, 8, 16};
// Indexed by the zone mode UpdateZoneMode returns, which stays within 0..2.
constexpr std::array<int, 3> kZonesPerMode{0, 8, 16};

// Each label is a four-character voltage, a dash and a letter. NeedsBarrier cuts labels by these
// widths, so a new label must keep the shape.
constexpr std::array<const char16_t*, 6> kVoltageLabels{u"120V-N", u"277V-N", u"120V-E",
                                                        u"277V-E", u"347V-N", u"347V-E"};
// Shares its indexes with kVoltageLabels, so one stored voltage index keeps its N or E ending in
// both tables: index 2 is "120V-E" or "208V-E".
constexpr std::array<const char16_t*, 4> kTwoPoleLabels{u"208V-N", u"480V-N", u"208V-E", u"480V-E"};
// Voltages of one system: a 120 V relay next to a 208 V one of the same kind needs no barrier.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 2> kSharedSystems{{
    {u"120V", u"208V"},
    {u"277V", u"480V"},
}};

// The index is the stored rating, so reordering the texts would change the meaning of ratings
// already held.
constexpr std::array<const char16_t*, 4> kNemaTexts{u"1", u"4", u"12", u"4X"};

// A panel key of the BUSITEM record: a number with its accepted range, a text, or (neither)
// the NEMA rating, in the order the record holds them.
struct SPanelKey {
    int nCode;
    int CRelayDoc::*pnNumber;
    QString CRelayDoc::*pstrText;
    int nLow;
    int nHigh;
};

constexpr int kRelayCountKey = 16;

// The relay count stands first because reading depends on it: it resets the relay types and limits
// the positions that ReadRelay accepts. The two range columns matter only for rows with a number.
const std::array<SPanelKey, 14> kPanelKeys{{
    {kRelayCountKey, &CRelayDoc::m_nRelayCount, nullptr, 1, CRelayDoc::kMaxRelays},
    {17, &CRelayDoc::m_nModel, nullptr, 0, CRelayDoc::kModelCount - 1},
    {18, &CRelayDoc::m_nClockOption, nullptr, 0, 2},
    {19, &CRelayDoc::m_nDoor, nullptr, 0, 2},
    {20, &CRelayDoc::m_nMounting, nullptr, 0, 1},
    {22, nullptr, &CRelayDoc::m_strPowerSupplyCircuit, 0, 0},
    {23, &CRelayDoc::m_nSupplyVoltage, nullptr, 0, 5},
    {24, nullptr, &CRelayDoc::m_strDimensions, 0, 0},
    {25, nullptr, nullptr, 0, 0},
    {26, nullptr, &CRelayDoc::m_strSerialNumber, 0, 0},
    {27, &CRelayDoc::m_nPolarity, nullptr, 0, 1},
    {28, &CRelayDoc::m_nPanelMode, nullptr, 0, 2},
    {30, nullptr, &CRelayDoc::m_strComments, 0, 0},
    {32, &CRelayDoc::m_nNoKnockouts, nullptr, INT_MIN, INT_MAX},
}};

// A key of one RELAY element after its number (key 12), in the order the element holds them.
struct SRelayKey {
    int nCode;
    // Exactly one of the two member pointers is set in a row; the code that reads and writes
    // relays tests panNumber and otherwise uses pastrText without a check.
    RelayNumbers CRelayDoc::*panNumber;
    RelayTexts CRelayDoc::*pastrText;
    int nLow;
    int nHigh;
};

// These codes count only inside a RELAY element and overlap the panel's own: 16 is the voltage
// here but the relay count in kPanelKeys, so the tables must stay apart.
const std::array<SRelayKey, 7> kRelayKeys{{
    {13, nullptr, &CRelayDoc::m_astrLineFeedPanel, 0, 0},
    {14, nullptr, &CRelayDoc::m_astrLineFeedCircuit, 0, 0},
    {15, &CRelayDoc::m_anRelayType, nullptr, 0, INT_MAX},
    {16, &CRelayDoc::m_anVoltage, nullptr, 0, 5},
    {17, &CRelayDoc::m_anZone, nullptr, 0, CRelayDoc::kMaxZones},
    {18, nullptr, &CRelayDoc::m_astrZoneText, 0, 0},
    {19, nullptr, &CRelayDoc::m_astrLoadName, 0, 0},
}};

// Returns a pointer into the table itself, or null for a code it lacks; callers use null to tell
// foreign codes apart.
template <typename Key, std::size_t N> const Key* FindKey(const std::array<Key, N>& keys, int code) {
    const auto it = std::find_if(keys.begin(), keys.end(), [code](const Key& k) { return k.nCode == code; });
    return it == keys.end() ? nullptr : &*it;
}

// The order of the two voltages does not matter. Equal voltages are not matched here, since
// NeedsBarrier has already dealt with equal labels.
bool SharesSystem(QStringView a, QStringView b) {
    return std::any_of(kSharedSystems.begin(), kSharedSystems.end(), [&](const auto& pair) {
        return (a == pair.first && b == pair.second) || (a == pair.second && b == pair.first);
    });
}

} // namespace

CRelayDoc::CRelayDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {}

int CRelayDoc::GetModelRelayCount(int model) {
    return model >= 0 && model < kModelCount ? kModelRelays[static_cast<std::size_t>(model)] : 0;
}

// A code unknown here, such as one that only an option file defines, takes a single position. A
// change to this list shifts the pairing of the positions further down the column.
bool CRelayDoc::TakesTwoPositions(int type) {
    switch (type) {
    case RelayDoubleThrow:
    case RelayTwoPoleNC:
    case RelayTwoPoleNO:
    case RelayDoubleThrowContact:
    case RelayReed:
    case RelayObsoleteDouble:
        return true;
    default:
        return false;
    }
}

QString CRelayDoc::GetVoltageText(int index, bool twoPole) {
    if (index < 0 || index >= static_cast<int>(kVoltageLabels.size()))
        return {};
    const auto i = static_cast<std::size_t>(index);
    return QString::fromUtf16(twoPole && i < kTwoPoleLabels.size() ? kTwoPoleLabels[i] : kVoltageLabels[i]);
}

int CRelayDoc::GetColumnStep() const {
    return m_nModel == 5 || m_nModel == 6 ? 1 : 2;
}

int CRelayDoc::GetUsedPositions() const {
    return std::clamp(m_nRelayCount, 0, kMaxRelays);
}

int CRelayDoc::GetRelayType(int position) const {
    if (position < 0 || position >= kMaxRelays)
        return RelaySpace;
    return m_anRelayType[static_cast<std::size_t>(position)];
}

// Looks only at the types above, not at the position's own type, so a type stored on a second half
// has no say in whether it is one.
bool CRelayDoc::IsPairedPosition(int position) const {
    if (position < 0 || position >= kMaxRelays)
        return false;
    // Each unbroken run of two-position relays above the position pairs off from its top, so
    // the position is a second half exactly when the run right above it is of odd length.
    const int step = GetColumnStep();
    bool paired = false;
    // With step 2 and two-position types at 0, 2 and 4, position 2 sees one of them and is paired,
    // position 4 sees two and starts a new relay, and position 6 sees three and is paired.
    for (int above = position - step; above >= 0 && TakesTwoPositions(GetRelayType(above)); above -= step)
        paired = !paired;
    return paired;
}

int CRelayDoc::GetOwnerPosition(int position) const {
    // The subtraction cannot go below 0, because a position is paired only when there is one above
    // it in the column.
    return IsPairedPosition(position) ? position - GetColumnStep() : position;
}

QString CRelayDoc::GetVoltageLabel(int position) const {
    if (position < 0 || position >= kMaxRelays)
        return {};
    // Type and voltage both come from the owner, so the two halves of a relay give the same label
    // and NeedsBarrier finds no barrier between them.
    const auto owner = static_cast<std::size_t>(GetOwnerPosition(position));
    const int type = m_anRelayType[owner];
    return GetVoltageText(m_anVoltage[owner], type == RelayTwoPoleNC || type == RelayTwoPoleNO);
}

QString CRelayDoc::GetRelayTypeListName() const {
    const QString name = IsNormallyOpen() ? QStringLiteral("RELAY_TYPE_NO") : QStringLiteral("RELAY_TYPE_NC");
    if (m_nModel >= 5 && m_nModel <= 7 && IsMasterPanel()) {
        const QString variant = name + QStringLiteral("_NODPOLES");
        if (theOptionLists.GetList(variant))
            return variant;
    }
    return name;
}

QString CRelayDoc::GetRelayTypeText(int type) const {
    if (type == RelayStandard)
        return IsNormallyOpen() ? QStringLiteral("NO") : QStringLiteral("NC");
    return theOptionLists.GetListText(GetRelayTypeListName(), type);
}

bool CRelayDoc::IsObsoleteRelayType(int type) {
    return type == RelaySoftStart || type == RelayZeroCross || type == RelayObsoleteDouble;
}

void CRelayDoc::CheckObsoleteRelayType(int type) const {
    // The prompt belongs to the bus document, so a panel without one gives no warning.
    if (!IsObsoleteRelayType(type) || !GetBusDoc())
        return;
    const QString text = theOptionLists.GetListText(GetRelayTypeListName(), type);
    GetBusDoc()->Prompt().ShowMessage(
        QStringLiteral("Relay type %1 is obsolete. Please choose a supported relay type.").arg(text),
        CPrompt::Icon::Warning, CPrompt::Buttons::Ok);
}

QString CRelayDoc::NemaText(int rating) {
    const bool known = rating >= 0 && rating < static_cast<int>(kNemaTexts.size());
    return QString::fromUtf16(kNemaTexts[known ? static_cast<std::size_t>(rating) : 0]);
}

void CRelayDoc::ReadNemaText(const QString& value, int& rating) {
    const QStringView text = TextRules::TrimBlanks(value);
    // The index of the matching text is the rating: "4x" matches "4X" and gives 3.
    const auto it = std::find_if(kNemaTexts.begin(), kNemaTexts.end(),
                                 [&](const char16_t* t) { return TextRules::EqualsNoCase(text, t); });
    if (it != kNemaTexts.end())
        rating = static_cast<int>(it - kNemaTexts.begin());
}

QString CRelayDoc::GetNemaText() const {
    return NemaText(m_nNemaRating);
}

// Limits the requested mode to what the model can hold and leaves m_nPanelMode as it is. With
// m_nPanelMode 2, model 0 gives 0, model 1 gives 1 and model 3 gives 2. A requested mode outside
// 0..2 counts as 0.
int CRelayDoc::UpdateZoneMode() {
    const int mode = m_nPanelMode >= ModeDiscrete && m_nPanelMode <= ModeSixteenZones ? m_nPanelMode : 0;
    if (m_nModel == 0)
        m_nZoneMode = 0;
    else if (m_nModel == 1 || m_nModel == 2)
        m_nZoneMode = std::min(mode, int(ModeEightZones)); // these boards hold eight zones at most
    else
        m_nZoneMode = mode;
    return m_nZoneMode;
}

// Not const, because asking for the count also refreshes m_nZoneMode.
int CRelayDoc::GetZoneCount() {
    return kZonesPerMode[static_cast<std::size_t>(UpdateZoneMode())];
}

// Adds one relay to m_stats without clearing it or checking the position. ComputeRelayStatistics
// resets the counts first and passes only positions in use that are not second halves, so each
// relay is counted once.
void CRelayDoc::CountRelay(int position) {
    SStatistics& s = m_stats;
    const auto p = static_cast<std::size_t>(position);
    const int type = m_anRelayType[p];
    switch (type) {
    case RelayStandard:
        ++s.nStandard;
        // The panel's polarity decides which single pole count a standard relay raises.
        ++(IsNormallyOpen() ? s.nSinglePoleNO : s.nSinglePoleNC);
        break;
    case RelaySoftStart:
        ++s.nSoftStart;
        ++s.nSinglePoleNC;
        break;
    case RelayZeroCross:
        ++s.nZeroCross;
        ++s.nSinglePoleNC;
        break;
    case RelayDoubleThrow:
        ++s.nDoubleThrow;
        ++s.nSpdt;
        break;
    case RelaySpace:
        ++s.nSpaces;
        break;
    case RelayTwoPoleNC:
        ++s.nTwoPole;
        ++s.nTwoPolesNC;
        break;
    case RelayTwoPoleNO:
        ++s.nStandard;
        ++s.nTwoPolesNO;
        break;
    case RelayNormallyOpen:
        ++s.nStandard;
        if (!IsNormallyOpen())
            ++s.nSinglePoleNO;
        break;
    case RelayDoubleThrowContact:
        ++s.nStandard;
        ++s.nSpdtc;
        break;
    case RelayReed:
        ++s.nStandard;
        ++s.nReed;
        break;
    case RelayObsoleteDouble:
        break;
    default: // 3 "SCR" and codes only an option file knows
        ++s.nStandard;
        break;
    }
    // A space named "SPARE" is not a spare relay, so the type is tested as well as the name.
    if (type != RelaySpace && TextRules::EqualsNoCase(m_astrLoadName[p], u"SPARE"))
        ++s.nSpare;
}

// Compares the labels' endings first, then their voltages. "120V-N" beside "120V-E" needs a
// barrier, "120V-N" beside "208V-N" does not, and "120V-N" beside "277V-N" does. 347 V is in no
// shared pair, so it needs one beside any other voltage.
bool CRelayDoc::NeedsBarrier(int position, int next) const {
    const QString a = GetVoltageLabel(position);
    const QString b = GetVoltageLabel(next);
    if (a == b)
        return false;
    if (a.right(2) != b.right(2)) // normal next to emergency power
        return true;
    return !SharesSystem(QStringView(a).left(4), QStringView(b).left(4));
}

void CRelayDoc::ComputeRelayStatistics() {
    m_stats = {};
    // Clears all 48 flags, so positions past the relay count keep none from an earlier, larger
    // count.
    m_abBarrier.fill(false);
    const int count = GetUsedPositions();
    const int step = GetColumnStep();
    for (int p = 0; p < count; ++p) {
        if (!IsPairedPosition(p))
            CountRelay(p);
        const int next = p + step;
        // The flag belongs to the upper of the two positions. With 8 relays and step 2, position 5
        // is compared with 7, while 6 and 7 have no neighbour below and get none.
        const bool barrier = next < count && NeedsBarrier(p, next);
        m_abBarrier[static_cast<std::size_t>(p)] = barrier;
        m_stats.nBarriers += barrier ? 1 : 0;
    }
    m_stats.nTotal = count - m_stats.nSpaces - m_stats.nTwoPole;
    // A two-pole spare whose second half lies past the relay count could drive this below 0.
    m_stats.nActive = std::max(0, m_stats.nTotal - m_stats.nSpare);
}

void CRelayDoc::GetLoadName(bool secondList, int index, QString& text) const {
    const int size = secondList ? kMaxZones : kMaxRelays;
    // An index outside the chosen list leaves the caller's text unchanged.
    if (index < 0 || index >= size)
        return;
    const auto i = static_cast<std::size_t>(index);
    text = secondList ? m_astrZoneName[i] : m_astrLoadName[i];
}

// A source of another class hands over only what the base class copies. From a relay panel the
// derived zone mode, counts and barriers come along too, so the copy matches its source without a
// recount. A new member must be added here or copies will lack it.
bool CRelayDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CRelayDoc*>(source);
    if (!s)
        return true;
    // Whole copies (undo snapshots) carry the load properties; a panel pasted onto keeps its own.
    if (all)
        m_aLoadProperties = s->m_aLoadProperties;
    m_nRelayCount = s->m_nRelayCount;
    m_nAddressCount = s->m_nAddressCount;
    m_nModel = s->m_nModel;
    m_nClockOption = s->m_nClockOption;
    m_nDoor = s->m_nDoor;
    m_nMounting = s->m_nMounting;
    m_strComments = s->m_strComments;
    m_astrLineFeedPanel = s->m_astrLineFeedPanel;
    m_astrLineFeedCircuit = s->m_astrLineFeedCircuit;
    m_anZone = s->m_anZone;
    m_astrZoneText = s->m_astrZoneText;
    m_anRelayType = s->m_anRelayType;
    m_anVoltage = s->m_anVoltage;
    m_astrLoadName = s->m_astrLoadName;
    m_abBarrier = s->m_abBarrier;
    m_strDimensions = s->m_strDimensions;
    m_nNemaRating = s->m_nNemaRating;
    m_strSerialNumber = s->m_strSerialNumber;
    m_nPolarity = s->m_nPolarity;
    m_nPanelMode = s->m_nPanelMode;
    m_nZoneMode = s->m_nZoneMode;
    m_stats = s->m_stats;
    m_strPowerSupplyCircuit = s->m_strPowerSupplyCircuit;
    m_nSupplyVoltage = s->m_nSupplyVoltage;
    m_nNoKnockouts = s->m_nNoKnockouts;
    m_astrZoneName = s->m_astrZoneName;
    return true;
}

// The panel keys must go out before the lists: on reading, the relay count turns every type into a
// space, so a count that followed RELAYS would wipe the types just read.
void CRelayDoc::WriteRecordFields(CJobArchive& ar) {
    for (const SPanelKey& key : kPanelKeys) {
        if (key.pnNumber)
            ar.WriteUIntField(key.nCode, static_cast<quint32>(this->*key.pnNumber));
        else
            ar.WriteTextField(key.nCode, key.pstrText ? this->*key.pstrText : GetNemaText());
    }
    WriteRelays(ar);
    WriteZones(ar);
}

void CRelayDoc::WriteRelays(CJobArchive& ar) const {
    // Only the positions in use are written; values held beyond the relay count do not reach the
    // archive.
    ar.WriteList(4, u"RELAYS", u"RELAY", GetUsedPositions(), [&](int position) {
        const auto p = static_cast<std::size_t>(position);
        for (const SRelayKey& key : kRelayKeys) {
            if (key.panNumber)
                ar.WriteUIntField(key.nCode, static_cast<quint32>((this->*key.panNumber)[p]));
            else
                ar.WriteTextField(key.nCode, (this->*key.pastrText)[p]);
        }
        m_aLoadProperties[p].Write(ar);
    });
}

// A panel without zones gets no ZONES list at all, and in eight-zone mode only the first 8 of the
// 16 names are written.
void CRelayDoc::WriteZones(CJobArchive& ar) {
    const int zones = GetZoneCount();
    if (zones == 0)
        return;
    ar.WriteList(8, u"ZONES", u"ZONE", zones,
                 [&](int zone) { ar.WriteTextField(13, m_astrZoneName[static_cast<std::size_t>(zone)]); });
}

bool CRelayDoc::ReadRecordField(CJobArchive& ar, int code, const QString& value) {
    switch (code) {
    case 4:
        return ReadRelays(ar);
    case 8:
        return ReadZones(ar);
    // These codes are refused at panel level, and the false result reports that to the caller.
    case 5:
    case 6:
    case 7:
        return false;
    // The address count has no row in kPanelKeys, so its range of 1 to 6 is applied here.
    case 14:
        CJobArchive::StoreInRange(m_nAddressCount, value, 1, kAddressCountLimit);
        return true;
    default:
        // The head fields get the first try at a code; one that neither they nor the panel table
        // know is passed over without failing the read.
        if (!ReadHeadField(code, value))
            ReadPanelField(code, value);
        return true;
    }
}

void CRelayDoc::ReadPanelField(int code, const QString& value) {
    const SPanelKey* key = FindKey(kPanelKeys, code);
    if (!key)
        return;
    if (key->pnNumber)
        CJobArchive::StoreInRange(this->*key->pnNumber, value, key->nLow, key->nHigh);
    else if (key->pstrText)
        this->*key->pstrText = value;
    else
        ReadNemaText(value, m_nNemaRating);
    // A count read makes every position a space until its RELAY element says otherwise.
    if (code == kRelayCountKey)
        m_anRelayType.fill(RelaySpace);
}

bool CRelayDoc::ReadRelays(CJobArchive& ar) {
    return ar.ReadList(4, [&] { return ReadRelay(ar); });
}

bool CRelayDoc::ReadRelay(CJobArchive& ar) {
    // The limit is the relay count already read from the panel keys.
    return ar.ReadElement(7, GetUsedPositions(), [&](int position, int code, const QString& value) {
        const SRelayKey* key = FindKey(kRelayKeys, code);
        // A relay key without a usable position fails the read, as there is no array slot for its
        // value; an unknown key in the same state is ignored.
        if (key && position < 0)
            return false;
        if (position < 0)
            return true;
        const auto p = static_cast<std::size_t>(position);
        // Codes outside the relay table go to the load properties, which WriteRelays puts after
        // the relay's own keys. The table is asked first, so 13 to 19 never reach them.
        if (!key)
            m_aLoadProperties[p].ReadKey(code, value);
        else if (key->panNumber)
            CJobArchive::StoreInRange((this->*key->panNumber)[p], value, key->nLow, key->nHigh);
        else
            (this->*key->pastrText)[p] = value;
        return true;
    });
}

bool CRelayDoc::ReadZones(CJobArchive& ar) {
    // The limit is all 16 names, not the current zone mode, so reading does not depend on the
    // model or panel mode.
    return ar.ReadElements(8, kMaxZones, [&](int zone, int code, const QString& value) {
        if (code != 13)
            return true;
        if (zone < 0)
            return false;
        m_astrZoneName[static_cast<std::size_t>(zone)] = value;
        return true;
    });
}

// Indexed by model. The smaller remote enclosure of model 0 is not in this list.
const std::array<QString, 8>& CRelayDoc::StandardDimensions() {
    return kDimensions;
}

void CRelayDoc::UpdateStandardDimensions() {
    // A standard size is replaced even if the user typed it, since only the text is compared.
    // After a change from model 2 to 3, 18 by 12 becomes 25.5 by 20, while a size found in no
    // model stays.
    if (!m_strDimensions.isEmpty() && !IsStandardDimensions(m_strDimensions))
        return;
    // m_nModel is a public member that can hold any number, so it is limited before it serves as
    // an index.
    const int model = std::clamp(m_nModel, 0, kModelCount - 1);
    m_strDimensions =
        model == 0 && m_nClockOption == ClockRemote ? kRemoteDimensions : kDimensions[static_cast<std::size_t>(model)];
}
