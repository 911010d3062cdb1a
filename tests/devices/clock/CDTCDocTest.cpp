/*
 * Checks a clock device's 32 schedules: their defaults, the day whose events apply, the page
 * count, copying, and the text form in a job file. The tests work through a whole bus document,
 * either ClockJob, built in memory, or LoadedJob, read from bytes, so a record passes through the
 * document's own Serialize. Job text is written as short "code=value" lists which Pairs expands,
 * with Day, Days, Schedule and Block nesting inside one another. Fill supplies varied values, so
 * that a field lost in a copy or a round trip shows. The read cases at the end feed in small
 * records and check both the value left behind and whether loading finished.
 */
#include "devices/clock/CDTCDoc.h"

#include "CScriptedPrompt.h"
#include "document/CBolvarDoc.h"
#include "document/CDeviceFactory.h"
#include "document/CJobArchive.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Readable failures for the schedule types.
static void PrintTo(const CTimeSchedule::CEvent& e, std::ostream* os) {
    *os << "{type " << e.m_nType << ", offset " << e.m_nOffset << ", " << e.m_nHour << ':' << e.m_nMinute
        << ':' << e.m_nSecond << '}';
}

// GoogleTest looks for PrintTo in the namespace of the printed type, so this overload and the one
// above stand outside the unnamed namespace below; static keeps them local to this source.
static void PrintTo(const CTimeSchedule& s, std::ostream* os) {
    *os << "{type " << s.m_nType << ", group " << s.m_nGroup << ", \"" << s.m_strName.toStdString() << "\", "
        << s.m_nStartMonth << '/' << s.m_nStartDay << " to " << s.m_nEndMonth << '/' << s.m_nEndDay << ", \""
        << s.m_strComment.toStdString() << "\"";
    // Days are printed from 1, as the job file numbers them.
    for (int d = 0; d < CTimeSchedule::kDayTypes; ++d) {
        *os << ", day " << d + 1 << ' ';
        PrintTo(s.m_aOnEvents[d], os);
        PrintTo(s.m_aOffEvents[d], os);
    }
    *os << '}';
}

namespace {

using CEvent = CTimeSchedule::CEvent;

// Job file pairs from "code=value; code=value; ...", each pair as two CR LF lines.
QByteArray Pairs(const std::string& compact) {
    QByteArray data;
    // A semicolon ends a token, so no value can hold one, and spaces around a value are trimmed
    // away.
    for (const QString& token : QString::fromStdString(compact).split(u';', Qt::SkipEmptyParts)) {
        const QString pair = token.trimmed();
        const qsizetype equals = pair.indexOf(u'=');
        // Only the first equals sign splits the pair. With nothing after it, as in "21=", the
        // value line comes out empty but is still written.
        data += pair.left(equals).toLatin1() + "\r\n" + pair.mid(equals + 1).toLatin1() + "\r\n";
    }
    return data;
}

// The number goes in twice: in the DAY title and under code 12, which has to come before the day's
// fields. Numbers outside 1 to 9 are let through, because some read cases need them.
std::string Day(int k, const std::string& fields) {
    return "10=DAY" + std::to_string(k) + "; 12=" + std::to_string(k) + "; " + fields + "; 11=ENDDAY";
}

// The reader takes days only inside this wrapper; a DAY block placed straight in a schedule is
// skipped.
std::string Days(const std::string& days) {
    return "8=DAYSCHDATA; " + days + "; 9=ENDDAYSCHDATA";
}

// As in Day, code 12 comes ahead of the fields, since loading breaks off at a known field that has
// no schedule number yet.
std::string Schedule(int n, const std::string& fields) {
    return "6=SCHEDULE" + std::to_string(n) + "; 12=" + std::to_string(n) + "; " + fields + "; 7=ENDSCHEDULE";
}

std::string Block(const std::string& schedules) {
    return "4=TIMESCHEDULES; " + schedules + "; 5=ENDTIMESCHEDULES";
}

// A job whose only device is a clock with the given fields after its address and type.
QByteArray JobWithClock(const std::string& fields) {
    // Code 13 is the device type, and 1 is the type ClockJob asks the factory for. The file ends
    // right after the device, so a load that stays incomplete points to the clock's record.
    return Pairs("0=BUSITEMS; 2=BUSITEM; 12=0; 13=1; " + fields + "; 3=ENDBUSITEM; 1=ENDBUSITEMS; 0=EOF");
}

// A clock with every field of every schedule away from its defaults, negative offsets and
// multi-line comments included.
void Fill(CDTCDoc& clock) {
    // Values are tied to the indexes, so an entry that lands in the wrong schedule or day does not
    // match. They also stay inside the ranges the reader accepts; outside them a round trip would
    // bring back defaults.
    for (int s = 0; s < CDTCDoc::kSchedules; ++s) {
        CTimeSchedule& schedule = clock.m_aSchedules[s];
        schedule.m_nType = (s + 1) % 3;
        // 5 and 33 share no factor, so the 32 schedules get 32 different groups. One of them is 0:
        // s = 13 gives 66 % 33.
        schedule.m_nGroup = (s * 5 + 1) % 33;
        schedule.m_strName = QStringLiteral("Zone %1 lights").arg(s + 7);
        schedule.m_nStartMonth = (s + 1) % 12;
        schedule.m_nStartDay = 2 + s % 30;
        schedule.m_nEndMonth = 10 - s % 11;
        schedule.m_nEndDay = 30 - s % 30;
        // Odd indexes get a comment of two lines and even ones none, so both an empty value and a
        // line break are covered.
        schedule.m_strComment = s % 2 ? QStringLiteral("Closed on %1\r\nsecond line").arg(s) : QString();
        for (int d = 0; d < CTimeSchedule::kDayTypes; ++d) {
            // Types 4 and 5 are valid only for a holiday's on event, hence six choices there and
            // four elsewhere.
            const bool holiday = d >= CTimeSchedule::Holiday1;
            // Offsets run from -592 (s = 0, d = 0) to 563 (s = 31, d = 8).
            schedule.m_aOnEvents[d] = CEvent{(s + d + 1) % (holiday ? 6 : 4), (s - 16) * 37 + d,
                                             (s + d + 1) % 24, (s * 7 + d + 1) % 60, (s * 13 + d + 1) % 60};
            // Off events keep to four types on holidays too. Their offsets run the other way, from
            // 656 down to -623.
            schedule.m_aOffEvents[d] = CEvent{(s + d + 2) % 4, (16 - s) * 41 - d, (s + d + 12) % 24,
                                              (s * 3 + d + 2) % 60, (s * 11 + d + 2) % 60};
        }
    }
}

// A bus document holding one clock, as the adder leaves it.
struct ClockJob {
    ClockJob() {
        // The clock is looked up in the document afterwards instead of being kept from the
        // factory, so an entry that failed shows as null.
        doc.EnterItem(0, CDeviceFactory::Create(1, &doc));
        clock = dynamic_cast<CDTCDoc*>(doc.GetItem(0));
    }

    // Has to stand before doc, which is built from it: members are made in the order of
    // declaration and destroyed in reverse.
    CScriptedPrompt prompt;
    CBolvarDoc doc{prompt};
    // Points to the item inside doc, so it must not be used once doc drops that item.
    CDTCDoc* clock = nullptr;
};

// A bus document read from a job file.
struct LoadedJob {
    // The pointer stays null when the file put no clock at address 0, so tests assert it before
    // use. A record cut short can still leave a clock, and then `report` tells that loading did
    // not finish.
    explicit LoadedJob(const QByteArray& data) {
        CJobArchive ar = CJobArchive::ForLoading(data);
        report = doc.Serialize(ar);
        clock = dynamic_cast<CDTCDoc*>(doc.GetItem(0));
    }

    CScriptedPrompt prompt;
    CBolvarDoc doc{prompt};
    CLoadReport report;
    CDTCDoc* clock = nullptr;
};

QByteArray Store(CBolvarDoc& doc) {
    CJobArchive ar = CJobArchive::ForStoring();
    // The same call loads and stores; the archive decides the direction.
    doc.Serialize(ar);
    return ar.Data();
}

void ExpectSameSchedules(const CDTCDoc& actual, const CDTCDoc& expected) {
    for (int s = 0; s < CDTCDoc::kSchedules; ++s) {
        // Adds the schedule index to a failure message, as the comparison itself does not show it.
        SCOPED_TRACE(s);
        EXPECT_EQ(actual.m_aSchedules[s], expected.m_aSchedules[s]);
    }
}

TEST(CDTCDocTest, NewClockHasTheDefaults) {
    ClockJob job;
    ASSERT_NE(job.clock, nullptr);
    EXPECT_EQ(job.clock->m_strName, u"DTC Clock");
    EXPECT_EQ(job.clock->GetPartNumber(), u"DTC Clock");
    EXPECT_EQ(job.clock->GetPageCount(), 0);
    EXPECT_EQ(job.clock->m_aSchedules[0].m_strName, u"Schedule 1");
    // The last schedule shows that the defaults reach the end of the table.
    const CTimeSchedule& last = job.clock->m_aSchedules[31];
    EXPECT_EQ(last.m_strName, u"Schedule 32");
    EXPECT_EQ(last.m_nType, CTimeSchedule::SevenDay);
    EXPECT_EQ(last.m_nGroup, 0);
    // Months count from 0 and days from 1, so 0/1 to 11/31 is the whole year.
    EXPECT_EQ(last.m_nStartMonth, 0);
    EXPECT_EQ(last.m_nStartDay, 1);
    EXPECT_EQ(last.m_nEndMonth, 11);
    EXPECT_EQ(last.m_nEndDay, 31);
    EXPECT_TRUE(last.m_strComment.isEmpty());
    EXPECT_EQ(last.m_aOnEvents[CTimeSchedule::Sunday], (CEvent{CTimeSchedule::EventTime, 0, 9, 0, 0}));
    EXPECT_EQ(last.m_aOnEvents[CTimeSchedule::Holiday2],
              (CEvent{CTimeSchedule::EventNotOmitted, 0, 9, 0, 0}));
    EXPECT_EQ(last.m_aOffEvents[CTimeSchedule::Holiday1], (CEvent{CTimeSchedule::EventTime, 0, 17, 0, 0}));
}

struct CEffectiveDayCase {
    int nType;
    int nDay;
    int nExpected;
};

// Without this overload GoogleTest would print the case as raw bytes.
void PrintTo(const CEffectiveDayCase& c, std::ostream* os) {
    *os << "type " << c.nType << ", day " << c.nDay << " -> " << c.nExpected;
}

class EffectiveDay : public ::testing::TestWithParam<CEffectiveDayCase> {};

TEST_P(EffectiveDay, FollowsTheScheduleType) {
    ClockJob job;
    // Only index 6 gets the type and the others stay at SevenDay, so a lookup in the wrong
    // schedule would fail the ByDay and Saturday cases.
    job.clock->m_aSchedules[6].m_nType = GetParam().nType;
    EXPECT_EQ(job.clock->GetEffectiveDay(GetParam().nDay, 6), GetParam().nExpected);
}

// SevenDay folds the ordinary days into Monday, WeekdaysSatSun folds only the working days, and
// ByDay folds nothing. Holidays stand for themselves under each type.
INSTANTIATE_TEST_SUITE_P(
    CDTCDocTest, EffectiveDay,
    ::testing::Values(
        CEffectiveDayCase{CTimeSchedule::SevenDay, CTimeSchedule::Sunday, CTimeSchedule::Monday},
        CEffectiveDayCase{CTimeSchedule::SevenDay, CTimeSchedule::Holiday1, CTimeSchedule::Holiday1},
        CEffectiveDayCase{CTimeSchedule::WeekdaysSatSun, CTimeSchedule::Thursday, CTimeSchedule::Monday},
        CEffectiveDayCase{CTimeSchedule::WeekdaysSatSun, CTimeSchedule::Friday, CTimeSchedule::Monday},
        CEffectiveDayCase{CTimeSchedule::WeekdaysSatSun, CTimeSchedule::Saturday, CTimeSchedule::Saturday},
        CEffectiveDayCase{CTimeSchedule::WeekdaysSatSun, CTimeSchedule::Sunday, CTimeSchedule::Sunday},
        CEffectiveDayCase{CTimeSchedule::WeekdaysSatSun, CTimeSchedule::Holiday2, CTimeSchedule::Holiday2},
        CEffectiveDayCase{CTimeSchedule::ByDay, CTimeSchedule::Tuesday, CTimeSchedule::Tuesday},
        CEffectiveDayCase{CTimeSchedule::ByDay, CTimeSchedule::Holiday2, CTimeSchedule::Holiday2}));

TEST(CDTCDocTest, EffectiveDayOfAScheduleOutOfRangeIsTheDayItself) {
    ClockJob job;
    // With an index in range, the default SevenDay would turn Friday into Monday, so getting
    // Friday back shows that the index was turned down. Below, 32 is the first index past the
    // table.
    EXPECT_EQ(job.clock->GetEffectiveDay(CTimeSchedule::Friday, -1), CTimeSchedule::Friday);
    EXPECT_EQ(job.clock->GetEffectiveDay(CTimeSchedule::Friday, 32), CTimeSchedule::Friday);
}

class PageCount : public ::testing::TestWithParam<std::pair<int, int>> {};

// The pair holds the number of schedules given a group and the pages expected. As 7 and 32 share
// no factor, i * 7 % 32 reaches a new schedule each time, up to all 32.
TEST_P(PageCount, IsThreeSchedulesWithAGroupToAPage) {
    ClockJob job;
    // Spread over the table: the schedules' places do not matter, only their groups.
    for (int i = 0; i < GetParam().first; ++i)
        job.clock->m_aSchedules[(i * 7) % CDTCDoc::kSchedules].m_nGroup = 1 + i;
    EXPECT_EQ(job.clock->GetPageCount(), GetParam().second);
}

// Pages round up: 4 schedules need 2 pages, and 31 and 32 both need 11.
INSTANTIATE_TEST_SUITE_P(CDTCDocTest, PageCount,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 1}, std::pair{3, 1}, std::pair{4, 2},
                                           std::pair{31, 11}, std::pair{32, 11}));

TEST(CDTCDocTest, CopyScheduleTakesSettingsButNotNameOrComment) {
    ClockJob job;
    Fill(*job.clock);
    const CTimeSchedule& source = job.clock->m_aSchedules[2];
    CTimeSchedule& target = job.clock->m_aSchedules[4];
    // Fill leaves even indexes without a comment, so indexes 2 and 4 would both be empty and a
    // copied comment would go unnoticed.
    target.m_strComment = QStringLiteral("Keep me");
    const QString name = target.m_strName;
    const QString comment = target.m_strComment;
    ASSERT_NE(name, source.m_strName);
    ASSERT_NE(comment, source.m_strComment);

    EXPECT_TRUE(job.clock->CopySchedule(2, 4));
    // Starts from the whole source, so a setting that CopySchedule leaves out fails the
    // comparison.
    CTimeSchedule expected = source;
    expected.m_strName = name;
    expected.m_strComment = comment;
    EXPECT_EQ(target, expected);
}

TEST(CDTCDocTest, CopyScheduleOutOfRangeChangesNothing) {
    ClockJob job;
    Fill(*job.clock);
    // A copy of the whole table, to catch a write to any schedule and not only to the ones named
    // in the calls.
    const auto before = job.clock->m_aSchedules;
    EXPECT_FALSE(job.clock->CopySchedule(-1, 4));
    EXPECT_FALSE(job.clock->CopySchedule(2, 32));
    EXPECT_FALSE(job.clock->CopySchedule(32, 0));
    EXPECT_TRUE(job.clock->m_aSchedules == before);
}

TEST(CDTCDocTest, WholeCloneCarriesTheScheduleNames) {
    ClockJob job;
    Fill(*job.clock);
    job.clock->m_strLocation = QStringLiteral("Lobby");
    const std::unique_ptr<CBusItemDoc> copy = job.clock->Clone(true);
    // Only a typed view of the clone; `copy` owns it and has to outlive it.
    const auto* clone = dynamic_cast<const CDTCDoc*>(copy.get());
    ASSERT_NE(clone, nullptr);
    ExpectSameSchedules(*clone, *job.clock);
    EXPECT_EQ(clone->m_strLocation, u"Lobby");
    EXPECT_EQ(clone->m_nType, 1);
}

TEST(CDTCDocTest, ClipboardCloneHasTheDefaultNames) {
    ClockJob job;
    Fill(*job.clock);
    const std::unique_ptr<CBusItemDoc> copy = job.clock->Clone(false);
    const auto* clone = dynamic_cast<const CDTCDoc*>(copy.get());
    ASSERT_NE(clone, nullptr);
    for (int s = 0; s < CDTCDoc::kSchedules; ++s) {
        SCOPED_TRACE(s);
        CTimeSchedule expected = job.clock->m_aSchedules[s];
        // Names alone fall back to the defaults, while comments and events come along. DefaultName
        // counts from 1.
        expected.m_strName = CTimeSchedule::DefaultName(s + 1);
        EXPECT_EQ(clone->m_aSchedules[s], expected);
    }
}

TEST(CDTCDocTest, PasteOntoAClockKeepsItsNamesAndHead) {
    ClockJob source;
    Fill(*source.clock);
    ClockJob target;
    // The location and the first name are set away from both the defaults and the source, so that
    // an overwrite would show.
    target.clock->m_strLocation = QStringLiteral("Roof");
    target.clock->m_aSchedules[0].m_strName = QStringLiteral("Sign");

    EXPECT_TRUE(target.clock->CopyFrom(source.clock, false));
    EXPECT_EQ(target.clock->m_strLocation, u"Roof");
    EXPECT_EQ(target.clock->m_aSchedules[0].m_strName, u"Sign");
    // Fill named this schedule "Zone 8 lights" in the source, so the default name here is the
    // target's own.
    EXPECT_EQ(target.clock->m_aSchedules[1].m_strName, u"Schedule 2");
    // Unlike CopySchedule, a paste takes the comment over as well.
    EXPECT_EQ(target.clock->m_aSchedules[1].m_strComment, source.clock->m_aSchedules[1].m_strComment);
    EXPECT_EQ(target.clock->m_aSchedules[1].m_aOffEvents, source.clock->m_aSchedules[1].m_aOffEvents);

    // The whole copy, as undo makes it, brings the names back.
    EXPECT_TRUE(target.clock->CopyFrom(source.clock, true));
    ExpectSameSchedules(*target.clock, *source.clock);
}

TEST(CDTCDocTest, RecordIsWrittenInTheFileOrder) {
    ClockJob job;
    CTimeSchedule& first = job.clock->m_aSchedules[0];
    first.m_nGroup = 4;
    first.m_nType = CTimeSchedule::WeekdaysSatSun;
    first.m_strComment = QStringLiteral("two\r\nlines");
    first.m_nStartMonth = 2;
    first.m_nStartDay = 14;
    first.m_nEndMonth = 9;
    first.m_nEndDay = 30;
    first.m_aOnEvents[0] = CEvent{CTimeSchedule::EventDusk, -15, 6, 30, 5};
    first.m_aOffEvents[0] = CEvent{CTimeSchedule::EventDawn, 20, 18, 45, 59};
    const QByteArray data = Store(job.doc);

    // The text must match without gaps, so a missing, extra or moved field fails. A code's meaning
    // depends on its block: 15 is the name in a schedule but the hour in a day. The comment's line
    // break is stored as the single character \x1f, which keeps the value on one line; that escape
    // ends at the l of "lines" because l is no hex digit. An LCP index of -1 is written unsigned,
    // as 4294967295.
    EXPECT_TRUE(
        data.contains(Pairs("0=BUSITEMS; 2=BUSITEM; 12=0; 13=1; 14=1; 15=DTC Clock; 21=; 29=; 100=4294967295;"
                            "4=TIMESCHEDULES; 6=SCHEDULE1; 12=1; 13=4; 14=1; 15=Schedule 1;"
                            "30=two\x1flines; 8=DAYSCHDATA;"
                            "10=DAY1; 12=1; 13=2; 23=-15; 15=6; 16=30; 17=5;"
                            "18=3; 24=20; 20=18; 21=45; 22=59; 11=ENDDAY;"
                            "10=DAY2; 12=2; 13=0; 23=0; 15=9; 16=0; 17=0;")));
    // Covers the join between two schedules: the date range follows the days, with its months
    // still counted from 0.
    EXPECT_TRUE(data.contains(Pairs("10=DAY9; 12=9; 13=5; 23=0; 15=9; 16=0; 17=0;"
                                    "18=0; 24=0; 20=17; 21=0; 22=0; 11=ENDDAY;"
                                    "9=ENDDAYSCHDATA; 16=2; 17=14; 18=9; 19=30; 7=ENDSCHEDULE;"
                                    "6=SCHEDULE2; 12=2; 13=0; 14=0; 15=Schedule 2; 30=; 8=DAYSCHDATA")));
    // The last schedule closes the block and then the record, and the list of devices ends before
    // the groups begin.
    EXPECT_TRUE(
        data.contains(Pairs("16=0; 17=1; 18=11; 19=31; 7=ENDSCHEDULE; 5=ENDTIMESCHEDULES; 3=ENDBUSITEM;"
                            "1=ENDBUSITEMS; 0=GROUPS")));
}

TEST(CDTCDocTest, RecordRoundTripsEveryField) {
    ClockJob job;
    Fill(*job.clock);
    job.clock->m_strName = QStringLiteral("Main clock");
    job.clock->m_strLocation = QStringLiteral("Electrical room");
    job.clock->m_strFloor = QStringLiteral("B1");
    const QByteArray written = Store(job.doc);

    LoadedJob loaded(written);
    EXPECT_TRUE(loaded.report.IsComplete());
    ASSERT_NE(loaded.clock, nullptr);
    EXPECT_TRUE(loaded.clock->m_bLoaded);
    EXPECT_EQ(loaded.clock->m_strName, u"Main clock");
    EXPECT_EQ(loaded.clock->m_strLocation, u"Electrical room");
    EXPECT_EQ(loaded.clock->m_strFloor, u"B1");
    ExpectSameSchedules(*loaded.clock, *job.clock);
    // Storing the loaded job again must give the same bytes, which also covers what is not
    // compared field by field above.
    EXPECT_EQ(Store(loaded.doc), written);
}

TEST(CDTCDocTest, HandWrittenRecordLoads) {
    // BOLVAR_TEST_DATA has to be a string literal, because the compiler joins it to the file name.
    QFile file(QStringLiteral(BOLVAR_TEST_DATA "/clock-record.bus2"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    LoadedJob job(file.readAll());
    EXPECT_TRUE(job.report.IsComplete());
    ASSERT_NE(job.clock, nullptr);
    const CDTCDoc& clock = *job.clock;
    EXPECT_TRUE(clock.m_bLoaded);
    EXPECT_EQ(clock.m_strName, u"Front Desk Clock");
    EXPECT_EQ(clock.m_strLocation, u"Lobby");
    EXPECT_EQ(clock.m_strFloor, u"Ground");
    // Groups 3, 32 and 1 are checked below; three schedules with a group fill exactly one page.
    EXPECT_EQ(clock.GetPageCount(), 1);

    const CTimeSchedule& parking = clock.m_aSchedules[0];
    EXPECT_EQ(parking.m_nGroup, 3);
    EXPECT_EQ(parking.m_nType, CTimeSchedule::WeekdaysSatSun);
    EXPECT_EQ(parking.m_strName, u"Parking Lot");
    EXPECT_EQ(parking.m_strComment, u"Dusk to dawn\r\nexcept when the lot is closed");
    EXPECT_EQ(parking.m_aOnEvents[0], (CEvent{CTimeSchedule::EventDusk, -15, 9, 0, 0}));
    EXPECT_EQ(parking.m_aOffEvents[0], (CEvent{CTimeSchedule::EventDawn, 10, 17, 0, 0}));
    EXPECT_EQ(parking.m_aOnEvents[5], (CEvent{CTimeSchedule::EventTime, 0, 7, 30, 15}));
    EXPECT_EQ(parking.m_aOffEvents[5], (CEvent{CTimeSchedule::EventNone, 0, 23, 59, 59}));
    EXPECT_EQ(parking.m_aOnEvents[7].m_nType, CTimeSchedule::EventOmitted);
    EXPECT_EQ(parking.m_aOnEvents[8].m_nType, CTimeSchedule::EventNotOmitted);
    EXPECT_EQ(parking.m_nStartMonth, 3);
    EXPECT_EQ(parking.m_nStartDay, 15);
    EXPECT_EQ(parking.m_nEndMonth, 9);
    EXPECT_EQ(parking.m_nEndDay, 30);
    EXPECT_EQ(clock.GetEffectiveDay(CTimeSchedule::Thursday, 0), CTimeSchedule::Monday);

    // Schedule 40 and day 0 are passed over; day 3 carries its offsets in the older form.
    const CTimeSchedule& offices = clock.m_aSchedules[1];
    EXPECT_EQ(offices.m_nGroup, 32);
    EXPECT_EQ(offices.m_nType, CTimeSchedule::ByDay);
    EXPECT_EQ(offices.m_strName, u"Offices");
    EXPECT_EQ(offices.m_aOnEvents[0], (CEvent{CTimeSchedule::EventTime, 0, 9, 0, 0}));
    EXPECT_EQ(offices.m_aOnEvents[2], (CEvent{CTimeSchedule::EventDawn, -15, 6, 45, 0}));
    EXPECT_EQ(offices.m_aOffEvents[2], (CEvent{CTimeSchedule::EventDusk, 15, 19, 15, 0}));

    EXPECT_EQ(clock.m_aSchedules[31].m_nGroup, 1);
    EXPECT_EQ(clock.m_aSchedules[31].m_strName, u"Night Watch");
    // A schedule the file does not set must equal a newly initialised one. Init takes the number,
    // so index 2 needs 3.
    CTimeSchedule untouched;
    untouched.Init(3);
    EXPECT_EQ(clock.m_aSchedules[2], untouched);
}

TEST(CDTCDocTest, RecordCutShortKeepsWhatWasRead) {
    ClockJob job;
    Fill(*job.clock);
    const QByteArray written = Store(job.doc);
    // Finds the title of the third schedule. The end marker carries no number, so it cannot match.
    const qsizetype cut = written.indexOf("SCHEDULE3\r\n");
    ASSERT_GT(cut, 0);

    // The title with its line end takes 11 of the 20 bytes, and code 12 with its value takes 7.
    // The last 2 are the next code, 13, whose value is cut off.
    LoadedJob loaded(written.left(cut + 20));
    EXPECT_FALSE(loaded.report.IsComplete());
    ASSERT_NE(loaded.clock, nullptr);
    EXPECT_FALSE(loaded.clock->m_bLoaded);
    // Schedule 2 was complete before the cut. Schedule 4 was not reached, so below it has its
    // default name and not Fill's "Zone 10 lights".
    EXPECT_EQ(loaded.clock->m_aSchedules[1], job.clock->m_aSchedules[1]);
    EXPECT_EQ(loaded.clock->m_aSchedules[3].m_strName, u"Schedule 4");
}

// One field or block read from a clock record: the value it leaves in the clock, and
// whether the record (and so the job) loads to its end.
struct CReadCase {
    // Becomes part of the test name, so it must be unique and made of letters and digits.
    const char* pszName;
    std::string fields;
    // A plain function pointer, to which the lambdas below convert because they capture nothing.
    int (*pfnField)(const CDTCDoc&);
    int nExpected;
    // Expected of the clock's own flag and of the job's report alike.
    bool bLoaded = true;
};

void PrintTo(const CReadCase& c, std::ostream* os) {
    *os << c.pszName;
}

class ReadField : public ::testing::TestWithParam<CReadCase> {};

TEST_P(ReadField, GivesTheFieldAndTheLoadedFlag) {
    LoadedJob job(JobWithClock(GetParam().fields));
    // The clock must be there even when its record breaks off, since what was read before the
    // break is checked too.
    ASSERT_NE(job.clock, nullptr);
    EXPECT_EQ(GetParam().pfnField(*job.clock), GetParam().nExpected);
    EXPECT_EQ(job.clock->m_bLoaded, GetParam().bLoaded);
    EXPECT_EQ(job.report.IsComplete(), GetParam().bLoaded);
}

// Puts the fields into day k of schedule 1, after the day number.
std::string InDay(int k, const std::string& fields) {
    return Block(Schedule(1, Days(Day(k, fields))));
}

int OnType(const CDTCDoc& c, int d) {
    return c.m_aSchedules[0].m_aOnEvents[d].m_nType;
}

// The names count from 1 like the file, the indexes from 0. In a day, a known field ahead of code
// 12 ends the load, while the unknown code 25 is passed over. Code 6 inside a day ends it too, but
// the type read before it stays.
const auto kOnType1 = [](const CDTCDoc& c) { return OnType(c, 0); };
// Day 0 is skipped with its fields, and the type of day 2 shows that reading went on.
const auto kOnType2 = [](const CDTCDoc& c) { return OnType(c, 1); };
const auto kOnType8 = [](const CDTCDoc& c) { return OnType(c, 7); };
// EventNotOmitted is already the default here, so the case writes 13=0 first; otherwise a 5 that
// was ignored would look the same.
const auto kOnType9 = [](const CDTCDoc& c) { return OnType(c, 8); };
// Off events take no type above 3, so 18=4 leaves EventTime even on a holiday.
const auto kOffType9 = [](const CDTCDoc& c) { return c.m_aSchedules[0].m_aOffEvents[8].m_nType; };
const auto kOffType2 = [](const CDTCDoc& c) { return c.m_aSchedules[0].m_aOffEvents[1].m_nType; };
// The number is taken from the start of the text, so +7h gives 7, while 24 is out of range and
// leaves the default 9.
const auto kOnHour = [](const CDTCDoc& c) { return c.m_aSchedules[0].m_aOnEvents[0].m_nHour; };
const auto kOnMinute = [](const CDTCDoc& c) { return c.m_aSchedules[0].m_aOnEvents[0].m_nMinute; };
const auto kOffHour = [](const CDTCDoc& c) { return c.m_aSchedules[0].m_aOffEvents[0].m_nHour; };
const auto kOffSecond = [](const CDTCDoc& c) { return c.m_aSchedules[0].m_aOffEvents[0].m_nSecond; };
// The older form counts from 60: 14=45 gives 45 - 60 = -15. It accepts 0 to 120, giving -60 to 60;
// 130 or -1 leaves the offset read earlier. When both forms are present, the later one wins.
const auto kOnOffset = [](const CDTCDoc& c) { return c.m_aSchedules[0].m_aOnEvents[0].m_nOffset; };
// 4294967295 is -1 written unsigned and has to come back as -1.
const auto kOffOffset = [](const CDTCDoc& c) { return c.m_aSchedules[0].m_aOffEvents[0].m_nOffset; };
// Groups run from 0 to 32, so 33 and -1 leave 0. A group, a comment or a day block ahead of the
// schedule number ends the load, while the unknown code 20 does not.
const auto kGroup1 = [](const CDTCDoc& c) { return c.m_aSchedules[0].m_nGroup; };
// The fields and days of schedule 40 are skipped, and group 7 in the schedule after it shows that
// reading went on.
const auto kGroup2 = [](const CDTCDoc& c) { return c.m_aSchedules[1].m_nGroup; };
const auto kGroup32 = [](const CDTCDoc& c) { return c.m_aSchedules[31].m_nGroup; };
const auto kType = [](const CDTCDoc& c) { return c.m_aSchedules[0].m_nType; };
// Dates out of range leave the defaults: month 12 leaves 0, start day 0 leaves 1 and end day 32
// leaves 31.
const auto kStartMonth = [](const CDTCDoc& c) { return c.m_aSchedules[0].m_nStartMonth; };
const auto kStartDay = [](const CDTCDoc& c) { return c.m_aSchedules[0].m_nStartDay; };
const auto kEndMonth = [](const CDTCDoc& c) { return c.m_aSchedules[0].m_nEndMonth; };
const auto kEndDay = [](const CDTCDoc& c) { return c.m_aSchedules[0].m_nEndDay; };
// The clock passes over these two values in its record: 14=5 leaves the count at 1, and 100=3
// leaves the index at -1.
const auto kAddressCount = [](const CDTCDoc& c) { return c.m_nAddressCount; };
const auto kLcpIndex = [](const CDTCDoc& c) { return c.m_nLcpIndex; };

// Each case begins with a new clock, so an expected default means that the value was refused or
// skipped. A value out of range does not stop the load. A break in the structure does, such as a
// day end without its block or a record end inside the schedules, and those cases pass false as
// the last argument.
INSTANTIATE_TEST_SUITE_P(
    CDTCDocTest, ReadField,
    ::testing::Values(
        // Event types: Omitted and Not Omitted only for the holidays' on events.
        CReadCase{"HolidayOmitted", InDay(8, "13=4"), kOnType8, CTimeSchedule::EventOmitted},
        CReadCase{"HolidayNotOmitted", InDay(9, "13=0; 13=5"), kOnType9, CTimeSchedule::EventNotOmitted},
        CReadCase{"HolidayBeyondNotOmitted", InDay(8, "13=6"), kOnType8, CTimeSchedule::EventNotOmitted},
        CReadCase{"WeekdayNotOmitted", InDay(1, "13=5"), kOnType1, CTimeSchedule::EventTime},
        CReadCase{"HolidayOffOmitted", InDay(9, "18=4"), kOffType9, CTimeSchedule::EventTime},
        CReadCase{"OffDusk", InDay(2, "18=2"), kOffType2, CTimeSchedule::EventDusk},
        // Time of day.
        CReadCase{"Hour24", InDay(1, "15=24"), kOnHour, 9},
        CReadCase{"HourWithTrailingText", InDay(1, "15=+7h"), kOnHour, 7},
        CReadCase{"Minute60", InDay(1, "16=60"), kOnMinute, 0},
        CReadCase{"OffHour23", InDay(1, "20=23"), kOffHour, 23},
        CReadCase{"OffSecondNegative", InDay(1, "22=-1"), kOffSecond, 0},
        // Dusk and dawn offsets: signed minutes as read, the older form biased by 60.
        CReadCase{"OffsetBeyondEditorRange", InDay(1, "23=-700"), kOnOffset, -700},
        CReadCase{"OffsetWrittenUnsigned", InDay(1, "24=4294967295"), kOffOffset, -1},
        CReadCase{"LegacyOffset45", InDay(1, "14=45"), kOnOffset, -15},
        CReadCase{"LegacyOffset0", InDay(1, "14=0"), kOnOffset, -60},
        CReadCase{"LegacyOffset120", InDay(1, "19=120"), kOffOffset, 60},
        CReadCase{"LegacyOffset130", InDay(1, "23=7; 14=130"), kOnOffset, 7},
        CReadCase{"LegacyOffsetNegative", InDay(1, "24=7; 19=-1"), kOffOffset, 7},
        CReadCase{"LegacyFormLast", InDay(1, "23=5; 14=70"), kOnOffset, 10},
        CReadCase{"SignedFormLast", InDay(1, "14=70; 23=5"), kOnOffset, 5},
        // Day numbers.
        CReadCase{"Day0Skipped", Block(Schedule(1, Days(Day(0, "13=3; 15=x") + "; " + Day(2, "13=2")))),
                  kOnType2, CTimeSchedule::EventDusk},
        CReadCase{"Day10Skipped", Block(Schedule(1, Days(Day(10, "13=3") + "; " + Day(9, "13=4")))), kOnType9,
                  CTimeSchedule::EventOmitted},
        CReadCase{"FieldBeforeDayNumber", Block(Schedule(1, Days("10=DAY1; 13=3; 12=1; 11=ENDDAY"))),
                  kOnType1, CTimeSchedule::EventTime, false},
        CReadCase{"UnknownCodeBeforeDayNumber",
                  Block(Schedule(1, Days("10=DAY1; 25=x; 12=1; 13=3; 11=ENDDAY"))), kOnType1,
                  CTimeSchedule::EventDawn},
        CReadCase{"LowCodeInDay", InDay(1, "13=3; 6=X"), kOnType1, CTimeSchedule::EventDawn, false},
        CReadCase{"DayOutsideDayBlockSkipped", Block(Schedule(1, Day(1, "13=3"))), kOnType1,
                  CTimeSchedule::EventTime},
        // Schedule fields.
        CReadCase{"Group32", Block(Schedule(1, "13=32")), kGroup1, 32},
        CReadCase{"Group33", Block(Schedule(1, "13=33")), kGroup1, 0},
        CReadCase{"GroupNegative", Block(Schedule(1, "13=-1")), kGroup1, 0},
        CReadCase{"Type2", Block(Schedule(1, "14=2")), kType, CTimeSchedule::ByDay},
        CReadCase{"Type3", Block(Schedule(1, "14=3")), kType, CTimeSchedule::SevenDay},
        CReadCase{"StartMonth12", Block(Schedule(1, "16=12")), kStartMonth, 0},
        CReadCase{"StartDay0", Block(Schedule(1, "17=0")), kStartDay, 1},
        CReadCase{"EndMonth5", Block(Schedule(1, "18=5")), kEndMonth, 5},
        CReadCase{"EndDay32", Block(Schedule(1, "19=32")), kEndDay, 31},
        // Schedule numbers.
        CReadCase{"Schedule40Skipped",
                  Block(Schedule(40, "13=5; " + Days(Day(1, "13=3"))) + "; " + Schedule(2, "13=7")), kGroup2,
                  7},
        CReadCase{"Schedule0Skipped", Block(Schedule(0, "13=5") + "; " + Schedule(32, "13=9")), kGroup32, 9},
        CReadCase{"GroupBeforeNumber", Block("6=SCHEDULE1; 13=5; 12=1; 7=ENDSCHEDULE"), kGroup1, 0, false},
        CReadCase{"CommentBeforeNumber", Block("6=SCHEDULE1; 30=x; 12=1; 13=5; 7=ENDSCHEDULE"), kGroup1, 0,
                  false},
        CReadCase{"DaysBeforeNumber", Block("6=SCHEDULE1; 8=DAYSCHDATA; 9=END; 12=1; 13=5; 7=ENDSCHEDULE"),
                  kGroup1, 0, false},
        CReadCase{"UnknownCodeBeforeNumber", Block("6=SCHEDULE1; 20=x; 12=1; 13=5; 7=ENDSCHEDULE"), kGroup1,
                  5},
        CReadCase{"StrayDayEnd", Block(Schedule(1, "13=5; 9=END")), kGroup1, 5, false},
        // Block and record level.
        CReadCase{"FieldBetweenSchedules", Block("12=3; " + Schedule(1, "13=2")), kGroup1, 2},
        CReadCase{"RecordEndInsideBlock", "4=TIMESCHEDULES; " + Schedule(1, "13=2") + "; 3=ENDBUSITEM",
                  kGroup1, 2, false},
        CReadCase{"AddressCountIgnored", "14=5; " + Block(Schedule(1, "13=2")), kAddressCount, 1},
        CReadCase{"LcpIndexIgnored", "100=3", kLcpIndex, -1}),
    [](const ::testing::TestParamInfo<CReadCase>& info) { return std::string(info.param.pszName); });

} // namespace
