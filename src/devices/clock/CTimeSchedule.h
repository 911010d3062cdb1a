#pragma once

#include <QString>

#include <array>

class CJobArchive;

// One of the clock's 32 time schedules: it switches one group on and off once a day, with
// its own events for each weekday and the two holiday day types, between a start and an end
// date. Each event is a time of day or an offset in minutes from dusk or dawn.
class CTimeSchedule {
public:
    // Day types; the job file numbers them 1..9.
    enum EDay { Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday, Holiday1, Holiday2 };
    static constexpr int kDayTypes = 9;

    // Which day type's events apply on the other days.
    enum EType { SevenDay, WeekdaysSatSun, ByDay };

    // Omitted and Not Omitted are for the on event of the holiday day types only.
    enum EEventType { EventTime, EventNone, EventDusk, EventDawn, EventOmitted, EventNotOmitted };

    struct CEvent {
        int m_nType = EventTime;
        // Minutes after (positive) or before (negative) dusk or dawn.
        int m_nOffset = 0;
        int m_nHour = 0;
        int m_nMinute = 0;
        int m_nSecond = 0;

        bool operator==(const CEvent&) const = default;
    };

    // The defaults of schedule number 1..32, its name included.
    void Init(int number);
    static QString DefaultName(int number) { return QStringLiteral("Schedule %1").arg(number); }

    // The day type whose events apply on the given day under this schedule's type.
    int GetEffectiveDay(int day) const;

    // Type, group, dates and every event; the name and the comment stay.
    void CopySettingsFrom(const CTimeSchedule& source);

    // The fields of its SCHEDULE block in the clock's record, after the block's number.
    void Write(CJobArchive& ar) const;
    // TRUE for the codes of a SCHEDULE block that need its number read first.
    static bool IsRecordField(int code);
    // One of those fields of the SCHEDULE block (code 8: its DAYSCHDATA block). A value
    // outside its range is passed over; FALSE when the block's structure is broken.
    bool ReadRecordField(CJobArchive& ar, int code, const QString& value);

    bool operator==(const CTimeSchedule&) const = default;

    int m_nType = SevenDay;
    // 0 drives nothing; else the number 1..32 of the group it switches.
    int m_nGroup = 0;
    QString m_strName;
    // Months 0 (January) .. 11, days 1..31.
    int m_nStartMonth = 0;
    int m_nStartDay = 1;
    int m_nEndMonth = 11;
    int m_nEndDay = 31;
    QString m_strComment;
    std::array<CEvent, kDayTypes> m_aOnEvents{};
    std::array<CEvent, kDayTypes> m_aOffEvents{};

private:
    bool ReadDays(CJobArchive& ar);
    void ReadDayField(int day, int code, const QString& value);
};
