/*
 * Checks the photocell card's form against its document in both directions: what the form shows
 * for a given card, and what a choice or typed text stores. Tests add a card at address 20, adjust
 * its members where needed and only then open the form, which reads them at that moment. The mark
 * counter starts at zero after the add, so each expected count covers just the changes made on the
 * form. Two groups of cases run from tables, one per card type and one per typed level.
 */
#include "devices/photocell/CPhotoView.h"
#include "controls/ControlFormTest.h"
#include "devices/groups/CGroup.h"
#include "devices/photocell/CPhotoDoc.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using R = CLoadRow;
using V = CPhotoView;

class CPhotoViewTest : public ControlFormTest {
protected:
    // Adding the card leaves marks of its own, which are cleared here.
    CPhotoDoc* Add(int address) {
        EXPECT_TRUE(bus.AddPhotocell(address));
        counter.nMarks = 0;
        return dynamic_cast<CPhotoDoc*>(bus.GetItem(address));
    }
    // Null when the form has no control for that row; the live state test relies on this for a
    // trigger not in use.
    template <typename T = QWidget> T* Row(int row, int column) const {
        return Field<T>(V::RowId(row, column));
    }
    bool RowShown(int row) const { return Shown(V::RowId(row, R::ColState)); }
    // Collects the captions of the visible rows from top to bottom. A row counts as visible when
    // its state button is shown, so gaps between used and fixed triggers drop out.
    QStringList ShownTriggers() const {
        QStringList texts;
        for (int r = 0; r < V::kRows; ++r) {
            if (RowShown(r))
                texts.append(Row<CMyButton>(r, R::ColState)->text());
        }
        return texts;
    }
};

// What the form must show for one card type. An empty help text means the help is hidden. typeList
// and typeEnabled are separate because a list can be shown but disabled, as for type 6, or hidden
// but enabled, as for types 4 and 5.
struct SCard {
    int type;
    bool secondCell;
    bool thirdCell;
    bool thirdType;
    bool triggerButtons;
    bool picture;
    const char* help;
    const char* typeLabel;
    bool typeList;
    bool typeEnabled;
    const char* firstCellType;
    const char* nameLabel;
};

class CPhotoCardTest : public CPhotoViewTest, public ::testing::WithParamInterface<SCard> {};

TEST_P(CPhotoCardTest, CardTypeDecidesWhatTheFormOffers) {
    const SCard& c = GetParam();
    CPhotoDoc* card = Add(20);
    card->m_nCardType = c.type;
    // The defaults depend on the card type, so the type is set first, and the form is opened on
    // the finished card.
    card->ResetToModelDefaults(1);
    Open<V>(card);
    EXPECT_EQ(Shown(1101), c.secondCell);
    EXPECT_EQ(Shown(1107), c.thirdCell);
    EXPECT_EQ(Shown(1109), c.thirdType);
    EXPECT_EQ(Shown(1112), c.triggerButtons);
    EXPECT_EQ(Shown(1115), c.triggerButtons);
    EXPECT_EQ(Shown(1244), c.picture);
    EXPECT_EQ(Shown(1088), c.picture);
    // The board location can be changed only on cards without a picture.
    EXPECT_EQ(Field(1093)->isEnabled(), !c.picture);
    EXPECT_EQ(Shown(V::kHelpId), *c.help != 0);
    if (*c.help) {
        EXPECT_EQ(Field<QLabel>(V::kHelpId)->text(), QLatin1String(c.help));
    }
    EXPECT_EQ(Field<QLabel>(1096)->text(), QLatin1String(c.typeLabel));
    EXPECT_EQ(Shown(1097), c.typeList);
    EXPECT_EQ(Field(1097)->isEnabled(), c.typeEnabled);
    if (c.typeList) {
        EXPECT_EQ(Field<CMyComboBox>(1097)->itemText(0), QLatin1String(c.firstCellType));
    }
    EXPECT_EQ(Field<QLabel>(1094)->text(), QLatin1String(c.nameLabel));
    // Opening and filling the form must not count as a change.
    EXPECT_EQ(counter.nMarks, 0);
}

const char* const kLqcHelp = "Triggers 11 to 14 follow the card's four digital inputs.";

INSTANTIATE_TEST_SUITE_P(
    CardTypes, CPhotoCardTest,
    ::testing::Values(SCard{0, false, false, false, true, false, "", "Photocell-1 Type:", true, true,
                            "Interior", "Photocell-1 Name"},
                      SCard{1, true, true, true, true, false, kLqcHelp, "Photocell-1 Type:", true, true,
                            "Interior", "Photocell-1 Name"},
                      SCard{2, true, true, true, true, false, "", "Photocell-1 Type:", true, true, "Interior",
                            "Photocell-1 Name"},
                      SCard{3, true, true, true, true, false, kLqcHelp, "Photocell-1 Type:", true, true,
                            "Interior", "Photocell-1 Name"},
                      SCard{4, false, false, false, false, true,
                            "The slider sets the level of the loads of trigger 1.",
                            "     Plate Color:", false, true, "", "Slider-1 Name"},
                      SCard{5, false, true, false, false, true,
                            "Slider 1 sets the loads of trigger 1, slider 2 those of trigger 2.",
                            "     Plate Color:", false, true, "", "Slider-1 Name"},
                      SCard{6, false, false, false, true, false, "", "Photocell-1 Type:", true, false,
                            "Interior", "Photocell-1 Name"}));

// A new card uses one trigger and also shows four fixed rows, T11 to T14, below the help text.
TEST_F(CPhotoViewTest, ThreeCellCardShowsItsFixedTriggersUnderTheHelp) {
    CPhotoDoc* card = Add(20);
    Open<V>(card);
    EXPECT_EQ(ShownTriggers(), (QStringList{u"T1"_s, u"T11"_s, u"T12"_s, u"T13"_s, u"T14"_s}));
    const int top = Row(0, R::ColState)->y();
    // A row is 48 high. The help starts 4 below the only used row, and the fixed rows start 52
    // below it: row 10 is at top + 100 and row 11 at top + 148.
    EXPECT_EQ(Field(V::kHelpId)->y(), top + 48 + 4);
    EXPECT_EQ(Row(10, R::ColState)->y(), top + 48 + 52);
    EXPECT_EQ(Row(11, R::ColState)->y(), top + 2 * 48 + 52);
    // The fixed rows are the digital inputs: no delay or levels there.
    EXPECT_EQ(Row<CMyComboBox>(10, V::ColInput)->currentText(), u"Digital 1");
    EXPECT_FALSE(Shown(V::RowId(10, V::ColDelay)));
    // Nothing listed, the four fixed rows still fit in what the form scrolls over.
    QTest::mouseClick(Field(1115), Qt::LeftButton);
    EXPECT_EQ(card->m_nTriggersUsed, 0);
    EXPECT_EQ(ShownTriggers(), (QStringList{u"T11"_s, u"T12"_s, u"T13"_s, u"T14"_s}));
    // The fixed rows move with the list, and the form's minimum height must still reach the bottom
    // of the last one.
    EXPECT_GE(form->minimumHeight(), Row(13, R::ColState)->geometry().bottom());
    QTest::mouseClick(Field(1115), Qt::LeftButton);
    // Two clicks give two marks, although the second found no used trigger left to remove.
    EXPECT_EQ(counter.nMarks, 2);
    // One click is enough to bring T1 back, so the count did not fall below zero.
    QTest::mouseClick(Field(1112), Qt::LeftButton);
    EXPECT_EQ(ShownTriggers().first(), u"T1");
}

// Changing the card type on the open form must rearrange it at once: two trigger rows, then
// picture and help side by side right under the second row.
TEST_F(CPhotoViewTest, SliderStationShowsItsPictureAndHelpBelowTheRows) {
    CPhotoDoc* card = Add(20);
    Open<V>(card);
    ChooseText(Field<CMyComboBox>(1034), u"Slider Station 2 Sliders"_s);
    EXPECT_EQ(card->m_nCardType, 5);
    EXPECT_EQ(ShownTriggers(), (QStringList{u"T1"_s, u"T2"_s}));
    const int below = Row(1, R::ColState)->y() + 48;
    EXPECT_EQ(Field(1244)->geometry(), QRect(4, below, 90, 196));
    EXPECT_EQ(Field(V::kHelpId)->geometry(), QRect(136, below, 620, 196));
    EXPECT_FALSE(Field<QLabel>(1244)->pixmap().isNull());
    EXPECT_EQ(Row<CMyComboBox>(0, R::ColFunction)->currentText(), u"On/Off");
    // The plate colour stores the entry's id.
    ChooseText(Field<CMyComboBox>(1088), u"Ivory"_s);
    EXPECT_EQ(card->m_nPlateColor, 1);
    // The new card type, with the triggers it brings, is one change and the plate colour is the
    // other.
    EXPECT_EQ(counter.nMarks, 2);
}

// One text typed into a level field and the outcome. offLevel selects the field typed into; level
// and offLevel2 are the two values stored afterwards, and shown is the text left in that field.
struct SLevel {
    bool offLevel;
    const char* typed;
    int level;
    int offLevel2;
    const char* shown;
    int marks;
};

class CPhotoLevelTest : public CPhotoViewTest, public ::testing::WithParamInterface<SLevel> {};

TEST_P(CPhotoLevelTest, LevelsStayInOrder) {
    const SLevel& l = GetParam();
    CPhotoDoc* card = Add(20);
    // With this function and input the row offers both levels, which the assertion after opening
    // confirms. Each case starts from level 20 and off level 400.
    card->m_nFunction[0] = 2;
    card->m_nInput[0] = 0;
    card->m_nLevel[0] = 20;
    card->m_nOffLevel[0] = 400;
    Open<V>(card);
    ASSERT_TRUE(Shown(V::RowId(0, V::ColOffLevel)));
    TypeAndEnter(Row<CMyEdit>(0, l.offLevel ? V::ColOffLevel : V::ColLevel), QLatin1String(l.typed));
    EXPECT_EQ(card->m_nLevel[0], l.level);
    EXPECT_EQ(card->m_nOffLevel[0], l.offLevel2);
    // A refused text is replaced by the stored value, so the field never keeps showing something
    // the card does not hold.
    EXPECT_EQ(Row<CMyEdit>(0, l.offLevel ? V::ColOffLevel : V::ColLevel)->text(), QLatin1String(l.shown));
    EXPECT_EQ(Row<CMyEdit>(0, V::ColOffLevel)->text(), QString::number(l.offLevel2));
    EXPECT_EQ(Row<CMyEdit>(0, V::ColLevel)->text(), QString::number(l.level));
    EXPECT_EQ(counter.nMarks, l.marks);
}

// The level must stay below the off level. Typing 500 as level is accepted and pushes the off
// level from 400 to 501; typing 10 as off level pulls the level from 20 to 9. Either pair counts
// as one mark. 1000, abc and an off level of 1 are refused and mark nothing.
INSTANTIATE_TEST_SUITE_P(
    Levels, CPhotoLevelTest,
    ::testing::Values(SLevel{false, "1000", 20, 400, "20", 0}, SLevel{false, "abc", 20, 400, "20", 0},
                      SLevel{false, "500", 500, 501, "500", 1}, SLevel{false, "30", 30, 400, "30", 1},
                      SLevel{true, "1", 20, 400, "400", 0}, SLevel{true, "10", 9, 10, "10", 1}));

// Follows one row through three choices, each of which changes which of its controls are visible
// and how wide they are.
TEST_F(CPhotoViewTest, RowFollowsFunctionAndInput) {
    CPhotoDoc* card = Add(20);
    card->m_nInput[0] = 1;
    Open<V>(card);
    ChooseText(Row<CMyComboBox>(0, R::ColFunction), u"On"_s);
    EXPECT_EQ(Field<QLabel>(V::RowId(0, V::ColLevelText))->text(), u"Triggering when light level");
    EXPECT_TRUE(Shown(V::RowId(0, V::ColDirection)));
    EXPECT_FALSE(Shown(V::RowId(0, V::ColOffLevel)));
    EXPECT_FALSE(Shown(V::RowId(0, R::ColOffList)));
    // Without an off list the on list takes the whole width, 527; once the off list appears for a
    // group it shrinks to 172.
    EXPECT_EQ(Row(0, R::ColOnList)->width(), 527);
    EXPECT_EQ(Row(0, V::ColLevel)->x(), Row(0, R::ColState)->x() + 479);

    // Groups are indexed from zero, so index 4 is GROUP5. Its type is set before the choice
    // because the row then shows the group's own type.
    bus.GetGroup(4)->m_nType = 5;
    ChooseText(Row<CMyComboBox>(0, R::ColFunction), u"GROUP5"_s);
    // The function stored is the entry's id, 7 for GROUP5, not the group number.
    EXPECT_EQ(card->m_nFunction[0], 7);
    EXPECT_TRUE(Shown(V::RowId(0, R::ColGroupType)));
    EXPECT_EQ(Row<CMyComboBox>(0, R::ColGroupType)->currentText(), u"Momentary Mix");
    EXPECT_TRUE(Shown(V::RowId(0, R::ColOffList)));
    EXPECT_EQ(Row(0, R::ColOnList)->width(), 172);
    EXPECT_EQ(Row<CMyButton>(0, R::ColOnButton)->text(), u"Grp");

    // A digital input shows only the first line and its input.
    card->m_nCardType = CPhotoDoc::CardKtad;
    // The card type was written directly to the document, so the form is opened again to take it
    // up.
    Open<V>(card);
    ChooseText(Row<CMyComboBox>(0, V::ColInput), u"Digital 1"_s);
    EXPECT_EQ(card->m_nInput[0], 3);
    for (int column : {V::ColDelay, V::ColLevelText, V::ColDirection, V::ColLevel})
        EXPECT_FALSE(Shown(V::RowId(0, column))) << column;
    // The three marks are the choices On, GROUP5 and Digital 1. Setting members directly and
    // opening the form twice add none.
    EXPECT_EQ(counter.nMarks, 3);
}

TEST_F(CPhotoViewTest, AFunctionTheListLacksShowsAsItIs) {
    // Provides the relay panel that the load text LCP 1:2 refers to.
    ASSERT_TRUE(bus.AddRelayPanel(1, 8));
    CPhotoDoc* card = Add(20);
    card->m_nFunction[0] = 100; // a slider station's function, which a photocell card's list lacks
    Open<V>(card);
    auto* function = Row<CMyComboBox>(0, R::ColFunction);
    // The unknown id gets an entry showing its number, with the id as data, so the row does not
    // fall back to another function.
    EXPECT_EQ(function->currentText(), u"100");
    EXPECT_EQ(function->currentData().toInt(), 100);
    EXPECT_EQ(Row<CMyButton>(0, R::ColOnButton)->text(), u"Tgl");
    TypeAndEnter(Row<CMyEdit>(0, R::ColOnList), u"LCP 1:2"_s);
    EXPECT_EQ(card->m_strOnLoads[0], u"LCP 1:2");
    // The loads go to the trigger's own list; function 100 must not be taken for a group, whose
    // list would then receive them.
    EXPECT_TRUE(bus.GetGroup(0)->m_strOnLoads.isEmpty());
    EXPECT_EQ(card->m_nFunction[0], 100);
    EXPECT_EQ(counter.nMarks, 1);
}

TEST_F(CPhotoViewTest, EditLoadsGivesATriggerAnyNumberOfLoads) {
    ASSERT_TRUE(bus.AddRelayPanel(1, 16));
    CPhotoDoc* card = Add(20);
    const int function = card->m_nFunction[0];
    Open<V>(card);
    // The picks are zero-based, so 0 to 9 are relays 1 to 10, which are stored as the single range
    // 1-10.
    PickLoads(Row(0, R::ColOnButton), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(card->m_strOnLoads[0], u"LCP 1:1-10");
    // Editing the loads leaves the trigger's function alone, and ten loads make one mark.
    EXPECT_EQ(card->m_nFunction[0], function);
    EXPECT_EQ(counter.nMarks, 1);
}

TEST_F(CPhotoViewTest, LiveStatesOfTheTriggersInUse) {
    CPhotoDoc* card = Add(20);
    Open<V>(card);
    Notify(1009, 0, 0);
    // The high byte of the key is the card's address: 0x14 is 20.
    EXPECT_EQ(requests.scans, QList<quint32>{0x1401});
    // The low byte is the zero-based trigger: 0x0B is row 11, the fixed trigger T12, which takes
    // reports like a used one.
    Notify(1011, 1, 0x140B);
    EXPECT_EQ(Row<CMyButton>(11, R::ColState)->GetState(), 2);
    Notify(1011, 1, 0x1402); // trigger 3 is not in use
    // The report is ignored and creates no row.
    EXPECT_EQ(Row<CMyButton>(2, R::ColState), nullptr);
    Notify(1011, 1, 0x1400);
    Notify(1005, 1, 0);
    // The states go back to 0 with a delay, so the test lets the form settle before reading them.
    Settle();
    EXPECT_EQ(Row<CMyButton>(11, R::ColState)->GetState(), 0);
    EXPECT_EQ(Row<CMyButton>(0, R::ColState)->GetState(), 0);
}

TEST_F(CPhotoViewTest, BoardLocationAndCardTypeWarnAfterStoring) {
    CPhotoDoc* card = Add(20);
    Open<V>(card);
    auto* board = Field<CMyComboBox>(1093);
    EXPECT_EQ(board->currentText(), u"SM NE1");
    // The warning appears while the choice is being handled, so it must be expected beforehand.
    prompt.Expect(u"External Mounting is obsolete. Please select another location."_s);
    ChooseText(board, u"External Mounting"_s);
    EXPECT_TRUE(card->m_strBoardLocation.isEmpty());
    prompt.Expect(u"Three-Photocell Card UQLI is obsolete. Please select another card type."_s);
    ChooseText(Field<CMyComboBox>(1034), u"Three-Photocell Card UQLI"_s);
    // The warning does not reject the choice: the obsolete type is stored and the form adapts to
    // it.
    EXPECT_EQ(card->m_nCardType, 1);
    EXPECT_EQ(Field<CMyComboBox>(1097)->itemText(3), u"Not Used");
    EXPECT_FALSE(Field(1245)->isEnabled());
    // Both choices count as changes despite their warnings.
    EXPECT_EQ(counter.nMarks, 2);
}

} // namespace
