/*
 * Checks the switch form against its document: which rows, options and plate each switch type
 * shows, which counts and addresses are accepted, how loads, groups and colours are edited, and
 * how live states light the buttons. A test adds a switch, opens its form, edits through the
 * controls and then compares the document, the controls and counter.nMarks. The mark count shows
 * how many steps an edit made, so setup that marks the job has to come before the counter is
 * cleared. A field written directly on the switch shows once the form is opened again.
 */
#include "devices/switch/CSwitchView.h"
#include "controls/ControlFormTest.h"
#include "devices/groups/CGroup.h"
#include "devices/switch/CSwitchDoc.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using R = CLoadRow;

class CSwitchViewTest : public ControlFormTest {
protected:
    // Clears the mark count after adding, so a test counts its own edits. Anything else added to
    // the bus after this call needs another reset.
    CSwitchDoc* Add(int address, int buttons) {
        EXPECT_TRUE(bus.AddSwitch(address, buttons));
        counter.nMarks = 0;
        return dynamic_cast<CSwitchDoc*>(bus.GetItem(address));
    }
    CSwitchView* View() const { return static_cast<CSwitchView*>(form.get()); }
    template <typename T = QWidget> T* Row(int row, int column) const {
        return Field<T>(CSwitchView::RowId(row, column));
    }
    // Counts rows from the top and stops at the first one that is hidden or not found, so a gap
    // would end the count early.
    int ListedRows() const {
        int rows = 0;
        while (rows < CSwitchView::kRows && Row(rows, R::ColState) &&
               Row(rows, R::ColState)->isVisibleTo(form.get()))
            ++rows;
        return rows;
    }
    // A row counts as enabled by its function list. The search stays within the listed rows, so
    // the result is at most ListedRows.
    int EnabledRows() const {
        int rows = 0;
        while (rows < ListedRows() && Row(rows, R::ColFunction)->isEnabled())
            ++rows;
        return rows;
    }
};

// What the form must show after a six-button switch is changed to this type. boxes holds the ids
// of the option boxes that are visible, in the order the test asks for them.
struct SType {
    int type;
    int listed;
    int enabled;
    QList<int> boxes;
    const char* plateLabel;
    bool countEnabled;
    const char* count;
    const char* firstPlate;
    bool engraved;
    int pictureWidth;
};

class CSwitchTypeTest : public CSwitchViewTest, public ::testing::WithParamInterface<SType> {};

TEST_P(CSwitchTypeTest, TypeChoiceShowsItsRowsOptionsAndPlate) {
    const SType& t = GetParam();
    CSwitchDoc* sw = Add(5, 6);
    Open<CSwitchView>(sw);
    // Takes the text from the entry at the type's own number, so the list's order has to match the
    // stored type values.
    ChooseText(Field<CMyComboBox>(1034), Field<CMyComboBox>(1034)->itemText(t.type));
    EXPECT_EQ(sw->m_nSwitchType, t.type);
    // The new switch is already type 0, so choosing that entry again changes nothing and makes no
    // mark.
    EXPECT_EQ(counter.nMarks, t.type == 0 ? 0 : 1);
    EXPECT_EQ(ListedRows(), t.listed);
    EXPECT_EQ(EnabledRows(), t.enabled);
    QList<int> boxes;
    for (int id : {1092, 1286, 1287, 1288, 1289}) {
        if (Shown(id))
            boxes.append(id);
    }
    EXPECT_EQ(boxes, t.boxes);
    EXPECT_EQ(Field<QLabel>(1241)->text(), QLatin1String(t.plateLabel));
    EXPECT_EQ(Field(1087)->isEnabled(), t.countEnabled);
    EXPECT_EQ(Field<CMyEdit>(1087)->text(), QLatin1String(t.count));
    EXPECT_EQ(Field<CMyComboBox>(1088)->itemText(0), QLatin1String(t.firstPlate));
    EXPECT_EQ(Row(0, CSwitchView::ColEngraving1)->isEnabled(), t.engraved);
    EXPECT_EQ(Row(0, CSwitchView::ColColor)->isEnabled(), t.engraved);
    // Stops here if there is no picture, so that a missing one is not reported as a wrong width.
    ASSERT_NE(Field<QLabel>(1152)->pixmap().width(), 0);
    EXPECT_EQ(Field<QLabel>(1152)->pixmap().width(), t.pictureWidth);
}

// Types 2, 3 and 5 have two fixed positions: the count reads "2" and cannot be edited, although
// the switch was added with six buttons.
INSTANTIATE_TEST_SUITE_P(
    Types, CSwitchTypeTest,
    ::testing::Values(SType{0, 6, 6, {1092, 1287}, "Plate Color :", true, "6", "White", true, 90},
                      SType{1, 6, 6, {1286}, "Plate Color :", true, "6", "White", true, 90},
                      SType{2, 2, 2, {}, "Plate Color :", false, "2", "White", false, 90},
                      SType{3, 2, 2, {}, "Plate Color :", false, "2", "White", false, 90},
                      SType{4, 6, 6, {1288, 1289}, "Plate Color :", true, "6", "Stainless Steel", false, 270},
                      SType{5, 2, 2, {}, "Switch Color :", false, "2", "White", false, 90}));

// The form lists a full set of rows for the type while the switch may hold fewer buttons: with 5
// kept, 6 rows are listed, the count reads 6 and the sixth row is disabled.
TEST_F(CSwitchViewTest, RowsPastTheButtonsKeptAreListedDisabled) {
    CSwitchDoc* sw = Add(5, 5);
    Open<CSwitchView>(sw);
    EXPECT_EQ(Field<CMyEdit>(1087)->text(), u"6");
    EXPECT_EQ(ListedRows(), 6);
    EXPECT_EQ(EnabledRows(), 5);
    // Down from the fifth row stops there: the sixth cannot be changed.
    Row(4, R::ColOnList)->setFocus();
    QTest::keyClick(Row(4, R::ColOnList), Qt::Key_Down);
    EXPECT_TRUE(Row(4, R::ColOnList)->hasFocus());

    // Passing through the count keeps the five buttons and the part number.
    const QString part = sw->GetPartNumber();
    // The field already reads "6", so typing the same number and leaving is no change. Storing it
    // would turn the 5 buttons into 6 without the user asking.
    TypeAndLeave(Field<CMyEdit>(1087), u"6"_s);
    EXPECT_EQ(sw->m_nButtonCount, 5);
    EXPECT_EQ(sw->GetPartNumber(), part);
    EXPECT_EQ(counter.nMarks, 0);

    // A type-2 switch of one button lists its two positions, the second disabled.
    sw->m_nSwitchType = CSwitchDoc::TypeGpKey;
    sw->m_nButtonCount = 1;
    Open<CSwitchView>(sw);
    EXPECT_EQ(ListedRows(), 2);
    EXPECT_EQ(EnabledRows(), 1);
}

TEST_F(CSwitchViewTest, ButtonCountFollowsTheFamilyRule) {
    CSwitchDoc* sw = Add(5, 6);
    Open<CSwitchView>(sw);
    // Each refusal needs its message queued first. For this type 5 and 7 are refused while 3 and 6
    // are accepted.
    prompt.Expect(u"Invalid Button Number"_s);
    TypeAndEnter(Field<CMyEdit>(1087), u"5"_s);
    EXPECT_EQ(sw->m_nButtonCount, 6);
    EXPECT_EQ(Field<CMyEdit>(1087)->text(), u"6");
    // After a refusal the field goes back to the stored count, selected and with the focus, so
    // that the next typing replaces it.
    EXPECT_EQ(Field<CMyEdit>(1087)->selectedText(), u"6");
    EXPECT_TRUE(Field(1087)->hasFocus());
    prompt.Expect(u"Invalid Button Number"_s);
    TypeAndEnter(Field<CMyEdit>(1087), u"7"_s);
    TypeAndEnter(Field<CMyEdit>(1087), u"3"_s);
    EXPECT_EQ(sw->m_nButtonCount, 3);
    EXPECT_EQ(ListedRows(), 3);
    // The two refusals leave no mark; the change to 3 makes the one counted.
    EXPECT_EQ(counter.nMarks, 1);

    // The type decides the rule: the same 5 that was refused above is accepted for this one.
    sw->m_nSwitchType = CSwitchDoc::TypeXj;
    Open<CSwitchView>(sw);
    TypeAndEnter(Field<CMyEdit>(1087), u"5"_s);
    EXPECT_EQ(sw->m_nButtonCount, 5);
    EXPECT_EQ(ListedRows(), 5);
}

TEST_F(CSwitchViewTest, GroupRowShowsTheGroupAndGoesMomentaryMix) {
    CSwitchDoc* sw = Add(5, 6);
    ASSERT_TRUE(bus.AddRelayPanel(1, 8));
    // Groups are indexed from zero, so index 2 is the one the form calls GROUP3.
    CGroup* group = bus.GetGroup(2);
    group->m_nType = 3;
    group->m_strOnLoads = u"LCP 1:1-3"_s;
    counter.nMarks = 0;
    Open<CSwitchView>(sw);
    EXPECT_FALSE(Shown(CSwitchView::RowId(0, R::ColGroupType)));

    ChooseText(Row<CMyComboBox>(0, R::ColFunction), u"GROUP3"_s);
    // Functions that name a group start at 5: index 2 is stored as 7, and GROUP9, index 8, as 13.
    EXPECT_EQ(sw->m_nFunction[0], 7);
    EXPECT_TRUE(Shown(CSwitchView::RowId(0, R::ColGroupType)));
    EXPECT_EQ(Row<CMyComboBox>(0, R::ColGroupType)->currentText(), u"Momentary On");
    EXPECT_TRUE(Shown(CSwitchView::RowId(0, R::ColGroup)));
    EXPECT_EQ(Row<CMyButton>(0, R::ColGroup)->text(), u"NAME");
    // The row now shows the group's loads and no longer the button's own.
    EXPECT_EQ(Row<CMyEdit>(0, R::ColOnList)->text(), u"LCP 1:1-3");
    EXPECT_EQ(Row<CMyButton>(0, R::ColOnButton)->text(), u"Grp");
    EXPECT_EQ(Row(0, R::ColOnList)->x(), 10 + 258);
    EXPECT_FALSE(Shown(CSwitchView::RowId(0, R::ColOffList)));

    ChooseText(Row<CMyComboBox>(0, R::ColGroupType), u"Momentary Mix"_s);
    EXPECT_EQ(group->m_nType, 5);
    EXPECT_TRUE(Shown(CSwitchView::RowId(0, R::ColOffButton)));
    EXPECT_TRUE(Shown(CSwitchView::RowId(0, R::ColOffList)));
    // With both lists shown, the on list takes this width to leave room for the off list in the
    // same row.
    EXPECT_EQ(Row(0, R::ColOnList)->width(), 114);
    // QRect's right edge is one less than x plus width, hence the 1 added before comparing with
    // the end of the load area.
    EXPECT_EQ(Row(0, R::ColOffList)->geometry().right() + 1, 10 + 541);

    // Loads typed into the group's off list are the group's, in normal form.
    TypeAndEnter(Row<CMyEdit>(0, R::ColOffList), u"LCP 1:5,4,9"_s);
    // Normal form sorts the loads, joins neighbours into a range and drops what the panel lacks:
    // 5,4,9 on an eight-relay panel becomes 4-5.
    EXPECT_EQ(group->m_strOffLoads, u"LCP 1:4-5");
    EXPECT_EQ(Row<CMyEdit>(0, R::ColOffList)->text(), u"LCP 1:4-5");
    // One mark each for the function, the group's type and the group's off list.
    EXPECT_EQ(counter.nMarks, 3);
}

TEST_F(CSwitchViewTest, NineLoadsBecomeAGroupButtonInOneStep) {
    ASSERT_TRUE(bus.AddRelayPanel(1, 16));
    CSwitchDoc* sw = Add(5, 6);
    Open<CSwitchView>(sw);
    prompt.Expect(u"More than 8 loads assigned. Create Group 9?"_s, CPrompt::Answer::Yes);
    // Picks are zero-based, so 0 to 8 are relays 1 to 9, one more than a button may hold itself.
    PickLoads(Row(0, R::ColOnButton), {0, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(sw->m_nFunction[0], 13);
    EXPECT_EQ(bus.GetGroup(8)->m_strOnLoads, u"LCP 1:1-9");
    EXPECT_EQ(Row<CMyComboBox>(0, R::ColFunction)->currentText(), u"GROUP9");
    EXPECT_EQ(Row<CMyEdit>(0, R::ColOnList)->text(), u"LCP 1:1-9");
    // The focus goes to the row's function once the dialog has handed it back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->focusWidget() == Row(0, R::ColFunction); }, 2000));
    // The new group and the button that points to it are a single step, so one undo can take both
    // back.
    EXPECT_EQ(counter.nMarks, 1);

    // Fewer loads stay the button's own; Cancel changes nothing.
    PickLoads(Row(1, R::ColOnButton), {2, 3});
    EXPECT_EQ(sw->m_strOnLoads[1], u"LCP 1:3-4");
    PickLoads(Row(1, R::ColOnButton), {});
    EXPECT_EQ(counter.nMarks, 2);

    // The first undo takes back the loads of the second row, the next one the group and the button
    // together.
    ASSERT_TRUE(bus.Undo(true));
    ASSERT_TRUE(bus.Undo(true));
    // Looked up again from the bus, so the check does not depend on the undo keeping the same
    // switch object.
    const auto* undone = dynamic_cast<CSwitchDoc*>(bus.GetItem(5));
    EXPECT_EQ(undone->m_nFunction[0], CSwitchDoc::Toggle);
    EXPECT_TRUE(bus.GetGroup(8)->m_strOnLoads.isEmpty());
}

TEST_F(CSwitchViewTest, MixModeShowsBothOwnLists) {
    CSwitchDoc* sw = Add(5, 6);
    ASSERT_TRUE(bus.AddRelayPanel(1, 8));
    // Stored out of order on purpose, to show that opening the form puts it in normal form.
    sw->m_strOffLoads[1] = u"LCP 1:2,1"_s;
    counter.nMarks = 0;
    Open<CSwitchView>(sw);
    // Shown in normal form, stored back without a mark.
    EXPECT_EQ(sw->m_strOffLoads[1], u"LCP 1:1-2");
    ChooseText(Row<CMyComboBox>(1, R::ColFunction), u"Mix Mode"_s);
    EXPECT_TRUE(Shown(CSwitchView::RowId(1, R::ColOffList)));
    // Wider than the 114 of a mixed group row, which also has to fit the group's type and name.
    EXPECT_EQ(Row(1, R::ColOnList)->width(), 190);
    EXPECT_EQ(Row<CMyEdit>(1, R::ColOffList)->text(), u"LCP 1:1-2");
    EXPECT_EQ(Row<CMyButton>(1, R::ColOnButton)->text(), u"On");
    TypeAndEnter(Row<CMyEdit>(1, CSwitchView::ColEngraving1), u"STAGE"_s);
    EXPECT_EQ(sw->m_strEngraving1[1], u"STAGE");
    // The function and the engraving make one mark each; the reordering on opening makes none.
    EXPECT_EQ(counter.nMarks, 2);
}

TEST_F(CSwitchViewTest, RockerFamilyKeepsOneButtonColour) {
    CSwitchDoc* sw = Add(5, 3);
    sw->m_nSwitchType = CSwitchDoc::TypeXj;
    sw->m_nButtonColor.fill(5);
    Open<CSwitchView>(sw);
    // Chosen on the second row alone, yet all three buttons must take it, in one step.
    ChooseText(Row<CMyComboBox>(1, CSwitchView::ColColor), u"Ivory"_s);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(sw->m_nButtonColor[static_cast<std::size_t>(r)], 3) << r;
        EXPECT_EQ(Row<CMyComboBox>(r, CSwitchView::ColColor)->currentText(), u"Ivory") << r;
    }
    EXPECT_EQ(counter.nMarks, 1);

    // Turning the rocker on lists both halves of each position, all in button 1's colour, in
    // one step.
    sw->m_nButtonColor[4] = 1;
    QTest::mouseClick(Field(1286), Qt::LeftButton);
    EXPECT_EQ(sw->m_bRocker, 1);
    EXPECT_EQ(ListedRows(), 6);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(sw->m_nButtonColor[static_cast<std::size_t>(r)], 3) << r;
    EXPECT_EQ(Row<CMyComboBox>(4, CSwitchView::ColColor)->currentText(), u"Ivory");
    EXPECT_EQ(counter.nMarks, 2);
    // One undo takes back the rocker, since its colour changes were part of the same step.
    ASSERT_TRUE(bus.Undo(true));
    EXPECT_EQ(dynamic_cast<CSwitchDoc*>(bus.GetItem(5))->m_bRocker, 0);
}

// A key holds the address in its high byte and the row in its low byte: 0x090A is address 9, row
// index 10. Polling begins at row 1, as the two scans show.
TEST_F(CSwitchViewTest, LiveStatesLightListedButtonsOnly) {
    CSwitchDoc* sw = Add(9, 6);
    sw->m_nSwitchType = CSwitchDoc::TypeXj;
    sw->m_bRocker = 1;
    sw->m_nButtonCount = 12;
    Open<CSwitchView>(sw);
    Notify(1009, 0, 0);
    Notify(1009, 0, 0);
    EXPECT_EQ(requests.scans, (QList<quint32>{0x0901, 0x0902}));
    Notify(1011, 1, 0x090A);
    EXPECT_EQ(Row<CMyButton>(10, R::ColState)->GetState(), 2);
    // Points past the rows, and the next address, name no row.
    Notify(1011, 1, 0x090C);
    Notify(1011, 1, 0x0A02);
    Notify(1011, 1, 0x0802);
    // Goes through all twelve rows, so a state that landed on the wrong row would be noticed.
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(Row<CMyButton>(r, R::ColState)->GetState(), r == 10 ? 2 : 0) << r;
    Notify(1011, 0, 0x090A);
    // A detail of 0 puts a switch button back to 0, unlike a relay button, which goes to 3.
    EXPECT_EQ(Row<CMyButton>(10, R::ColState)->GetState(), 0);
    Notify(1011, 1, 0x0903);
    Notify(1005, 1, 0);
    // The reset reaches the buttons through a deferred command, so pending events are handled
    // before the state is read.
    Settle();
    EXPECT_EQ(Row<CMyButton>(3, R::ColState)->GetState(), 0);
    QTest::mouseClick(Row(2, R::ColState), Qt::LeftButton);
    EXPECT_EQ(requests.actions, QList<quint32>{0x0902});
}

// One typed address, whether it is refused, the address the switch holds afterwards and the text
// the field is left with.
struct SAddress {
    const char* typed;
    bool refused;
    int address;
    const char* shown;
};

class CSwitchAddressTest : public CSwitchViewTest, public ::testing::WithParamInterface<SAddress> {};

TEST_P(CSwitchAddressTest, AddressCommitRefusesWhatTheBusCannotTake) {
    const SAddress& a = GetParam();
    CSwitchDoc* sw = Add(5, 6);
    Open<CSwitchView>(sw);
    if (a.refused)
        prompt.Expect(u"Invalid Address"_s);
    TypeAndEnter(Field<CMyEdit>(1051), QLatin1String(a.typed));
    EXPECT_EQ(sw->m_nFirstAddress, a.address);
    EXPECT_EQ(Field<CMyEdit>(1051)->text(), QLatin1String(a.shown));
    if (a.refused) {
        // Unlike a refused button count, a refused address stays in the field as typed, selected
        // for another try.
        EXPECT_EQ(Field<CMyEdit>(1051)->selectedText(), QLatin1String(a.typed));
        EXPECT_TRUE(Field(1051)->hasFocus());
    }
    // "05" means the address the switch already has, so it makes no mark and the text stays as
    // typed.
    EXPECT_EQ(counter.nMarks, a.address == 5 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Addresses, CSwitchAddressTest,
                         ::testing::Values(SAddress{"0", true, 5, "0"}, SAddress{"128", true, 5, "128"},
                                           SAddress{"abc", true, 5, "abc"}, SAddress{"05", false, 5, "05"},
                                           SAddress{"40", false, 40, "40"}));

TEST_F(CSwitchViewTest, EveryChangeIsKeptThroughSaveAndReopen) {
    CSwitchDoc* sw = Add(5, 6);
    Open<CSwitchView>(sw);
    TypeAndEnter(Field<CMyEdit>(1033), u"Lobby"_s);
    TypeAndEnter(Field<CMyEdit>(1091), u"G2"_s);
    ChooseText(Field<CMyComboBox>(1089), u"Green"_s);
    QTest::mouseClick(Field(1092), Qt::LeftButton);
    TypeAndEnter(Row<CMyEdit>(2, CSwitchView::ColEngraving2), u"CORRIDOR"_s);
    ChooseText(Row<CMyComboBox>(2, CSwitchView::ColColor), u"Red"_s);
    // Six edits, six marks: name, gang number, pilot colour, option box, engraving and button
    // colour.
    EXPECT_EQ(counter.nMarks, 6);
    // The table of types expects a width of 90 for this type when it is first chosen; the picture
    // is wider after these edits.
    EXPECT_EQ(Field<QLabel>(1152)->pixmap().width(), 146);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"job.bus2"_s);
    form.reset();
    ASSERT_TRUE(bus.OnSaveDocument(path));
    // A second document reads the file back, so the checks see what was saved and not what is
    // still in memory.
    CBolvarDoc reopened(prompt);
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const auto* back = dynamic_cast<CSwitchDoc*>(reopened.GetItem(5));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_strName, u"Lobby");
    EXPECT_EQ(back->m_strGangNumber, u"G2");
    EXPECT_EQ(back->m_nPilotColor, 0);
    EXPECT_EQ(back->m_bBrindolet, 1);
    EXPECT_EQ(back->m_strEngraving2[2], u"CORRIDOR");
    EXPECT_EQ(back->m_nButtonColor[2], 2);
}

} // namespace
