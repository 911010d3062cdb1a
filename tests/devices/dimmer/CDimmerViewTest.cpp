/*
 * Drives the dimmer panel's form as a user would and checks three things after each step: what the
 * form shows, what the panel object on the bus holds, and how many marks the change raised. A test
 * puts a panel on the inherited bus, often writes odd values straight into its fields, then opens
 * the form on it. Viewing is expected to leave the panel alone and raise no mark, while one user
 * action raises one mark however many fields it touches. Fields are found by control id, so the
 * numbers passed to the lookups must match the form's own. The last test walks the keyboard focus
 * through the embedded scene editor and out again.
 */
#include "devices/dimmer/CDimmerView.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/dimmer/CDimmerHeaderWnd.h"
#include "devices/dimmer/CSceneWnd.h"
#include "panels/PanelFormTest.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class CDimmerViewTest : public PanelFormTest {
protected:
    // The mark counter is cleared last, so a test counts only what happens after its set-up.
    // Anything else that needs the bus should therefore be added before this call. The bus keeps
    // the panel; after an undo the tests ask the bus for it again instead of using this pointer.
    CDimmerDoc* Add(int address, int loads, const QString& name = {}) {
        EXPECT_TRUE(bus.AddDimmerPanel(address, loads));
        auto* panel = dynamic_cast<CDimmerDoc*>(bus.GetItem(address));
        if (!name.isEmpty())
            panel->m_strName = name;
        counter.nMarks = 0;
        return panel;
    }
    // A second call builds the new form first and then destroys the old one, so widget pointers
    // taken from the earlier form must not be used afterwards.
    void Open(CDimmerDoc* panel) {
        form = std::make_unique<CDimmerView>(panel, Links());
        Show(*form);
    }
    // The output counts from 0, so Row(3, ...) is the fourth row on the form. The default QWidget
    // type is enough for position and enabled state; contents need the concrete type.
    template <typename T = QWidget> T* Row(int output, int column) const {
        return ControlId::Find<T>(form.get(), CDimmerView::RowId(output, column));
    }
    template <typename T = QWidget> T* Field(int id) const { return ControlId::Find<T>(form.get(), id); }
    // Asks about visibility relative to the form, so the answer does not depend on the form's own
    // window being on screen. A missing widget counts as not shown.
    bool Shown(const QWidget* w) const { return w && w->isVisibleTo(form.get()); }

    std::unique_ptr<CDimmerView> form;
};

struct SBoardCase {
    const char* label;
    int board;
    bool message;
    bool locked; // rows 5 to 8 hold no relay
    // -1 stands for a stored board the list has no entry for, which leaves the list without a
    // selection.
    int listed;  // the board list's selection
};

class DimmerBoards : public CDimmerViewTest, public ::testing::WithParamInterface<SBoardCase> {};

TEST_P(DimmerBoards, RowsFollowTheBoard) {
    const SBoardCase& c = GetParam();
    CDimmerDoc* panel = Add(10, 8);
    panel->m_nBoardType = c.board;
    // Index 5 is row 6, inside the range a locked board covers, so the same stored value tests
    // both outcomes: shown as 3 on an unlocked board, as a space on a locked one.
    panel->m_anRelayType[5] = 3;
    Open(panel);
    EXPECT_EQ(Field<CMyComboBox>(1034)->currentIndex(), c.listed);
    // Matters most for the stored board 5: the list has nothing selected, yet the 5 must not be
    // replaced by the list's -1.
    EXPECT_EQ(panel->m_nBoardType, c.board);
    EXPECT_EQ(Shown(form->MessageStatic()), c.message);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Shown(Row(i, CDimmerView::ColState))) << i;
    // Rows are 20 pixels apart; with the message between the fourth and fifth rows the gap grows
    // by 36 to 56.
    const int gap = Row(4, 0)->y() - Row(3, 0)->y();
    EXPECT_EQ(gap, c.message ? 56 : 20);
    // Rows 5 to 8 are relays on every board tried here, so their kind cannot be edited. Only the
    // relay type depends on the lock.
    for (int i = 4; i < 8; ++i) {
        EXPECT_EQ(Row<CMyComboBox>(i, CDimmerView::ColKind)->currentText(), u"RLY");
        EXPECT_FALSE(Row(i, CDimmerView::ColKind)->isEnabled());
        EXPECT_EQ(Row(i, CDimmerView::ColType)->isEnabled(), !c.locked) << i;
    }
    // A locked row shows a space; showing it leaves the stored type alone.
    EXPECT_EQ(Row<CMyComboBox>(5, CDimmerView::ColType)->currentData().toInt(),
              c.locked ? CDimmerDoc::kSpaceType : 3);
    EXPECT_EQ(panel->m_anRelayType[5], 3);
    EXPECT_TRUE(Row(0, CDimmerView::ColKind)->isEnabled());
    EXPECT_EQ(counter.nMarks, 0);
}

// Showing the form writes nothing into the panel, not even what its board imposes; the
// user's board change stores it, within its one mark.
TEST_F(CDimmerViewTest, ShowingWritesNothingAndABoardChangeStoresTheLockedRows) {
    // The three odd values cover different repairs: an unknown kind on output 2, a dimmer kind on
    // output 7 where only a relay fits, and a relay type on output 6 that the four-output board
    // will lock.
    CDimmerDoc* panel = Add(10, 8);
    panel->m_anOutputKind[1] = 7; // a kind the panel does not know
    panel->m_anOutputKind[6] = CSceneTable::KindDimmer;
    panel->m_anRelayType[5] = 3;
    Open(panel);
    EXPECT_EQ(Row<CMyComboBox>(1, CDimmerView::ColKind)->currentText(), u"DIM");
    EXPECT_EQ(Row<CMyComboBox>(6, CDimmerView::ColKind)->currentText(), u"RLY");
    EXPECT_EQ(panel->m_anOutputKind[1], 7);
    EXPECT_EQ(panel->m_anOutputKind[6], CSceneTable::KindDimmer);
    EXPECT_EQ(counter.nMarks, 0);

    // Choosing the board stores what the form has so far only displayed: type 3 becomes the space
    // type, kind 7 becomes dimmer, and output 7 becomes a relay. All of it belongs to one mark, so
    // one undo step covers it.
    ChooseText(Field<CMyComboBox>(1034), u"Lumo 04"_s);
    EXPECT_EQ(panel->m_anRelayType[5], CDimmerDoc::kSpaceType);
    EXPECT_EQ(panel->m_anOutputKind[1], CSceneTable::KindDimmer);
    EXPECT_EQ(panel->m_anOutputKind[6], CSceneTable::KindRelay);
    EXPECT_EQ(counter.nMarks, 1);
    // The panel is fetched from the bus again after the undo, since the earlier pointer may no
    // longer be the panel the bus holds.
    ASSERT_TRUE(bus.Undo(true));
    const auto* restored = dynamic_cast<CDimmerDoc*>(bus.GetItem(10));
    EXPECT_EQ(restored->m_nBoardType, CDimmerDoc::BoardDimmer8);
}

// The label becomes the end of the test's name, so it must be unique and made of letters, digits
// and underscores. Boards 0 and 2 lock the upper rows and show the message; 1, 3 and the unlisted
// 5 do neither.
INSTANTIATE_TEST_SUITE_P(Cases, DimmerBoards,
                         ::testing::Values(SBoardCase{"Lumo04", 0, true, true, 0},
                                           SBoardCase{"Lumo08", 1, false, false, 1},
                                           SBoardCase{"Lumex04", 2, true, true, 2},
                                           SBoardCase{"Lumex08", 3, false, false, 3},
                                           SBoardCase{"StoredFive", 5, false, false, -1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CDimmerViewTest, TheMessageSitsBetweenRowsFourAndFive) {
    CDimmerDoc* panel = Add(10, 4);
    Open(panel);
    QLabel* message = form->MessageStatic();
    ASSERT_TRUE(Shown(message));
    EXPECT_EQ(ControlId::Of(message), 0xFFFF);
    EXPECT_TRUE(
        message->text().startsWith(u"Physical relays 5-8 may only be accessed by assigning to a Scene."));
    // Qt's bottom() is the last pixel line inside the rectangle, so the strict comparisons prove
    // that the message overlaps neither row.
    EXPECT_GT(message->y(), Row(3, 0)->geometry().bottom());
    EXPECT_LT(message->geometry().bottom(), Row(4, 0)->y());
}

TEST_F(CDimmerViewTest, KindsMoveTheBoardAndAKindChangeMarksOnce) {
    CDimmerDoc* panel = Add(10, 8);
    panel->m_nBoardType = CDimmerDoc::BoardRelay8;
    panel->SetBoardType(CDimmerDoc::BoardRelay8);
    Open(panel);
    // One output that is no longer a relay is enough to turn the relay board into a dimmer board,
    // and the board list follows.
    ChooseText(Row<CMyComboBox>(0, CDimmerView::ColKind), u"HID"_s);
    EXPECT_EQ(panel->m_nBoardType, CDimmerDoc::BoardDimmer8);
    EXPECT_EQ(Field<CMyComboBox>(1034)->currentText(), u"Lumo 08");
    EXPECT_EQ(panel->m_anOutputKind[0], CSceneTable::KindHid);
    // Record 11 is the last of the twelve scenes. Finding the new kind there shows that it is
    // copied into the scene table and not just into the scene on view.
    EXPECT_EQ(panel->m_sceneTable.m_aRecord[11].aOutput[0].anWord[CSceneTable::SOutputSetting::Kind],
              CSceneTable::KindHid);
    EXPECT_EQ(counter.nMarks, 1);

    // The last physical output turned relay makes it a relay board again.
    ChooseText(Row<CMyComboBox>(0, CDimmerView::ColKind), u"RLY"_s);
    EXPECT_EQ(panel->m_nBoardType, CDimmerDoc::BoardRelay8);
    EXPECT_EQ(counter.nMarks, 2);
}

TEST_F(CDimmerViewTest, TheBoardListSetsTheKindsAndTheEnclosure) {
    CDimmerDoc* panel = Add(10, 8);
    Open(panel);
    EXPECT_EQ(Field<CMyEdit>(1046)->text(), u"12.75\"H x 9.125\"W x 4\"D");
    // The board brings its kinds and its enclosure size along: outputs 1 to 4 become relays and
    // the size text is replaced, all within one mark.
    ChooseText(Field<CMyComboBox>(1034), u"Lumex 04"_s);
    EXPECT_EQ(panel->m_nBoardType, CDimmerDoc::BoardRelay4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panel->m_anOutputKind[static_cast<std::size_t>(i)], CSceneTable::KindRelay);
        EXPECT_EQ(Row<CMyComboBox>(i, CDimmerView::ColKind)->currentText(), u"RLY");
    }
    EXPECT_EQ(panel->m_strDimensions, u"9.25\"H x 8.375\"W x 4\"D");
    EXPECT_TRUE(Shown(form->MessageStatic()));
    EXPECT_EQ(counter.nMarks, 1);

    // A 4-output dimmer board that houses the clock needs the large enclosure; a size the
    // user typed stays.
    ChooseText(Field<CMyComboBox>(1034), u"Lumo 04"_s);
    ChooseText(Field<CMyComboBox>(1036), u"DTC"_s);
    EXPECT_EQ(panel->m_strDimensions, u"12\"H x 18\"W x 4\"D");
    // From here the size is the user's own text, so the board change that follows must not replace
    // it as the earlier ones did.
    TypeAndEnter(Field<CMyEdit>(1046), u"20x20x6"_s);
    ChooseText(Field<CMyComboBox>(1034), u"Lumo 08"_s);
    EXPECT_EQ(panel->m_strDimensions, u"20x20x6");
    // One mark for each user action: Lumex 04, Lumo 04, DTC, the typed size and Lumo 08.
    EXPECT_EQ(counter.nMarks, 5);
}

TEST_F(CDimmerViewTest, APartnerBoardLosesItsRelaysFiveToEight) {
    // The partner is stored by name, so the big panel needs one to be offered. The small panel
    // does not find itself in its own list.
    CDimmerDoc* big = Add(10, 8, u"DIM1"_s);
    CDimmerDoc* small = Add(20, 4, u"Small"_s);
    Open(small);
    EXPECT_EQ(Entries(Field<CMyComboBox>(1402)), (QStringList{u"N/A"_s, u"DIM1"_s}));
    // The choice is made on the small panel but also changes the big one: its relay types 5 to 8
    // become spaces. Both panels change under one mark.
    ChooseText(Field<CMyComboBox>(1402), u"DIM1"_s);
    EXPECT_EQ(small->m_strPartnerName, u"DIM1");
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(big->m_anRelayType[static_cast<std::size_t>(i)], CDimmerDoc::kSpaceType);
    EXPECT_EQ(counter.nMarks, 1);

    // The 8-output board's form locks those rows while the partner names it, and shows them
    // as spaces; showing either form writes nothing.
    big->m_anRelayType[6] = 0;
    Open(small);
    EXPECT_EQ(big->m_anRelayType[6], 0);
    Open(big);
    EXPECT_FALSE(Field(1402)->isEnabled());
    EXPECT_FALSE(Row(6, CDimmerView::ColType)->isEnabled());
    EXPECT_EQ(Row<CMyComboBox>(6, CDimmerView::ColType)->currentData().toInt(), CDimmerDoc::kSpaceType);
    EXPECT_EQ(big->m_anRelayType[6], 0);
    EXPECT_EQ(counter.nMarks, 1);
}

TEST_F(CDimmerViewTest, AStoredFlushPanelIsCorrectedToldAndMarkedOnceTheFormStands) {
    CDimmerDoc* panel = Add(10, 8);
    panel->m_nMounting = CDimmerDoc::MountingFlush;
    panel->m_nNemaRating = 2;
    // The form is built by hand because the test has to look between OnInitialUpdate and show().
    // The rating is corrected from 2 to 0 in the first step, but the user must not be told before
    // the form is visible.
    form = std::make_unique<CDimmerView>(panel, Links());
    form->OnInitialUpdate();
    EXPECT_TRUE(prompt.Messages().isEmpty());
    EXPECT_EQ(panel->m_nNemaRating, 0);

    // The expected text is registered before show(), as the message comes up while the event loop
    // runs in the wait below.
    prompt.Expect(u"NEMA Rating must be NE1 when Mounting = Flush. NEMA rating will be set to NE1"_s);
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.AllAnswered(); }, 2000));
    EXPECT_EQ(counter.nMarks, 1);
}

TEST_F(CDimmerViewTest, InputsAndTheirCommentsAreMarked) {
    CDimmerDoc* panel = Add(10, 8);
    Open(panel);
    // The ids run on with the index: 1179 is input 0, 1180 input 1 and 1181 input 2. The type and
    // the comment are separate changes, so the undo below takes back the comment as a step of its
    // own.
    ChooseText(Field<CMyComboBox>(1180), u"Slider"_s);
    EXPECT_EQ(panel->m_anInputType[1], 2);
    TypeAndEnter(Field<CMyEdit>(1223), u"Atrium sensor"_s);
    EXPECT_EQ(panel->m_astrInputComment[2], u"Atrium sensor");
    EXPECT_EQ(counter.nMarks, 2);
    ASSERT_TRUE(bus.Undo(true));
    EXPECT_TRUE(dynamic_cast<CDimmerDoc*>(bus.GetItem(10))->m_astrInputComment[2].isEmpty());
}

TEST_F(CDimmerViewTest, AnInputTypeTheListLacksShowsAsItIs) {
    CDimmerDoc* panel = Add(10, 8);
    panel->m_anInputType[0] = 9;
    Open(panel);
    EXPECT_EQ(Field<CMyComboBox>(1179)->currentText(), u"9");
    // An input without a type shows none, never its stored -1.
    ASSERT_EQ(panel->m_anInputType[2], -1);
    EXPECT_EQ(Field<CMyComboBox>(1181)->currentIndex(), -1);
    EXPECT_EQ(Field<CMyComboBox>(1181)->findText(u"-1"_s), -1);
    // Changing input 1 must not make the form write back its neighbour, whose 9 is shown only
    // because it was stored.
    ChooseText(Field<CMyComboBox>(1180), u"Slider"_s);
    EXPECT_EQ(Field<CMyComboBox>(1179)->currentText(), u"9");
    EXPECT_EQ(panel->m_anInputType[0], 9);
    EXPECT_EQ(counter.nMarks, 1);
}

TEST_F(CDimmerViewTest, ANameAnotherPanelCarriesIsRefused) {
    // The other panel is set up before Add, which then clears the counter, so the final count of 0
    // speaks for the refused entries alone.
    ASSERT_TRUE(bus.AddBreakerPanel(1, 30));
    bus.GetItem(1)->m_strName = u"North"_s;
    CDimmerDoc* panel = Add(10, 8, u"Dim"_s);
    Open(panel);
    prompt.Expect(u"This name is already used in this system."_s);
    // The comparison ignores case: "NORTH" collides with "North". A refused name changes nothing
    // in the panel and the field returns to the stored text.
    TypeAndEnter(Field<CMyEdit>(1033), u"NORTH"_s);
    EXPECT_EQ(panel->m_strName, u"Dim");
    EXPECT_EQ(Field<CMyEdit>(1033)->text(), u"Dim");
    prompt.Expect(u"LCP number must be between 1 and 64."_s);
    TypeAndEnter(Field<CMyEdit>(1228), u"99"_s);
    EXPECT_EQ(counter.nMarks, 0);
}

TEST_F(CDimmerViewTest, RowFieldsAreStored) {
    CDimmerDoc* panel = Add(10, 8);
    panel->m_nBoardType = CDimmerDoc::BoardDimmer8;
    Open(panel);
    TypeAndEnter(Row<CMyEdit>(1, CDimmerView::ColFeedPanel), u"LP2"_s);
    TypeAndEnter(Row<CMyEdit>(1, CDimmerView::ColLoadName), u"Foyer"_s);
    // The choice also disables the type of the row below and swaps this row's voltage list, yet it
    // raises a single mark: three entries, three marks.
    ChooseText(Row<CMyComboBox>(2, CDimmerView::ColType), u"DPNC"_s);
    EXPECT_EQ(panel->m_astrLineFeedPanel[1], u"LP2");
    EXPECT_EQ(panel->m_astrLoadName[1], u"Foyer");
    EXPECT_EQ(panel->m_anRelayType[2], 6);
    // A two-pole relay takes the next output along and shows two-pole voltages.
    EXPECT_FALSE(Row(3, CDimmerView::ColType)->isEnabled());
    EXPECT_EQ(Row<CMyComboBox>(2, CDimmerView::ColVoltage)->itemText(0), u"208V-N");
    EXPECT_EQ(counter.nMarks, 3);
}

TEST_F(CDimmerViewTest, SetRelayTypesAndSetVoltageOpenTheirDialogsAndSetZonesStaysOff) {
    CDimmerDoc* panel = Add(10, 8);
    Open(panel);
    EXPECT_FALSE(Field(1041)->isEnabled());
    for (int id : {1039, 1040}) {
        QString title;
        // The dialog is modal, so the click below does not return until it closes. The timer has
        // to be queued first; it fires inside the dialog's own event loop, notes the title and
        // rejects it. If no dialog opens, the title stays empty and the check fails.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle();
                dialog->reject();
            }
        });
        ASSERT_TRUE(Field(id)->isEnabled());
        QTest::mouseClick(Field(id), Qt::LeftButton);
        EXPECT_FALSE(title.isEmpty()) << id;
    }
    EXPECT_EQ(counter.nMarks, 0);
}

TEST_F(CDimmerViewTest, PollsTheOutputsAndShowsReplies) {
    CDimmerDoc* panel = Add(10, 8);
    Open(panel);
    // A request holds the panel's address in the high byte and the output in the low one. Polling
    // starts at output 1 and wraps after 7, so the first request is 2561, the seventh 2567 and the
    // eighth 2560.
    for (int i = 0; i < 9; ++i)
        form->OnNotify(1009u << 16, 0);
    ASSERT_EQ(requests.scans.size(), 9);
    EXPECT_EQ(requests.scans[0], (10u << 8) | 1);
    EXPECT_EQ(requests.scans[6], (10u << 8) | 7);
    EXPECT_EQ(requests.scans[7], (10u << 8) | 0);

    auto* button = Row<CMyButton>(2, CDimmerView::ColState);
    form->OnNotify((1011u << 16) | 1, (10u << 8) | 2);
    EXPECT_EQ(button->GetState(), 2);
    // Both replies name output 0 but come from addresses 11 and 9. Code that looked at the low
    // byte alone would wrongly change the first row of panel 10.
    form->OnNotify((1011u << 16) | 1, (11u << 8) | 0); // index 8: no such output
    form->OnNotify((1011u << 16) | 1, (9u << 8) | 0);
    EXPECT_EQ(Row<CMyButton>(0, CDimmerView::ColState)->GetState(), 0);

    // A click sends an action for its output in both cases. The button that a reply has set to 2
    // moves on to 3, while the one still at 0 stays there.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->GetState(), 3);
    QTest::mouseClick(Row(0, CDimmerView::ColState), Qt::LeftButton);
    EXPECT_EQ(requests.actions, (QList<quint32>{(10u << 8) | 2, (10u << 8) | 0}));
    EXPECT_EQ(Row<CMyButton>(0, CDimmerView::ColState)->GetState(), 0);

    // This notification takes the button back to 0, but not necessarily at once, hence the wait of
    // up to two seconds.
    form->OnNotify(1005u << 16, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->GetState() == 0; }, 2000));
}

// ---- The scene editor lets the keyboard out

// Tab from the editor's header runs through its fields and out on to the form's first field;
// Shift+Tab runs back out to the field before the editor. Neither goes round inside it.
class CSceneEditorKeysTest : public CDimmerViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CSceneEditorKeysTest, TabAndShiftTabLeaveTheEditor) {
    // False walks forward with Tab, true backward with Shift+Tab; both start at the name field in
    // the editor's header.
    const bool back = GetParam();
    Open(Add(1, 8));
    CSceneWnd* editor = form->SceneEditor();
    ASSERT_NE(editor, nullptr);
    QWidget* name = editor->Header()->Control(CDimmerHeaderWnd::RowName);
    name->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 2000));
    QList<QWidget*> seen;
    // The loop ends as soon as the focus is outside the editor. A repeated field fails the test at
    // once, and the limit of 200 bounds the walk in any case.
    while (editor->isAncestorOf(QApplication::focusWidget()) && seen.size() < 200) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_FALSE(seen.contains(focused)) << "the focus came round to a field a second time";
        seen.append(focused);
        // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier set; sending
        // Key_Tab with Shift would not be the same event.
        QTest::keyClick(focused, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QWidget* landed = QApplication::focusWidget();
    ASSERT_TRUE(landed && form->isAncestorOf(landed) && !editor->isAncestorOf(landed));
    if (back) {
        // The walk began at the first field, so leaving at once means that only this one field was
        // seen.
        EXPECT_EQ(seen.size(), 1) << "Shift+Tab from the header's first field leaves at once";
        // The field whose Tab leads into the editor.
        QTest::keyClick(landed, Qt::Key_Tab);
        EXPECT_TRUE(editor->isAncestorOf(QApplication::focusWidget())) << "the last field before the editor";
    } else {
        EXPECT_GT(seen.size(), 8) << "the header's fields and every output's came first";
        EXPECT_EQ(landed, Field(1032)) << "the form's first field";
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, CSceneEditorKeysTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ShiftTab" : "Tab"; });

} // namespace
