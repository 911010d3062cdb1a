/*
 * Checks a group as plain data: its defaults, copying, its record in a job archive, and how its
 * fields map to the list indexes of the properties dialog. A record is a series of code and value
 * lines that ends with code 3 and ENDGROUP, and Serialize reads or writes it depending on how the
 * archive was opened. Writing includes the opening pair and the group number, but reading starts
 * behind them, so a caller has to take those two pairs off the archive first. The flag m_bLoaded
 * tells whether a record was complete.
 */
#include "devices/groups/CGroup.h"

#include "CMarkCounter.h"
#include "CScriptedPrompt.h"
#include "document/CBolvarDoc.h"
#include "document/CJobArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Reads the pairs over a copy of start, so a field that is left out or refused keeps the value
// from start. The closing pair is added here, hence fields must consist of whole pairs with each
// line ended.
CGroup ReadGroup(const CGroup& start, const QByteArray& fields) {
    CGroup group = start;
    CJobArchive ar = CJobArchive::ForLoading(fields + "3\r\nENDGROUP\r\n");
    group.Serialize(ar);
    return group;
}

TEST(CGroupTest, NewGroupIsFreeAndDefault) {
    CGroup group;
    group.Init(7);
    EXPECT_EQ(group.m_strName, u"GROUP 7");
    EXPECT_EQ(group.m_nType, 0);
    EXPECT_EQ(group.m_bAutoOn, 1);
    EXPECT_EQ(group.m_nTimerHours, 2);
    EXPECT_EQ(group.m_nTimerMinutes, 0);
    EXPECT_EQ(group.m_nBlinkWarning, 5);
    EXPECT_EQ(group.m_nBlinkUnit, 0);
    EXPECT_EQ(group.m_nExtra, (std::array<int, 7>{}));
    EXPECT_TRUE(group.IsFree());
    EXPECT_TRUE(group.IsDefault());

    // The off list counts for IsFree but not for IsDefault, so a group can be taken and still be
    // default.
    group.m_strOffLoads = QStringLiteral("LCP 1:1");
    EXPECT_TRUE(group.IsDefault()); // the off list is not looked at
    EXPECT_FALSE(group.IsFree());
    group.m_strName = QStringLiteral("group 7");
    EXPECT_FALSE(group.IsDefault()); // letter case counts
}

TEST(CGroupTest, CopyLeavesNumberNameAndFurtherNumbers) {
    CGroup source;
    source.Init(3);
    source.m_nType = 5;
    source.m_strName = QStringLiteral("Stage");
    source.m_strOnLoads = QStringLiteral("LCP 1:1-4");
    source.m_strOffLoads = QStringLiteral("LCP 1:5");
    source.m_bAutoOn = 0;
    source.m_nTimerHours = 3;
    source.m_nTimerMinutes = 4;
    source.m_nTimerSeconds = 5;
    source.m_nBlinkWarning = 9;
    source.m_nBlinkUnit = 1;
    // Differs from the zeros Init leaves in the target, so a copy of these numbers would show.
    source.m_nExtra = {1, 2, 3, 4, 5, 6, 7};
    source.m_bLoaded = true;
    CGroup target;
    target.Init(9);
    EXPECT_TRUE(target.CopyFrom(&source));
    // A null source also answers true and must change nothing: the values checked below are still
    // those of the first copy.
    EXPECT_TRUE(target.CopyFrom(nullptr));
    EXPECT_EQ(target.m_nNumber, 9);
    EXPECT_EQ(target.m_strName, u"GROUP 9");
    EXPECT_EQ(target.m_nExtra, (std::array<int, 7>{}));
    EXPECT_EQ(target.m_nType, 5);
    EXPECT_EQ(target.m_strOnLoads, source.m_strOnLoads);
    EXPECT_EQ(target.m_strOffLoads, source.m_strOffLoads);
    EXPECT_EQ(target.m_bAutoOn, 0);
    EXPECT_EQ(target.m_nTimerSeconds, 5);
    EXPECT_EQ(target.m_nBlinkWarning, 9);
    EXPECT_EQ(target.m_nBlinkUnit, 1);
    EXPECT_TRUE(target.m_bLoaded);
}

// One pair to read, the member it belongs to, and the value that member must have afterwards.
struct FieldCase {
    const char* code;
    const char* value;
    int CGroup::*field;
    int expected; // the default 0/1/2/5 when out of range
};

class GroupFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(GroupFieldTest, OutOfRangeKeepsTheField) {
    const FieldCase& c = GetParam();
    CGroup start;
    // Init supplies the defaults that a refused value falls back to in the expectations.
    start.Init(1);
    const CGroup read = ReadGroup(start, QByteArray(c.code) + "\r\n" + c.value + "\r\n");
    EXPECT_EQ(read.*c.field, c.expected) << c.code << "=" << c.value;
    // A value out of range does not spoil the record, which still counts as loaded.
    EXPECT_TRUE(read.m_bLoaded);
}

// The values lie at the edges of the ranges: type ends at 5, hours at 3 and the blink unit at 20.
// The blink warning runs from 1 to 59, so both 0 and 60 leave it at 5.
INSTANTIATE_TEST_SUITE_P(
    Ranges, GroupFieldTest,
    ::testing::Values(
        FieldCase{"13", "5", &CGroup::m_nType, 5}, FieldCase{"13", "6", &CGroup::m_nType, 0},
        FieldCase{"13", "-1", &CGroup::m_nType, 0}, FieldCase{"14", "0", &CGroup::m_bAutoOn, 0},
        FieldCase{"14", "2", &CGroup::m_bAutoOn, 1}, FieldCase{"16", "3", &CGroup::m_nTimerHours, 3},
        FieldCase{"16", "4", &CGroup::m_nTimerHours, 2}, FieldCase{"17", "59", &CGroup::m_nTimerMinutes, 59},
        FieldCase{"18", "60", &CGroup::m_nTimerSeconds, 0}, FieldCase{"19", "0", &CGroup::m_nBlinkWarning, 5},
        FieldCase{"19", "60", &CGroup::m_nBlinkWarning, 5},
        FieldCase{"19", "59", &CGroup::m_nBlinkWarning, 59}, FieldCase{"20", "20", &CGroup::m_nBlinkUnit, 20},
        FieldCase{"20", "21", &CGroup::m_nBlinkUnit, 0}));

TEST(CGroupTest, WrittenGroupReadsBackWhole) {
    CGroup group;
    group.Init(12);
    group.m_nType = 2;
    // The record is read line by line, so a raw line break in a name would push the following
    // pairs out of step. It is written as the single character 0x1F and turned back on reading.
    group.m_strName = QStringLiteral("Two\r\nlines");
    group.m_strOnLoads = QStringLiteral("LCP 1:1-8");
    group.m_nExtra = {0, 1, -1, 7, 0, 0, 42};
    CJobArchive out = CJobArchive::ForStoring();
    group.Serialize(out);
    // Storing sets the flag too, not only loading.
    EXPECT_TRUE(group.m_bLoaded);
    // The pairs are the opening 2 with GROUP, 12 with the number, 13 with the type, 14 with
    // automatic on and 15 with the name. The 12 appears twice because this group's number equals
    // its code.
    EXPECT_TRUE(
        out.Data().startsWith("2\r\nGROUP\r\n12\r\n12\r\n13\r\n2\r\n14\r\n1\r\n15\r\nTwo\x1flines\r\n"));

    CJobArchive in = CJobArchive::ForLoading(out.Data());
    QString value;
    ASSERT_EQ(in.ReadPair(value), 2);
    ASSERT_EQ(in.ReadPair(value), 12); // the bus document reads the number
    CGroup read;
    // The number pair has already been taken off the archive, so Init supplies the number here.
    read.Init(12);
    read.Serialize(in);
    EXPECT_TRUE(read.m_bLoaded);
    EXPECT_EQ(read.m_strName, group.m_strName);
    EXPECT_EQ(read.m_nType, 2);
    EXPECT_EQ(read.m_strOnLoads, group.m_strOnLoads);
    EXPECT_EQ(read.m_nExtra, group.m_nExtra);
}

TEST(CGroupTest, CutShortRecordLeavesTheLoadedFlagClear) {
    CGroup start;
    start.Init(1);
    CGroup group = start;
    // A new opening pair comes where the end of the record should be. Reading gives up without
    // setting the flag, but the name read before it stays.
    CJobArchive ar = CJobArchive::ForLoading("15\r\nHalf\r\n2\r\nGROUP\r\n");
    group.Serialize(ar);
    EXPECT_FALSE(group.m_bLoaded);
    EXPECT_EQ(group.m_strName, u"Half");
}

// One choice in a property list. The flag stored is the expected answer of SetPropertyIndex, field
// reads the member it affects, and prepare, when given, changes the group after Init.
struct PropertyCase {
    const char* name;
    CGroup::EProperty property;
    int index;
    bool stored;
    std::function<int(const CGroup&)> field;
    int expected;
    std::function<void(CGroup&)> prepare = nullptr;
};

class GroupPropertyTest : public testing::TestWithParam<PropertyCase> {};

TEST_P(GroupPropertyTest, StoresOnlyAChangedChoice) {
    const PropertyCase& c = GetParam();
    CGroup group;
    group.Init(4);
    if (c.prepare)
        c.prepare(group);
    EXPECT_EQ(group.SetPropertyIndex(c.property, c.index), c.stored);
    EXPECT_EQ(c.field(group), c.expected);
}

const auto kUnit = [](const CGroup& g) { return g.m_nBlinkUnit; };
// The unit list has two entries while a file can hold other numbers. A 5 shows as index 1, so
// choosing 1 again stores nothing and keeps the 5, whereas choosing 0 does store 0.
const auto kSecondsFromFile = [](CGroup& g) { g.m_nBlinkUnit = 5; };

// An index is stored only if it lies in the list and differs from the one now shown. Automatic on
// is inverted, so index 1 stores 0, and the blink warning is shifted by one, so index 58 stores
// 59. Both -1 and 60, one past the last second, are refused.
INSTANTIATE_TEST_SUITE_P(
    CGroupTest, GroupPropertyTest,
    testing::Values(
        PropertyCase{"NoAutomaticOn", CGroup::AutoOn, 1, true, [](const CGroup& g) { return g.m_bAutoOn; }, 0},
        PropertyCase{"AutomaticOnAsItIs", CGroup::AutoOn, 0, false,
                     [](const CGroup& g) { return g.m_bAutoOn; }, 1},
        PropertyCase{"Hours", CGroup::TimerHours, 3, true, [](const CGroup& g) { return g.m_nTimerHours; }, 3},
        PropertyCase{"SecondsBeyondTheList", CGroup::TimerSeconds, 60, false,
                     [](const CGroup& g) { return g.m_nTimerSeconds; }, 0},
        PropertyCase{"BlinkWarningIsIndexPlusOne", CGroup::BlinkWarning, 58, true,
                     [](const CGroup& g) { return g.m_nBlinkWarning; }, 59},
        PropertyCase{"NoEntryChosen", CGroup::TimerMinutes, -1, false,
                     [](const CGroup& g) { return g.m_nTimerMinutes; }, 0},
        PropertyCase{"Seconds", CGroup::BlinkUnit, 1, true, kUnit, 1},
        PropertyCase{"SecondsOfAFileStayForSeconds", CGroup::BlinkUnit, 1, false, kUnit, 5, kSecondsFromFile},
        PropertyCase{"SecondsOfAFileSwitchToMinutes", CGroup::BlinkUnit, 0, true, kUnit, 0, kSecondsFromFile},
        PropertyCase{"NoUnitChosen", CGroup::BlinkUnit, -1, false, kUnit, 5, kSecondsFromFile}),
    [](const testing::TestParamInfo<PropertyCase>& info) { return info.param.name; });

TEST(CGroupTest, PropertiesShowAsTheirListIndexes) {
    CGroup group;
    group.Init(2);
    group.m_bAutoOn = 0;
    group.m_nTimerHours = 1;
    group.m_nTimerMinutes = 30;
    group.m_nTimerSeconds = 15;
    group.m_nBlinkWarning = 10;
    group.m_nBlinkUnit = 20;
    // In the order of EProperty, one entry for each property, so a new property needs an entry
    // here before the loop can index it. Automatic on 0 gives 1, a warning of 10 gives 9 and a
    // unit of 20 gives 1.
    const std::vector<int> indexes{1, 1, 30, 15, 9, 1};
    for (int p = 0; p < CGroup::PropertyCount; ++p)
        EXPECT_EQ(group.GetPropertyIndex(static_cast<CGroup::EProperty>(p)), indexes[static_cast<std::size_t>(p)])
            << p;
    // The position of a name is the group type's number, so reordering the names would relabel the
    // types of existing groups.
    EXPECT_EQ(CGroup::TypeNames(), (QStringList{u"Maintain"_s, u"Mntn+Timer"_s, u"Mntn+Offsweep"_s,
                                                u"Momentary On"_s, u"Momentary Off"_s, u"Momentary Mix"_s}));
}

TEST(CGroupTest, PropertiesWithoutWindowsChangeNothing) {
    CScriptedPrompt prompt;
    CBolvarDoc bus(prompt);
    CMarkCounter marks;
    bus.SetHost(&marks);
    CGroup& group = *bus.GetGroup(0);
    const CGroup before = group;
    // This host runs no dialog, so the call answers false and neither the group nor the bus may
    // change.
    EXPECT_FALSE(group.EditProperties(bus));
    EXPECT_EQ(group.m_strName, before.m_strName);
    EXPECT_EQ(marks.nMarks, 0);
    EXPECT_FALSE(bus.IsModified());
    // Tests the case without a host, and also detaches the counter, which is destroyed before the
    // bus.
    bus.SetHost(nullptr);
    EXPECT_FALSE(group.EditProperties(bus));
}

} // namespace
