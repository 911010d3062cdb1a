/*
 * Checks the helpers that fill combo boxes from named option lists, select and read items by their
 * id, and move child widgets. SetUp parses one list and gives the combo old items with a
 * selection, and two signal spies then watch it. Filling or selecting from code must not look like
 * a choice by the user, so most combo tests end by checking that neither spy saw anything.
 */
#include "views/COptionCombos.h"

#include "document/COptionLists.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList TextsOf(const QComboBox& combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

class COptionCombosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each line holds two texts and an id: in "Dual,2 Button=2", FillCombo shows "2 Button",
        // FillCombo2 shows "Dual", and both store 2 as item data.
        ASSERT_TRUE(lists.Parse("SWITCH_TYPE=COMBO\nSingle,1 Button=1\nDual,2 Button=2\nKeypad,Keypad=7\n"));
        // What a form put into the list before: it must not count as a user choice either.
        combo.addItems({u"old"_s, u"older"_s});
        combo.setItemData(1, 42);
        combo.setCurrentIndex(1);
        // Preparing the combo has itself fired the signals, so the spies start again from zero.
        indexChanged.clear();
        textChanged.clear();
    }
    // Every signal by which a form learns of a choice in the list.
    void ExpectQuiet() {
        EXPECT_EQ(indexChanged.count(), 0);
        EXPECT_EQ(textChanged.count(), 0);
    }
    COptionLists lists;
    QComboBox combo;
    // The spies connect to combo as they are built, so they must be declared after it.
    QSignalSpy indexChanged{&combo, &QComboBox::currentIndexChanged};
    QSignalSpy textChanged{&combo, &QComboBox::currentTextChanged};
};

TEST_F(COptionCombosTest, FillComboPutsTextsWithTheirIdsAndSelects) {
    EXPECT_TRUE(COptionCombos::FillCombo(lists, u"SWITCH_TYPE"_s, &combo, 7));
    EXPECT_EQ(TextsOf(combo), (QStringList{u"1 Button"_s, u"2 Button"_s, u"Keypad"_s}));
    EXPECT_EQ(combo.itemData(1).toInt(), 2);
    // Id 7 belongs to the third item, so the index is 2: ids and indexes are separate numbers.
    EXPECT_EQ(combo.currentIndex(), 2);
    ExpectQuiet();
}

TEST_F(COptionCombosTest, FillCombo2PutsTheSecondTexts) {
    EXPECT_TRUE(COptionCombos::FillCombo2(lists, u"SWITCH_TYPE"_s, &combo, 2));
    EXPECT_EQ(TextsOf(combo), (QStringList{u"Single"_s, u"Dual"_s, u"Keypad"_s}));
    EXPECT_EQ(combo.currentIndex(), 1);
    ExpectQuiet();
}

TEST_F(COptionCombosTest, FilledListHasNoSelectionWithoutAKnownId) {
    // The list holds ids 1, 2 and 7, so neither of these is in it.
    for (int id : {-1, 3}) {
        // Sets a selection first, so that the -1 below can only come from the fill.
        combo.setCurrentIndex(1);
        COptionCombos::FillCombo(lists, u"SWITCH_TYPE"_s, &combo, id);
        EXPECT_EQ(combo.count(), 3) << id;
        EXPECT_EQ(combo.currentIndex(), -1) << id;
    }
}

TEST_F(COptionCombosTest, UnknownListLeavesTheItemsButStillSelects) {
    // List names are case-sensitive, so this one is not found; the call still returns true.
    EXPECT_TRUE(COptionCombos::FillCombo(lists, u"switch_type"_s, &combo, 0));
    EXPECT_EQ(TextsOf(combo), (QStringList{u"old"_s, u"older"_s}));
    // The first item has no data, which would read as 0 if converted to a number, yet it is not
    // taken for id 0.
    EXPECT_EQ(combo.currentIndex(), 1); // no item holds id 0
    combo.setItemData(0, 5);
    // The list is unknown again, but the old first item now holds 5 and gets selected.
    COptionCombos::FillCombo(lists, u"SWITCH_PLATE_COLOR"_s, &combo, 5);
    EXPECT_EQ(combo.currentIndex(), 0);
    ExpectQuiet();
    EXPECT_TRUE(COptionCombos::FillCombo(lists, u"SWITCH_TYPE"_s, nullptr, 1));
}

TEST_F(COptionCombosTest, SelectComboItemByDataFallsBackToTheFirstItem) {
    COptionCombos::FillCombo(lists, u"SWITCH_TYPE"_s, &combo, -1);
    COptionCombos::SelectComboItemByData(&combo, 7);
    EXPECT_EQ(combo.currentIndex(), 2);
    // Unlike the fill functions, which clear the selection for an unknown id, this one goes to the
    // first item.
    COptionCombos::SelectComboItemByData(&combo, 99);
    EXPECT_EQ(combo.currentIndex(), 0);
    ExpectQuiet();
    COptionCombos::SelectComboItemByData(nullptr, 7);

    QComboBox empty;
    COptionCombos::SelectComboItemByData(&empty, 7);
    // An empty combo has no first item to fall back to.
    EXPECT_EQ(empty.currentIndex(), -1);
}

TEST_F(COptionCombosTest, GetComboItemDataOnlyForAnExistingItem) {
    COptionCombos::FillCombo(lists, u"SWITCH_TYPE"_s, &combo, -1);
    // A value that no item holds, to show that a failed call leaves the output alone.
    int id = -5;
    // Index -1 stands for the current selection; the 3 tried next is one past the last item.
    EXPECT_FALSE(COptionCombos::GetComboItemData(&combo, id, -1)); // nothing selected
    EXPECT_FALSE(COptionCombos::GetComboItemData(&combo, id, 3));
    EXPECT_FALSE(COptionCombos::GetComboItemData(nullptr, id, 0));
    EXPECT_EQ(id, -5);
    EXPECT_TRUE(COptionCombos::GetComboItemData(&combo, id, 2));
    EXPECT_EQ(id, 7);
    COptionCombos::SelectComboItemByData(&combo, 2);
    EXPECT_TRUE(COptionCombos::GetComboItemData(&combo, id, -1));
    EXPECT_EQ(id, 2);
}

TEST(COptionCombosMoveTest, MovesOnlyWhenANamedSideDiffers) {
    QWidget parent;
    QWidget child(&parent);
    const QRect start(10, 20, 100, 30);
    child.setGeometry(start);

    // Only the bottom differs, and the bottom is not compared.
    const QRect taller(10, 20, 100, 80);
    // The mask names the sides to compare. Top, left and right are equal, so the new height is
    // ignored.
    COptionCombos::MoveChildIfChanged(&parent, &child, taller,
                                      COptionCombos::kTop | COptionCombos::kLeft | COptionCombos::kRight);
    EXPECT_EQ(child.geometry(), start);

    // Once a named side differs, the whole rectangle is applied.
    COptionCombos::MoveChildIfChanged(&parent, &child, taller, COptionCombos::kBottom);
    EXPECT_EQ(child.geometry(), taller);

    const QRect wider(10, 20, 140, 80);
    // The right edge goes from 109 to 149, since QRect counts the last pixel inside the rectangle.
    COptionCombos::MoveChildIfChanged(&parent, &child, wider, COptionCombos::kRight);
    EXPECT_EQ(child.geometry(), wider);

    // A null parent or child makes the call do nothing.
    COptionCombos::MoveChildIfChanged(nullptr, &child, start, COptionCombos::kTop);
    COptionCombos::MoveChildIfChanged(&parent, nullptr, start, COptionCombos::kTop);
    EXPECT_EQ(child.geometry(), wider);
}

TEST(COptionCombosMoveTest, RectangleIsInTheGivenParentsCoordinates) {
    QWidget parent;
    QWidget panel(&parent);
    panel.setGeometry(50, 60, 300, 200);
    QWidget child(&panel);
    child.setGeometry(5, 5, 20, 20); // at (55, 65) in the parent

    // Less the panel's offset of (50, 60) this is (5, 5), where the child already stands.
    COptionCombos::MoveChildIfChanged(&parent, &child, QRect(55, 65, 20, 20),
                                      COptionCombos::kTop | COptionCombos::kLeft);
    EXPECT_EQ(child.geometry(), QRect(5, 5, 20, 20));
    COptionCombos::MoveChildIfChanged(&parent, &child, QRect(55, 90, 20, 20), COptionCombos::kTop);
    // Only the top differs: 90 less the panel's 60 gives 30.
    EXPECT_EQ(child.geometry(), QRect(5, 30, 20, 20));
}

} // namespace
