/*
 * Works the group editing dialog through its widgets and checks what it shows, what the CGroup
 * stores and how many change marks the job has received. The fixture's tests write their groups
 * first, call Open, then act by choosing, typing and clicking. Reading the marks with TakeMarks
 * also resets them, so each count covers the steps since the last reading. A modal window blocks
 * the click that opens it, so its answer is handed to WhenModal beforehand.
 */
#include "devices/groups/CEditGroupsDlg.h"

#include "UiDriver.h"
#include "devices/groups/CGroupFields.h"
#include "devices/groups/GroupDialogParts.h"
#include "devices/relay/CRelayDoc.h"
#include "panels/PanelDialogJob.h"
#include "platform/CMessageBoxPrompt.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace GroupDialogParts;
using F = CGroupFields;
using G = CEditGroupsDlg;

namespace {

// A job with two relay panels, LCP 1 (8 relays) and LCP 2 (4 relays), and the dialog over it.
class EditGroupsTest : public testing::Test {
protected:
    // The first argument isn't the LCP number: 1 and 3 become LCP 1 and LCP 2, and the load lists
    // use the latter.
    void SetUp() override {
        job.AddRelays(1, 8);
        job.AddRelays(3, 4);
    }
    // Fails a test whose prepared answer was never used, that is, when an expected modal window
    // did not open.
    void TearDown() override { EXPECT_TRUE(AllModalAnswersUsed()); }
    // Drops the marks left by the setup, so later counts start with the dialog's own opening.
    void Open() {
        job.TakeMarks();
        dialog = std::make_unique<CEditGroupsDlg>(job.bus);
        ShowAndWait(dialog.get());
    }
    template <typename T = QWidget> T* Control(int id) const { return ControlId::Find<T>(dialog.get(), id); }
    void Choose(int id, const QString& text) { ChooseText(Control<QComboBox>(id), text); }
    void ShowGroupNumber(int number) { ChooseEntry(Control<QComboBox>(G::IdGroupList), number - 1); }
    // Types text into a field and leaves it with Tab.
    void Type(int id, const QString& text) {
        // Selecting everything first makes the keys replace the old text. The Tab matters as much
        // as the text: the field is committed when the focus leaves it.
        auto* edit = Control<CMyEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Tests count groups from 1, the bus from 0, so Group(5) is GetGroup(4).
    CGroup& Group(int number) { return *job.bus.GetGroup(number - 1); }
    // isHidden asks about the control itself, whereas isVisible would also depend on its parents
    // being on screen.
    bool Shown(int id) const { return !Control(id)->isHidden(); }

    // Declared before the dialog so that it is destroyed after it; the dialog works on job.bus.
    PanelDialogJob job;
    std::unique_ptr<CEditGroupsDlg> dialog;
};

// Opening sorts the lists, joins neighbours into ranges and drops LCP 9, which the job doesn't
// have. The Off list is rewritten too although it is hidden for this type, and none of this counts
// as a change.
TEST_F(EditGroupsTest, OpensOnGroupOneWithItsListsInNormalFormUnmarked) {
    Group(1).m_strOnLoads = u"LCP 1:3,1,2;LCP 9:1"_s;
    Group(1).m_strOffLoads = u"LCP 2:4,3"_s;
    Open();
    EXPECT_EQ(Control<QComboBox>(G::IdGroupList)->currentText(), u"GROUP 1"_s);
    EXPECT_EQ(Control<QComboBox>(G::IdGroupList)->count(), 32);
    EXPECT_EQ(Control<CMyEdit>(F::IdOnList)->text(), u"LCP 1:1-3"_s);
    EXPECT_EQ(Group(1).m_strOnLoads, u"LCP 1:1-3"_s);
    EXPECT_EQ(Group(1).m_strOffLoads, u"LCP 2:3-4"_s);
    EXPECT_FALSE(Shown(F::IdOffList));
    EXPECT_EQ(job.TakeMarks(), 0);
    EXPECT_FALSE(Control(G::IdPaste)->isEnabled());
    for (int id : G::kOffsweepLists)
        EXPECT_EQ(Control<QComboBox>(id)->currentText(), id == 1262 ? u"No"_s : u"0"_s) << id;
}

// What the dialog should show for one group type: timer and blink controls, the width and caption
// of the first list, and whether the second list appears.
struct TypeCase {
    const char* type;
    bool timer;
    bool blink;
    int onWidth;
    const char* onButton;
    bool mix;
};

class EditGroupsByType : public EditGroupsTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(EditGroupsByType, ShowsTheFieldsOfTheTypeChosen) {
    const TypeCase& c = GetParam();
    // Type 3 is none of the cases below, so choosing a type is a real change each time and gives
    // exactly one mark.
    Group(1).m_nType = 3;
    Open();
    Choose(IdType, QString::fromLatin1(c.type));
    EXPECT_EQ(Group(1).m_nType, CGroup::TypeNames().indexOf(QString::fromLatin1(c.type)));
    EXPECT_EQ(job.TakeMarks(), 1);
    for (int id : QList<int>{IdAutoOn, IdTimerHours, IdTimerMinutes, IdTimerSeconds, int(F::IdTimerLabel),
                   int(F::IdHoursColon), int(F::IdMinutesColon), int(F::IdHoursLabel)})
        EXPECT_EQ(Shown(id), c.timer) << id;
    for (int id : QList<int>{IdBlinkWarning, IdBlinkUnit, int(F::IdBlinkLabel)})
        EXPECT_EQ(Shown(id), c.blink) << id;
    for (int id : G::kOffsweepLists)
        EXPECT_EQ(Shown(id), c.blink) << id;
    for (int id : G::kOffsweepLabels)
        EXPECT_EQ(Shown(id), c.blink) << id;
    // The first list gives way to the second. At width 472 its button starts at 570; at width 222
    // it starts at 320 and ends at 342, leaving two pixels before the Off button at 344.
    EXPECT_EQ(Control(F::IdOnList)->geometry(), QRect(96, 82, c.onWidth, 17));
    EXPECT_EQ(Control(F::IdOnButton)->geometry(), QRect(96 + c.onWidth + 2, 82, 22, 17));
    EXPECT_EQ(Control<CMyButton>(F::IdOnButton)->text(), QString::fromLatin1(c.onButton));
    EXPECT_EQ(Shown(F::IdOffButton), c.mix);
    EXPECT_EQ(Shown(F::IdOffList), c.mix);
    if (c.mix) {
        EXPECT_EQ(Control(F::IdOffButton)->geometry(), QRect(344, 82, 23, 17));
        EXPECT_EQ(Control<CMyButton>(F::IdOffButton)->text(), u"Off"_s);
        EXPECT_EQ(Control(F::IdOffList)->geometry(), QRect(369, 82, 222, 17));
    }
}

// Momentary Off has a single list, so its caption changes to Off on the same button instead of a
// second one appearing.
INSTANTIATE_TEST_SUITE_P(EditGroupsTest, EditGroupsByType,
                         testing::Values(TypeCase{"Maintain", false, false, 472, "On", false},
                                         TypeCase{"Mntn+Timer", true, false, 472, "On", false},
                                         TypeCase{"Mntn+Offsweep", true, true, 472, "On", false},
                                         TypeCase{"Momentary Off", false, false, 472, "Off", false},
                                         TypeCase{"Momentary Mix", false, false, 222, "On", true}));

TEST_F(EditGroupsTest, EachChangeIsStoredAndMarkedOnceAndAnUnchangedOneNever) {
    Group(2).m_nType = 2;
    // A stored 5 shows as "sec.", so choosing "sec." again must leave the 5 alone and not replace
    // it with another value.
    Group(2).m_nBlinkUnit = 5;
    Open();
    ShowGroupNumber(2);
    EXPECT_EQ(Control<QComboBox>(IdBlinkUnit)->currentText(), u"sec."_s);
    Choose(IdBlinkUnit, u"sec."_s);
    Choose(IdType, u"Mntn+Offsweep"_s);
    Choose(IdTimerHours, u"2"_s);
    Type(IdName, u"GROUP 2"_s);
    EXPECT_EQ(job.TakeMarks(), 0);
    EXPECT_EQ(Group(2).m_nBlinkUnit, 5);

    Choose(IdAutoOn, u"No Automatic On"_s);
    Choose(IdTimerMinutes, u"45"_s);
    Choose(IdBlinkWarning, u"10"_s);
    Choose(IdBlinkUnit, u"min."_s);
    Type(IdName, u"Corridor lights 2"_s);
    // Five fields changed, one mark for each.
    EXPECT_EQ(job.TakeMarks(), 5);
    EXPECT_EQ(Group(2).m_bAutoOn, 0);
    EXPECT_EQ(Group(2).m_nTimerMinutes, 45);
    EXPECT_EQ(Group(2).m_nBlinkWarning, 10);
    EXPECT_EQ(Group(2).m_nBlinkUnit, 0);
    // The name is cut to 16 characters: the final "2" was the 17th, and the space before it stays.
    EXPECT_EQ(Group(2).m_strName, u"Corridor lights "_s);
}

TEST_F(EditGroupsTest, ATypedListIsShownAndStoredInNormalForm) {
    Open();
    Type(F::IdOnList, u"LCP 2:3,1,2"_s);
    EXPECT_EQ(Control<CMyEdit>(F::IdOnList)->text(), u"LCP 2:1-3"_s);
    EXPECT_EQ(Group(1).m_strOnLoads, u"LCP 2:1-3"_s);
    EXPECT_EQ(job.TakeMarks(), 1);
    // Written differently but the same loads once normalised, so nothing is stored as a change.
    Type(F::IdOnList, u"LCP 2:1,2,3"_s);
    EXPECT_EQ(job.TakeMarks(), 0);
    Choose(IdType, u"Momentary Mix"_s);
    // Clears the mark made by the change of type, which was needed to bring up the Off list.
    job.TakeMarks();
    // Two entries for the same LCP are merged as well as sorted, giving 7-8.
    Type(F::IdOffList, u"LCP 1:8; LCP 1:7"_s);
    EXPECT_EQ(Group(1).m_strOffLoads, u"LCP 1:7-8"_s);
    EXPECT_EQ(job.TakeMarks(), 1);
}

TEST_F(EditGroupsTest, TheListButtonsOpenEditLoadsOnTheirList) {
    Group(1).m_nType = 5;
    Group(1).m_strOnLoads = u"LCP 1:1"_s;
    Open();
    // The relay controls count from zero: 2001 is relay 2, which joins relay 1 as 1-2. Control 1
    // accepts the window.
    WhenModal([](QWidget* loads) {
        EXPECT_EQ(loads->windowTitle(), u"Edit Loads"_s);
        QTest::mouseClick(ControlId::Find(loads, 2001), Qt::LeftButton, {}, QPoint(6, 7));
        Click(ControlId::Find(loads, 1));
    });
    Click(Control(F::IdOnButton));
    EXPECT_EQ(Control<CMyEdit>(F::IdOnList)->text(), u"LCP 1:1-2"_s);
    EXPECT_EQ(Group(1).m_strOnLoads, u"LCP 1:1-2"_s);
    EXPECT_EQ(job.TakeMarks(), 1);

    WhenModal([](QWidget* loads) {
        QTest::mouseClick(ControlId::Find(loads, 2003), Qt::LeftButton, {}, QPoint(6, 7));
        Click(ControlId::Find(loads, 1));
    });
    Click(Control(F::IdOffButton));
    EXPECT_EQ(Group(1).m_strOffLoads, u"LCP 1:4"_s);
    EXPECT_EQ(job.TakeMarks(), 1);

    // Control 2 cancels, so the click on relay 5 must reach neither the group nor the field, and
    // no mark may follow.
    WhenModal([](QWidget* loads) {
        QTest::mouseClick(ControlId::Find(loads, 2004), Qt::LeftButton, {}, QPoint(6, 7));
        Click(ControlId::Find(loads, 2));
    });
    Click(Control(F::IdOffButton));
    EXPECT_EQ(Group(1).m_strOffLoads, u"LCP 1:4"_s);
    EXPECT_EQ(Control<CMyEdit>(F::IdOffList)->text(), u"LCP 1:4"_s);
    EXPECT_EQ(job.TakeMarks(), 0);
}

// Everything compared here is taken over except the name, which stays with the target group.
TEST_F(EditGroupsTest, PasteCarriesTheSettingsOntoAnotherGroupAsOneChange) {
    CGroup& source = Group(2);
    source.m_nType = 5;
    source.m_strOnLoads = u"LCP 1:1-4"_s;
    source.m_strOffLoads = u"LCP 2:1"_s;
    source.m_nTimerHours = 3;
    source.m_nBlinkWarning = 9;
    source.m_strName = u"Source"_s;
    Group(5).m_strName = u"Target"_s;
    job.bus.SetModifiedFlag(true);
    Open();
    ShowGroupNumber(2);
    Click(Control(G::IdCopy));
    EXPECT_TRUE(Control(G::IdPaste)->isEnabled());
    ShowGroupNumber(5);
    Click(Control(G::IdPaste));
    const CGroup& target = Group(5);
    EXPECT_EQ(target.m_nType, 5);
    EXPECT_EQ(target.m_strOnLoads, u"LCP 1:1-4"_s);
    EXPECT_EQ(target.m_strOffLoads, u"LCP 2:1"_s);
    EXPECT_EQ(target.m_nTimerHours, 3);
    EXPECT_EQ(target.m_nBlinkWarning, 9);
    EXPECT_EQ(target.m_strName, u"Target"_s);
    EXPECT_TRUE(Shown(F::IdOffList));
    EXPECT_EQ(job.TakeMarks(), 1);
    // A second paste finds the values already equal and makes no mark.
    Click(Control(G::IdPaste));
    EXPECT_EQ(job.TakeMarks(), 0);

    // One Undo must take back the whole paste, not just one field. The group is fetched again from
    // the bus because the target reference dates from before the Undo.
    ASSERT_TRUE(job.bus.Undo(true));
    EXPECT_EQ(job.bus.GetGroup(4)->m_nType, 0);
    EXPECT_EQ(job.bus.GetGroup(4)->m_strName, u"Target"_s);
}

// Return stores the name while the dialog stays open. Escape closes it but doesn't discard: the
// text still being edited goes to the group on display, here group 3.
TEST_F(EditGroupsTest, EnterCommitsWithoutClosingAndClosingKeepsTheFieldBeingEdited) {
    Open();
    auto* name = Control<CMyEdit>(IdName);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, u"Hall"_s);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Group(1).m_strName, u"Hall"_s);
    EXPECT_EQ(job.TakeMarks(), 1);

    ShowGroupNumber(3);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, u"Stair"_s);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Group(3).m_strName, u"Stair"_s);
    EXPECT_EQ(job.TakeMarks(), 1);
}

// A message raised from the dialog must have the dialog as its parent. With no boards on the bus,
// the On button brings up the message instead of Edit Loads.
TEST(EditGroupsDlgTest, AMessageComesOverTheDialog) {
    CMessageBoxPrompt prompt;
    CBolvarDoc bus(prompt);
    bus.OnNewDocument();
    CEditGroupsDlg dialog(bus);
    QWidget* over = nullptr;
    QString text;
    // The answers are nested because exec() blocks: the outer one runs inside it and prepares the
    // inner one before clicking. Accepting the box lets the click return, and accepting the dialog
    // then ends exec().
    WhenModal([&](QWidget* up) {
        WhenModal([&](QWidget* box) {
            over = box->parentWidget();
            text = qobject_cast<QMessageBox*>(box)->text();
            qobject_cast<QMessageBox*>(box)->accept();
        });
        Click(ControlId::Find(up, F::IdOnButton));
        qobject_cast<QDialog*>(up)->accept();
    });
    dialog.exec();
    EXPECT_EQ(over, &dialog);
    EXPECT_EQ(text, u"There are no LCP boards defined on the bus yet."_s);
    // Checked by hand, since this test doesn't use the fixture and its TearDown.
    EXPECT_TRUE(AllModalAnswersUsed());
}

} // namespace
