/*
 * Drives the modal load dialog through its real widgets and checks its boxes, panel list, title
 * and resulting load text. A test builds a bus in a PanelDialogJob, then RunOn hands the dialog a
 * load text, queues a lambda that plays the user and calls exec. That lambda has to press OK or
 * Cancel, since exec does not return before the dialog closes. The parameterized suite checks the
 * box layout for single panels, the fixture tests let three panels share one load text. The bus
 * also carries state from one dialog to the next: the panel chosen at the last OK.
 */
#include "devices/groups/CEditLoadsDlg.h"

#include "UiDriver.h"
#include "devices/breaker/CBreakerDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "panels/PanelDialogJob.h"
#include "platform/ControlId.h"
#include "views/CMyComboBox.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using D = CEditLoadsDlg;

namespace {

// Box numbers count from zero while loads count from one, so Box(shown, 20) is load 21.
QCheckBox* Box(QWidget* dialog, int i) {
    return ControlId::Find<QCheckBox>(dialog, D::IdFirstBox + i);
}

// Asks isHidden, which is about the box itself, where isVisible would also depend on the windows
// around it. The result is in box order, so its index equals the box number as long as the shown
// boxes start at 0 without a gap.
QList<QCheckBox*> ShownBoxes(QWidget* dialog) {
    QList<QCheckBox*> boxes;
    for (int i = 0; i < CLoadList::kMaxLoads; ++i)
        if (QCheckBox* box = Box(dialog, i); box && !box->isHidden())
            boxes << box;
    return boxes;
}

CMyComboBox* Panels(QWidget* dialog) {
    return ControlId::Find<CMyComboBox>(dialog, D::IdPanelList);
}

// Runs the dialog on loads, answered by act; the result and the loads it leaves.
int RunOn(CEditLoadsDlg& dialog, const QString& loads, std::function<void(QWidget*)> act) {
    dialog.m_strLoads = loads;
    // Has to be queued before exec, which blocks in its own event loop until the dialog closes.
    WhenModal(std::move(act));
    const int result = dialog.exec();
    EXPECT_TRUE(AllModalAnswersUsed());
    return result;
}

// A click on the box's mark, as a user ticks it.
void Tick(QCheckBox* box) {
    // ASSERT_NE leaves only this helper, so a missing box is reported and the calling lambda still
    // goes on to close the dialog.
    ASSERT_NE(box, nullptr);
    // The default click position is the widget's centre, which on a wide box with a short text can
    // miss the area that a check box reacts to.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void PressOk(QWidget* dialog) {
    Click(ControlId::Find(dialog, D::IdOk));
}

// One panel set-up and the layout it must produce. The dialog's height is 101 plus 15 for each row
// of two boxes: 8 boxes make 4 rows and 161, 21 boxes make 11 rows and 266.
struct BoxCase {
    const char* name;
    std::function<void(PanelDialogJob&)> prepare;
    int boxes;
    int height;
    // Texts of chosen boxes, by box number; a box in disabled is not enabled.
    QList<std::pair<int, QString>> texts;
    QList<int> disabled = {};
};

class EditLoadsBoxes : public testing::TestWithParam<BoxCase> {};

TEST_P(EditLoadsBoxes, OneBoxPerLoadInRowsOfTwo) {
    const BoxCase& c = GetParam();
    PanelDialogJob job;
    c.prepare(job);
    CEditLoadsDlg dialog(job.bus);
    RunOn(dialog, QString(), [&](QWidget* shown) {
        const QList<QCheckBox*> boxes = ShownBoxes(shown);
        EXPECT_EQ(boxes.size(), c.boxes);
        EXPECT_EQ(shown->height(), c.height);
        for (const auto& [i, text] : c.texts)
            EXPECT_EQ(Box(shown, i)->text(), text) << i;
        for (int i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i]->isEnabled(), !c.disabled.contains(i)) << i;
            // Odd boxes go to the right column: box 3 is in row 1 and so at x 300, y 85.
            EXPECT_EQ(boxes[i]->geometry(), QRect(i % 2 ? 300 : 10, 70 + 15 * (i / 2), 280, 14)) << i;
        }
        Click(ControlId::Find(shown, D::IdCancel));
    });
}

INSTANTIATE_TEST_SUITE_P(
    EditLoadsDlgTest, EditLoadsBoxes,
    testing::Values(
        BoxCase{"EightRelays",
                [](PanelDialogJob& job) { job.AddRelays(1, 8)->m_astrLoadName[1] = u"HALL"_s; },
                8,
                161,
                {{0, u"1"_s}, {1, u"2 (HALL)"_s}, {7, u"8"_s}}},
        BoxCase{"SixteenZones",
                [](PanelDialogJob& job) {
                    CRelayDoc* relays = job.AddRelays(1, 32);
                    // The mode, not the 32 the panel was added with, decides here: 16 boxes come
                    // up, and their names are taken from the zone names.
                    relays->m_nPanelMode = CRelayDoc::ModeSixteenZones;
                    relays->m_astrZoneName[2] = u"WEST"_s;
                },
                16,
                8 * 15 + 101,
                {{0, u"Z1"_s}, {2, u"Z3 (WEST)"_s}, {15, u"Z16"_s}}},
        BoxCase{"BreakerSizeTen",
                [](PanelDialogJob& job) { job.AddBreakers(1, 42)->m_nSizeIndex = 10; },
                21,
                266,
                {{0, u"1"_s}, {20, u"21"_s}}},
        BoxCase{"DimmerOutputsAndScenes",
                [](PanelDialogJob& job) {
                    CDimmerDoc* dimmer = job.AddDimmer(1, 8);
                    // Only two outputs are in use, so boxes 2 and 3 stay visible but disabled.
                    dimmer->m_nOutputCount = 2;
                    // Outputs count from zero here: state 1 belongs to box 1, whose text is HID 2.
                    dimmer->m_sceneTable.SetOutputState(1, CSceneTable::KindHid);
                    dimmer->m_sceneTable.SetOutputState(2, CSceneTable::KindRelay);
                    dimmer->m_astrLoadName[0] = u"STAGE"_s;
                    // Record 0 is the first scene. It follows the four output boxes and the
                    // numbering runs on, so it shows at box 4 as Scn 5.
                    dimmer->m_sceneTable.m_aRecord[0].strName = u"Dinner"_s;
                },
                16,
                266 - 3 * 15,
                {{0, u"Dim 1 (STAGE)"_s},
                 {1, u"HID 2"_s},
                 {2, u"Rly 3"_s},
                 {3, u"Dim 4"_s},
                 {4, u"Scn 5 (Dinner)"_s},
                 {15, u"Scn 16"_s}},
                {2, 3}}),
    [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// Two relay panels, EAST (LCP 1) and LCP 2, and a breaker panel.
struct EditLoadsTest : testing::Test {
    EditLoadsTest() {
        job.AddRelays(1, 8, u"EAST"_s);
        // The eight relays before take two addresses, 1 and 2, so 3 is the next free one.
        job.AddRelays(3, 4);
        job.AddBreakers(10, 42);
        // Drops the marks left by adding the panels, so that a later TakeMarks counts only what
        // the dialog caused.
        job.TakeMarks();
    }
    PanelDialogJob job;
};

TEST_F(EditLoadsTest, EntriesNameKindAddressesAndLabel) {
    CEditLoadsDlg dialog(job.bus);
    RunOn(dialog, QString(), [](QWidget* shown) {
        EXPECT_EQ(EntriesOf(Panels(shown)), (QStringList{u"<Relay ID#1-2> EAST (LCP 1)"_s, u"<Relay ID#3> LCP 2"_s,
                                                         u"<Breaker ID#10-15> LCP 3"_s}));
        EXPECT_TRUE(Panels(shown)->hasFocus());
        PressOk(shown);
    });
}

TEST_F(EditLoadsTest, TicksStayAcrossPanelsAndTheTitleFollowsEachClick) {
    CEditLoadsDlg dialog(job.bus);
    QStringList titles;
    EXPECT_EQ(RunOn(dialog, u"LCP 2:4"_s,
                  [&](QWidget* shown) {
                      // Still the plain title: the text already holds LCP 2:4, but nothing has
                      // been clicked.
                      titles << shown->windowTitle();
                      Tick(Box(shown, 2));
                      titles << shown->windowTitle();
                      ChooseEntry(Panels(shown), 1);
                      // Load 4 comes from the text passed in and was not clicked, so changing the
                      // panel must read the boxes from the list again.
                      EXPECT_TRUE(Box(shown, 3)->isChecked());
                      Tick(Box(shown, 0));
                      titles << shown->windowTitle();
                      ChooseEntry(Panels(shown), 0);
                      EXPECT_TRUE(Box(shown, 2)->isChecked());
                      // The height has to grow back from the four boxes of LCP 2 to the eight of
                      // LCP 1.
                      EXPECT_EQ(shown->height(), 161);
                      PressOk(shown);
                  }),
              QDialog::Accepted);
    // The clause of the panel just clicked moves to the end: LCP 2:4 gains LCP 1:3 behind it, then
    // the click on load 1 of LCP 2 takes LCP 2:4 out and appends LCP 2:1,4.
    EXPECT_EQ(titles, (QStringList{u"Edit Loads"_s, u"Edit Loads -- LCP 2:4;LCP 1:3"_s,
                                   u"Edit Loads -- LCP 1:3;LCP 2:1,4"_s}));
    // After OK the clauses are separated by a semicolon and a space, unlike in the title.
    EXPECT_EQ(dialog.m_strLoads, u"LCP 1:3; LCP 2:1,4"_s);
    EXPECT_EQ(job.TakeMarks(), 0);
}

TEST_F(EditLoadsTest, OpensOnThePanelChosenAtTheLastOk) {
    {
        // The first dialog is destroyed at the end of this block, so the second one can learn the
        // panel only from the bus.
        CEditLoadsDlg dialog(job.bus);
        RunOn(dialog, QString(), [](QWidget* shown) {
            ChooseEntry(Panels(shown), 2);
            PressOk(shown);
        });
    }
    // The panel is remembered by the text of its entry, not by its index.
    EXPECT_EQ(job.bus.GetLastLoadPanel(), u"<Breaker ID#10-15> LCP 3"_s);
    CEditLoadsDlg dialog(job.bus);
    RunOn(dialog, u"LCP 3:21"_s, [](QWidget* shown) {
        EXPECT_EQ(Panels(shown)->currentIndex(), 2);
        EXPECT_EQ(ShownBoxes(shown).size(), 42);
        EXPECT_TRUE(Box(shown, 20)->isChecked());
        PressOk(shown);
    });
}

TEST_F(EditLoadsTest, CancelAnswersNotOk) {
    CEditLoadsDlg dialog(job.bus);
    EXPECT_EQ(RunOn(dialog, u"LCP 1:1"_s,
                  [](QWidget* shown) {
                      Tick(Box(shown, 1));
                      Click(ControlId::Find(shown, D::IdCancel));
                  }),
              QDialog::Rejected);
    // The panel is recorded at OK only, so a cancelled dialog leaves the remembered text empty.
    EXPECT_EQ(job.bus.GetLastLoadPanel(), QString());
}

TEST(EditLoadsDlgTest, WithoutPanelsOnlyTheMessageComes) {
    PanelDialogJob job;
    // A switch has no loads to offer, so the bus is not empty and the panel list still is.
    ASSERT_TRUE(job.bus.AddSwitch(1, 2));
    job.prompt.Expect(u"There are no LCP boards defined on the bus yet."_s);
    CEditLoadsDlg dialog(job.bus);
    dialog.m_strLoads = u"LCP 1:1-4"_s;
    // No act is queued, because exec has to return by itself after the message.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_strLoads, u"LCP 1:1-4"_s);
    EXPECT_EQ(job.prompt.Messages().value(0).icon, CPrompt::Icon::Stop);
}

} // namespace
