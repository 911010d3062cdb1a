/*
 * Turns the bus file's schedule entries into the byte image of the clock's schedule memory. Each
 * entry is first parsed whole into two arrays of events, one for on and one for off, and its words
 * are written only once everything in it proved valid. Event text becomes a kind and a 16-bit
 * value, to which the two holidays add a state in the flags. The first malformed entry ends the
 * reading.
 */
#include "ClockSchedules.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace sim {

namespace {

constexpr int kRecord = 64;
constexpr int kSchedules = 32;
constexpr int kDays = 9;
constexpr int kHolidays = 7; // the day index of "Holiday 1"
constexpr int kLastGroup = 31;
// At 12 units a minute, 2730 minutes make 32760, which fits; 2731 would make 32772, past 32767.
constexpr int kLongestOffset = 2730; // minutes that fit a signed 16-bit count of 5 seconds

enum { KindTime = 0, KindDawn = 1, KindDusk = 2, KindNone = 3 };
enum { Omitted = 0, Applies = 1, NotOmitted = 2, NoEvent = 3 };
constexpr uint8_t kTimeBit16 = 0x40;

// February has 29 days whatever the year, so "Mar 1" is 31 + 29 = 60 every year.
constexpr std::array<int, 12> kMonthDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const QStringList kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const QStringList kDayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Holiday 1", "Holiday 2"};

struct Event {
    uint8_t flags = KindNone;
    uint16_t value = 0;
};

// Word 5 of schedule index 1 lands at bytes 74 and 75. A negative value is stored as its low 16
// bits.
void putWord(std::vector<uint8_t>& bytes, int schedule, int word, int value) {
    const size_t at = size_t(schedule * kRecord + 2 * word);
    bytes[at] = uint8_t(value >> 8);
    bytes[at + 1] = uint8_t(value);
}

// "Mar 1" as the day of the 366-day year less one; -1 for no such day.
int dayOfYear(const QString& text) {
    const QStringList parts = text.split(' ', Qt::SkipEmptyParts);
    const int month = parts.size() == 2 ? int(kMonths.indexOf(parts[0])) : -1;
    bool ok = false;
    const int day = parts.size() == 2 ? parts[1].toInt(&ok) : 0;
    if (month < 0 || !ok || day < 1 || day > kMonthDays[size_t(month)])
        return -1;
    int before = 0;
    for (int m = 0; m < month; ++m)
        before += kMonthDays[size_t(m)];
    return before + day - 1;
}

// The event without its holiday state; FALSE for text that names none.
bool readKindAndValue(const QString& text, Event& event) {
    static const QRegularExpression time(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?$)");
    static const QRegularExpression offset(R"(^(dusk|dawn)([+-]\d+)?$)");
    if (text == "none") {
        event = Event{};
        return true;
    }
    if (const auto match = time.match(text); match.hasMatch()) {
        const int hour = match.captured(1).toInt();
        const int minute = match.captured(2).toInt();
        const int second = match.captured(3).toInt();
        if (hour > 23 || minute > 59 || second > 59)
            return false;
        // "23:59:59" is 86399 = 0x1517F, so 0x517F goes into the value and bit 16 into the flags;
        // times from 18:12:16 on need that bit.
        const int seconds = (hour * 60 + minute) * 60 + second;
        event = {uint8_t(KindTime | (seconds > 0xFFFF ? kTimeBit16 : 0)), uint16_t(seconds)};
        return true;
    }
    if (const auto match = offset.match(text); match.hasMatch()) {
        const int minutes = match.captured(2).toInt();
        if (minutes < -kLongestOffset || minutes > kLongestOffset)
            return false;
        // "dusk-30" gives -360, stored as 0xFE98; plain "dusk" has an empty capture and gives 0.
        event = {uint8_t(match.captured(1) == "dusk" ? KindDusk : KindDawn), uint16_t(minutes * 12)};
        return true;
    }
    return false;
}

// Only a holiday's on event may be an omission word; elsewhere the word falls through to
// readKindAndValue, which refuses it.
bool readEvent(const QString& text, int day, bool on, Event& event) {
    const bool holiday = day >= kHolidays;
    if (holiday && on && (text == "Omitted" || text == "Not Omitted")) {
        event = {uint8_t(KindTime | (text == "Omitted" ? Omitted : NotOmitted) << 2), 0};
        return true;
    }
    if (!readKindAndValue(text, event))
        return false;
    // The mask drops bit 16 of a time before the kind is compared. On a holiday "dusk" becomes 2 |
    // 1 << 2 = 6 and "none" 3 | 3 << 2 = 15.
    if (holiday)
        event.flags |= uint8_t(((event.flags & 3) == KindNone ? NoEvent : Applies) << 2);
    return true;
}

// A day's name or a range of weekdays ("Mon-Fri") as the day indexes it covers.
std::vector<int> daysNamed(const QString& key) {
    if (const int day = int(kDayNames.indexOf(key)); day >= 0)
        return {day};
    const QStringList ends = key.split('-');
    const int first = ends.size() == 2 ? int(kDayNames.indexOf(ends[0])) : -1;
    const int last = ends.size() == 2 ? int(kDayNames.indexOf(ends[1])) : -1;
    // A range has to run forward within Mon..Sun, so "Sat-Mon" or one ending in a holiday yields
    // no days, which readDays takes as an error.
    if (first < 0 || last < first || last >= kHolidays)
        return {};
    std::vector<int> days;
    for (int day = first; day <= last; ++day)
        days.push_back(day);
    return days;
}

bool readDays(const QJsonObject& entry, std::array<Event, kDays>& on, std::array<Event, kDays>& off) {
    // Holidays left out need the state bits for no event too, 0x0F instead of the default 3, so
    // they are filled in before the keys are read.
    for (int day = kHolidays; day < kDays; ++day) {
        readEvent("none", day, true, on[size_t(day)]);
        readEvent("none", day, false, off[size_t(day)]);
    }
    const QJsonObject days = entry.value("days").toObject();
    for (auto it = days.begin(); it != days.end(); ++it) {
        const QJsonArray events = it.value().toArray();
        const std::vector<int> covered = daysNamed(it.key());
        if (covered.empty() || events.size() != 2)
            return false;
        for (int day : covered) {
            if (!readEvent(events[0].toString(), day, true, on[size_t(day)]) ||
                !readEvent(events[1].toString(), day, false, off[size_t(day)]))
                return false;
        }
    }
    return true;
}

bool readSchedule(const QJsonObject& entry, std::vector<uint8_t>& bytes) {
    const int schedule = entry.value("schedule").toInt() - 1;
    // A missing group must not pass for group 0, hence the -1; a missing schedule number already
    // ends up as -1.
    const int group = entry.value("group").toInt(-1);
    const int from = dayOfYear(entry.value("from").toString());
    const int to = dayOfYear(entry.value("to").toString());
    std::array<Event, kDays> on{};
    std::array<Event, kDays> off{};
    if (schedule < 0 || schedule >= kSchedules || group < 0 || group > kLastGroup || from < 0 || to < 0 ||
        !readDays(entry, on, off))
        return false;
    // Word 0 isn't written and keeps the zero from readSchedules. Flags take words 5..13 and
    // values 14..31, so day 8 fills the record's last two.
    putWord(bytes, schedule, 1, group);
    putWord(bytes, schedule, 2, from);
    putWord(bytes, schedule, 3, to);
    putWord(bytes, schedule, 4, 127);
    for (int day = 0; day < kDays; ++day) {
        putWord(bytes, schedule, 5 + day, on[size_t(day)].flags << 8 | off[size_t(day)].flags);
        putWord(bytes, schedule, 14 + 2 * day, on[size_t(day)].value);
        putWord(bytes, schedule, 15 + 2 * day, off[size_t(day)].value);
    }
    return true;
}

} // namespace

bool readSchedules(const QJsonValue& schedules, std::vector<uint8_t>& bytes, std::string& error) {
    // A value that is no array counts as an empty one and leaves 2048 zeros. After a failure the
    // entries read before it are still in bytes.
    bytes.assign(kScheduleBytes, 0);
    for (const QJsonValue& entry : schedules.toArray()) {
        if (!readSchedule(entry.toObject(), bytes)) {
            error = "a schedule needs a number 1..32, a group 0..31, \"from\" and \"to\" days (\"Mar 1\") "
                    "and \"days\" naming days with an on and an off event";
            return false;
        }
    }
    return true;
}

} // namespace sim
