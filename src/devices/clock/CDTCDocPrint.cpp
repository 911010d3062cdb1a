/*
 * Draws one page of the time clock report: a heading with the job's name and location, then up to
 * three blocks, one for each schedule that has a group. PrintSchedule passes over the schedules
 * that belong to earlier pages and hands each remaining one, with its top edge, to
 * PrintScheduleBlock. The block combines the schedule's own data with its group from the bus
 * document, while small helpers turn stored numbers into text. Loads and comments are printed line
 * by line from a point that moves as it goes. Y shrinks towards the foot of the page, so every
 * step down is a subtraction.
 */
#include "devices/clock/CDTCDoc.h"

#include "devices/groups/CGroup.h"
#include "document/CBolvarDoc.h"
#include "output/CPrintDC.h"
#include "output/CPrintInfo.h"
#include "output/CSchedulePage.h"

#include <QPoint>

#include <utility>

namespace {

// Must equal the constant of the same name in CDTCDoc.cpp: GetPageCount divides by that one, and a
// difference would lose schedules or leave pages without any.
constexpr int kSchedulesPerPage = 3;
// Must stay above 2850, the depth of the rule that closes a block, or the next block would run
// into it.
constexpr int kBlockHeight = 3200;
constexpr int kLoadLineLength = 55;
constexpr int kCommentLineLength = 50;
// The index of "Momentary Mix" in kGroupTypes, the one type printed with separate on and off
// loads.
constexpr int kMomentaryMix = 5;

const char* const kScheduleTypes[] = {"7 Day", "Mon-Fri, Sat, Sun", "By Day"};
// The order is the stored type number; PrintScheduleBlock also tests 1 and 2 directly for the
// timer and offsweep types.
const char* const kGroupTypes[] = {"Maintain",     "Maintain+Timer", "Maintain+Offsweep",
                                   "Momentary On", "Momentary Off",  "Momentary Mix"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kDays[] = {"Monday",   "Tuesday", "Wednesday", "Thursday", "Friday",
                             "Saturday", "Sunday",  "Holiday 1", "Holiday 2"};

// An index outside the table gives an empty text, so an unexpected stored number prints as a
// blank.
template <std::size_t N> QString TextOf(const char* const (&texts)[N], int index) {
    return index >= 0 && index < static_cast<int>(N) ? QString::fromLatin1(texts[index]) : QString();
}

// Months count from zero but days are printed as stored: month 0 and day 5 read "Jan 5".
QString DateText(int month, int day) {
    return TextOf(kMonths, month) + QStringLiteral(" %1").arg(day);
}

// A negative number brings its own minus, so only the plus is added: 15 gives "Dusk+15min", -30
// gives "Dusk-30min" and 0 gives "Dusk+0min".
QString OffsetText(const char* event, int offset) {
    return QString::fromLatin1(event) + (offset >= 0 ? QStringLiteral("+") : QString()) +
           QStringLiteral("%1min").arg(offset);
}

QString EventText(const CTimeSchedule::CEvent& e) {
    switch (e.m_nType) {
    case CTimeSchedule::EventTime: {
        // Hours are stored from 0 to 23 and shown on a 12-hour clock: 0 becomes 12 AM, 12 stays 12
        // PM, and 13:05:09 reads "1:05:09 PM".
        const int shown = e.m_nHour == 0 ? 12 : e.m_nHour > 12 ? e.m_nHour - 12 : e.m_nHour;
        return QString::asprintf(e.m_nHour >= 12 ? "%u:%02u:%02u PM" : "%u:%02u:%02u AM", unsigned(shown),
                                 unsigned(e.m_nMinute), unsigned(e.m_nSecond));
    }
    case CTimeSchedule::EventNone:
        return QStringLiteral("None");
    case CTimeSchedule::EventDusk:
        return OffsetText("Dusk", e.m_nOffset);
    case CTimeSchedule::EventDawn:
        return OffsetText("Dawn", e.m_nOffset);
    case CTimeSchedule::EventOmitted:
        return QStringLiteral("Omitted");
    case CTimeSchedule::EventNotOmitted:
        return QStringLiteral("Not Omitted");
    default:
        return QString();
    }
}

// Prints in whatever font is selected and moves the caller's point down one line of 200. An empty
// line neither prints nor moves the point, so it leaves no gap.
void PrintLine(CPrintDC& dc, QPoint& point, const QString& line) {
    if (line.isEmpty())
        return;
    // With AlignUpdateCP the text starts at the current position, which is why the point is set by
    // MoveTo and not passed to TextOut.
    dc.SetTextAlign(CPrintDC::AlignLeft | CPrintDC::AlignBaseline | CPrintDC::AlignUpdateCP);
    dc.MoveTo(point);
    dc.TextOut(line);
    point.ry() -= 200;
}

} // namespace

void CDTCDoc::PrintSchedule(CPrintDC& dc, CPrintInfo& info) {
    CSchedulePage page(dc);
    using P = CSchedulePage;
    // The caller's current position is the page's top left corner; it is read before any drawing
    // can move it.
    const QPoint origin = dc.GetCurrentPosition();
    const int x0 = origin.x();
    const int y0 = origin.y();

    page.SelectFont(P::TitleFont);
    page.Put(x0 + 4200, y0 - 500, P::Centre, QStringLiteral("Time Clock Schedule"));
    page.Put(x0 + 4200, y0 - 700, P::Centre, QStringLiteral("By Quorvel"));
    page.SelectFont(P::LabelFont);
    page.Put(x0 + 1550, y0 - 1000, P::Right, QStringLiteral("Job Name:"));
    page.Put(x0 + 1550, y0 - 1200, P::Right, QStringLiteral("Job Location:"));
    page.SelectFont(P::TextFont);
    const CBolvarDoc* bus = GetBusDoc();
    page.Put(x0 + 1600, y0 - 1000, P::Left, bus ? bus->m_astrCover[CBolvarDoc::CoverJobName] : QString());
    page.Put(x0 + 1600, y0 - 1200, P::Left, bus ? bus->m_astrCover[CBolvarDoc::CoverStreet] : QString());
    page.SelectThick();

    // The number of used schedules on earlier pages: 0 on the clock's first page, 3 on its second.
    const int skip = kSchedulesPerPage * (info.m_nCurPage - m_nFirstPage);
    int top = y0 - 1400;
    int used = 0;
    for (int s = 0; s < kSchedules && used < skip + kSchedulesPerPage; ++s) {
        if (m_aSchedules[static_cast<std::size_t>(s)].m_nGroup == 0)
            continue;
        // Counts every used schedule, printed or not. On the second page the counts 0, 1 and 2 are
        // passed over, 3, 4 and 5 are printed, and the loop ends at 6.
        if (used++ < skip)
            continue;
        PrintScheduleBlock(page, s, x0, top);
        top -= kBlockHeight;
    }
}

void CDTCDoc::PrintScheduleBlock(CSchedulePage& page, int s, int x0, int top) const {
    using P = CSchedulePage;
    const CTimeSchedule& schedule = m_aSchedules[static_cast<std::size_t>(s)];
    const CBolvarDoc* bus = GetBusDoc();
    // Schedules number their groups from 1 and the bus from 0. Without a bus or a group, the
    // group's fields below stay blank and the rest of the block still prints.
    const CGroup* group = bus ? std::as_const(*bus).GetGroup(schedule.m_nGroup - 1) : nullptr;
    const int X = x0 + 400;
    // Turns a distance below the block's top into a page coordinate, so the whole block moves with
    // top.
    const auto at = [top](int down) { return top - down; };
    // Label and value each select their own font, so calls can be mixed or reordered freely.
    const auto label = [&](int x, int down, const QString& text) {
        page.SelectFont(P::LabelFont);
        page.Put(x, at(down), P::Left, text);
    };
    const auto value = [&](int x, int down, const QString& text) {
        page.SelectFont(P::TextFont);
        page.Put(x, at(down), P::Left, text);
    };

    label(X, 0, QStringLiteral("Schedule#:"));
    value(X + 625, 0, QString::number(s + 1));
    label(X + 800, 0, QStringLiteral("Type:"));
    value(X + 1150, 0, TextOf(kScheduleTypes, schedule.m_nType));
    label(X + 4850, 0, QStringLiteral("On Time:"));
    label(X + 6225, 0, QStringLiteral("Off Time:"));
    page.SelectThick();
    page.Line(X + 4100, at(50), X + 7600, at(50));
    page.SelectThin();
    label(X, 200, QStringLiteral("Schedule Name:"));
    value(X + 950, 200, schedule.m_strName);
    label(X, 600, QStringLiteral("Group#:"));
    value(X + 500, 600, QString::number(schedule.m_nGroup));
    label(X + 800, 600, QStringLiteral("Type:"));
    value(X + 1150, 600, group ? TextOf(kGroupTypes, group->m_nType) : QString());
    label(X, 800, QStringLiteral("Group Name:"));
    value(X + 800, 800, group ? group->m_strName : QString());
    label(X, 1200, QStringLiteral("From:"));
    value(X + 375, 1200, DateText(schedule.m_nStartMonth, schedule.m_nStartDay));
    label(X + 800, 1200, QStringLiteral("To:"));
    value(X + 1050, 1200, DateText(schedule.m_nEndMonth, schedule.m_nEndDay));
    // Only the two timed types, Maintain+Timer and Maintain+Offsweep, have an automatic on and a
    // time-out to show.
    if (group && (group->m_nType == 1 || group->m_nType == 2)) {
        value(X, 1600, group->m_bAutoOn ? QStringLiteral("Automatic On") : QStringLiteral("No Automatic On"));
        label(X + 1000, 1600, QStringLiteral("Timer Out:"));
        value(X + 1625, 1600,
              QString::asprintf("%u:%02u:%02u", unsigned(group->m_nTimerHours),
                                unsigned(group->m_nTimerMinutes), unsigned(group->m_nTimerSeconds)));
    }
    if (group && group->m_nType == 2) {
        label(X, 1800, QStringLiteral("Blink Warning:"));
        value(X + 850, 1800,
              QStringLiteral("%1 %2")
                  .arg(group->m_nBlinkWarning)
                  .arg(group->m_nBlinkUnit == 0 ? u"Min" : u"Sec"));
    }

    for (int i = 0; i < CTimeSchedule::kDayTypes; ++i) {
        const int down = 200 + 200 * i;
        page.SelectFont(P::LabelFont);
        page.Put(X + 4800, at(down), P::Right, TextOf(kDays, i) + QStringLiteral(":"));
        // Each row shows the events that really apply to that day, so several days can print the
        // same pair, taken from one shared day type.
        const int day = schedule.GetEffectiveDay(i);
        const CTimeSchedule::CEvent& on = schedule.m_aOnEvents[static_cast<std::size_t>(day)];
        const QString onText = EventText(on);
        // Omitted and Not Omitted are held in the on event alone, so the off column repeats that
        // text and ignores the stored off event.
        const bool omission =
            on.m_nType == CTimeSchedule::EventOmitted || on.m_nType == CTimeSchedule::EventNotOmitted;
        value(X + 4850, down, onText);
        value(X + 6225, down,
              omission ? onText : EventText(schedule.m_aOffEvents[static_cast<std::size_t>(day)]));
        // A rule closes each group of three rows, after Wednesday, Saturday and Holiday 2.
        if (i % 3 == 2)
            page.Line(X + 4100, at(down + 50), X + 7600, at(down + 50));
    }

    const int Z = 2000;
    label(X, Z, QStringLiteral("Zones or Relays Controlled:"));
    label(X + 4100, Z, QStringLiteral("Comments:"));
    // The labels above left their own font selected, and PrintLine does not choose one.
    page.SelectFont(P::TextFont);
    QPoint loads(X, at(Z + 200));
    if (group) {
        // Both lists share one point, so the off loads continue directly under the last line of
        // the on loads. The prefix counts towards the line length.
        const bool mix = group->m_nType == kMomentaryMix;
        PrintLoadLines(page.DC(), loads, (mix ? QStringLiteral("On: ") : QString()) + group->m_strOnLoads);
        if (mix)
            PrintLoadLines(page.DC(), loads, QStringLiteral("Off: ") + group->m_strOffLoads);
    }
    // Comments have a point of their own and start level with the loads, however many lines those
    // take.
    QPoint comment(X + 4100, at(Z + 200));
    PrintCommentLines(page.DC(), comment, schedule.m_strComment);
    page.SelectThick();
    page.Line(X, at(Z + 850), X + 7600, at(Z + 850));
}

// Each cut falls after the last comma among the first 55 characters, and the comma stays on the
// upper line: 60 characters with that comma at index 50 give lines of 51 and 9. Without a comma
// the cut is made at 55. At least one character is taken each time, so the loop ends.
void CDTCDoc::PrintLoadLines(CPrintDC& dc, QPoint& point, const QString& text) const {
    QString rest = text;
    while (!rest.isEmpty()) {
        if (rest.size() <= kLoadLineLength) {
            PrintLine(dc, point, rest);
            return;
        }
        const qsizetype comma = rest.left(kLoadLineLength).lastIndexOf(u',');
        const qsizetype length = comma >= 0 ? comma + 1 : kLoadLineLength;
        PrintLine(dc, point, rest.left(length));
        rest = rest.mid(length);
    }
}

// Blank lines within a comment take up no space, because PrintLine passes over them.
void CDTCDoc::PrintCommentLines(CPrintDC& dc, QPoint& point, const QString& text) const {
    for (const QString& line : CSchedulePage::CommentLines(text, kCommentLineLength))
        PrintLine(dc, point, line);
}
