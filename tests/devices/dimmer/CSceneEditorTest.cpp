/*
 * Tests the scene editor in two stages: first the tab strip alone, then the whole editor working
 * on a real dimmer panel. The editor is handed the panel's own scene records, so a test can plant
 * values before a scene is shown and read the user's changes straight from the panel. Lists,
 * labels and row visibility are checked against the scene's position, its type and the modes of
 * its outputs. A recurring rule is that showing a scene never writes, even when a stored value is
 * not in its list, whereas a user's change may settle related fields within the same mark. Marks
 * and beeps are counted to tell accepted, corrected and unchanged input apart.
 */
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/dimmer/CDimmerHeaderWnd.h"
#include "devices/dimmer/CDimmerPropView.h"
#include "devices/dimmer/CDimmerPropWnd.h"
#include "devices/dimmer/CSceneWnd.h"
#include "devices/dimmer/CTabWnd.h"
#include "panels/PanelFormTest.h"
#include "platform/ControlId.h"
#include "views/CQuorvelEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Record = CSceneTable::SSceneRecord;
using Setting = CSceneTable::SOutputSetting;
using H = CDimmerHeaderWnd;
using C = CDimmerPropWnd;

// The tab strip alone: 12 tabs across 700 pixels are 58 pixels wide.
class CTabWndTest : public ::testing::Test {
protected:
    // Index and scene number differ by 5: tab 0 is "Scene 5" and tab 11 "Scene 16". Twelve tabs of
    // 58 pixels take up 696 of the 700, which leaves a few pixels at the right that belong to no
    // tab.
    void SetUp() override {
        tabs.SetTabCount(12);
        for (int i = 0; i < 12; ++i)
            tabs.AddTab(u"Scene %1"_s.arg(i + 5));
        tabs.resize(700, 22);
        tabs.show();
    }
    CTabWnd tabs;
};

TEST_F(CTabWndTest, BothEndsOfATabBelongToItAndBesideTheTabsIsNone) {
    EXPECT_EQ(tabs.HitTest(0), 0);
    // Pixel 58 is where the first two tabs meet, and the left one gets it. In the same way 696
    // still belongs to the last tab and 697 is already beside it.
    EXPECT_EQ(tabs.HitTest(58), 0);
    EXPECT_EQ(tabs.HitTest(59), 1);
    EXPECT_EQ(tabs.HitTest(696), 11);
    EXPECT_EQ(tabs.HitTest(697), -1);

    QSignalSpy spy(&tabs, &CTabWnd::Command);
    // x = 100 lies between 58 and 116, so it hits tab 1. The signal carries the fixed number 10000
    // and then the tab's index.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, QPoint(100, 10));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 10000);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 1);
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, QPoint(698, 10)); // beside the tabs
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, QPoint(100, 10)); // the tab already selected
    // Neither click signals anything: one hits no tab and the other changes no selection.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    // Indexes on either side of the valid 0 to 11 are ignored, not clamped, so the selection stays
    // at 1.
    tabs.SetCurSel(-1);
    tabs.SetCurSel(12);
    EXPECT_EQ(tabs.GetCurSel(), 1);
}

TEST_F(CTabWndTest, KeysAndTheWheelWrapAround) {
    QSignalSpy spy(&tabs, &CTabWnd::Command);
    // Left from tab 0 goes to 11 and Right from there back to 0; the signal reports the tab
    // arrived at.
    QTest::keyClick(&tabs, Qt::Key_Left);
    EXPECT_EQ(tabs.GetCurSel(), 11);
    QTest::keyClick(&tabs, Qt::Key_Right);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(1).toInt(), 0);
    // 120 is one notch of a usual wheel. Turning down goes to the previous tab, here from 0 round
    // to 11, and turning up goes to the next one.
    QWheelEvent down(QPointF(10, 10), tabs.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&tabs, &down);
    EXPECT_EQ(tabs.GetCurSel(), 11);
    QWheelEvent up(QPointF(10, 10), tabs.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&tabs, &up);
    EXPECT_EQ(tabs.GetCurSel(), 0);
}

// The editor on a dimmer panel of the job, with one photocell card on the bus.
class CSceneEditorTest : public PanelFormTest {
protected:
    void SetUp() override {
        PanelFormTest::SetUp();
        ASSERT_TRUE(bus.AddPhotocell(30));
        ASSERT_TRUE(bus.AddDimmerPanel(10, 8));
        panel = dynamic_cast<CDimmerDoc*>(bus.GetItem(10));
        counter.nMarks = 0;
        // The hook is set on the class, not on one editor, and captures this fixture. It has to be
        // cleared in TearDown, or it would outlive the object it counts into.
        CLayoutTableWnd::SetBeepHook([this] { ++beeps; });
    }
    void TearDown() override {
        CLayoutTableWnd::SetBeepHook({});
        PanelFormTest::TearDown();
    }
    // The photocell channels are collected when the editor is built, so cards must be on the bus
    // before this call. The default height leaves the output columns nothing to scroll; the
    // scrolling test passes a smaller one. The wait for an active window is needed because
    // keyboard focus depends on it.
    void Open(int height = 618) {
        editor = std::make_unique<CSceneWnd>(bus.CollectPhotocellChannels());
        editor->resize(750, height);
        editor->SetSelection(&bus);
        editor->LoadData(panel->m_sceneTable.m_aRecord.data());
        editor->show();
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }
    // The index counts tabs from 0, so SelectScene(2) shows "Scene 7".
    void SelectScene(int index) { editor->Tabs()->SetCurSel(index); }
    // Returns the record inside the panel, not a copy. A write through it bypasses the editor: it
    // raises no mark, and the tests make it before the scene is loaded or selected.
    Record& Scene(int index) { return panel->m_sceneTable.m_aRecord[static_cast<std::size_t>(index)]; }
    H* Header() const { return editor->Header(); }
    C* Column(int k) const { return editor->Strip()->Column(k); }
    QComboBox* HeaderList(int row) const { return Header()->List(row); }
    // The cast gives null when the row's control is not a line edit, so the row passed must be one
    // that holds text.
    QLineEdit* HeaderEdit(int row) const { return qobject_cast<QLineEdit*>(Header()->Control(row)); }
    QComboBox* ColumnList(int k, int row) const { return Column(k)->List(row); }
    QLineEdit* ColumnEdit(int k, int row) const { return qobject_cast<QLineEdit*>(Column(k)->Control(row)); }

    CDimmerDoc* panel = nullptr;
    std::unique_ptr<CSceneWnd> editor;
    int beeps = 0;
};

TEST_F(CSceneEditorTest, SceneListsFollowTheScene) {
    Open();
    // The third entry depends on the scene: "Scene 7" offers On7Off13, while "Scene 12", at index
    // 7, has LINK in that place.
    SelectScene(2);
    EXPECT_EQ(Entries(HeaderList(H::RowSceneType)),
              (QStringList{u"Scene"_s, u"Program"_s, u"On7Off13"_s, u"Restart"_s, u"No Auto"_s, u"Freeze"_s,
                           u"Lower"_s, u"Raise"_s}));
    SelectScene(7);
    EXPECT_EQ(HeaderList(H::RowSceneType)->itemText(2), u"LINK");
    ChooseText(HeaderList(H::RowSceneType), u"LINK"_s);
    EXPECT_EQ(
        Entries(HeaderList(H::RowFreezeScene)),
        (QStringList{u"Scene 5"_s, u"Scene 6"_s, u"Scene 7"_s, u"Scene 8"_s, u"Scene 9"_s, u"Scene 10"_s}));
    EXPECT_EQ(Header()->RowText(H::RowFreezeLabel),
              u"Controlling this Scene is the same as operating contact closure on");
    // Index 4 is "Scene 9", and its list of scenes to freeze must leave out the scene itself.
    SelectScene(4);
    ChooseText(HeaderList(H::RowSceneType), u"Freeze"_s);
    const QStringList frozen = Entries(HeaderList(H::RowFreezeScene));
    EXPECT_EQ(frozen.size(), 11);
    EXPECT_FALSE(frozen.contains(u"Scene 9"_s));
    // Scenes 13 to 16 are started from the bus only.
    Scene(9).anWord[Record::InputType] = 3;
    SelectScene(9);
    EXPECT_EQ(Entries(HeaderList(H::RowInputType)), QStringList{u"Bus"_s});
    EXPECT_EQ(Scene(9).anWord[Record::InputType], 3);
    // Only the two type choices count. Selecting tabs and writing the input type directly add
    // nothing.
    EXPECT_EQ(counter.nMarks, 2);
}

// A stored value the scene does not offer shows by its name as an extra entry, and showing
// it writes nothing: a new panel's scenes 13 to 16 hold input type 0, "Maintain".
TEST_F(CSceneEditorTest, AnUnofferedValueShowsByItsName) {
    Open();
    SelectScene(9);
    EXPECT_EQ(Scene(9).anWord[Record::InputType], 0);
    EXPECT_EQ(Entries(HeaderList(H::RowInputType)), (QStringList{u"Bus"_s, u"Maintain"_s}));
    EXPECT_EQ(HeaderList(H::RowInputType)->currentText(), u"Maintain");
    // Index 1 is "Scene 6", and type 9 is LINK. The type is shown by that name, not as a bare 9,
    // and stays stored as it was.
    Scene(1).anWord[Record::Type] = 9;
    SelectScene(1);
    EXPECT_EQ(HeaderList(H::RowSceneType)->currentText(), u"LINK");
    EXPECT_EQ(Scene(9).anWord[Record::InputType], 0);
    EXPECT_EQ(Scene(1).anWord[Record::Type], 9);
    EXPECT_EQ(counter.nMarks, 0);
}

TEST_F(CSceneEditorTest, RaiseAndLowerOfferTheirLinks) {
    Open();
    // The link row serves both types under different labels: with Raise it holds a maximum
    // setting, with Lower the scene to follow.
    ChooseText(HeaderList(H::RowSceneType), u"Raise"_s);
    EXPECT_EQ(Header()->RowText(H::RowLinkLabel), u"MAX Setting");
    EXPECT_EQ(HeaderList(H::RowLinkScene)->currentText(), u"100%");
    EXPECT_TRUE(Header()->IsRowShown(H::RowTapJump));
    EXPECT_FALSE(Header()->IsRowShown(H::RowMinimum));
    ChooseText(HeaderList(H::RowSceneType), u"Lower"_s);
    EXPECT_EQ(Header()->RowText(H::RowLinkLabel), u"Link to");
    EXPECT_EQ(HeaderList(H::RowLinkScene)->currentText(), u"N/A");
    EXPECT_TRUE(Header()->IsRowShown(H::RowMinimum));
    EXPECT_TRUE(editor->Strip()->isVisibleTo(editor.get()));
    // A "Lower" scene that follows another scene leaves its outputs to it.
    ChooseText(HeaderList(H::RowLinkScene), u"Scene 6"_s);
    // The link stores the scene's number, not its index: "Scene 6" is tab 1 but is stored as 6.
    EXPECT_EQ(Scene(0).anWord[Record::LinkScene], 6);
    EXPECT_FALSE(editor->Strip()->isVisibleTo(editor.get()));
    // The stored link stays with another type, whose outputs show again.
    ChooseText(HeaderList(H::RowSceneType), u"Scene"_s);
    EXPECT_EQ(Scene(0).anWord[Record::LinkScene], 6);
    EXPECT_TRUE(editor->Strip()->isVisibleTo(editor.get()));
    // Four choices, four marks; hiding and showing the strip of outputs adds none.
    EXPECT_EQ(counter.nMarks, 4);
}

struct SVisibilityCase {
    const char* label;
    int type;
    int timer;
    int outputMode; // every output's mode
    int inputMode;
    int source;
    std::vector<int> shown; // the rows beyond 7 that show
};

class HeaderVisibility : public CSceneEditorTest, public ::testing::WithParamInterface<SVisibilityCase> {};

// The record is filled before Open, so the rows are judged on a stored scene as first loaded,
// without any user change. Rows 0 to 7 are left out of the comparison.
TEST_P(HeaderVisibility, RowsShowForTheSceneAndItsOutputs) {
    const SVisibilityCase& c = GetParam();
    Record& scene = Scene(0);
    scene.anWord[Record::Type] = c.type;
    scene.anWord[Record::Timer] = c.timer;
    scene.anWord[Record::InputMode] = c.inputMode;
    scene.anWord[Record::Source] = c.source;
    for (Setting& output : scene.aOutput)
        output.anWord[Setting::Mode] = c.outputMode;
    Open();
    std::vector<int> shown;
    for (int row = 8; row < H::RowCount; ++row) {
        if (Header()->IsRowShown(row))
            shown.push_back(row);
    }
    EXPECT_EQ(shown, c.shown);
}

// Comparing cases shows what brings up which rows. UnknownType has a timer but idle outputs and
// shows 13 to 18 without 19 to 23, so the timer accounts for the first group and active outputs
// for the second. Freeze hides 19 to 23 although its outputs are active. Input mode 1 in
// PhotocellMonitor replaces rows 30 and 31 with 32 to 35.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderVisibility,
    ::testing::Values(
        SVisibilityCase{"SceneAllOff", 0, 0, 0, 0, -1, {12}},
        SVisibilityCase{"SceneWithTimer", 0, 1, 2, 0, -1, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
        SVisibilityCase{"PhotocellOverride", 1, 0, 1, 0, 0, {19, 20, 21, 22, 23, 28, 29, 30, 31}},
        SVisibilityCase{"PhotocellMonitor", 6, 0, 1, 1, 0, {12, 19, 20, 21, 22, 23, 28, 29, 32, 33, 34, 35}},
        SVisibilityCase{"RaiseWithPhotocell", 2, 0, 1, 0, 0, {8, 9, 19, 20, 21, 22, 23, 38, 39}},
        SVisibilityCase{"Lower", 3, 0, 2, 0, -1, {8, 9, 19, 20, 21, 22, 23, 36, 37, 38, 39}},
        SVisibilityCase{"FreezeHidesFades", 4, 0, 2, 0, -1, {26, 27}},
        SVisibilityCase{"Pair", 7, 0, 0, 0, -1, {10, 11}},
        SVisibilityCase{"UnknownType", 12, 1, 0, 0, 2, {12, 13, 14, 15, 16, 17, 18, 30, 31}}),
    [](const auto& info) { return std::string(info.param.label); });

struct SColumnCase {
    const char* label;
    int column;
    int mode;
    std::vector<int> shown;
};

// Both ends of a pair are included: {{0, 1}, {3, 5}} gives 0, 1, 3, 4, 5, and {20, 20} gives the
// single row 20. The pairs must be in ascending order, as the result is compared with rows
// collected from top to bottom.
std::vector<int> Span(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> rows;
    for (const auto& [first, last] : ranges) {
        for (int row = first; row <= last; ++row)
            rows.push_back(row);
    }
    return rows;
}

class ColumnVisibility : public CSceneEditorTest, public ::testing::WithParamInterface<SColumnCase> {};

TEST_P(ColumnVisibility, RowsShowForTheModeAndTheKind) {
    const SColumnCase& c = GetParam();
    Scene(0).aOutput[0].anWord[Setting::Mode] = 7; // output 2 may then be bound
    // Written after output 1, so a case for column 0 would replace the 7 set above. The bound case
    // uses column 1 and needs that 7 to stay.
    Scene(0).aOutput[static_cast<std::size_t>(c.column)].anWord[Setting::Mode] = c.mode;
    Open();
    std::vector<int> shown;
    for (int row = 0; row < C::RowCount; ++row) {
        if (Column(c.column)->IsRowShown(row))
            shown.push_back(row);
    }
    EXPECT_EQ(shown, c.shown);
    // Mode 8 marks an output bound to the one before it. Its mode is set from there, so its own
    // list is disabled.
    EXPECT_EQ(ColumnList(c.column, C::RowMode)->isEnabled(), c.mode != 8);
}

// The same photocell mode shows different rows for a dimmer in column 2 and a relay in column 4:
// the relay adds row 15 and lacks 18 to 21 and 24 to 28.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnVisibility,
    ::testing::Values(SColumnCase{"DimmerValue", 2, 2, {0, 1, 2}},
                      SColumnCase{"DimmerPhotocell", 2, 1, Span({{0, 1}, {3, 14}, {16, 28}})},
                      SColumnCase{"RelayPhotocell", 4, 1, Span({{0, 1}, {3, 17}, {22, 23}})},
                      SColumnCase{"Bound", 1, 8, Span({{0, 1}, {20, 20}, {29, 37}})},
                      SColumnCase{"RelayOn", 6, 5, {0, 1}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CSceneEditorTest, NumbersAreClampedWithABeep) {
    // The timer has to be on, since its hour, minute and second fields are shown only then.
    Scene(0).anWord[Record::Timer] = 1;
    Open();
    // Too large a number is cut to the limit with a beep, and the field shows the corrected value:
    // 75 minutes become 59, 13 hours become 12. The 7 is within range, so it is only padded to
    // "07" and makes no sound, which leaves two beeps for three marks.
    TypeAndLeave(HeaderEdit(H::RowTimerMinutes), u"75"_s);
    EXPECT_EQ(Scene(0).anWord[Record::TimerMinutes], 59);
    EXPECT_EQ(HeaderEdit(H::RowTimerMinutes)->text(), u"59");
    TypeAndLeave(HeaderEdit(H::RowTimerHours), u"13"_s);
    EXPECT_EQ(Scene(0).anWord[Record::TimerHours], 12);
    TypeAndLeave(HeaderEdit(H::RowTimerSeconds), u"7"_s);
    EXPECT_EQ(HeaderEdit(H::RowTimerSeconds)->text(), u"07");
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(counter.nMarks, 3);
    // The same value again is no change.
    TypeAndLeave(HeaderEdit(H::RowTimerSeconds), u"7"_s);
    EXPECT_EQ(counter.nMarks, 3);
}

TEST_F(CSceneEditorTest, ADimmerOutputsModeListAndItsLevel) {
    Open();
    EXPECT_EQ(Entries(ColumnList(0, C::RowMode)), (QStringList{u"N/A"_s, u"Value"_s, u"PC"_s, u"PC-Bind"_s}));
    // No output does anything yet, so the scene has nothing to fade.
    EXPECT_FALSE(Header()->IsRowShown(H::RowFadeMinutes));
    ChooseText(ColumnList(0, C::RowMode), u"Value"_s);
    for (int row = 2; row < C::RowCount; ++row)
        EXPECT_EQ(Column(0)->IsRowShown(row), row == C::RowLevel) << row;
    // The header follows what the outputs do.
    EXPECT_TRUE(Header()->IsRowShown(H::RowFadeMinutes));
    TypeAndLeave(ColumnEdit(0, C::RowLevel), u"150"_s);
    // The level ends at 100: 150 is cut down and stored with a beep, as one change.
    EXPECT_EQ(Scene(0).aOutput[0].anWord[Setting::Level], 100);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(counter.nMarks, 2);

    // A change in column 5 refreshes the header too.
    ChooseText(ColumnList(0, C::RowMode), u"N/A"_s);
    EXPECT_FALSE(Header()->IsRowShown(H::RowFadeMinutes));
    ChooseText(ColumnList(4, C::RowMode), u"On"_s);
    EXPECT_TRUE(Header()->IsRowShown(H::RowFadeMinutes));
}

TEST_F(CSceneEditorTest, APhotocellOutputShowsItsCurveAndARelayItsOwnLabels) {
    Open();
    ChooseText(ColumnList(0, C::RowMode), u"PC"_s);
    EXPECT_TRUE(Column(0)->IsRowShown(C::RowSource));
    EXPECT_TRUE(Column(0)->IsRowShown(C::RowCurveMiddle));
    EXPECT_TRUE(Column(0)->IsRowShown(C::RowOffMinutes));
    // The panel's own four inputs come first, then the three channels of the photocell card at
    // address 30 that SetUp added.
    EXPECT_EQ(Entries(ColumnList(0, C::RowSource)), (QStringList{u"In 1"_s, u"In 2"_s, u"In 3"_s, u"In 4"_s,
                                                                 u"ID#30-1"_s, u"ID#30-2"_s, u"ID#30-3"_s}));
    ChooseText(ColumnList(5, C::RowMode), u"PC"_s);
    // A relay only switches, so the rows a dimmer uses for fading carry other labels here, and the
    // middle of the curve is not shown.
    EXPECT_EQ(Column(5)->RowText(C::RowFadeUpLabel), u"Off If > 0 For");
    EXPECT_EQ(Column(5)->RowText(C::RowStartLabel), u"Start On Below");
    EXPECT_TRUE(Column(5)->IsRowShown(C::RowSinceOff));
    EXPECT_FALSE(Column(5)->IsRowShown(C::RowCurveMiddle));
    EXPECT_EQ(Column(5)->RowText(C::RowButton), u"R6");
    // A mode change resets the output's values.
    TypeAndLeave(ColumnEdit(0, C::RowCurveStart), u"70"_s);
    ChooseText(ColumnList(0, C::RowMode), u"Value"_s);
    ChooseText(ColumnList(0, C::RowMode), u"PC"_s);
    EXPECT_EQ(Scene(0).aOutput[0].anWord[Setting::CurveStart], 50);
    EXPECT_EQ(Scene(0).aOutput[0].anWord[Setting::FadeUpSeconds], 20);
}

TEST_F(CSceneEditorTest, PcBindTakesTheNextOutputAlong) {
    Open();
    // Output 1 gets mode 7 and output 2 mode 8 in the same change. The second output is then named
    // after the first and cannot be set on its own until the first one lets it go.
    ChooseText(ColumnList(0, C::RowMode), u"PC-Bind"_s);
    const Setting& second = Scene(0).aOutput[1];
    EXPECT_EQ(second.anWord[Setting::Mode], 8);
    EXPECT_EQ(ColumnList(1, C::RowMode)->currentText(), u"B-Dim1");
    EXPECT_FALSE(ColumnList(1, C::RowMode)->isEnabled());
    EXPECT_TRUE(Column(1)->IsRowShown(C::RowBindText));
    EXPECT_EQ(Column(1)->RowText(C::RowBindText),
              u"Dim 1 & Dim 2 are Bound as one output controlled by Dim 1");
    EXPECT_EQ(counter.nMarks, 1);
    // The range rule: a range runs from high to low.
    TypeAndLeave(ColumnEdit(1, C::RowFirstFrom), u"400"_s);
    EXPECT_EQ(second.anWord[Setting::FirstFrom], 1000);
    EXPECT_EQ(beeps, 1);
    // Releasing the first output also frees the second, whose mode goes from 8 back to 0.
    ChooseText(ColumnList(0, C::RowMode), u"N/A"_s);
    EXPECT_EQ(second.anWord[Setting::Mode], 0);
    // Scenes 13 to 16 bind nothing.
    SelectScene(8);
    EXPECT_FALSE(Entries(ColumnList(0, C::RowMode)).contains(u"PC-Bind"_s));
    EXPECT_EQ(counter.nMarks, 2);
    // One undo step takes both outputs back.
    ASSERT_TRUE(bus.Undo(true));
    const auto* restored = dynamic_cast<CDimmerDoc*>(bus.GetItem(10));
    EXPECT_EQ(restored->m_sceneTable.m_aRecord[0].aOutput[0].anWord[Setting::Mode], 7);
    EXPECT_EQ(restored->m_sceneTable.m_aRecord[0].aOutput[1].anWord[Setting::Mode], 8);
}

TEST_F(CSceneEditorTest, AStoredChannelTheBusNoLongerListsStays) {
    // A channel packs the card's address above its number: (50 << 8) | 1 is 12801 and reads
    // "ID#50-1". SetUp adds a card only at address 30, so the list would not offer this one by
    // itself.
    const int deleted = (50 << 8) | 1;
    Scene(0).anWord[Record::Source] = deleted;
    Scene(0).aOutput[0].anWord[Setting::Mode] = 1;
    Scene(0).aOutput[0].anWord[Setting::Source] = deleted;
    Open();
    EXPECT_EQ(HeaderList(H::RowSource)->currentText(), u"ID#50-1");
    EXPECT_EQ(ColumnList(0, C::RowSource)->currentText(), u"ID#50-1");
    EXPECT_EQ(Scene(0).anWord[Record::Source], deleted);
    EXPECT_EQ(Scene(0).aOutput[0].anWord[Setting::Source], deleted);
    // The extra entry belongs to the scene that stores it. It must be gone from the list once a
    // scene without that channel is shown.
    SelectScene(1);
    EXPECT_EQ(HeaderList(H::RowSource)->findText(u"ID#50-1"_s), -1);
    EXPECT_EQ(counter.nMarks, 0);
}

// A stored word its list does not hold, shown or hidden, is shown as it is: viewing a scene
// writes nothing into the job.
struct SUnlistedCase {
    const char* label;
    int type;
    int outputMode; // of output 1
    bool column;    // a word of output 1, else of the header
    int word;
    int value;
    int row;
    const char* shown; // the list's text, none for a hidden row
};

class UnlistedWord : public CSceneEditorTest, public ::testing::WithParamInterface<SUnlistedCase> {};

TEST_P(UnlistedWord, ShowingTheSceneKeepsIt) {
    const SUnlistedCase& c = GetParam();
    Scene(0).anWord[Record::Type] = c.type;
    Scene(0).aOutput[0].anWord[Setting::Mode] = c.outputMode;
    (c.column ? Scene(0).aOutput[0].anWord : Scene(0).anWord)[static_cast<std::size_t>(c.word)] = c.value;
    // A full copy taken before the editor sees the record, so the comparison also catches writes
    // to words the case does not name.
    const Record stored = Scene(0);
    Open();
    QComboBox* list = c.column ? ColumnList(0, c.row) : HeaderList(c.row);
    // For a hidden row there is no text to compare; such a case only proves that the stored word
    // survives.
    if (c.shown) {
        ASSERT_FALSE(list->isHidden());
        EXPECT_EQ(list->currentText(), QString::fromLatin1(c.shown));
    }
    // Leaving the scene and coming back runs the display code again in both directions, where a
    // list without a matching entry could write its own selection back.
    SelectScene(1);
    SelectScene(0);
    EXPECT_EQ(Scene(0).anWord, stored.anWord);
    for (std::size_t k = 0; k < stored.aOutput.size(); ++k)
        EXPECT_EQ(Scene(0).aOutput[k].anWord, stored.aOutput[k].anWord) << "output " << k + 1;
    EXPECT_EQ(counter.nMarks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    CSceneEditorTest, UnlistedWord,
    ::testing::Values(
        SUnlistedCase{"HiddenFreezeScene", 0, 0, false, Record::FreezeScene, -1, H::RowFreezeScene, nullptr},
        SUnlistedCase{"FreezeSceneNotChosen", 4, 0, false, Record::FreezeScene, -1, H::RowFreezeScene, "N/A"},
        SUnlistedCase{"UnknownSceneType", 12, 0, false, Record::Type, 12, H::RowSceneType, "12"},
        SUnlistedCase{"TriggerOutsideItsList", 7, 0, false, Record::Trigger, 5, H::RowTrigger, "5"},
        SUnlistedCase{"ModeTheTypeDoesNotOffer", 2, 2, true, Setting::Mode, 2, C::RowMode, "Value"},
        SUnlistedCase{"EndActionOutsideItsList", 0, 1, true, Setting::EndAction, 7, C::RowEndAction, "7"},
        SUnlistedCase{"PhotocellWithoutSource", 0, 1, true, Setting::Source, -1, C::RowSource, "-1"}),
    [](const auto& info) { return std::string(info.param.label); });

// A user's change takes entry 0 into the lists it brings up, as part of that one change; a
// photocell channel on a deleted card stays even then.
TEST_F(CSceneEditorTest, AChangeSettlesTheListsItBringsUp) {
    const int deleted = (50 << 8) | 1;
    // Output 1 holds a mode that Raise will not offer, and output 3 a channel whose card is not on
    // the bus. The type change below must replace the first and keep the second.
    Scene(0).aOutput[0].anWord[Setting::Mode] = 2;
    Scene(0).aOutput[2].anWord[Setting::Mode] = 1;
    Scene(0).aOutput[2].anWord[Setting::Source] = deleted;
    Open();
    ChooseText(ColumnList(1, C::RowMode), u"PC"_s);
    // The source list has just come up for output 2, so its first entry, "In 1" with the value 0,
    // is stored along with the new mode under one mark.
    EXPECT_EQ(Scene(0).aOutput[1].anWord[Setting::Source], 0);
    EXPECT_EQ(ColumnList(1, C::RowSource)->currentText(), u"In 1");
    EXPECT_EQ(counter.nMarks, 1);
    ChooseText(HeaderList(H::RowSceneType), u"Raise"_s);
    EXPECT_EQ(Scene(0).anWord[Record::Type], 2);
    // Raise does not offer Value, so output 1 falls back to N/A. When such a scene is merely
    // shown, the same mode stays at 2.
    EXPECT_EQ(Scene(0).aOutput[0].anWord[Setting::Mode], 0);
    EXPECT_EQ(ColumnList(0, C::RowMode)->currentText(), u"N/A");
    EXPECT_EQ(Scene(0).aOutput[2].anWord[Setting::Source], deleted);
    EXPECT_EQ(counter.nMarks, 2);

    // A value the user has been shown as it is stays through a change of another field.
    Scene(1).anWord[Record::Type] = 12;
    SelectScene(1);
    // Toggle is stored as 1, while the unknown type 12 is left alone: settling applies to lists
    // the change brings up, not to one that was already on view.
    ChooseText(HeaderList(H::RowInputType), u"Toggle"_s);
    EXPECT_EQ(Scene(1).anWord[Record::InputType], 1);
    EXPECT_EQ(Scene(1).anWord[Record::Type], 12);
    EXPECT_EQ(HeaderList(H::RowSceneType)->currentText(), u"12");
    EXPECT_EQ(counter.nMarks, 3);
}

// Passing through the comments changes nothing, even a text with other breaks or one
// longer than the field takes.
TEST_F(CSceneEditorTest, CommentsPassedThroughStayAsStored) {
    // A line break and 153 characters in all, so either a rewritten break or a cut text would show
    // up in the comparison.
    const QString stored = u"first\nsecond "_s + QString(140, u'x');
    Scene(0).strComments = stored;
    Open();
    auto* box = qobject_cast<QPlainTextEdit*>(Header()->Control(H::RowComments));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // Tab must move the focus on and not end up as a character in the text.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(Scene(0).strComments, stored);
    EXPECT_EQ(counter.nMarks, 0);
}

TEST_F(CSceneEditorTest, TheStripScrollsInStepsOf13) {
    // The header takes 130 pixels of the height, which leaves 300 for the strip.
    Open(130 + 300);
    CDimmerPropView* strip = editor->Strip();
    ASSERT_EQ(strip->height(), 300);
    EXPECT_EQ(strip->GetScrollMax(), 14);
    strip->ScrollBar()->setValue(strip->ScrollBar()->maximum());
    // The scroll position counts steps, not pixels: 14 steps of 13 pixels move the columns up by
    // 182. One wheel notch upwards then takes one step, to 13.
    EXPECT_EQ(Column(3)->y(), -182);
    QWheelEvent up(QPointF(10, 10), strip->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip, &up);
    EXPECT_EQ(strip->GetScrollPos(), 13);
    EXPECT_TRUE(up.isAccepted());

    // A strip as high as its columns has nothing to scroll: the wheel goes on.
    Open(618);
    EXPECT_EQ(editor->Strip()->GetScrollMax(), 0);
    QWheelEvent again(QPointF(10, 10), QPointF(), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor->Strip(), &again);
    // An event left unaccepted can be handled by a widget further out, so the form around the
    // editor can still scroll.
    EXPECT_FALSE(again.isAccepted());
}

TEST_F(CSceneEditorTest, TabRunsThroughHeaderAndColumnsAndOut) {
    Open();
    QLineEdit* name = HeaderEdit(H::RowName);
    // Forward from the header's last field to the first output's mode list.
    HeaderList(H::RowTimer)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return HeaderList(H::RowTimer)->hasFocus(); }, 2000));
    QTest::keyClick(HeaderList(H::RowTimer), Qt::Key_Tab);
    EXPECT_TRUE(ColumnList(0, C::RowMode)->hasFocus());
    // Past the last column's last field, and back past the header's first, the editor is left.
    QSignalSpy leaves(editor.get(), &CSceneWnd::FocusLeaves);
    // Output 8 is idle, so its mode list is the only field it shows and therefore the last stop of
    // all.
    QComboBox* last = ColumnList(7, C::RowMode);
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_FALSE(name->hasFocus());
    // Shift+Tab from the first column's first field goes back to the header's first field.
    ColumnList(0, C::RowMode)->setFocus();
    QTest::keyClick(ColumnList(0, C::RowMode), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_TRUE(HeaderList(H::RowInputType)->hasFocus());
    HeaderEdit(H::RowName)->setFocus();
    QTest::keyClick(name, Qt::Key_Backtab, Qt::ShiftModifier);
    // One signal for each way out, in the order tried: Tab past the end, then Shift+Tab past the
    // start. The argument tells the receiver in which direction to carry on.
    ASSERT_EQ(leaves.size(), 2);
    EXPECT_EQ(leaves[0][0].toInt(), CQuorvelEdit::MoveTab);
    EXPECT_EQ(leaves[1][0].toInt(), CQuorvelEdit::MoveBackTab);
}

} // namespace
