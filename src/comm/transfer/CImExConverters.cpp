/*
 * Converts the clock's schedules between CDTCDoc and 64-byte records in the clock's memory image,
 * in both directions. Each conversion wraps a record's bytes in a CRecord and hands it to
 * WriteSchedule or ReadSchedule, which translate the events through Encode and Decode. The
 * schedule type is not stored; reading infers it from which days have equal words. Writing reports
 * nothing, so ScheduleLosses is the way to learn what a record cannot hold.
 */
#include "comm/transfer/CImExConverters.h"

#include "comm/transfer/CModuleImage.h"
#include "devices/clock/CDTCDoc.h"

#include <array>

namespace {

using CEvent = CTimeSchedule::CEvent;

constexpr std::array<int, 12> kMonthLengths{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kYearDays = 366;
constexpr quint16 kRecordMark = 127;

// Words of a schedule record.
constexpr int kGroupWord = 1;
constexpr int kStartWord = 2;
constexpr int kEndWord = 3;
constexpr int kMarkWord = 4;
constexpr int kFlagsWord = 5;
constexpr int kValueWord = 14;

// An event's flags byte.
enum EKind { KindTime = 0, KindDawn = 1, KindDusk = 2, KindNone = 3 };
// Bits 0 and 1 hold the kind, bits 2 and 3 a holiday's state, and bit 6 is the seventeenth bit of
// a time in seconds.
constexpr int kKindMask = 0x03;
constexpr int kHolidayShift = 2;
constexpr int kHighSecondBit = 0x40;
enum EHolidayState { HolidayOmitted = 0, HolidayApplies = 1, HolidayNotOmitted = 2, HolidayNone = 3 };

constexpr int kOffsetUnits = 12; // 5-second units per minute
constexpr int kGroupMask = 31;

bool IsHoliday(int day) {
    return day == CTimeSchedule::Holiday1 || day == CTimeSchedule::Holiday2;
}

// One schedule record inside the image, read and written word by word.
class CRecord {
public:
    // When the image has no such page the pointer stays null; Word and SetWord do not check it, so
    // IsValid must be asked first.
    CRecord(CModuleImage& image, int schedule) {
        const int offset = schedule * CImExConverters::kScheduleRecordSize;
        quint8* page = image.GetPage(offset / CModuleImage::kPageSize);
        m_pBytes = page ? page + offset % CModuleImage::kPageSize : nullptr;
    }
    bool IsValid() const { return m_pBytes != nullptr; }
    quint16 Word(int w) const { return quint16(m_pBytes[2 * w] << 8 | m_pBytes[2 * w + 1]); }
    void SetWord(int w, quint16 value) {
        m_pBytes[2 * w] = quint8(value >> 8);
        m_pBytes[2 * w + 1] = quint8(value);
    }

private:
    quint8* m_pBytes;
};

// Month counts from 0 and day from 1, so 1 January gives 0. 1 March is 31 + 29 + 1 - 1 = 60 in
// every year, leap or not.
int DayOfYear(int month, int day) {
    int before = 0;
    for (int m = 0; m < month && m < 12; ++m)
        before += kMonthLengths[size_t(m)];
    return before + day - 1;
}

void DateOfWord(quint16 word, int& month, int& day) {
    // Clamping keeps a word beyond the year on a real date: 0xFFFF becomes day 366, 31 December.
    // Word 60 becomes day 61, which is in month 2, and 61 - 60 gives 1 March.
    const int n = qBound(1, int(word) + 1, kYearDays);
    month = CImExConverters::MonthOfDay(n);
    day = n - DayOfYear(month, 1);
}

struct CEncoded {
    int nFlags = 0;
    quint16 wValue = 0;
};

CEncoded Encode(const CEvent& event) {
    switch (event.m_nType) {
    case CTimeSchedule::EventTime: {
        // A day runs to 86399 seconds, more than 16 bits hold. 20:00:00 is 72000, so the flag is
        // set and the word keeps 72000 - 65536 = 6464.
        const int seconds = (event.m_nHour * 60 + event.m_nMinute) * 60 + event.m_nSecond;
        return {KindTime | (seconds > 0xFFFF ? kHighSecondBit : 0), quint16(seconds)};
    }
    case CTimeSchedule::EventNone:
        return {KindNone, 0};
    case CTimeSchedule::EventDusk:
        return {KindDusk, quint16(event.m_nOffset * kOffsetUnits)};
    case CTimeSchedule::EventDawn:
        return {KindDawn, quint16(event.m_nOffset * kOffsetUnits)};
    default:
        return {KindTime, 0};
    }
}

int HolidayState(int eventType) {
    switch (eventType) {
    case CTimeSchedule::EventNone:
        return HolidayNone;
    case CTimeSchedule::EventOmitted:
        return HolidayOmitted;
    case CTimeSchedule::EventNotOmitted:
        return HolidayNotOmitted;
    default:
        return HolidayApplies;
    }
}

// Sets only the fields its kind uses; the others keep what the event held before, such as the
// offset of an event that becomes a time.
void Decode(int flags, quint16 value, CEvent& event) {
    switch (flags & kKindMask) {
    case KindTime: {
        const int seconds = value + ((flags & kHighSecondBit) ? 0x10000 : 0);
        event.m_nType = CTimeSchedule::EventTime;
        event.m_nHour = seconds / 3600;
        event.m_nMinute = seconds % 3600 / 60;
        event.m_nSecond = seconds % 60;
        break;
    }
    case KindDawn:
    case KindDusk:
        event.m_nType = (flags & kKindMask) == KindDawn ? CTimeSchedule::EventDawn : CTimeSchedule::EventDusk;
        // An offset of -30 minutes is stored as -360 units, 65176 when read unsigned; the cast
        // restores the sign before the division. A value between whole minutes is cut towards
        // zero.
        event.m_nOffset = qint16(value) / kOffsetUnits;
        break;
    default:
        event.m_nType = CTimeSchedule::EventNone;
        break;
    }
}

// Word 0 is left as the image holds it. Flags fill words 5 to 13, and the on and off values fill
// words 14 to 31 in pairs by day.
void WriteSchedule(const CTimeSchedule& schedule, CRecord& record) {
    record.SetWord(kGroupWord, quint16(schedule.m_nGroup & kGroupMask));
    record.SetWord(kStartWord, quint16(DayOfYear(schedule.m_nStartMonth, schedule.m_nStartDay)));
    record.SetWord(kEndWord, quint16(DayOfYear(schedule.m_nEndMonth, schedule.m_nEndDay)));
    record.SetWord(kMarkWord, kRecordMark);
    for (int d = 0; d < CTimeSchedule::kDayTypes; ++d) {
        const int e = schedule.GetEffectiveDay(d);
        CEncoded on = Encode(schedule.m_aOnEvents[size_t(e)]);
        CEncoded off = Encode(schedule.m_aOffEvents[size_t(e)]);
        // The events come from day e, but the state comes from the holiday's own entry, because
        // Encode turns omitted and not omitted into a plain zero time. A not omitted holiday that
        // uses its own entry gets the flags 0 | 2 << 2 = 8.
        if (IsHoliday(d)) {
            on.nFlags |= HolidayState(schedule.m_aOnEvents[size_t(d)].m_nType) << kHolidayShift;
            off.nFlags |= HolidayState(schedule.m_aOffEvents[size_t(d)].m_nType) << kHolidayShift;
        }
        record.SetWord(kFlagsWord + d, quint16(on.nFlags << 8 | off.nFlags));
        record.SetWord(kValueWord + 2 * d, on.wValue);
        record.SetWord(kValueWord + 2 * d + 1, off.wValue);
    }
}

bool DayDiffers(const CRecord& record, int d) {
    return record.Word(kFlagsWord + d) != record.Word(kFlagsWord) ||
           record.Word(kValueWord + 2 * d) != record.Word(kValueWord) ||
           record.Word(kValueWord + 2 * d + 1) != record.Word(kValueWord + 1);
}

// The weekdays are tested first, because a difference among them needs ByDay whatever the weekend
// holds. Holidays take no part in the choice.
int TypeOfRecord(const CRecord& record) {
    for (int d = CTimeSchedule::Tuesday; d <= CTimeSchedule::Friday; ++d)
        if (DayDiffers(record, d))
            return CTimeSchedule::ByDay;
    if (DayDiffers(record, CTimeSchedule::Saturday) || DayDiffers(record, CTimeSchedule::Sunday))
        return CTimeSchedule::WeekdaysSatSun;
    return CTimeSchedule::SevenDay;
}

void ReadSchedule(const CRecord& record, CTimeSchedule& schedule) {
    const quint16 group = record.Word(kGroupWord);
    schedule.m_nGroup = group ? group & kGroupMask : 0;
    schedule.m_nType = TypeOfRecord(record);
    DateOfWord(record.Word(kStartWord), schedule.m_nStartMonth, schedule.m_nStartDay);
    DateOfWord(record.Word(kEndWord), schedule.m_nEndMonth, schedule.m_nEndDay);
    for (int d = 0; d < CTimeSchedule::kDayTypes; ++d) {
        const quint16 flags = record.Word(kFlagsWord + d);
        CEvent& on = schedule.m_aOnEvents[size_t(d)];
        Decode(flags >> 8, record.Word(kValueWord + 2 * d), on);
        Decode(flags & 0xFF, record.Word(kValueWord + 2 * d + 1), schedule.m_aOffEvents[size_t(d)]);
        if (!IsHoliday(d))
            continue;
        // Only the on byte carries the holiday's state; the off event stays as decoded, since
        // "Omitted" is no type an off event may take.
        switch (flags >> 8 >> kHolidayShift & 3) {
        // These three states replace the type Decode has set; HolidayApplies keeps the decoded
        // event.
        case HolidayOmitted:
            on.m_nType = CTimeSchedule::EventOmitted;
            break;
        case HolidayNotOmitted:
            on.m_nType = CTimeSchedule::EventNotOmitted;
            break;
        case HolidayNone:
            on.m_nType = CTimeSchedule::EventNone;
            break;
        default:
            break;
        }
    }
}

bool IsClockImage(const CModuleImage* image) {
    return image && image->GetKind() == CModuleImage::KindClock;
}

QString DayName(int d) {
    static const std::array<const char*, CTimeSchedule::kDayTypes> names{
        "Monday",   "Tuesday", "Wednesday", "Thursday", "Friday",
        "Saturday", "Sunday",  "Holiday 1", "Holiday 2"};
    return QString::fromLatin1(names[size_t(d)]);
}

void AddOffsetLoss(QStringList& losses, const CTimeSchedule& schedule, int d, bool off) {
    const CEvent& event = (off ? schedule.m_aOffEvents : schedule.m_aOnEvents)[size_t(d)];
    // Only dawn and dusk use the offset. 2730 minutes make 32760 units, which fit a signed 16-bit
    // word; 2731 make 32772 and would read back as -2730.
    const bool sun = event.m_nType == CTimeSchedule::EventDusk || event.m_nType == CTimeSchedule::EventDawn;
    if (!sun || qAbs(event.m_nOffset) <= CImExConverters::kMaxClockOffset)
        return;
    losses << QStringLiteral("%1, %2 %3 event: an offset of %4 minutes (the clock holds -%5 to %5)")
                  .arg(schedule.m_strName, DayName(d), off ? QStringLiteral("off") : QStringLiteral("on"))
                  .arg(event.m_nOffset)
                  .arg(CImExConverters::kMaxClockOffset);
}

} // namespace

// Moves on while the day lies past the end of the current month: day 61 passes 31 and 60 and stops
// at month 2. The limit of 11 keeps later days in December and the index inside the table.
int CImExConverters::MonthOfDay(int day) {
    int month = 0;
    int end = kMonthLengths[0];
    while (day > end && month < 11)
        end += kMonthLengths[size_t(++month)];
    return month;
}

void CImExConverters::ScheduleDocToImage(const CDTCDoc* doc, CModuleImage* image) {
    if (!doc || !IsClockImage(image))
        return;
    for (int s = 0; s < CDTCDoc::kSchedules; ++s) {
        CRecord record(*image, s);
        if (record.IsValid())
            WriteSchedule(doc->m_aSchedules[size_t(s)], record);
    }
}

void CImExConverters::ScheduleImageToDoc(CDTCDoc* doc, CModuleImage* image) {
    if (!doc || !IsClockImage(image))
        return;
    for (int s = 0; s < CDTCDoc::kSchedules; ++s) {
        const CRecord record(*image, s);
        if (record.IsValid())
            ReadSchedule(record, doc->m_aSchedules[size_t(s)]);
    }
}

QStringList CImExConverters::ScheduleLosses(const CDTCDoc& doc) {
    QStringList losses;
    for (const CTimeSchedule& schedule : doc.m_aSchedules) {
        if (schedule.m_nGroup > kGroupMask)
            losses << QStringLiteral("%1: group %2 (written as no group)")
                          .arg(schedule.m_strName)
                          .arg(schedule.m_nGroup);
        for (int d = 0; d < CTimeSchedule::kDayTypes; ++d) {
            // WriteSchedule takes such a day's events from another day, so its own offset never
            // reaches the record and is not reported.
            if (schedule.GetEffectiveDay(d) != d)
                continue;
            AddOffsetLoss(losses, schedule, d, false);
            AddOffsetLoss(losses, schedule, d, true);
        }
    }
    return losses;
}
