// The group and schedule dialogs as a new user meets them in the main window: a schedule with
// its group and loads on two panels, that group copied and made a Momentary Mix group, the
// job saved, opened again and stepped back.

#include "CFrameFixture.h"
#include "UiDriver.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/clock/CEditScheduleDlg.h"
#include "devices/groups/CEditGroupsDlg.h"
#include "devices/groups/CGroupFields.h"
#include "devices/groups/GroupDialogParts.h"
#include "devices/relay/CRelayDoc.h"
#include "panels/PanelDialogJob.h"
#include "platform/ControlId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace GroupDialogParts;
using D = CEditScheduleDlg;
using F = CGroupFields;
using G = CEditGroupsDlg;

namespace {

class GroupDialogsInFrameTest : public CFrameFixture {};

// Null when the dialog has no combo box with this id, so a wrong id crashes the step that uses it.
QComboBox* List(QWidget* dialog, int id) {
    return ControlId::Find<QComboBox>(dialog, id);
}

// Types into a field and hands it in with Enter, as a user does.
void TypeAndEnter(QWidget* dialog, int id, const QString& text) {
    // The focus comes first because the keys go to the field itself. Ctrl+A selects the old text
    // so the typed characters replace it instead of being added to it.
    QWidget* field = ControlId::Find(dialog, id);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Edit Loads: tick the boxes on each panel entry, then OK.
void PickLoads(QList<std::pair<int, QList<int>>> ticks) {
    // ticks is captured by value because the steps can run after PickLoads has returned. Call this
    // before the click that opens Edit Loads.
    WhenModal([ticks](QWidget* loads) {
        for (const auto& [entry, boxes] : ticks) {
            ChooseEntry(List(loads, 1137), entry);
            // Boxes are counted from 0 and have ids from 2000: box 2 is id 2002 and ends up as
            // load 3 in the stored text.
            for (int i : boxes)
                QTest::mouseClick(ControlId::Find(loads, 2000 + i), Qt::LeftButton, {}, QPoint(6, 7));
        }
        Click(ControlId::Find(loads, 1));
    });
}

TEST_F(GroupDialogsInFrameTest, AScheduleItsGroupAndACopyOfItSurviveSaveAndUndo) {
    // The clock takes address 0. The three panels that follow it at 1, 5 and 7 are the LCP 1, LCP
    // 2 and LCP 3 of the load texts below.
    ASSERT_TRUE(m_doc.AddDTCClock(false));
    ASSERT_TRUE(m_doc.AddRelayPanel(1, 32));
    // With eight zones set, the first two boxes of this panel are written as Z1-Z2 and not as
    // relay numbers.
    dynamic_cast<CRelayDoc*>(m_doc.GetItem(1))->m_nPanelMode = CRelayDoc::ModeEightZones;
    ASSERT_TRUE(m_doc.AddRelayPanel(5, 8));
    ASSERT_TRUE(m_doc.AddBreakerPanel(7, 42));
    // Taken after the panels are added, so that just the steps made in the two dialogs are counted
    // from here.
    const int start = m_doc.UndoPosition();

    // The steps are handed over before Trigger, so they are ready when the command brings the
    // dialog up.
    WhenModal([](QWidget* dialog) {
        ChooseText(List(dialog, D::IdScheduleType), u"By Day"_s);
        ChooseText(List(dialog, D::RowId(0, D::ColOnType)), u"Dusk"_s);
        TypeAndEnter(dialog, D::RowId(0, D::ColOnOffset), u"-30"_s);
        ChooseText(List(dialog, D::RowId(0, D::ColOffHour)), u"11pm"_s);
        ChooseText(List(dialog, D::IdGroupList), u"GROUP 3"_s);
        ChooseText(List(dialog, IdType), u"Mntn+Timer"_s);
        // Entry 0 gets boxes 0 and 1, entry 1 gets box 2, which gives "LCP 1:Z1-Z2; LCP 2:3". It
        // stands before the click on the On button, which opens Edit Loads.
        PickLoads({{0, {0, 1}}, {1, {2}}});
        Click(ControlId::Find(dialog, F::IdOnButton));
        // Leaving with Escape keeps what was entered: the undo count and the reopened file both
        // rely on these edits.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Trigger(32788);

    WhenModal([](QWidget* dialog) {
        ChooseText(List(dialog, G::IdGroupList), u"GROUP 3"_s);
        Click(ControlId::Find(dialog, G::IdCopy));
        ChooseText(List(dialog, G::IdGroupList), u"GROUP 5"_s);
        // Paste brings group 3's type and on loads into group 5, but not its name, which is still
        // GROUP 5 once the later rename is undone.
        Click(ControlId::Find(dialog, G::IdPaste));
        ChooseText(List(dialog, IdType), u"Momentary Mix"_s);
        PickLoads({{2, {0, 1}}});
        Click(ControlId::Find(dialog, F::IdOffButton));
        TypeAndEnter(dialog, IdName, u"Lobby mix"_s);
        Click(ControlId::Find(dialog, G::IdOk));
    });
    Trigger(32787);
    // By Day, Dusk, -30, 11pm, group 3, Mntn+Timer, its loads; paste, Momentary Mix, off
    // list, name: one step each, the last five kept.
    EXPECT_EQ(m_doc.UndoPosition(), std::min(start + 11, 4));

    const QString path = m_scratch.filePath(u"story.bus2"_s);
    ASSERT_TRUE(m_doc.OnSaveDocument(path));
    CScriptedPrompt prompt;
    // A second document reads the file, so the checks see what was written and not what m_doc
    // still has in memory.
    CBolvarDoc reopened(prompt);
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const auto* clock = dynamic_cast<CDTCDoc*>(reopened.GetItem(0));
    ASSERT_NE(clock, nullptr);
    const CTimeSchedule& schedule = clock->m_aSchedules[0];
    EXPECT_EQ(schedule.m_nType, CTimeSchedule::ByDay);
    EXPECT_EQ(schedule.m_nGroup, 3);
    EXPECT_EQ(schedule.m_aOnEvents[0].m_nType, CTimeSchedule::EventDusk);
    EXPECT_EQ(schedule.m_aOnEvents[0].m_nOffset, -30);
    EXPECT_EQ(schedule.m_aOffEvents[0].m_nHour, 23);
    // Groups are fetched by an index from 0, so GROUP 3 is GetGroup(2), while the schedule above
    // stores the group as 3.
    const CGroup& timer = *reopened.GetGroup(2);
    EXPECT_EQ(timer.m_nType, 1);
    EXPECT_EQ(timer.m_strOnLoads, u"LCP 1:Z1-Z2; LCP 2:3"_s);
    const CGroup& mix = *reopened.GetGroup(4);
    EXPECT_EQ(mix.m_nType, 5);
    EXPECT_EQ(mix.m_strName, u"Lobby mix"_s);
    EXPECT_EQ(mix.m_strOnLoads, u"LCP 1:Z1-Z2; LCP 2:3"_s);
    // Entry 2 with boxes 0 and 1 became the off list; the on list above came with the paste.
    EXPECT_EQ(mix.m_strOffLoads, u"LCP 3:1-2"_s);

    // The four undos go back through the second dialog in reverse: name, off loads, type, paste.
    ASSERT_TRUE(m_doc.Undo(true));
    EXPECT_EQ(m_doc.GetGroup(4)->m_strName, u"GROUP 5"_s);
    ASSERT_TRUE(m_doc.Undo(true));
    EXPECT_EQ(m_doc.GetGroup(4)->m_strOffLoads, QString());
    EXPECT_EQ(m_doc.GetGroup(4)->m_nType, 5);
    ASSERT_TRUE(m_doc.Undo(true));
    // Type 1 is the Mntn+Timer that was pasted, so the change to Momentary Mix was a step of its
    // own.
    EXPECT_EQ(m_doc.GetGroup(4)->m_nType, 1);
    ASSERT_TRUE(m_doc.Undo(true));
    EXPECT_EQ(m_doc.GetGroup(4)->m_strOnLoads, QString());
    // The last undo takes back the paste in group 5 and leaves the source group with its loads.
    EXPECT_EQ(m_doc.GetGroup(2)->m_strOnLoads, u"LCP 1:Z1-Z2; LCP 2:3"_s);
}

} // namespace
