// Undo and Redo on the panel forms in the main window: showing a panel put back by a step
// writes and marks nothing, and what a panel gets with its add or its model is in the step.

#include "CFrameFixture.h"
#include "UiDriver.h"

#include "devices/DeviceForms.h"
#include "devices/breaker/CBreakerDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/relay/CRelayView.h"
#include "platform/ControlId.h"
#include "views/CBolvarView.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

constexpr int kUndo = 32807;
constexpr int kRedo = 32808;
const QString kFlushRule =
    QStringLiteral("NEMA Rating must be NE1 when Mounting = Flush. NEMA rating will be set to NE1");

// Reads the enclosure of a relay or dimmer panel. Another kind of item, or null after an undone
// add, gives the fallback text, because dynamic_cast then yields null.
QString Dimensions(CBusItemDoc* item) {
    if (auto* relay = dynamic_cast<CRelayDoc*>(item))
        return relay->m_strDimensions;
    if (auto* dimmer = dynamic_cast<CDimmerDoc*>(item))
        return dimmer->m_strDimensions;
    return QStringLiteral("(no panel)");
}

class PanelUndoTest : public CFrameFixture {
protected:
    void SetUp() override {
        CFrameFixture::SetUp();
        RegisterDeviceForms(m_forms);
    }
    // The action's state is brought up to date by UpdateCommandUI, so that call has to precede the
    // query.
    bool Enabled(int command) {
        Frame().UpdateCommandUI();
        return Frame().Command(command)->isEnabled();
    }
    // Events queued by the step, such as those for showing the panel again, are run before the
    // caller checks anything.
    void Step(int command) {
        Trigger(command);
        QApplication::processEvents();
    }
    // The name typed into the panel's form and handed in: a change of the user's.
    void Rename(const QString& text) {
        // A missing field ends only this helper; the test goes on without the rename.
        auto* name = ControlId::Find<QLineEdit>(Frame().GetForm(), 1033);
        ASSERT_NE(name, nullptr);
        name->setFocus(Qt::MouseFocusReason);
        name->selectAll();
        QTest::keyClicks(name, text);
        QTest::keyClick(name, Qt::Key_Return);
    }
};

// ---- The flush rule corrects a panel a user brings up, never one a step puts back

struct CFlushCase {
    const char* label;
    std::function<bool(CBolvarDoc&)> add;
    // Makes the panel at 1 flush-mounted with a NEMA rating the rule refuses.
    std::function<void(CBusItemDoc*)> breakRule;
    std::function<int(CBusItemDoc*)> nema;
};

// GoogleTest finds this by argument type and prints the label instead of the raw bytes of the
// struct.
void PrintTo(const CFlushCase& c, std::ostream* os) {
    *os << c.label;
}

class PanelFlushUndoTest : public PanelUndoTest, public ::testing::WithParamInterface<CFlushCase> {};

// Builds three states in a row: rating refused, rating corrected, panel renamed. Two undos must
// end at the first and two redos at the last.
TEST_P(PanelFlushUndoTest, AStepBackToTheUncorrectedPanelKeepsTheRedoLine) {
    const CFlushCase& c = GetParam();
    ASSERT_TRUE(c.add(m_doc));
    c.breakRule(m_doc.GetItem(1));
    // breakRule writes the members directly, so the flag is what makes the refused rating a state
    // that undo can return to.
    m_doc.SetModifiedFlag(true);

    // The prompt must be expected before Select, since showing the form brings it up.
    m_prompt.Expect(kFlushRule);
    Select(1);
    ASSERT_TRUE(WaitUntil([&] { return m_prompt.AllAnswered(); }));
    QApplication::processEvents();
    EXPECT_EQ(c.nema(m_doc.GetItem(1)), 0) << "the user's showing corrects the panel";
    Rename(QStringLiteral("East"));

    Step(kUndo);
    Step(kUndo);
    // The first undo takes back the name and the second the correction, so the rating is 1 again.
    EXPECT_EQ(c.nema(m_doc.GetItem(1)), 1) << "the panel shows as the step put it back";
    // Correcting the panel again on this showing would be a new change, and a new change discards
    // the steps that can be redone.
    EXPECT_TRUE(Enabled(kRedo));
    Step(kRedo);
    Step(kRedo);
    EXPECT_EQ(m_doc.GetItem(1)->m_strName, QStringLiteral("East"));
    EXPECT_EQ(c.nema(m_doc.GetItem(1)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelFlushUndoTest,
    ::testing::Values(
        CFlushCase{"Breaker", [](CBolvarDoc& job) { return job.AddBreakerPanel(1, 42); },
                   [](CBusItemDoc* item) {
                       auto* p = dynamic_cast<CBreakerDoc*>(item);
                       // 0 is the mounting the rule applies to for a breaker panel; rating 1 is
                       // refused and becomes 0.
                       p->m_nMounting = 0;
                       p->m_nNemaRating = 1;
                   },
                   [](CBusItemDoc* item) { return dynamic_cast<CBreakerDoc*>(item)->m_nNemaRating; }},
        CFlushCase{"Dimmer", [](CBolvarDoc& job) { return job.AddDimmerPanel(1, 8); },
                   [](CBusItemDoc* item) {
                       auto* p = dynamic_cast<CDimmerDoc*>(item);
                       p->m_nMounting = CDimmerDoc::MountingFlush;
                       p->m_nNemaRating = 1;
                   },
                   [](CBusItemDoc* item) { return dynamic_cast<CDimmerDoc*>(item)->m_nNemaRating; }}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- The standard enclosure comes with the add, and with a model chosen, inside its step

struct CEnclosureCase {
    const char* label;
    std::function<bool(CBolvarDoc&)> add;
    const char* dimensions;
};

void PrintTo(const CEnclosureCase& c, std::ostream* os) {
    *os << c.label;
}

class PanelEnclosureTest : public PanelUndoTest, public ::testing::WithParamInterface<CEnclosureCase> {};

// Checks the enclosure right after the add, before a form is shown, and again after the add was
// undone and redone.
TEST_P(PanelEnclosureTest, IsStoredWithTheAddAndSurvivesUndoAndRedo) {
    const CEnclosureCase& c = GetParam();
    ASSERT_TRUE(c.add(m_doc));
    EXPECT_EQ(Dimensions(m_doc.GetItem(1)), QString::fromUtf8(c.dimensions));
    Select(1);
    EXPECT_FALSE(Enabled(kRedo)) << "showing the form marks nothing";

    Step(kUndo);
    // A single undo removes the panel, which shows that neither the enclosure nor the showing of
    // the form formed a step of its own.
    ASSERT_EQ(m_doc.GetItem(1), nullptr);
    Step(kRedo);
    ASSERT_NE(m_doc.GetItem(1), nullptr);
    EXPECT_EQ(Dimensions(m_doc.GetItem(1)), QString::fromUtf8(c.dimensions));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelEnclosureTest,
    ::testing::Values(CEnclosureCase{"Relay", [](CBolvarDoc& job) { return job.AddRelayPanel(1, 8); },
                                     "18\"H x 12\"W x 6\"D"},
                      CEnclosureCase{"Dimmer", [](CBolvarDoc& job) { return job.AddDimmerPanel(1, 8); },
                                     "12.75\"H x 9.125\"W x 4\"D"}),
    [](const auto& info) { return std::string(info.param.label); });

// The model and the enclosure it brings must be one step. If the enclosure were left out of it,
// the redo would bring back the model with the 18 x 12 x 6 enclosure of the new panel.
TEST_F(PanelUndoTest, ARelayModelChosenBringsItsEnclosureInTheSameStep) {
    ASSERT_TRUE(m_doc.AddRelayPanel(1, 8));
    Select(1);
    auto* model = ControlId::Find<QComboBox>(Frame().GetForm(), CRelayView::IdModel);
    ASSERT_NE(model, nullptr);
    model->setFocus(Qt::MouseFocusReason);
    // The arrow key moves one entry up from the new panel's model and lands on model 0.
    QTest::keyClick(model, Qt::Key_Up);
    auto* panel = dynamic_cast<CRelayDoc*>(m_doc.GetItem(1));
    ASSERT_EQ(panel->m_nModel, 0);
    const QString enclosure = QStringLiteral("12\"H x 18\"W x 4\"D");
    EXPECT_EQ(panel->m_strDimensions, enclosure);

    Step(kUndo);
    Step(kRedo);
    // The panel is fetched again, because the pointer taken before the undo may no longer be the
    // job's object.
    EXPECT_EQ(Dimensions(m_doc.GetItem(1)), enclosure);
}

} // namespace
