/*
 * Drives the schedule dialog over a job held in memory and compares three things: what the
 * document stores, what the controls show, and how many changes were marked. Tests prepare
 * schedules and groups directly in the document, open the dialog, then choose, type and click as a
 * user would. Opening discards the marks counted so far, so preparation belongs before it and
 * later counts are the dialog's own. Schedules and groups are numbered from one on screen but
 * indexed from zero in storage. Parameterised suites cover the greyed rows, the day rule and the
 * offset range; the remaining tests cover groups, pasting, undo and saving.
 */
#include "devices/clock/CEditScheduleDlg.h"

#include "UiDriver.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/groups/CGroupFields.h"
#include "devices/groups/GroupDialogParts.h"
#include "panels/PanelDialogJob.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace GroupDialogParts;
using D = CEditScheduleDlg;
using F = CGroupFields;
using S = CTimeSchedule;

namespace {

// A job with the clock and one relay panel (LCP 1, 8 relays), and the dialog over it.
class EditScheduleTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(job.bus.AddDTCClock(false));
        job.AddRelays(1, 8);
        clock = dynamic_cast<CDTCDoc*>(job.bus.GetItem(0));
    }
    // A modal answer that was prepared but not used fails the test, so a dialog that did not come
    // up is noticed.
    void TearDown() override { EXPECT_TRUE(AllModalAnswersUsed()); }
    void Open() {
        // TakeMarks returns the count since its last call and starts again from zero, so this
        // drops the marks left by setting up the job.
        job.TakeMarks();
        dialog = std::make_unique<CEditScheduleDlg>(job.bus);
        ShowAndWait(dialog.get());
    }
    template <typename T = QWidget> T* Control(int id) const { return ControlId::Find<T>(dialog.get(), id); }
    QWidget* Row(int day, int column) const { return Control(D::RowId(day, column)); }
    void Choose(int id, const QString& text) { ChooseText(Control<QComboBox>(id), text); }
    // Replaces the text as a user would. The Backspace on the selection is needed for an empty
    // text, where keyClicks sends nothing and the old value would stay. The Tab moves the focus
    // away, which is what makes the dialog take the value.
    void Type(int id, const QString& text) {
        auto* edit = Control<CMyEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Numbers start at 1, as on screen: Schedule(3) is m_aSchedules[2], and 0 would wrap round to
    // a huge index. The result is a reference into the clock, so writing to it changes the
    // document without the dialog knowing.
    S& Schedule(int number) { return clock->m_aSchedules[static_cast<std::size_t>(number - 1)]; }
    // isHidden gives the control's own state, whereas isVisible would also be false whenever a
    // parent is not shown.
    bool Shown(QWidget* control) const { return !control->isHidden(); }

    PanelDialogJob job;
    // Points into the document. Tests that undo or redo fetch item 0 again afterwards instead of
    // going on with this pointer.
    CDTCDoc* clock = nullptr;
    std::unique_ptr<CEditScheduleDlg> dialog;
};

struct GreyCase {
    const char* type;
    // Rows that keep their own events and stay enabled under this schedule type.
    QList<int> own;
};

class ScheduleGreying : public EditScheduleTest, public testing::WithParamInterface<GreyCase> {};

// Rows that take another day's events show Monday's, greyed.
TEST_P(ScheduleGreying, RowsOfOtherDaysShowTheirEventsGreyed) {
    const GreyCase& c = GetParam();
    // A different hour for each row shows whose events a row displays. Under "Mon-Fri, Sat, Sun",
    // row 5 keeps its own hour 15, while row 3 is greyed and shows Monday's 10 instead of 13.
    for (int d = 0; d < S::kDayTypes; ++d)
        Schedule(1).m_aOnEvents[static_cast<std::size_t>(d)].m_nHour = 10 + d;
    Schedule(1).m_nType = S::ByDay;
    Open();
    Choose(D::IdScheduleType, QString::fromLatin1(c.type));
    for (int d = 0; d < S::kDayTypes; ++d) {
        const bool own = c.own.contains(d);
        EXPECT_EQ(Row(d, D::ColOnType)->isEnabled(), own) << d;
        EXPECT_EQ(Row(d, D::ColOnHour)->isEnabled(), own) << d;
        EXPECT_EQ(Row(d, D::ColOffType)->isEnabled(), own) << d;
        const int hour = own ? 10 + d : 10;
        EXPECT_EQ(qobject_cast<QComboBox*>(Row(d, D::ColOnHour))->currentIndex(), hour) << d;
    }
}

// Rows 0, 7 and 8 have their own events under all three types; the types differ in which of rows 1
// to 6 do.
INSTANTIATE_TEST_SUITE_P(EditScheduleTest, ScheduleGreying,
                         testing::Values(GreyCase{"7 Day", {0, 7, 8}}, GreyCase{"Mon-Fri, Sat, Sun", {0, 5, 6, 7, 8}},
                                         GreyCase{"By Day", {0, 1, 2, 3, 4, 5, 6, 7, 8}}));

TEST_F(EditScheduleTest, OpensOnScheduleOneWithItsGroupsListsInNormalForm) {
    // m_nGroup holds the group's number, with 0 for "No Loads", while GetGroup takes an index from
    // zero: GROUP 3 is GetGroup(2).
    Schedule(1).m_nGroup = 3;
    job.bus.GetGroup(2)->m_strOnLoads = u"LCP 1:2;LCP 1:1"_s;
    Schedule(1).m_strComment = u"First line\r\nSecond"_s;
    Open();
    EXPECT_EQ(Control<QComboBox>(D::IdScheduleList)->currentText(), u"SCHEDULE 1"_s);
    EXPECT_EQ(Control<QComboBox>(D::IdGroupList)->currentText(), u"GROUP 3"_s);
    EXPECT_EQ(Control<QComboBox>(D::IdGroupList)->itemText(0), u"No Loads"_s);
    EXPECT_EQ(Control<CMyEdit>(D::IdScheduleName)->text(), u"Schedule 1"_s);
    EXPECT_EQ(Control<CMyTextEdit>(D::IdComment)->GetCrLfText(), u"First line\r\nSecond"_s);
    // Opening rewrites the group's stored list in sorted, merged form, from "LCP 1:2;LCP 1:1" to
    // "LCP 1:1-2". The mark count checked below stays 0, so this does not count as a change by the
    // user.
    EXPECT_EQ(job.bus.GetGroup(2)->m_strOnLoads, u"LCP 1:1-2"_s);
    EXPECT_EQ(Control<CMyEdit>(F::IdOnList)->text(), u"LCP 1:1-2"_s);
    EXPECT_EQ(qobject_cast<QComboBox*>(Row(0, D::ColOnHour))->currentText(), u"9am"_s);
    EXPECT_EQ(qobject_cast<QComboBox*>(Row(0, D::ColOffHour))->currentText(), u"5pm"_s);
    EXPECT_EQ(qobject_cast<QComboBox*>(Row(7, D::ColOnType))->currentText(), u"Not Omitted"_s);
    EXPECT_EQ(qobject_cast<QComboBox*>(Row(6, D::ColOnType))->count(), 4);
    EXPECT_EQ(job.TakeMarks(), 0);
    EXPECT_FALSE(Control(D::IdPaste)->isEnabled());
}

TEST_F(EditScheduleTest, DuskShowsTheOffsetAndOmittedHidesTheOffSide) {
    // The offset is stored while the event is still a clock time, so it stays out of sight until
    // Dusk is chosen and must then appear unchanged.
    Schedule(1).m_aOnEvents[0].m_nOffset = -30;
    Schedule(1).m_aOnEvents[7].m_nType = S::EventTime;
    Open();
    EXPECT_TRUE(Shown(Row(7, D::ColOffType)));
    EXPECT_FALSE(Shown(Row(8, D::ColOffType)));
    ChooseText(qobject_cast<QComboBox*>(Row(0, D::ColOnType)), u"Dusk"_s);
    EXPECT_EQ(Schedule(1).m_aOnEvents[0].m_nType, S::EventDusk);
    EXPECT_EQ(job.TakeMarks(), 1);
    EXPECT_TRUE(Shown(Row(0, D::ColOnOffset)));
    EXPECT_EQ(Row(0, D::ColOnOffset)->geometry(), QRect(162, 123, 38, 20));
    EXPECT_EQ(qobject_cast<CMyEdit*>(Row(0, D::ColOnOffset))->text(), u"-30"_s);
    // The loop counts through the columns, so it relies on the hour to second columns having
    // consecutive values, as do the loops over the off side below.
    for (int k = D::ColOnHour; k <= D::ColOnSecond; ++k)
        EXPECT_FALSE(Shown(Row(0, k))) << k;
    EXPECT_TRUE(Shown(Row(0, D::ColOffHour)));

    ChooseText(qobject_cast<QComboBox*>(Row(7, D::ColOnType)), u"Omitted"_s);
    for (int k = D::ColOffType; k <= D::ColOffSecond; ++k)
        EXPECT_FALSE(Shown(Row(7, k))) << k;
    // Rows lie 24 pixels apart from 123, which puts row 8 at 315. Hiding the off side of row 7
    // does not move the row below it.
    EXPECT_EQ(Row(8, D::ColOffType)->geometry().top(), 123 + 8 * 24);
}

struct DayCase {
    const char* name;
    // Counted from zero: 0 is January, 1 is February.
    int month;
    const char* typed;
    int stored;
    // Changes marked by the entry; 0 where the stored day stays as it was.
    int marks;
};

class ScheduleDayRule : public EditScheduleTest, public testing::WithParamInterface<DayCase> {};

TEST_P(ScheduleDayRule, ADayIsCutToItsMonthAndAWrongOneRestored) {
    const DayCase& c = GetParam();
    Schedule(1).m_nStartMonth = c.month;
    Schedule(1).m_nStartDay = 12;
    Open();
    Type(D::IdStartDay, QString::fromLatin1(c.typed));
    EXPECT_EQ(Schedule(1).m_nStartDay, c.stored);
    EXPECT_EQ(Control<CMyEdit>(D::IdStartDay)->text(), QString::number(c.stored));
    EXPECT_EQ(job.TakeMarks(), c.marks);
}

// A day up to 31 is cut to the length of the month, and February takes 29 because no year is
// involved: 31 becomes 29 there and 30 in April. 0, 45 and "x" are no day of any month, so they
// are not cut but bring back 12. Typing the 12 already held leaves no mark either.
INSTANTIATE_TEST_SUITE_P(EditScheduleTest, ScheduleDayRule,
                         testing::Values(DayCase{"CutToFebruary", 1, "31", 29, 1},
                                         DayCase{"AJanuaryDay", 0, "31", 31, 1},
                                         DayCase{"Zero", 1, "0", 12, 0}, DayCase{"FortyFive", 1, "45", 12, 0},
                                         DayCase{"NoNumber", 1, "x", 12, 0}, DayCase{"TheDayHeld", 1, "12", 12, 0},
                                         DayCase{"CutToTheDayHeld", 3, "31", 30, 1}),
                         [](const testing::TestParamInfo<DayCase>& info) { return info.param.name; });

TEST_F(EditScheduleTest, AMonthChangeStoresTheCutDayInTheSameStep) {
    Schedule(1).m_nEndDay = 31;
    Schedule(1).m_nEndMonth = 0;
    Open();
    Choose(D::IdEndMonth, u"February"_s);
    EXPECT_EQ(Schedule(1).m_nEndMonth, 1);
    EXPECT_EQ(Schedule(1).m_nEndDay, 29);
    EXPECT_EQ(Control<CMyEdit>(D::IdEndDay)->text(), u"29"_s);
    EXPECT_EQ(job.TakeMarks(), 1);
    // The dialog is closed before the undo, as it works on the document that the undo and redo put
    // back.
    dialog.reset();
    ASSERT_TRUE(job.bus.Undo(true));
    ASSERT_TRUE(job.bus.Redo(true));
    const auto* redone = dynamic_cast<CDTCDoc*>(job.bus.GetItem(0));
    // Redo must bring back February together with 29. Had the day been cut only after the change
    // was recorded, the redone schedule would hold February with 31.
    EXPECT_EQ(redone->m_aSchedules[0].m_nEndMonth, 1);
    EXPECT_EQ(redone->m_aSchedules[0].m_nEndDay, 29);
}

struct OffsetCase {
    const char* name;
    const char* typed;
    bool valid;
    int stored;
};

class ScheduleOffsets : public EditScheduleTest, public testing::WithParamInterface<OffsetCase> {};

TEST_P(ScheduleOffsets, OffsetsOutsideSixHoursWarnAndRestore) {
    const OffsetCase& c = GetParam();
    S::CEvent& off = Schedule(1).m_aOffEvents[0];
    // The offset field belongs to dawn and dusk events; with a clock time the off side would show
    // hour, minute and second instead.
    off.m_nType = S::EventDawn;
    off.m_nOffset = 15;
    Open();
    if (!c.valid) {
        // The warning quotes the text as typed, so the "Empty" case expects a message that begins
        // with the blank before "is". It is registered before the typing, because the prompt comes
        // up while the field is being left.
        job.prompt.Expect(u"%1 is not a valid value for Off minutes.\nThe valid range for Off minutes is -600 to 600"_s
                              .arg(QString::fromLatin1(c.typed)));
    }
    Type(D::RowId(0, D::ColOffOffset), QString::fromLatin1(c.typed));
    EXPECT_TRUE(job.prompt.AllAnswered());
    EXPECT_EQ(off.m_nOffset, c.stored);
    EXPECT_EQ(qobject_cast<CMyEdit*>(Row(0, D::ColOffOffset))->text(), QString::number(c.stored));
    EXPECT_EQ(job.TakeMarks(), c.valid ? 1 : 0);
    if (!c.valid) {
        // value(0) gives a default entry when the list is empty, so a missing message fails the
        // comparison instead of reading outside the list.
        EXPECT_EQ(job.prompt.Messages().value(0).icon, CPrompt::Icon::Warning);
    }
}

// Both limits are included: 600 and -600 are stored, 601 is refused and 15 comes back. Blanks
// around a number are dropped, so " 0 " is stored and shown as 0, but an empty field is refused
// and not read as zero.
INSTANTIATE_TEST_SUITE_P(EditScheduleTest, ScheduleOffsets,
                         testing::Values(OffsetCase{"TooLate", "601", false, 15}, OffsetCase{"NoNumber", "abc", false, 15},
                                         OffsetCase{"Empty", "", false, 15}, OffsetCase{"Earliest", "-600", true, -600},
                                         OffsetCase{"Latest", "600", true, 600},
                                         OffsetCase{"BlankPaddedZero", " 0 ", true, 0}),
                         [](const testing::TestParamInfo<OffsetCase>& info) { return info.param.name; });

TEST_F(EditScheduleTest, NoLoadsDisablesTheGroupAndChangesNoGroup) {
    Schedule(1).m_nGroup = 2;
    job.bus.GetGroup(1)->m_nType = 5;
    Open();
    Choose(D::IdGroupList, u"No Loads"_s);
    EXPECT_EQ(Schedule(1).m_nGroup, 0);
    EXPECT_EQ(job.TakeMarks(), 1);
    EXPECT_EQ(Control<CMyEdit>(IdName)->text(), QString());
    EXPECT_FALSE(Control(IdName)->isEnabled());
    // -1 is Qt's index for a combo box with nothing selected, so no type of the former group stays
    // on view.
    EXPECT_EQ(Control<QComboBox>(IdType)->currentIndex(), -1);
    EXPECT_FALSE(Control(IdType)->isEnabled());
    for (int id : QList<int>{IdAutoOn, IdTimerHours, IdTimerMinutes, IdTimerSeconds, IdBlinkWarning, IdBlinkUnit,
                   int(F::IdTimerLabel), int(F::IdBlinkLabel)})
        EXPECT_FALSE(Shown(Control(id))) << id;
    EXPECT_EQ(Control<CMyEdit>(F::IdOnList)->text(), QString());
    EXPECT_FALSE(Control(F::IdOnList)->isEnabled());
    EXPECT_FALSE(Control(F::IdOnButton)->isEnabled());
    EXPECT_FALSE(Shown(Control(F::IdOffButton)));
    EXPECT_FALSE(Shown(Control(F::IdOffList)));
    // Copies by value, so that a change to any group shows up, not just one to group 2, which the
    // schedule used before.
    std::vector<CGroup> before;
    for (int g = 0; g < CBolvarDoc::kGroupCount; ++g)
        before.push_back(*job.bus.GetGroup(g));
    // Disabled controls take no user input, so the commands are handed to the dialog directly.
    // With m_nGroup at 0 there is no group to write to, and none may change.
    dialog->OnCommand(IdName, 2);
    dialog->OnCommand(F::IdOnList, 2);
    dialog->OnCommand(F::IdOnButton, 0);
    for (int g = 0; g < CBolvarDoc::kGroupCount; ++g)
        EXPECT_EQ(*job.bus.GetGroup(g), before[static_cast<std::size_t>(g)]) << g;
    EXPECT_EQ(job.TakeMarks(), 0);
}

TEST_F(EditScheduleTest, TheLoadRowFollowsTheGroupType) {
    Schedule(1).m_nGroup = 4;
    Open();
    Choose(IdType, u"Momentary Mix"_s);
    // On and off lists share the row at 222 each. A list that stands alone takes 472, and for
    // "Momentary Off" that is still the on list, with its button renamed "Off".
    EXPECT_EQ(Control(F::IdOnList)->width(), 222);
    EXPECT_EQ(Control(F::IdOffList)->width(), 222);
    EXPECT_EQ(Control<CMyButton>(F::IdOnButton)->text(), u"On"_s);
    EXPECT_TRUE(Shown(Control(F::IdOffButton)));
    Choose(IdType, u"Momentary Off"_s);
    EXPECT_EQ(Control(F::IdOnList)->width(), 472);
    EXPECT_EQ(Control<CMyButton>(F::IdOnButton)->text(), u"Off"_s);
    EXPECT_FALSE(Shown(Control(F::IdOffList)));
    Choose(IdType, u"Mntn+Offsweep"_s);
    EXPECT_TRUE(Shown(Control(IdBlinkWarning)));
    EXPECT_EQ(job.bus.GetGroup(3)->m_nType, 2);
    EXPECT_EQ(job.TakeMarks(), 3);
}

TEST_F(EditScheduleTest, PasteCarriesEverythingButNameAndCommentAsOneChange) {
    // The values differ from those of a new schedule, so the checks on schedule 5 can pass only if
    // the paste carried them over.
    S& source = Schedule(3);
    source.m_nType = S::ByDay;
    source.m_nGroup = 7;
    source.m_nStartMonth = 4;
    source.m_aOnEvents[2].m_nType = S::EventDusk;
    source.m_aOnEvents[2].m_nOffset = -45;
    source.m_strComment = u"Source note"_s;
    Schedule(5).m_strComment = u"Kept"_s;
    Open();
    ChooseText(Control<QComboBox>(D::IdScheduleList), u"SCHEDULE 3"_s);
    Click(Control(D::IdCopy));
    ChooseText(Control<QComboBox>(D::IdScheduleList), u"SCHEDULE 5"_s);
    Click(Control(D::IdPaste));
    const S& target = Schedule(5);
    EXPECT_EQ(target.m_nType, S::ByDay);
    EXPECT_EQ(target.m_nGroup, 7);
    EXPECT_EQ(target.m_nStartMonth, 4);
    EXPECT_EQ(target.m_aOnEvents[2].m_nOffset, -45);
    EXPECT_EQ(target.m_strName, u"Schedule 5"_s);
    EXPECT_EQ(target.m_strComment, u"Kept"_s);
    EXPECT_EQ(Control<QComboBox>(D::IdGroupList)->currentText(), u"GROUP 7"_s);
    EXPECT_EQ(job.TakeMarks(), 1);
    // Pasting again finds schedule 5 equal to the copy and marks nothing. The same goes for
    // pasting onto schedule 3, where the copy came from.
    Click(Control(D::IdPaste));
    EXPECT_EQ(job.TakeMarks(), 0);
    ChooseText(Control<QComboBox>(D::IdScheduleList), u"SCHEDULE 3"_s);
    Click(Control(D::IdPaste));
    EXPECT_EQ(job.TakeMarks(), 0);
}

TEST_F(EditScheduleTest, UndoStepsBackOneChangeAtATimeAndSavedEditsReadBack) {
    Open();
    Type(D::IdScheduleName, u"Parking"_s);
    Choose(D::IdGroupList, u"GROUP 3"_s);
    // The group name field edits the group chosen one step earlier, so the name goes to
    // GetGroup(2) and not into the schedule.
    Type(IdName, u"Lot lights"_s);
    ChooseText(qobject_cast<QComboBox*>(Row(0, D::ColOffHour)), u"11pm"_s);
    auto* comment = Control<CMyTextEdit>(D::IdComment);
    comment->setFocus();
    QTest::keyClicks(comment, u"Gate"_s);
    // The comment still has the focus and was not left by a Tab, so accepting the dialog has to
    // store it. It is the fifth change after schedule name, group, group name and off hour.
    dialog->accept();
    EXPECT_EQ(job.TakeMarks(), 5);
    dialog.reset();

    QTemporaryDir folder;
    const QString path = folder.filePath(u"job.bus2"_s);
    ASSERT_TRUE(job.bus.OnSaveDocument(path));
    // A second job reads the file, so the values compared below can only come from what was saved.
    PanelDialogJob reopened;
    ASSERT_TRUE(reopened.bus.OnOpenDocument(path));
    const auto* read = dynamic_cast<CDTCDoc*>(reopened.bus.GetItem(0));
    EXPECT_EQ(read->m_aSchedules[0].m_strName, u"Parking"_s);
    EXPECT_EQ(read->m_aSchedules[0].m_nGroup, 3);
    EXPECT_EQ(read->m_aSchedules[0].m_aOffEvents[0].m_nHour, 23);
    EXPECT_EQ(read->m_aSchedules[0].m_strComment, u"Gate"_s);
    EXPECT_EQ(reopened.bus.GetGroup(2)->m_strName, u"Lot lights"_s);

    // Looks the clock up at each call, because an undo may put another object in its place.
    auto first = [this] { return dynamic_cast<CDTCDoc*>(job.bus.GetItem(0))->m_aSchedules[0]; };
    // Undo goes back in reverse order: comment, off hour from 23 to 17, group name, then group
    // from 3 to 0. Five changes make six states and five are kept, so four undos succeed and the
    // schedule name stays "Parking".
    ASSERT_TRUE(job.bus.Undo(true));
    EXPECT_EQ(first().m_strComment, QString());
    EXPECT_EQ(first().m_aOffEvents[0].m_nHour, 23);
    ASSERT_TRUE(job.bus.Undo(true));
    EXPECT_EQ(first().m_aOffEvents[0].m_nHour, 17);
    EXPECT_EQ(job.bus.GetGroup(2)->m_strName, u"Lot lights"_s);
    ASSERT_TRUE(job.bus.Undo(true));
    EXPECT_EQ(job.bus.GetGroup(2)->m_strName, u"GROUP 3"_s);
    EXPECT_EQ(first().m_nGroup, 3);
    ASSERT_TRUE(job.bus.Undo(true));
    EXPECT_EQ(first().m_nGroup, 0);
    EXPECT_EQ(first().m_strName, u"Parking"_s);
    // Five snapshots: the job before the first change has gone.
    EXPECT_FALSE(job.bus.Undo(true));
}

} // namespace
