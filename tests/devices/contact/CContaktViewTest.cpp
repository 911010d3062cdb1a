/*
 * Exercises the contact input form through its combo boxes, edits and buttons, and checks the
 * device, the visible layout and the number of marked changes after them. A test adds a device at
 * an address, adjusts it directly where needed, then opens the form; expected messages are
 * registered before the step that raises them. Row controls are found by row and column, with rows
 * counted from zero, so row 13 is "INPUT 14". Some rules already act while the form opens, which
 * is why device values are set beforehand. The last test feeds live notifications and reads the
 * scan and action requests they lead to.
 */
#include "devices/contact/CContaktView.h"
#include "controls/ControlFormTest.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/groups/CGroup.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using R = CLoadRow;

class CContaktViewTest : public ControlFormTest {
protected:
    // Clears the marks after adding the device, so later counts hold only changes made through the
    // form. The address also serves as the item's index in the document.
    CContaktDoc* Add(int address) {
        EXPECT_TRUE(bus.AddContactInput(address, 14));
        counter.nMarks = 0;
        return dynamic_cast<CContaktDoc*>(bus.GetItem(address));
    }
    template <typename T = QWidget> T* Row(int row, int column) const {
        return Field<T>(CContaktView::RowId(row, column));
    }
    // isVisibleTo the form counts a row as shown even while the form itself is not on screen, and
    // a row without a state control counts as absent.
    int ShownRows() const {
        int rows = 0;
        for (int r = 0; r < CContaktView::kRows; ++r)
            rows += Row(r, R::ColState) && Row(r, R::ColState)->isVisibleTo(form.get()) ? 1 : 0;
        return rows;
    }
    int LowerTop() const { return Field(1230)->mapTo(form.get(), QPoint()).y(); }
};

TEST_F(CContaktViewTest, ObsoleteModelKeepsEightInputsAndWarnsAfterStoring) {
    CContaktDoc* device = Add(12);
    Open<CContaktView>(device);
    EXPECT_EQ(ShownRows(), 14);
    const int bottomRow = Row(13, R::ColState)->geometry().bottom();
    // bottom() is the last pixel inside the row, so + 1 gives the first one below it and 10 is the
    // gap to the lower controls. They move up when rows are hidden: with 8 inputs the same sum
    // starts from row 7.
    EXPECT_EQ(LowerTop(), bottomRow + 1 + 10);
    EXPECT_GE(form->minimumHeight(), Field(1238)->mapTo(form.get(), QPoint()).y() + Field(1238)->height());

    prompt.Expect(u"TK5100 CONTAKT 8 is obsolete. Please select another model."_s);
    ChooseText(Field<CMyComboBox>(1248), u"TK5100 CONTAKT 8"_s);
    // The warning asks for another model but takes nothing back: model 0 and its 8 inputs remain
    // stored, as one change.
    EXPECT_EQ(device->m_nModel, 0);
    EXPECT_EQ(device->m_nInputCount, 8);
    EXPECT_EQ(ShownRows(), 8);
    EXPECT_EQ(LowerTop(), Row(7, R::ColState)->geometry().bottom() + 1 + 10);
    EXPECT_EQ(counter.nMarks, 1);
    // Back on a 14-input model the hidden rows come back with what they hold.
    ChooseText(Field<CMyComboBox>(1248), u"CONTAKT 14 Inputs"_s);
    EXPECT_EQ(ShownRows(), 14);
    EXPECT_EQ(Row<CMyEdit>(13, CContaktView::ColName)->text(), u"INPUT 14");
}

TEST_F(CContaktViewTest, ModelChangeReplacesOnlyAStandardDimension) {
    CContaktDoc* device = Add(12);
    Open<CContaktView>(device);
    ChooseText(Field<CMyComboBox>(1248), u"KT 512A"_s);
    EXPECT_EQ(device->m_strDimension, CContaktDoc::DimensionFor(2));
    EXPECT_EQ(Field<CMyEdit>(1046)->text(), CContaktDoc::DimensionFor(2));
    // The first model change may replace the dimension because it still held a standard one.
    // "10x10" is not standard, so the next model leaves it alone. The three marks are two models
    // and one typed text; the replaced dimension has no mark of its own.
    TypeAndEnter(Field<CMyEdit>(1046), u"10x10"_s);
    ChooseText(Field<CMyComboBox>(1248), u"WREC"_s);
    EXPECT_EQ(device->m_strDimension, u"10x10");
    EXPECT_EQ(counter.nMarks, 3);
}

TEST_F(CContaktViewTest, FlushMountingForcesNemaOneAsOneMarkedChange) {
    CContaktDoc* device = Add(12);
    device->m_nMounting = 0;
    device->m_nNema = 1;
    const QString message =
        u"NEMA Rating must be NE1 when Mounting = Flush. NEMA rating will be set to NE1"_s;
    prompt.Expect(message);
    Open<CContaktView>(device);
    // Lets the work queued while opening finish, so the message and the forced rating are in place
    // before the checks.
    Settle();
    EXPECT_EQ(device->m_nNema, 0);
    EXPECT_EQ(Field<CMyComboBox>(1252)->currentText(), u"1");
    EXPECT_FALSE(Field(1252)->isEnabled());
    EXPECT_EQ(counter.nMarks, 1);

    ChooseText(Field<CMyComboBox>(1038), u"Surface"_s);
    EXPECT_TRUE(Field(1252)->isEnabled());
    ChooseText(Field<CMyComboBox>(1252), u"4"_s);
    prompt.Expect(message);
    ChooseText(Field<CMyComboBox>(1038), u"Flush"_s);
    EXPECT_EQ(device->m_nNema, 0);
    // One mark came from opening, then one each for Surface, rating "4" and Flush. The rating
    // forced by Flush belongs to the same change, so a single undo brings back both Surface and
    // "4", which is index 1.
    EXPECT_EQ(counter.nMarks, 4);
    ASSERT_TRUE(bus.Undo(true));
    const auto* undone = dynamic_cast<CContaktDoc*>(bus.GetItem(12));
    EXPECT_EQ(undone->m_nMounting, 1);
    EXPECT_EQ(undone->m_nNema, 1);
}

TEST_F(CContaktViewTest, BoardLocationNamesAPanelOrNone) {
    ASSERT_TRUE(bus.AddRelayPanel(1, 8));
    bus.GetItem(1)->m_strName = u"MAIN"_s;
    CContaktDoc* device = Add(12);
    // No panel has this name, so the list falls back to its first entry. Opening must not write
    // that choice back, and the stored name survives.
    device->m_strBoardLocation = u"GONE"_s;
    Open<CContaktView>(device);
    auto* board = Field<CMyComboBox>(1093);
    EXPECT_EQ(Entries(board), (QStringList{u"External Mounting"_s, u"MAIN"_s}));
    EXPECT_EQ(board->currentIndex(), 0);
    EXPECT_EQ(device->m_strBoardLocation, u"GONE");

    ChooseText(board, u"MAIN"_s);
    EXPECT_EQ(device->m_strBoardLocation, u"MAIN");
    // Choosing a panel also copies its name to the device's location and locks that field;
    // "External Mounting" empties both names and unlocks it.
    EXPECT_EQ(device->m_strLocation, u"MAIN");
    EXPECT_EQ(Field<CMyEdit>(1032)->text(), u"MAIN");
    EXPECT_FALSE(Field(1032)->isEnabled());
    EXPECT_FALSE(Field(1037)->isEnabled());
    // Rebuilding the rows fills the list afresh.
    ChooseText(Row<CMyComboBox>(0, R::ColFunction), u"Toggle"_s);
    EXPECT_EQ(Entries(board).size(), 2);
    ChooseText(board, u"External Mounting"_s);
    EXPECT_TRUE(device->m_strBoardLocation.isEmpty());
    EXPECT_TRUE(device->m_strLocation.isEmpty());
    EXPECT_TRUE(Field(1032)->isEnabled());
    EXPECT_EQ(counter.nMarks, 3);
}

TEST_F(CContaktViewTest, RowWidthsFollowModeAndGroup) {
    CContaktDoc* device = Add(12);
    bus.GetGroup(8)->m_nType = 5;
    Open<CContaktView>(device);
    // A lone list takes 527, and Mix Mode splits the row into two of 250. A group row also needs
    // room for its type, so its lists start 262 further right and are narrower: 174, or 375 when
    // "Maintain" hides the off list.
    EXPECT_EQ(Row(0, R::ColOnList)->width(), 527);
    ChooseText(Row<CMyComboBox>(0, R::ColFunction), u"Mix Mode"_s);
    EXPECT_EQ(Row(0, R::ColOnList)->width(), 250);
    EXPECT_EQ(Row(0, R::ColOffList)->width(), 250);
    ChooseText(Row<CMyComboBox>(0, R::ColFunction), u"GROUP9"_s);
    // Groups follow the plain modes, with a group's number plus 4 as its mode: GROUP9 gives 13,
    // and mode 6 in a later test is group 2.
    EXPECT_EQ(device->m_nInputMode[0], 13);
    EXPECT_EQ(Row(0, R::ColOnList)->x(), 10 + 262);
    EXPECT_EQ(Row(0, R::ColOnList)->width(), 174);
    EXPECT_EQ(Row<CMyButton>(0, R::ColGroup)->text(), u"Options");
    ChooseText(Row<CMyComboBox>(0, R::ColGroupType), u"Maintain"_s);
    EXPECT_EQ(Row(0, R::ColOnList)->width(), 375);
    EXPECT_FALSE(Shown(CContaktView::RowId(0, R::ColOffList)));
    // Row 0 has a group and row 5 has none, yet their names must line up in one column.
    for (int r : {0, 5})
        EXPECT_EQ(Row(r, CContaktView::ColName)->x(), 10 + 669);
    TypeAndEnter(Row<CMyEdit>(3, CContaktView::ColName), u"DOOR"_s);
    EXPECT_EQ(device->m_strInputName[3], u"DOOR");
    EXPECT_EQ(counter.nMarks, 4);
}

TEST_F(CContaktViewTest, NineLoadsForAnOffInputGoIntoAGroup) {
    ASSERT_TRUE(bus.AddRelayPanel(1, 16));
    CContaktDoc* device = Add(12);
    device->m_nInputMode[2] = CContaktDoc::OffMode;
    Open<CContaktView>(device);
    prompt.Expect(u"More than 8 loads assigned. Create Group 9?"_s, CPrompt::Answer::Yes);
    PickLoads(Row(2, R::ColOnButton), {0, 1, 2, 3, 4, 5, 6, 7, 8});
    // Nine loads exceed the limit of 8, so Yes moves them into group 9 and the input takes its
    // mode, 9 + 4. Creating the group, filling it and switching the mode count as one change.
    EXPECT_EQ(device->m_nInputMode[2], 13);
    EXPECT_EQ(bus.GetGroup(8)->m_nType, 4);
    EXPECT_EQ(Row<CMyEdit>(2, R::ColOnList)->text(), u"LCP 1:1-9");
    EXPECT_TRUE(Shown(CContaktView::RowId(2, R::ColGroupType)));
    // The focus goes to the row's function once the dialog has handed it back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->focusWidget() == Row(2, R::ColFunction); }, 2000));
    EXPECT_EQ(counter.nMarks, 1);
    // No empties the list.
    TypeAndEnter(Row<CMyEdit>(3, R::ColOnList), u"LCP 1:16"_s);
    prompt.Expect(u"More than 8 loads assigned. Create Group 10?"_s, CPrompt::Answer::No);
    // Load 16 is already in the list, so these eight picks make nine and raise the question again.
    // The marks are then the group, the typed list and the emptied one.
    PickLoads(Row(3, R::ColOnButton), {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(device->m_strOnLoads[3].isEmpty());
    EXPECT_EQ(counter.nMarks, 3);
}

TEST_F(CContaktViewTest, RowsAfterTheGroupEditorsBringNoOpeningMessageBack) {
    ASSERT_TRUE(bus.AddRelayPanel(1, 8));
    CContaktDoc* device = Add(12);
    device->m_nInputMode[0] = 6;
    device->m_nMounting = 0;
    device->m_nNema = 1;
    prompt.Expect(u"NEMA Rating must be NE1 when Mounting = Flush. NEMA rating will be set to NE1"_s);
    Open<CContaktView>(device);
    Settle();
    // Changes the group behind the form's back, as a group editor would. UpdateFormRows has to
    // show the new list without running the opening checks again, so the message count stays at 1.
    bus.GetGroup(1)->m_strOnLoads = u"LCP 1:4"_s;
    form->UpdateFormRows();
    Settle();
    EXPECT_EQ(Row<CMyEdit>(0, R::ColOnList)->text(), u"LCP 1:4");
    EXPECT_EQ(prompt.Messages().size(), 1);
}

TEST_F(CContaktViewTest, LiveKeysCarryTheInputWhole) {
    CContaktDoc* device = Add(12);
    Open<CContaktView>(device);
    // A request holds the address in the upper byte and the input in the lower: device 12, input 9
    // is 0x0C09. Scanning starts at input 1 and wraps after 13, so the fourteenth notification
    // asks for input 0.
    for (int i = 0; i < 14; ++i)
        Notify(1009, 0, 0);
    EXPECT_EQ(requests.scans.first(), 0x0C01u);
    EXPECT_EQ(requests.scans[8], 0x0C09u);
    EXPECT_EQ(requests.scans.last(), 0x0C00u);
    Notify(1011, 1, 0x0C0D);
    EXPECT_EQ(Row<CMyButton>(13, R::ColState)->GetState(), 2);
    // Input 14 lies past the last row and 0x0D00 belongs to device 13. Neither may end up on row
    // 0, which would happen if the input were cut down or the address ignored.
    Notify(1011, 1, 0x0C0E);
    Notify(1011, 1, 0x0D00);
    EXPECT_EQ(Row<CMyButton>(0, R::ColState)->GetState(), 0);
    Notify(1005, 1, 0);
    Settle();
    EXPECT_EQ(Row<CMyButton>(13, R::ColState)->GetState(), 0);
    QTest::mouseClick(Row(2, R::ColState), Qt::LeftButton);
    EXPECT_EQ(requests.actions, QList<quint32>{0x0C02});
}

} // namespace
