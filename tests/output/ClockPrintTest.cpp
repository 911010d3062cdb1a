/*
 * Prints the schedules of a time clock to PDF and checks the text and its position on the page.
 * The fixture adds the clock and the job data; a test then fills schedules and groups through
 * Schedule and Group, prints with PrintDevice and searches the pages. Schedules refer to groups by
 * number, so a test of group lines has to set both. The page count returned by PrintDevice is
 * checked first, because the searches that follow rely on those pages.
 */
#include "PrintTestJob.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/groups/CGroup.h"

#include <gtest/gtest.h>

namespace {

class ClockPrintTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use clock without
    // checking it.
    void SetUp() override {
        ASSERT_TRUE(job.doc.AddDTCClock(false));
        clock = job.At<CDTCDoc>(0);
        job.doc.m_astrCover[CBolvarDoc::CoverJobName] = QStringLiteral("Harbour Hall");
        job.doc.m_astrCover[CBolvarDoc::CoverStreet] = QStringLiteral("1 Quay Road");
    }
    // Numbers start at 1 and the array at 0, so number must be at least 1. Giving the schedule a
    // group is what makes it print; a second call with the same arguments returns the same
    // schedule with its events intact.
    CTimeSchedule& Schedule(int number, int group) {
        CTimeSchedule& s = clock->m_aSchedules[static_cast<std::size_t>(number - 1)];
        s.m_nGroup = group;
        return s;
    }
    // Converts a number starting at 1 to the index GetGroup expects. The result is dereferenced
    // unchecked, so the group must exist.
    CGroup& Group(int number, int type) {
        CGroup& g = *job.doc.GetGroup(number - 1);
        g.m_nType = type;
        return g;
    }
    // Joins the page into one string, so that a row label and its times can be sought together, as
    // in "Monday: 12:05:00 AM Dusk-15min".
    static QString Flat(const CPdfPages& pdf, int page) {
        return SimpleLines(pdf.PageText(page)).join(u'\n');
    }

    PrintTestJob job;
    CDTCDoc* clock = nullptr;
};

TEST_F(ClockPrintTest, ThreeSchedulesWithAGroupToAPage) {
    // Unused schedules between these numbers take no space: 2, 7 and 9 fill the first page and 30
    // starts the second.
    for (const int number : {2, 7, 9, 30})
        Schedule(number, 1).m_strName = QStringLiteral("Sched%1").arg(number);
    CPdfPages pdf;
    ASSERT_EQ(PrintTestJob::PrintDevice(*clock, pdf), 2);
    EXPECT_EQ(pdf.PageCount(), 2);
    QString missing;
    EXPECT_TRUE(
        InOrder(Flat(pdf, 1),
                {QStringLiteral("Time Clock Schedule"), QStringLiteral("By Quorvel"),
                 QStringLiteral("Job Name: Harbour Hall"), QStringLiteral("Job Location: 1 Quay Road"),
                 QStringLiteral("Schedule#:2"), QStringLiteral("Sched2"), QStringLiteral("Schedule#:7"),
                 QStringLiteral("Schedule#:9")},
                missing))
        << missing.toStdString();
    const QString second = Flat(pdf, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("Job Name: Harbour Hall")));
    EXPECT_TRUE(second.contains(QStringLiteral("Schedule#:30")));
    EXPECT_FALSE(second.contains(QStringLiteral("Schedule#:9")));
    // The blocks stand 3200 apart, the first 200 below the job location.
    const CPdfPages::SWord* first = pdf.Find(QStringLiteral("Schedule#:2"), 1);
    ASSERT_NE(first, nullptr);
    // Heights become more negative down the page. The block begins at -1400 and the bottom of its
    // first word is expected about 30 lower, with a tolerance of 20.
    EXPECT_NEAR(first->dBottom, -1400 - 30, 20);
    EXPECT_NEAR(first->dLeft, 400, 10);
}

TEST_F(ClockPrintTest, NoScheduleInUsePrintsNoPage) {
    CPdfPages pdf;
    // With no group assigned to a schedule there is nothing to print, and not even an empty PDF is
    // created.
    EXPECT_EQ(PrintTestJob::PrintDevice(*clock, pdf), 0);
    EXPECT_FALSE(pdf.Exists());
}

TEST_F(ClockPrintTest, EventTextsInTheDayRows) {
    CTimeSchedule& s = Schedule(1, 3);
    s.m_nType = CTimeSchedule::SevenDay;
    // The fields after the kind are an offset in minutes, then hour, minute and second. Hour 0,
    // minute 5 prints as 12:05:00 AM, and 13, 30, 15 as 1:30:15 PM. Under SevenDay, entry 0
    // supplies the rows from Monday to Sunday, while entries 7 and 8 remain the two holidays.
    s.m_aOnEvents[0] = {CTimeSchedule::EventTime, 0, 0, 5, 0};
    s.m_aOffEvents[0] = {CTimeSchedule::EventDusk, -15, 0, 0, 0};
    s.m_aOnEvents[7] = {CTimeSchedule::EventOmitted, 0, 0, 0, 0};
    s.m_aOnEvents[8] = {CTimeSchedule::EventDawn, 20, 0, 0, 0};
    s.m_aOffEvents[8] = {CTimeSchedule::EventTime, 0, 13, 30, 15};
    s.m_aOnEvents[2] = {CTimeSchedule::EventTime, 0, 12, 0, 0}; // not effective under "7 Day"
    // Covers two edge values: a zero offset still prints, as "Dusk+0min", and hour 12 is PM.
    Schedule(2, 4).m_aOffEvents[0] = {CTimeSchedule::EventDusk, 0, 0, 0, 0};
    Schedule(2, 4).m_aOnEvents[0] = {CTimeSchedule::EventTime, 0, 12, 0, 0};
    CPdfPages pdf;
    ASSERT_EQ(PrintTestJob::PrintDevice(*clock, pdf), 1);
    const QString text = Flat(pdf, 1);
    QString missing;
    EXPECT_TRUE(InOrder(
        text,
        {QStringLiteral("Type: 7 Day On Time: Off Time:"), QStringLiteral("Monday: 12:05:00 AM Dusk-15min"),
         QStringLiteral("Wednesday: 12:05:00 AM Dusk-15min"),
         QStringLiteral("Sunday: 12:05:00 AM Dusk-15min"), QStringLiteral("Holiday 1: Omitted Omitted"),
         QStringLiteral("Holiday 2: Dawn+20min 1:30:15 PM"), QStringLiteral("Monday: 12:00:00 PM Dusk+0min")},
        missing))
        << missing.toStdString() << "\n"
        << text.toStdString();
}

TEST_F(ClockPrintTest, GroupLinesByTypeLoadsAndComments) {
    struct Case {
        int type;
        int unit;
        QStringList present;
        QStringList absent;
    };
    // Type decides which lines appear, and m_nBlinkUnit decides between minutes and seconds: the
    // same 5 reads "5 Min" with unit 0 and "5 Sec" with unit 20.
    const Case cases[] = {
        {0,
         0,
         {QStringLiteral("Type: Maintain")},
         {QStringLiteral("Timer Out:"), QStringLiteral("Blink Warning:")}},
        {1, 0, {QStringLiteral("Automatic On Timer Out: 2:00:00")}, {QStringLiteral("Blink Warning:")}},
        {2, 0, {QStringLiteral("Warning:5 Min")}, {}},
        {2, 20, {QStringLiteral("Warning:5 Sec")}, {}},
        {5,
         0,
         {QStringLiteral("On: LCP 1:1-4"), QStringLiteral("Off: LCP 2:5")},
         {QStringLiteral("Timer Out:")}},
    };
    for (const Case& c : cases) {
        // Every round reuses group 4 and schedule 1, so type, unit and loads are all written again
        // before printing. The load lists are set for each type, though their text is checked only
        // for type 5.
        CGroup& g = Group(4, c.type);
        g.m_nBlinkUnit = c.unit;
        g.m_strOnLoads = QStringLiteral("LCP 1:1-4");
        g.m_strOffLoads = QStringLiteral("LCP 2:5");
        Schedule(1, 4);
        CPdfPages pdf;
        ASSERT_EQ(PrintTestJob::PrintDevice(*clock, pdf), 1);
        const QString text = Flat(pdf, 1);
        for (const QString& t : c.present)
            EXPECT_TRUE(text.contains(t)) << c.type << " " << t.toStdString() << "\n" << text.toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(text.contains(t)) << c.type << " " << t.toStdString();
    }
}

TEST_F(ClockPrintTest, LoadListsWrapAfterCommasAndCommentsAtLineBreaks) {
    // "LCP 1:" and the numbers to 19 take 54 characters, and "20," would make 57, over the limit
    // of 55. The second line, 20 to 37, is again 54 long, which leaves 38 to 40 for the third.
    QString loads = QStringLiteral("LCP 1:");
    for (int k = 1; k <= 40; ++k)
        loads += QStringLiteral("%1,").arg(k);
    Group(2, 0).m_strOnLoads = loads;
    CTimeSchedule& s = Schedule(1, 2);
    // Mixes CR LF with a lone CR, both of which end a line. The blank line takes no row, so
    // "Second" stands just 200 below "First". The run of 60 has no place to break and is cut after
    // 50 characters.
    s.m_strComment = QStringLiteral("First line\r\n\r\nSecond line\r") + QString(60, u'z');
    CPdfPages pdf;
    ASSERT_EQ(PrintTestJob::PrintDevice(*clock, pdf), 1);
    const QString joined = Flat(pdf, 1);
    // Each line but the last ends with a comma and holds at most 55 characters.
    const CPdfPages::SWord* lines[] = {
        pdf.Find(QStringLiteral("1:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,")),
        pdf.Find(QStringLiteral("20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,")),
        pdf.Find(QStringLiteral("38,39,40,"))};
    for (const CPdfPages::SWord* line : lines)
        ASSERT_NE(line, nullptr) << joined.toStdString();
    EXPECT_NEAR(lines[0]->dBottom - lines[1]->dBottom, 200, 5);
    EXPECT_NEAR(lines[1]->dBottom - lines[2]->dBottom, 200, 5);
    const CPdfPages::SWord* first = pdf.Find(QStringLiteral("First"));
    const CPdfPages::SWord* second = pdf.Find(QStringLiteral("Second"));
    const CPdfPages::SWord* cut = pdf.Find(QString(50, u'z'));
    const CPdfPages::SWord* rest = pdf.Find(QString(10, u'z'));
    ASSERT_TRUE(first && second && cut && rest) << joined.toStdString();
    EXPECT_NEAR(first->dBottom - second->dBottom, 200, 5);
    EXPECT_NEAR(second->dBottom - cut->dBottom, 200, 5);
    // The comment column starts 4100 to the right of the block's left edge at 400.
    EXPECT_NEAR(first->dLeft, 400 + 4100, 10);
}

} // namespace
