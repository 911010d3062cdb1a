/*
 * Checks the group properties dialog from two sides. The parameterized suite puts the dialog
 * directly on a set of values and looks at what each group type shows, while the fixture goes
 * through CGroup::EditProperties, for which the bus's host runs the real dialog. That host also
 * counts change marks, so a stored change (one mark) can be told from an OK that altered nothing
 * (no mark). Each edit queues its act before the dialog runs, and the act has to press OK or
 * Cancel.
 */
#include "devices/groups/CGroupPropertiesDlg.h"

#include "UiDriver.h"
#include "devices/groups/GroupDialogParts.h"
#include "panels/PanelDialogJob.h"
#include "platform/ControlId.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace GroupDialogParts;

namespace {

// The main window's part: the dialog itself, run modally.
struct CPropertiesHost : CMarkCounter {
    bool RunGroupProperties(CGroupProperties& values) override { return CGroupPropertiesDlg::Run(values, nullptr); }
};

class GroupPropertiesTest : public testing::Test {
protected:
    void SetUp() override { job.bus.SetHost(&host); }
    void TearDown() override {
        // The host is declared after the job and therefore destroyed before it, so the bus must
        // let go of the pointer here.
        job.bus.SetHost(nullptr);
        EXPECT_TRUE(AllModalAnswersUsed());
    }
    // Groups are numbered from 1 but indexed from 0. The result refers to the group inside the
    // bus, so a test can set its fields directly.
    CGroup& Group(int number) { return *job.bus.GetGroup(number - 1); }
    // Runs the dialog on the group, answered by act.
    bool Edit(CGroup& group, std::function<void(QWidget*)> act) {
        WhenModal(std::move(act));
        return group.EditProperties(job.bus);
    }

    PanelDialogJob job;
    CPropertiesHost host;
};

void Choose(QWidget* dialog, int id, int index) {
    ChooseEntry(ControlId::Find<CMyComboBox>(dialog, id), index);
}

void PressOk(QWidget* dialog) {
    Click(ControlId::Find(dialog, CGroupPropertiesDlg::IdOk));
}

// For one group type, the lists that must be visible and the height at which the dialog ends.
struct TypeCase {
    int type;
    QList<int> shown;
    int height;
};

class GroupPropertiesByType : public testing::TestWithParam<TypeCase> {};

TEST_P(GroupPropertiesByType, ShowsTheListsOfItsTypeAndEndsBelowThem) {
    const TypeCase& c = GetParam();
    CGroupProperties values;
    values.nType = c.type;
    values.strName = u"Hall"_s;
    // One list index for each list, in the order of the ids below. The 4 belongs to the blink
    // warning, whose entries start at one, so it reads 05.
    values.anIndex = {0, 2, 0, 0, 4, 0};
    CGroupPropertiesDlg dialog(values);
    ShowAndWait(&dialog);
    const QList<int> lists{IdAutoOn,       IdTimerHours, IdTimerMinutes,
                           IdTimerSeconds, IdBlinkWarning, IdBlinkUnit};
    for (int id : lists + QList<int>{CGroupPropertiesDlg::IdBlinkLabel}) {
        // The label is expected to be hidden for type 1 alone. For types 0, 3, 4 and 5 it counts
        // as not hidden even though both blink lists are.
        const bool shown = c.shown.contains(id) || (id == CGroupPropertiesDlg::IdBlinkLabel && c.type != 1);
        EXPECT_EQ(!ControlId::Find(&dialog, id)->isHidden(), shown) << id;
        if (lists.contains(id)) {
            // A hidden list must be disabled as well. The label's enabled state is not looked at.
            EXPECT_EQ(ControlId::Find(&dialog, id)->isEnabled(), shown) << id;
        }
    }
    EXPECT_EQ(dialog.height(), c.height);
    auto* name = ControlId::Find<CMyEdit>(&dialog, IdName);
    EXPECT_TRUE(name->hasFocus());
    // The whole name is selected on opening, so the first key typed replaces it. The tests that
    // type a new name rely on this.
    EXPECT_EQ(name->selectedText(), u"Hall"_s);
    EXPECT_EQ(ControlId::Find<CMyComboBox>(&dialog, IdBlinkWarning)->currentText(), u"05"_s);
}

const QList<int> kTimer{IdAutoOn, IdTimerHours, IdTimerMinutes, IdTimerSeconds};
const QList<int> kAll = kTimer + QList<int>{IdBlinkWarning, IdBlinkUnit};

// The height depends on the last row in use: 72 with the name alone, 127 with the timer lists and
// 152 with the blink lists below them.
INSTANTIATE_TEST_SUITE_P(GroupPropertiesTest, GroupPropertiesByType,
                         testing::Values(TypeCase{0, {}, 72}, TypeCase{1, kTimer, 127}, TypeCase{2, kAll, 152},
                                         TypeCase{3, {}, 72}, TypeCase{4, {}, 72}, TypeCase{5, {}, 72}));

TEST_F(GroupPropertiesTest, MomentaryOnStoresOnlyTheName) {
    CGroup& group = Group(3);
    group.m_nType = 3;
    group.m_nTimerHours = 1;
    // Type 3 shows no lists. A unit of 7 would come back as 1 if the dialog's list index were
    // stored, so an unchanged 7 proves that the hidden lists are not written.
    group.m_nBlinkUnit = 7;
    EXPECT_TRUE(Edit(group, [](QWidget* dialog) {
        QTest::keyClicks(ControlId::Find(dialog, IdName), u"Lobby"_s);
        PressOk(dialog);
    }));
    EXPECT_EQ(group.m_strName, u"Lobby"_s);
    EXPECT_EQ(group.m_nTimerHours, 1);
    EXPECT_EQ(group.m_nBlinkUnit, 7);
    EXPECT_EQ(host.nMarks, 1);
}

TEST_F(GroupPropertiesTest, NamesStopTypingAtSixteenButKeepALongerNameFromAFile) {
    CGroup& group = Group(1);
    EXPECT_TRUE(Edit(group, [](QWidget* dialog) {
        // Seventeen letters are typed and the last one, Q, is refused.
        QTest::keyClicks(ControlId::Find(dialog, IdName), u"ABCDEFGHIJKLMNOPQ"_s);
        PressOk(dialog);
    }));
    EXPECT_EQ(group.m_strName, u"ABCDEFGHIJKLMNOP"_s);

    // Twenty characters, set directly and so past the limit that applies to typing.
    group.m_strName = u"A name of twenty ch."_s;
    host.nMarks = 0;
    QString shown;
    EXPECT_FALSE(Edit(group, [&](QWidget* dialog) {
        auto* name = ControlId::Find<CMyEdit>(dialog, IdName);
        shown = name->text();
        // Moves the cursor to the end without a selection; otherwise the X would replace the name
        // instead of trying to extend it.
        name->end(false);
        QTest::keyClicks(name, u"X"_s);
        PressOk(dialog);
    }));
    EXPECT_EQ(shown, u"A name of twenty ch."_s);
    EXPECT_EQ(group.m_strName, u"A name of twenty ch."_s);
    EXPECT_EQ(host.nMarks, 0);
}

TEST_F(GroupPropertiesTest, OneOkIsOneUndoStep) {
    CGroup& group = Group(2);
    group.m_nType = 2;
    group.m_nBlinkUnit = 5; // seconds, as an older file holds them
    job.bus.SetModifiedFlag(true);
    host.nMarks = 0;
    // The unit 5 shows as list index 1, and pressing OK without a choice must not turn it into 1.
    EXPECT_FALSE(Edit(group, PressOk));
    EXPECT_EQ(group.m_nBlinkUnit, 5);
    EXPECT_EQ(host.nMarks, 0);

    EXPECT_TRUE(Edit(group, [](QWidget* dialog) {
        QTest::keyClicks(ControlId::Find(dialog, IdName), u"Stage"_s);
        // Index 1 means no automatic on, so the field becomes 0.
        Choose(dialog, IdAutoOn, 1);
        Choose(dialog, IdTimerHours, 3);
        Choose(dialog, IdTimerSeconds, 30);
        // The list starts at one, so index 9 stores 10.
        Choose(dialog, IdBlinkWarning, 9);
        Choose(dialog, IdBlinkUnit, 0);
        PressOk(dialog);
    }));
    // Six fields changed, yet there is one mark, so one undo below takes them all back.
    EXPECT_EQ(host.nMarks, 1);
    EXPECT_EQ(group.m_strName, u"Stage"_s);
    EXPECT_EQ(group.m_bAutoOn, 0);
    EXPECT_EQ(group.m_nTimerHours, 3);
    EXPECT_EQ(group.m_nTimerSeconds, 30);
    EXPECT_EQ(group.m_nBlinkWarning, 10);
    EXPECT_EQ(group.m_nBlinkUnit, 0);

    ASSERT_TRUE(job.bus.Undo(true));
    // Looked up again after the undo instead of using the reference taken before it.
    const CGroup& restored = *job.bus.GetGroup(1);
    EXPECT_EQ(restored.m_strName, u"GROUP 2"_s);
    EXPECT_EQ(restored.m_nTimerHours, 2);
    // Back to the 5 set by hand before the edit, not to the default 0.
    EXPECT_EQ(restored.m_nBlinkUnit, 5);
}

TEST_F(GroupPropertiesTest, CancelChangesNothing) {
    CGroup& group = Group(5);
    EXPECT_FALSE(Edit(group, [](QWidget* dialog) {
        QTest::keyClicks(ControlId::Find(dialog, IdName), u"Gone"_s);
        // The new name is already typed at this point, so the group must not be written before OK.
        Click(ControlId::Find(dialog, CGroupPropertiesDlg::IdCancel));
    }));
    EXPECT_EQ(group.m_strName, u"GROUP 5"_s);
    EXPECT_EQ(host.nMarks, 0);
}

} // namespace
