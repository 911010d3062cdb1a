#include "devices/groups/CGroup.h"
#include "document/CJobArchive.h"

#include <gtest/gtest.h>

namespace {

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
    source.m_nExtra = {1, 2, 3, 4, 5, 6, 7};
    source.m_bLoaded = true;
    CGroup target;
    target.Init(9);
    EXPECT_TRUE(target.CopyFrom(&source));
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
    start.Init(1);
    const CGroup read = ReadGroup(start, QByteArray(c.code) + "\r\n" + c.value + "\r\n");
    EXPECT_EQ(read.*c.field, c.expected) << c.code << "=" << c.value;
    EXPECT_TRUE(read.m_bLoaded);
}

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
    group.m_strName = QStringLiteral("Two\r\nlines");
    group.m_strOnLoads = QStringLiteral("LCP 1:1-8");
    group.m_nExtra = {0, 1, -1, 7, 0, 0, 42};
    CJobArchive out = CJobArchive::ForStoring();
    group.Serialize(out);
    EXPECT_TRUE(group.m_bLoaded);
    EXPECT_TRUE(
        out.Data().startsWith("2\r\nGROUP\r\n12\r\n12\r\n13\r\n2\r\n14\r\n1\r\n15\r\nTwo\x1flines\r\n"));

    CJobArchive in = CJobArchive::ForLoading(out.Data());
    QString value;
    ASSERT_EQ(in.ReadPair(value), 2);
    ASSERT_EQ(in.ReadPair(value), 12); // the bus document reads the number
    CGroup read;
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
    CJobArchive ar = CJobArchive::ForLoading("15\r\nHalf\r\n2\r\nGROUP\r\n");
    group.Serialize(ar);
    EXPECT_FALSE(group.m_bLoaded);
    EXPECT_EQ(group.m_strName, u"Half");
}

} // namespace
