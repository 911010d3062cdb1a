#pragma once

#include "devices/clock/CTimeSchedule.h"
#include "document/CBusItemDoc.h"

#include <array>

class CSchedulePage;

// The digital time clock, always at ID#0, with the job's 32 time schedules.
class CDTCDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;
    static constexpr int kSchedules = 32;

    explicit CDTCDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    QString GetPartNumber() const override;
    // Every schedule's settings and comment; the names only with all set, so that a paste
    // onto the clock keeps its names while a whole copy (undo) brings them back.
    bool CopyFrom(const CBusItemDoc* source, bool all) override;
    // Three schedules with a group to a page; none prints no page.
    int GetPageCount() const override;
    // One "Time Clock Schedule" page: the next three schedules that drive a group.
    void PrintSchedule(CPrintDC& dc, CPrintInfo& info) override;
    // A load list cut after commas into lines of at most 55 characters, from the point down.
    void PrintLoadLines(CPrintDC& dc, QPoint& point, const QString& text) const;
    // A comment in lines of at most 50 characters, from the point down.
    void PrintCommentLines(CPrintDC& dc, QPoint& point, const QString& text) const;

    // Type, group, dates and events of one schedule onto another (index 0..31); the target
    // keeps its name and comment. FALSE, and nothing copied, for an index out of range.
    bool CopySchedule(int from, int to);
    // The day type whose events apply on the given day in the given schedule; a schedule
    // index outside 0..31 answers the day itself.
    int GetEffectiveDay(int day, int schedule) const;

    std::array<CTimeSchedule, kSchedules> m_aSchedules;

protected:
    void WriteRecordFields(CJobArchive& ar) override;
    // The TIMESCHEDULES block (code 4) comes back to the record reader.
    int RecordEndCode() const override { return 4; }
    bool ReadRecordField(CJobArchive& ar, int code, const QString& value) override;

private:
    void PrintScheduleBlock(CSchedulePage& page, int schedule, int x0, int top) const;
    static bool IsScheduleIndex(int s) { return s >= 0 && s < kSchedules; }
    bool ReadSchedules(CJobArchive& ar);
};
