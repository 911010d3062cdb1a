/*
 * Keeps one clock schedule: sets its defaults, decides which day's events apply and moves it to
 * and from the job archive as numbered fields. Reading starts in ReadRecordField, which hands the
 * nested day block to ReadDays and each field in it to ReadDayField. The day table drives both
 * writing and reading, so its codes can't drift apart. Codes are reused between the two levels: 13
 * is the group in a schedule but the on type in a day.
 */
#include "devices/clock/CTimeSchedule.h"

#include "document/CJobArchive.h"
#include "platform/TextRules.h"

#include <climits>

namespace {

using CEvent = CTimeSchedule::CEvent;

// The number fields of a DAY block, in the order the writer puts them. The offsets are the
// only signed fields and take any value.
struct CDayField {
    int nCode;
    bool bOff;
    // A pointer to member, applied to the on or the off event of the day at hand as bOff says.
    int CEvent::*pField;
    int nLow;
    int nHigh;
};

// The types stop at EventDawn here; ReadDayField raises that limit for the on event of a holiday.
constexpr CDayField kDayFields[] = {
    {13, false, &CEvent::m_nType, CTimeSchedule::EventTime, CTimeSchedule::EventDawn},
    {23, false, &CEvent::m_nOffset, INT_MIN, INT_MAX},
    {15, false, &CEvent::m_nHour, 0, 23},
    {16, false, &CEvent::m_nMinute, 0, 59},
    {17, false, &CEvent::m_nSecond, 0, 59},
    {18, true, &CEvent::m_nType, CTimeSchedule::EventTime, CTimeSchedule::EventDawn},
    {24, true, &CEvent::m_nOffset, INT_MIN, INT_MAX},
    {20, true, &CEvent::m_nHour, 0, 23},
    {21, true, &CEvent::m_nMinute, 0, 59},
    {22, true, &CEvent::m_nSecond, 0, 59},
};

// Older files carry the offsets biased by +60 under these codes; they are read, never written.
constexpr int kLegacyOnOffset = 14;
constexpr int kLegacyOffOffset = 19;
// A stored 75 stands for an offset of +15 and a stored 0 for -60.
constexpr int kLegacyBias = 60;

// The range 13..24 covers the table's codes and the two legacy ones, 14 and 19, without a gap.
constexpr int kFirstDayField = 13;
constexpr int kLastDayField = 24;

// The number fields of a SCHEDULE block.
struct CScheduleField {
    int nCode;
    int CTimeSchedule::*pField;
    int nLow;
    int nHigh;
};

// Write puts out the same codes by hand, so a change here must be made there too. Months count
// from 0 and days from 1; group 0 means none.
constexpr CScheduleField kScheduleFields[] = {
    {13, &CTimeSchedule::m_nGroup, 0, 32},
    {14, &CTimeSchedule::m_nType, CTimeSchedule::SevenDay, CTimeSchedule::ByDay},
    {16, &CTimeSchedule::m_nStartMonth, 0, 11},
    {17, &CTimeSchedule::m_nStartDay, 1, 31},
    {18, &CTimeSchedule::m_nEndMonth, 0, 11},
    {19, &CTimeSchedule::m_nEndDay, 1, 31},
};

constexpr int kNameCode = 15;
constexpr int kCommentCode = 30;
constexpr int kDaysBlock = 8;

bool IsHoliday(int day) {
    return day == CTimeSchedule::Holiday1 || day == CTimeSchedule::Holiday2;
}

// Offsets can be negative and are written as text, because the unsigned writer would turn -5 into
// 4294967291.
void WriteSigned(CJobArchive& ar, int code, int value) {
    ar.WriteTextField(code, QString::number(value));
}

} // namespace

// The defaults span the whole year, January 1 to December 31, with events on at 9:00 and off at
// 17:00. The on event of a holiday starts as not omitted.
void CTimeSchedule::Init(int number) {
    m_nType = SevenDay;
    m_nGroup = 0;
    m_strName = DefaultName(number);
    m_nStartMonth = 0;
    m_nStartDay = 1;
    m_nEndMonth = 11;
    m_nEndDay = 31;
    m_strComment.clear();
    for (int d = 0; d < kDayTypes; ++d) {
        m_aOnEvents[d] = CEvent{IsHoliday(d) ? EventNotOmitted : EventTime, 0, 9, 0, 0};
        m_aOffEvents[d] = CEvent{EventTime, 0, 17, 0, 0};
    }
}

// With SevenDay, Sunday gives Monday; with WeekdaysSatSun, Thursday gives Monday but Saturday
// stays itself. Holidays keep their own events under every type.
int CTimeSchedule::GetEffectiveDay(int day) const {
    if (day < Monday || day > Sunday)
        return day;
    if (m_nType == SevenDay)
        return Monday;
    if (m_nType == WeekdaysSatSun && day <= Friday)
        return Monday;
    return day;
}

// Leaves the name and the comment alone, so the target keeps its own.
void CTimeSchedule::CopySettingsFrom(const CTimeSchedule& source) {
    m_nType = source.m_nType;
    m_nGroup = source.m_nGroup;
    m_nStartMonth = source.m_nStartMonth;
    m_nStartDay = source.m_nStartDay;
    m_nEndMonth = source.m_nEndMonth;
    m_nEndDay = source.m_nEndDay;
    m_aOnEvents = source.m_aOnEvents;
    m_aOffEvents = source.m_aOffEvents;
}

void CTimeSchedule::Write(CJobArchive& ar) const {
    ar.WriteUIntField(13, static_cast<quint32>(m_nGroup));
    ar.WriteUIntField(14, static_cast<quint32>(m_nType));
    ar.WriteTextField(kNameCode, m_strName);
    ar.WriteTextField(kCommentCode, m_strComment);
    ar.WriteTextField(kDaysBlock, u"DAYSCHDATA");
    for (int d = 0; d < kDayTypes; ++d) {
        // Days are numbered from 1 in the archive and from 0 in the arrays.
        ar.WriteElement(10, u"DAY", d + 1, [&] {
            for (const CDayField& field : kDayFields) {
                const int value = (field.bOff ? m_aOffEvents : m_aOnEvents)[d].*field.pField;
                if (field.pField == &CEvent::m_nOffset)
                    WriteSigned(ar, field.nCode, value);
                else
                    ar.WriteUIntField(field.nCode, static_cast<quint32>(value));
            }
        });
    }
    ar.WriteTextField(9, u"ENDDAYSCHDATA");
    ar.WriteUIntField(16, static_cast<quint32>(m_nStartMonth));
    ar.WriteUIntField(17, static_cast<quint32>(m_nStartDay));
    ar.WriteUIntField(18, static_cast<quint32>(m_nEndMonth));
    ar.WriteUIntField(19, static_cast<quint32>(m_nEndDay));
}

// Must list the same codes that ReadRecordField handles, including the one that opens the day
// block.
bool CTimeSchedule::IsRecordField(int code) {
    if (code == kNameCode || code == kCommentCode || code == kDaysBlock)
        return true;
    for (const CScheduleField& field : kScheduleFields) {
        if (field.nCode == code)
            return true;
    }
    return false;
}

bool CTimeSchedule::ReadRecordField(CJobArchive& ar, int code, const QString& value) {
    switch (code) {
    case kDaysBlock:
        return ReadDays(ar);
    case kNameCode:
        m_strName = value;
        return true;
    case kCommentCode:
        m_strComment = value;
        return true;
    default:
        break;
    }
    for (const CScheduleField& field : kScheduleFields) {
        // The result is not looked at, so a value out of range does not stop the reading.
        if (field.nCode == code)
            CJobArchive::StoreInRange(this->*field.pField, value, field.nLow, field.nHigh);
    }
    return true;
}

// The DAYSCHDATA block up to its end code 9, of DAY blocks up to their end code 11. A day
// number outside 1..9 passes the block over.
bool CTimeSchedule::ReadDays(CJobArchive& ar) {
    return ar.ReadElements(8, kDayTypes, [&](int day, int code, const QString& value) {
        // Codes that are not day fields are passed over before the day number is checked.
        if (code < kFirstDayField || code > kLastDayField)
            return true;
        // A negative number can't index the event arrays, so the field is refused.
        if (day < 0)
            return false;
        ReadDayField(day, code, value);
        return true;
    });
}

void CTimeSchedule::ReadDayField(int day, int code, const QString& value) {
    if (code == kLegacyOnOffset || code == kLegacyOffOffset) {
        CEvent& event = (code == kLegacyOffOffset ? m_aOffEvents : m_aOnEvents)[day];
        int biased = 0;
        // Takes 0..120, which becomes -60..60 once the bias is removed.
        if (CJobArchive::StoreInRange(biased, value, 0, 2 * kLegacyBias))
            event.m_nOffset = biased - kLegacyBias;
        return;
    }
    for (const CDayField& field : kDayFields) {
        if (field.nCode != code)
            continue;
        // Only a holiday's on event may be omitted or not omitted; other days, and the off events,
        // are held to the table's limit.
        const bool holidayOn = !field.bOff && field.pField == &CEvent::m_nType && IsHoliday(day);
        CEvent& event = (field.bOff ? m_aOffEvents : m_aOnEvents)[day];
        CJobArchive::StoreInRange(event.*field.pField, value, field.nLow,
                                  holidayOn ? EventNotOmitted : field.nHigh);
        return;
    }
}
