/*
 * Holds a breaker panel's data and carries it to and from the job archive, in the current and the
 * older format. The base class's record calls back into WriteRecordFields and ReadRecordField, and
 * the BREAKERS list inside goes element by element through WriteBreaker or ReadBreaker. While an
 * element is read, CBreakerElement writes into the panel's arrays but holds old-style keys back
 * until the element ends. After loading, ComputeSlotOwners derives from the poles which breaker
 * covers which position; the type count, the printout and the drawing depend on that table. The
 * size must be read before the breakers, because it limits the numbers accepted.
 */
#include "devices/breaker/CBreakerDoc.h"

#include "document/CDeviceClass.h"
#include "document/CJobArchive.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <map>

const CDeviceClass CBreakerDoc::Class{"CBreakerDoc", 7, &CreateDevice<CBreakerDoc>};

namespace {

// Indexed by the stored size. The 21 at index 10 breaks the steps of two, so one formula does not
// give the count: index 9 is 20, index 11 is 22 and index 15 is 30.
constexpr std::array<int, CBreakerDoc::kSizeCount> kPositionCount = {
    2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 21, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42,
};

// The order is that of m_nNemaRating, and the file stores the text itself, so a changed text would
// no longer be recognised in existing files.
constexpr std::array<const char16_t*, 4> kNemaTexts = {u"1", u"4", u"4X", u"12"};

// Older files described a breaker by a type code, with amps and poles of their own for
// branch breakers. The type code of a remote breaker stands for one of these ratings.
struct CBreakerRating {
    int nAmps;
    int nPoles;
};
// clang-format off
constexpr std::array<CBreakerRating, 9> kLegacyTypes = {{
    {15, 1}, {15, 2}, {15, 3}, {20, 1}, {20, 2}, {20, 3}, {30, 1}, {30, 2}, {30, 3},
}};
// clang-format on
constexpr std::array<int, 15> kLegacyAmps = {0, 15, 20, 25, 30, 40, 45, 50, 55, 60, 70, 80, 90, 95, 100};

struct CLegacyBreaker {
    // Defaults for old keys an element leaves out. Type 0 is also 15 amps and one pole, so both
    // kinds of breaker start from the same rating.
    int nAmps = 15;
    int nPoles = 1;
    int nType = 0;
};

// One BREAKER element being read: the position its number named and the old-style keys,
// which are resolved only at the element's end, once its remote flag is known.
class CBreakerElement {
public:
    explicit CBreakerElement(CBreakerDoc& doc) : m_doc(doc) {}

    void SetPosition(int index) { m_nPosition = index; }
    // FALSE when a field of the position comes before a valid breaker number.
    bool ReadField(int code, const QString& value);
    void ApplyLegacy() const;

private:
    bool ReadPositionField(int code, const QString& value);

    CBreakerDoc& m_doc;
    int m_nPosition = -1;
    // Keyed by array index. An entry exists only once a valid old key was read, so ApplyLegacy
    // leaves the ratings of other positions alone.
    std::map<int, CLegacyBreaker> m_legacy;
};

// Sorts a field into load properties, position fields and codes it does not know, which are
// accepted and ignored.
bool CBreakerElement::ReadField(int code, const QString& value) {
    if (code >= CLoadProperties::kFirstKey &&
        code < CLoadProperties::kFirstKey + CLoadProperties::WordCount) {
        // Load properties before the breaker number have no load to belong to.
        if (m_nPosition >= 0)
            m_doc.m_aLoadProperties[static_cast<std::size_t>(m_nPosition)].ReadKey(code, value);
        return true;
    }
    static constexpr std::array kPositionKeys = {13, 14, 15, 16, 18, 19, 38, 39};
    if (std::find(kPositionKeys.begin(), kPositionKeys.end(), code) == kPositionKeys.end())
        return true;
    return m_nPosition >= 0 && ReadPositionField(code, value);
}

bool CBreakerElement::ReadPositionField(int code, const QString& value) {
    const auto i = static_cast<std::size_t>(m_nPosition);
    int number = 0;
    switch (code) {
    case 13:
        CJobArchive::StoreInRange(m_doc.m_anRemote[i], value, 0, 1);
        break;
    case 38:
        m_doc.m_anAmps[i] = TextRules::ReadDecimal(value);
        break;
    case 39:
        m_doc.m_anPoles[i] = TextRules::ReadDecimal(value);
        break;
    case 18:
        m_doc.m_astrZone[i] = value;
        break;
    case 19:
        m_doc.m_astrLoadName[i] = value;
        break;
    case 14:
        // The range check matters because ApplyLegacy uses the code as a table index without
        // checking it again.
        if (CJobArchive::StoreInRange(number, value, 0, static_cast<int>(kLegacyTypes.size()) - 1))
            m_legacy[m_nPosition].nType = number;
        break;
    case 15:
        number = TextRules::ReadDecimal(value);
        // Amps outside the old list are dropped and the earlier or default value stays; 0 is in
        // the list and makes the position a space.
        if (std::find(kLegacyAmps.begin(), kLegacyAmps.end(), number) != kLegacyAmps.end())
            m_legacy[m_nPosition].nAmps = number;
        break;
    case 16:
        if (CJobArchive::StoreInRange(number, value, 1, 3))
            m_legacy[m_nPosition].nPoles = number;
        break;
    }
    return true;
}

// Turns the collected old keys into amps and poles. A remote breaker of type 5 becomes 20 amps and
// three poles from the table; a branch breaker takes its own amps and poles, and its type is
// ignored. This runs after the element's last field, so the result replaces values from codes 38
// and 39 in the same element.
void CBreakerElement::ApplyLegacy() const {
    for (const auto& [index, entry] : m_legacy) {
        const auto i = static_cast<std::size_t>(index);
        const CBreakerRating rating = m_doc.m_anRemote[i] == 0
                                          ? CBreakerRating{entry.nAmps, entry.nPoles}
                                          : kLegacyTypes[static_cast<std::size_t>(entry.nType)];
        m_doc.m_anAmps[i] = rating.nAmps;
        m_doc.m_anPoles[i] = rating.nPoles;
    }
}

} // namespace

// Starts every position as a remote breaker of 15 amps and one pole that owns itself, so a new
// panel counts "1P15ARB" 42 times. Owners must agree with the poles from the start, because they
// are used as array indexes.
CBreakerDoc::CBreakerDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {
    for (int i = 0; i < kPositions; ++i)
        m_anOwner[static_cast<std::size_t>(i)] = i;
    m_anRemote.fill(1);
    m_anAmps.fill(15);
    m_anPoles.fill(1);
}

QString CBreakerDoc::GetPartNumber() const {
    return QStringLiteral("Breaker");
}

// An index outside the range leaves the caller's text as it was.
void CBreakerDoc::GetLoadName(bool, int index, QString& text) const {
    if (index >= 0 && index < kPositions)
        text = m_astrLoadName[static_cast<std::size_t>(index)];
}

bool CBreakerDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CBreakerDoc*>(source);
    // A source of another device kind has only the common part to give, which still counts as
    // success.
    if (!s)
        return true;
    m_nVoltage = s->m_nVoltage;
    m_nSpare = s->m_nSpare;
    m_nClockOption = s->m_nClockOption;
    m_nSizeIndex = s->m_nSizeIndex;
    m_strComments = s->m_strComments;
    m_strSerialNumber = s->m_strSerialNumber;
    m_strDimensions = s->m_strDimensions;
    m_nNemaRating = s->m_nNemaRating;
    m_nMounting = s->m_nMounting;
    m_nFeedCurrent = s->m_nFeedCurrent;
    m_nFeedType = s->m_nFeedType;
    m_nAic = s->m_nAic;
    m_nFeedOrientation = s->m_nFeedOrientation;
    m_strPowerSupplyCircuit = s->m_strPowerSupplyCircuit;
    // Owners travel with the poles they were computed from, so the table need not be computed
    // again here.
    m_anOwner = s->m_anOwner;
    m_anRemote = s->m_anRemote;
    m_anAmps = s->m_anAmps;
    m_anPoles = s->m_anPoles;
    m_astrZone = s->m_astrZone;
    m_astrLoadName = s->m_astrLoadName;
    // Undo snapshots are whole copies and must bring the load properties back; a paste onto
    // an existing panel leaves the target's own.
    if (all)
        m_aLoadProperties = s->m_aLoadProperties;
    return true;
}

void CBreakerDoc::Serialize(CJobArchive& ar) {
    CBusItemDoc::Serialize(ar);
    // The owner table is not stored with the breakers and can be derived only when all the poles
    // are in.
    if (ar.IsLoading())
        ComputeSlotOwners();
}

int CBreakerDoc::PositionCount(int sizeIndex) {
    if (sizeIndex < 0 || sizeIndex >= kSizeCount)
        return kPositions;
    return kPositionCount[static_cast<std::size_t>(sizeIndex)];
}

// Walks from the top, so an upper breaker claims the positions below before they are reached. With
// three poles at index 0, indexes 2 and 4 get owner 0 and the poles stored there are ignored.
// Afterwards no entry is left at -1.
void CBreakerDoc::ComputeSlotOwners() {
    m_anOwner.fill(-1);
    for (int i = 0; i < kPositions; ++i) {
        if (m_anOwner[static_cast<std::size_t>(i)] >= 0)
            continue;
        m_anOwner[static_cast<std::size_t>(i)] = i;
        // The further poles sit below it in the same column.
        const int poles = m_anPoles[static_cast<std::size_t>(i)];
        // Stops at the end of the array: three poles at index 39 cover 41 as well, but not 43.
        for (int j = 1; j < poles && i + 2 * j < kPositions; ++j)
            m_anOwner[static_cast<std::size_t>(i + 2 * j)] = i;
    }
}

// A negative start clears all positions, and a start of 42 or more clears none. Poles, zones and
// names are kept.
void CBreakerDoc::ClearAmpsFrom(int firstIndex) {
    for (int i = std::max(firstIndex, 0); i < kPositions; ++i)
        m_anAmps[static_cast<std::size_t>(i)] = 0;
}

// Needs an up-to-date owner table. A breaker counts where it owns itself, so one with three poles
// adds 1 and not 3.
void CBreakerDoc::CountBreakerTypes(QMap<QString, int>& types) const {
    types.clear();
    const int count = GetPositionCount();
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (m_anOwner[k] != i)
            continue;
        const QString key = m_anAmps[k] == 0 ? QStringLiteral("Space")
                                             : QString::asprintf("%dP%dA%s", m_anPoles[k], m_anAmps[k],
                                                                 m_anRemote[k] ? "RB" : "BB");
        ++types[key];
    }
}

QString CBreakerDoc::GetEnclosureText() const {
    // An unknown rating falls back to the first text, so what is stored is a text ReadNemaText
    // recognises.
    const bool known = m_nNemaRating >= 0 && m_nNemaRating < static_cast<int>(kNemaTexts.size());
    return QString::fromUtf16(kNemaTexts[known ? static_cast<std::size_t>(m_nNemaRating) : 0]);
}

// The size goes out ahead of the list, since ReadBreaker checks the breaker numbers against it on
// the way back.
void CBreakerDoc::WriteRecordFields(CJobArchive& ar) {
    auto number = [&ar](int code, int value) { ar.WriteUIntField(code, static_cast<quint32>(value)); };
    number(16, m_nSizeIndex);
    number(18, m_nClockOption);
    number(19, m_nVoltage);
    number(20, m_nSpare);
    ar.WriteTextField(22, m_strPowerSupplyCircuit);
    ar.WriteTextField(24, m_strDimensions);
    ar.WriteTextField(25, GetEnclosureText());
    number(32, m_nMounting);
    number(33, m_nFeedCurrent);
    number(34, m_nFeedType);
    number(35, m_nAic);
    number(36, m_nFeedOrientation);
    ar.WriteTextField(26, m_strSerialNumber);
    ar.WriteTextField(30, m_strComments);
    ar.WriteList(4, u"BREAKERS", u"BREAKER", GetPositionCount(), [&](int i) { WriteBreaker(ar, i); });
}

// Codes are local to their level: 18 and 19 are zone and load name here, but clock option and
// voltage in the panel's record. The rating is written with 38 and 39 only, not with the old keys
// 14 to 16.
void CBreakerDoc::WriteBreaker(CJobArchive& ar, int index) const {
    const auto i = static_cast<std::size_t>(index);
    ar.WriteUIntField(13, static_cast<quint32>(m_anRemote[i]));
    ar.WriteUIntField(38, static_cast<quint32>(m_anAmps[i]));
    ar.WriteUIntField(39, static_cast<quint32>(m_anPoles[i]));
    ar.WriteTextField(18, m_astrZone[i]);
    ar.WriteTextField(19, m_astrLoadName[i]);
    m_aLoadProperties[i].Write(ar);
}

bool CBreakerDoc::ReadRecordField(CJobArchive& ar, int code, const QString& value) {
    switch (code) {
    case 4:
        return ReadBreakers(ar);
    case 5:
    case 6:
    case 7:
        return false;
    // A block of a kind this panel does not know is passed over whole, so that its fields
    // are not taken for the panel's own.
    case 8:
        return ar.SkipTo(9);
    case 14:
        CJobArchive::StoreInRange(m_nAddressCount, value, 1, 6);
        break;
    case 16:
        ReadSizeValue(value);
        break;
    case 18:
        CJobArchive::StoreInRange(m_nClockOption, value, 0, 2);
        break;
    case 19:
        CJobArchive::StoreInRange(m_nVoltage, value, 0, 2);
        break;
    case 20:
        CJobArchive::StoreInRange(m_nSpare, value, 0, 1);
        break;
    case 22:
        m_strPowerSupplyCircuit = value;
        break;
    case 24:
        m_strDimensions = value;
        break;
    case 25:
        ReadNemaText(value);
        break;
    case 26:
        m_strSerialNumber = value;
        break;
    case 30:
        m_strComments = value;
        break;
    case 32:
        // Stored without a range check, like codes 33 to 36; BuildPartNumber prints dashes for a
        // value outside its table.
        m_nMounting = TextRules::ReadDecimal(value);
        break;
    case 33:
        m_nFeedCurrent = TextRules::ReadDecimal(value);
        break;
    case 34:
        m_nFeedType = TextRules::ReadDecimal(value);
        break;
    case 35:
        m_nAic = TextRules::ReadDecimal(value);
        break;
    case 36:
        m_nFeedOrientation = TextRules::ReadDecimal(value);
        break;
    default:
        // A code that is not the panel's own is offered to the common head.
        ReadHeadField(code, value);
        break;
    }
    return true;
}

// Files of this version store 15 or 21. Older ones stored the index of a smaller panel,
// which opens as the next supported size with the positions it did not have as spaces; 21
// and anything beyond it leave the size as it is.
void CBreakerDoc::ReadSizeValue(const QString& value) {
    const int v = TextRules::ReadDecimal(value);
    if (v < 0 || v >= kSize42)
        return;
    // A stored 10 stood for 21 positions: the panel becomes one of 30, with spaces from array
    // index 21 on. A stored 18 stood for 36 and becomes 42, with spaces from index 36. The
    // clearing therefore goes by the stored index and not by the new size.
    m_nSizeIndex = v <= kSize30 ? kSize30 : kSize42;
    ClearAmpsFrom(PositionCount(v));
}

void CBreakerDoc::ReadNemaText(const QString& value) {
    const QStringView text = TextRules::TrimBlanks(value);
    for (std::size_t r = 0; r < kNemaTexts.size(); ++r) {
        // The comparison is exact, so "4x" does not match "4X". A text that matches none leaves
        // the rating unchanged.
        if (text == QStringView(kNemaTexts[r]))
            m_nNemaRating = static_cast<int>(r);
    }
}

bool CBreakerDoc::ReadBreakers(CJobArchive& ar) {
    return ar.ReadList(4, [&] { return ReadBreaker(ar); });
}

// Reads fields until code 7 ends the element. Code 12 carries the breaker number, counted from 1,
// and selects the array entry for the fields after it. A code below 7 does not belong in an
// element and makes the read fail.
bool CBreakerDoc::ReadBreaker(CJobArchive& ar) {
    CBreakerElement element(*this);
    QString value;
    for (;;) {
        const int code = ar.ReadField(value, 7);
        if (code == 7) {
            element.ApplyLegacy();
            return true;
        }
        if (code < 7)
            return false;
        if (code == 12) {
            const int n = TextRules::ReadDecimal(value);
            // A number beyond the panel's size, say 35 on a panel of 30, skips to the element's
            // end instead of failing outright.
            if (n < 1 || n > GetPositionCount())
                return ar.SkipTo(7);
            element.SetPosition(n - 1);
        } else if (!element.ReadField(code, value)) {
            return false;
        }
    }
}

QString CBreakerDoc::GetVoltageText() const {
    static const char* const kTexts[] = {"120V/240V", "120V/208V", "277V/480V"};
    return m_nVoltage >= 0 && m_nVoltage <= 2 ? QString::fromLatin1(kTexts[m_nVoltage]) : QString();
}
