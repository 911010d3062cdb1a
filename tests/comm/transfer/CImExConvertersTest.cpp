/*
 * Checks how a time clock's schedules are turned into the clock's memory image and back, and which
 * settings that memory cannot hold. Each table case changes one schedule, compares chosen 16-bit
 * words of its record, then reads the same image into a second document. The separate tests cover
 * bytes that must survive an upload, repeated reads, images of another kind, null arguments, and
 * days and offsets out of range.
 */
#include "comm/transfer/CImExConverters.h"
#include "CScriptedPrompt.h"
#include "comm/transfer/CModuleImage.h"
#include "devices/clock/CDTCDoc.h"
#include "document/CBolvarDoc.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using CEvent = CTimeSchedule::CEvent;

// Fills the pages with one known byte, so that a test can tell what a conversion wrote from what
// was there before.
std::unique_ptr<CModuleImage> ClockImage(quint8 fill = 0) {
    auto image = std::make_unique<CModuleImage>();
    image->SetKind(CModuleImage::KindClock);
    image->m_nAddress = 0;
    image->m_nOutputs = 32;
    image->AllocBuffer();
    for (int p = 0; p < 4; ++p)
        std::fill_n(image->GetPage(p), CModuleImage::kPageSize, fill);
    return image;
}

// Words are stored high byte first. Both bytes are taken from one page, so a word must not lie
// across a page's edge.
quint16 Word(CModuleImage& image, int schedule, int w) {
    const int at = schedule * CImExConverters::kScheduleRecordSize + 2 * w;
    const quint8* page = image.GetPage(at / CModuleImage::kPageSize);
    return quint16(page[at % CModuleImage::kPageSize] << 8 | page[at % CModuleImage::kPageSize + 1]);
}

// Each member is built from the one above it, so the order of declaration matters, and destruction
// runs the other way.
struct CClock {
    CScriptedPrompt prompt;
    CBolvarDoc bus{prompt};
    CDTCDoc doc{&bus};
};

struct CScheduleCase {
    const char* name;
    std::function<void(CTimeSchedule&)> set;
    // (word of the record, value) after the upload's conversion.
    std::vector<std::pair<int, quint16>> words;
    // What the schedule reads back as from that image.
    std::function<void(const CTimeSchedule&)> check;
};

void PrintTo(const CScheduleCase& c, std::ostream* os) {
    *os << c.name;
}

class ScheduleCases : public ::testing::TestWithParam<CScheduleCase> {};

// Schedule 6 carries the case, so that a record's place in the memory counts too.
constexpr int kSchedule = 5;

TEST_P(ScheduleCases, WriteTheClocksWordsAndReadBack) {
    CClock written;
    CTimeSchedule& schedule = written.doc.m_aSchedules[kSchedule];
    GetParam().set(schedule);
    auto image = ClockImage();
    CImExConverters::ScheduleDocToImage(&written.doc, image.get());
    for (const auto& [w, value] : GetParam().words)
        EXPECT_EQ(Word(*image, kSchedule, w), value) << "word " << w;

    // A second document, so that the values checked can come only from the image or the defaults,
    // not from what the case set.
    CClock read;
    CImExConverters::ScheduleImageToDoc(&read.doc, image.get());
    GetParam().check(read.doc.m_aSchedules[kSchedule]);
    EXPECT_EQ(read.doc.m_aSchedules[kSchedule].m_strName, QStringLiteral("Schedule 6"));
}

void TimeOf(CEvent& e, int h, int m, int s) {
    e = CEvent{CTimeSchedule::EventTime, 0, h, m, s};
}

// Compares seconds of the day and not the three fields, so 8:60:00 would pass for 9:00:00.
void ExpectTime(const CEvent& e, int h, int m, int s) {
    EXPECT_EQ(e.m_nType, CTimeSchedule::EventTime);
    EXPECT_EQ(e.m_nHour * 3600 + e.m_nMinute * 60 + e.m_nSecond, h * 3600 + m * 60 + s);
}

constexpr int kHoliday1 = CTimeSchedule::Holiday1;
constexpr int kHoliday2 = CTimeSchedule::Holiday2;

// Word 1 of a record is the group, words 2 and 3 the first and last day. Word 5 + d holds the
// event types of day d, on in the high byte and off in the low, with d = 0 for Monday. Words 14 +
// 2d and 15 + 2d hold the on and off values: seconds for a time of day, five-second steps for an
// offset from dawn or dusk.
INSTANTIATE_TEST_SUITE_P(
    Schedules, ScheduleCases,
    ::testing::Values(
        CScheduleCase{"the whole year",
                      [](CTimeSchedule& s) { s.m_nGroup = 4; },
                      {{1, 4}, {2, 0}, {3, 365}, {4, 127}},
                      [](const CTimeSchedule& s) {
                          EXPECT_EQ(s.m_nGroup, 4);
                          // Months count from 0 and days of the month from 1, but the stored day
                          // of the year counts from 0, so 31 December is 365 in a 366-day year.
                          EXPECT_EQ(s.m_nStartMonth, 0);
                          EXPECT_EQ(s.m_nStartDay, 1);
                          EXPECT_EQ(s.m_nEndMonth, 11);
                          EXPECT_EQ(s.m_nEndDay, 31);
                      }},
        CScheduleCase{"29 February always counts",
                      [](CTimeSchedule& s) {
                          // Month 2 is March: 1 March is 31 + 29 = 60, 29 February is 31 + 28 =
                          // 59. A start after the end is kept, not swapped.
                          s.m_nStartMonth = 2;
                          s.m_nStartDay = 1;
                          s.m_nEndMonth = 1;
                          s.m_nEndDay = 29;
                      },
                      {{2, 60}, {3, 59}},
                      [](const CTimeSchedule& s) {
                          EXPECT_EQ(s.m_nStartMonth, 2);
                          EXPECT_EQ(s.m_nStartDay, 1);
                          EXPECT_EQ(s.m_nEndMonth, 1);
                          EXPECT_EQ(s.m_nEndDay, 29);
                      }},
        CScheduleCase{"a time past 65535 seconds",
                      [](CTimeSchedule& s) { TimeOf(s.m_aOnEvents[0], 23, 59, 59); },
                      {{5, 0x4000}, {14, quint16(86399 - 65536)}, {15, 17 * 3600}},
                      [](const CTimeSchedule& s) {
                          // 86399 seconds need 17 bits: the low 16 go to word 14 as 20863, and the
                          // top one becomes 0x40 in the on byte of word 5. The off time, 61200,
                          // fits in its word.
                          ExpectTime(s.m_aOnEvents[0], 23, 59, 59);
                          ExpectTime(s.m_aOffEvents[0], 17, 0, 0);
                      }},
        CScheduleCase{"dusk before, dawn after",
                      [](CTimeSchedule& s) {
                          // Dusk is type 2 and dawn type 1, hence 0x0201. At twelve steps a minute
                          // -30 becomes -360 and 7 becomes 84; the hours 9 and 17 do not reach the
                          // words.
                          s.m_aOnEvents[0] = CEvent{CTimeSchedule::EventDusk, -30, 9, 0, 0};
                          s.m_aOffEvents[0] = CEvent{CTimeSchedule::EventDawn, 7, 17, 0, 0};
                      },
                      {{5, 0x0201}, {14, quint16(-360)}, {15, 84}},
                      [](const CTimeSchedule& s) {
                          EXPECT_EQ(s.m_aOnEvents[0].m_nType, CTimeSchedule::EventDusk);
                          EXPECT_EQ(s.m_aOnEvents[0].m_nOffset, -30);
                          EXPECT_EQ(s.m_aOffEvents[0].m_nType, CTimeSchedule::EventDawn);
                          EXPECT_EQ(s.m_aOffEvents[0].m_nOffset, 7);
                      }},
        CScheduleCase{"minus seven minutes",
                      [](CTimeSchedule& s) {
                          // The word has to be read as signed: taken as unsigned, 65452 / 12 would
                          // give 5454 minutes in place of -7.
                          s.m_aOnEvents[0] = CEvent{CTimeSchedule::EventDawn, -7, 0, 0, 0};
                      },
                      {{14, quint16(-84)}},
                      [](const CTimeSchedule& s) { EXPECT_EQ(s.m_aOnEvents[0].m_nOffset, -7); }},
        CScheduleCase{"7 Day writes Monday everywhere",
                      [](CTimeSchedule& s) {
                          // Monday's 6:30 is 23400 in words 14, 20 and 26. Sunday's off event is
                          // set to none, yet its type in word 11 stays 0 and word 27 holds
                          // Monday's 17:00.
                          TimeOf(s.m_aOnEvents[0], 6, 30, 0);
                          TimeOf(s.m_aOnEvents[3], 12, 0, 0); // not in effect
                          s.m_aOffEvents[6].m_nType = CTimeSchedule::EventNone;
                      },
                      {{5, 0},
                       {8, 0},
                       {11, 0},
                       {14, 6 * 3600 + 30 * 60},
                       {20, 6 * 3600 + 30 * 60},
                       {26, 6 * 3600 + 30 * 60},
                       {27, 17 * 3600}},
                      [](const CTimeSchedule& s) {
                          EXPECT_EQ(s.m_nType, CTimeSchedule::SevenDay);
                          ExpectTime(s.m_aOnEvents[3], 6, 30, 0);
                      }},
        CScheduleCase{"Tuesday and Saturday differ: By Day",
                      [](CTimeSchedule& s) {
                          s.m_nType = CTimeSchedule::ByDay;
                          TimeOf(s.m_aOnEvents[1], 8, 0, 0);
                          TimeOf(s.m_aOnEvents[5], 10, 0, 0);
                      },
                      {{15 + 2, 17 * 3600}, {14 + 2, 8 * 3600}, {14 + 10, 10 * 3600}},
                      [](const CTimeSchedule& s) { EXPECT_EQ(s.m_nType, CTimeSchedule::ByDay); }},
        CScheduleCase{"only the weekend differs",
                      [](CTimeSchedule& s) {
                          // Word 18 gets Monday's default 9:00, 32400, and not Wednesday's 8:00.
                          // Sunday keeps its own event: none is type 3, so word 11 is 0x0300 and
                          // the value 0.
                          s.m_nType = CTimeSchedule::WeekdaysSatSun;
                          TimeOf(s.m_aOnEvents[2], 8, 0, 0); // follows Monday
                          s.m_aOnEvents[6].m_nType = CTimeSchedule::EventNone;
                      },
                      {{14 + 4, 9 * 3600}, {5 + 6, 0x0300}, {14 + 12, 0}},
                      [](const CTimeSchedule& s) {
                          EXPECT_EQ(s.m_nType, CTimeSchedule::WeekdaysSatSun);
                          EXPECT_EQ(s.m_aOnEvents[6].m_nType, CTimeSchedule::EventNone);
                      }},
        CScheduleCase{"Holiday 1 omitted keeps its off time",
                      [](CTimeSchedule& s) {
                          // Omitted is on type 0 with value 0, while the off event is still
                          // written. A time is type 4 on a holiday, where a weekday has 0.
                          s.m_aOnEvents[kHoliday1].m_nType = CTimeSchedule::EventOmitted;
                          TimeOf(s.m_aOffEvents[kHoliday1], 17, 0, 0);
                      },
                      {{5 + kHoliday1, 0x0004}, {14 + 2 * kHoliday1, 0}, {15 + 2 * kHoliday1, 17 * 3600}},
                      [](const CTimeSchedule& s) {
                          EXPECT_EQ(s.m_aOnEvents[kHoliday1].m_nType, CTimeSchedule::EventOmitted);
                          ExpectTime(s.m_aOffEvents[kHoliday1], 17, 0, 0);
                      }},
        CScheduleCase{"Holiday 2 none, off at six",
                      [](CTimeSchedule& s) {
                          // None is 0x0F on a holiday but 0x03 on a weekday, so the day decides
                          // how a type is read.
                          s.m_aOnEvents[kHoliday2].m_nType = CTimeSchedule::EventNone;
                          TimeOf(s.m_aOffEvents[kHoliday2], 6, 0, 0);
                      },
                      {{5 + kHoliday2, 0x0F04}, {15 + 2 * kHoliday2, 6 * 3600}},
                      [](const CTimeSchedule& s) {
                          EXPECT_EQ(s.m_aOnEvents[kHoliday2].m_nType, CTimeSchedule::EventNone);
                          ExpectTime(s.m_aOffEvents[kHoliday2], 6, 0, 0);
                      }},
        CScheduleCase{"a holiday not omitted by default",
                      [](CTimeSchedule&) {},
                      {{5 + kHoliday1, 0x0804}, {5 + kHoliday2, 0x0804}},
                      [](const CTimeSchedule& s) {
                          EXPECT_EQ(s.m_aOnEvents[kHoliday1].m_nType, CTimeSchedule::EventNotOmitted);
                          ExpectTime(s.m_aOffEvents[kHoliday1], 17, 0, 0);
                      }},
        CScheduleCase{"a holiday at dusk",
                      [](CTimeSchedule& s) {
                          // Dusk, 2 on a weekday, is 6 on a holiday. The offset keeps its scale:
                          // 15 * 12 = 180.
                          s.m_aOnEvents[kHoliday1] = CEvent{CTimeSchedule::EventDusk, 15, 0, 0, 0};
                      },
                      {{5 + kHoliday1, 0x0604}, {14 + 2 * kHoliday1, 180}},
                      [](const CTimeSchedule& s) {
                          EXPECT_EQ(s.m_aOnEvents[kHoliday1].m_nType, CTimeSchedule::EventDusk);
                          EXPECT_EQ(s.m_aOnEvents[kHoliday1].m_nOffset, 15);
                      }},
        CScheduleCase{"group 32 is no group",
                      [](CTimeSchedule& s) { s.m_nGroup = 32; },
                      {{1, 0}},
                      [](const CTimeSchedule& s) { EXPECT_EQ(s.m_nGroup, 0); }},
        CScheduleCase{"group 31",
                      [](CTimeSchedule& s) { s.m_nGroup = 31; },
                      {{1, 31}},
                      [](const CTimeSchedule& s) { EXPECT_EQ(s.m_nGroup, 31); }}));

// The non-zero fill makes skipped bytes visible: word 0 must come through unchanged, while word 4
// is overwritten with 127 in each record.
TEST(CImExConverters, AnUploadLeavesWordZeroAsTheClockHadIt) {
    CClock clock;
    auto image = ClockImage(0xA5);
    CImExConverters::ScheduleDocToImage(&clock.doc, image.get());
    for (int s = 0; s < CDTCDoc::kSchedules; ++s) {
        EXPECT_EQ(Word(*image, s, 0), 0xA5A5) << s;
        EXPECT_EQ(Word(*image, s, 4), 127) << s;
    }
}

TEST(CImExConverters, ReadingTwiceGivesTheSameJobAndLeavesTheImage) {
    auto image = ClockImage();
    quint8* bytes = image->GetPage(0);
    for (int i = 0; i < CModuleImage::kPageSize; ++i)
        bytes[i] = quint8(i * 37 + 11);
    const std::vector<quint8> before(bytes, bytes + CModuleImage::kPageSize);
    CClock once;
    CImExConverters::ScheduleImageToDoc(&once.doc, image.get());
    CClock twice;
    CImExConverters::ScheduleImageToDoc(&twice.doc, image.get());
    // Another read into the same document has to replace what the first one left, not add to it.
    CImExConverters::ScheduleImageToDoc(&twice.doc, image.get());
    EXPECT_TRUE(once.doc.m_aSchedules == twice.doc.m_aSchedules);
    EXPECT_EQ(std::vector<quint8>(bytes, bytes + CModuleImage::kPageSize), before);
}

TEST(CImExConverters, OnlyTheClocksImageConverts) {
    CClock clock;
    clock.doc.m_aSchedules[0].m_nGroup = 3;
    CModuleImage relays;
    relays.SetKind(CModuleImage::KindRelayBoard);
    relays.m_nPages = 4;
    relays.AllocBuffer();
    CImExConverters::ScheduleDocToImage(&clock.doc, &relays);
    // Byte 3 is the low byte of word 1, the first schedule's group. It would be 3 had the upload
    // taken this image, and the 9 set next would become the group if the read did.
    EXPECT_EQ(relays.GetPage(0)[3], 0);
    relays.GetPage(0)[3] = 9;
    CImExConverters::ScheduleImageToDoc(&clock.doc, &relays);
    EXPECT_EQ(clock.doc.m_aSchedules[0].m_nGroup, 3);
    // Null on either side is passed over; these two calls pass by returning.
    CImExConverters::ScheduleDocToImage(nullptr, ClockImage().get());
    CImExConverters::ScheduleImageToDoc(&clock.doc, nullptr);
}

TEST(CImExConverters, ADateBeyondTheYearReadsAsItsLastDay) {
    auto image = ClockImage();
    image->GetPage(0)[4] = 0x01; // start word 400
    image->GetPage(0)[5] = 0x90;
    CClock clock;
    CImExConverters::ScheduleImageToDoc(&clock.doc, image.get());
    EXPECT_EQ(clock.doc.m_aSchedules[0].m_nStartMonth, 11);
    EXPECT_EQ(clock.doc.m_aSchedules[0].m_nStartDay, 31);
}

// Here the day counts from 1, unlike the stored words, and the month from 0. Days 60 and 61 are 29
// February and 1 March; 0 and 400 fall to the nearest month.
TEST(CImExConverters, MonthOfDay) {
    const std::vector<std::pair<int, int>> days{{1, 0},  {31, 0},   {32, 1},   {60, 1},   {61, 2}, {91, 2},
                                                {92, 3}, {335, 10}, {336, 11}, {366, 11}, {0, 0},  {400, 11}};
    for (const auto& [day, month] : days)
        EXPECT_EQ(CImExConverters::MonthOfDay(day), month) << day;
}

// A signed 16-bit word limits an offset: 2730 minutes give 32760 and fit, -2731 give -32772 and do
// not. Group 32 is a loss because it is written as 0. Messages follow the schedules' order and
// count from 1, so index 1 is Schedule 2.
TEST(CImExConverters, LossesNameGroup32AndOffsetsTheClockCannotHold) {
    CClock clock;
    auto& schedules = clock.doc.m_aSchedules;
    schedules[1].m_nGroup = 32;
    schedules[2].m_aOnEvents[0] = CEvent{CTimeSchedule::EventDusk, 2730, 0, 0, 0};
    schedules[3].m_aOffEvents[0] = CEvent{CTimeSchedule::EventDawn, -2731, 0, 0, 0};
    // Not in effect under "7 Day": never written.
    schedules[4].m_aOnEvents[2] = CEvent{CTimeSchedule::EventDusk, 3000, 0, 0, 0};
    // By Day puts Wednesday's event into effect, so the same offset is a loss here: 3000 * 12 =
    // 36000 is above 32767.
    schedules[5].m_nType = CTimeSchedule::ByDay;
    schedules[5].m_aOnEvents[2] = CEvent{CTimeSchedule::EventDusk, 3000, 0, 0, 0};
    const QStringList losses = CImExConverters::ScheduleLosses(clock.doc);
    ASSERT_EQ(losses.size(), 3) << losses.join('\n').toStdString();
    EXPECT_TRUE(losses[0].startsWith("Schedule 2: group 32"));
    EXPECT_TRUE(losses[1].startsWith("Schedule 4, Monday off event: an offset of -2731 minutes"));
    EXPECT_TRUE(losses[2].startsWith("Schedule 6, Wednesday on event: an offset of 3000 minutes"));
}

} // namespace
