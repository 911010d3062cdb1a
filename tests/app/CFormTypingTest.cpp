// Typing in the forms of the main window, as the window's commands see it: the job's Undo
// and Redo keys work from every field, typing not yet handed in is taken back first, handed
// in before the commands that act on the job, and never handed to a job that replaced it.

#include "CFrameFixture.h"
#include "UiDriver.h"

#include "devices/DeviceForms.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/relay/CRelayView.h"
#include "platform/ControlId.h"
#include "views/CBolvarView.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Ids as Trigger() and the frame's Command() take them. Undo is mostly pressed as a key below, so
// these serve chiefly to ask Enabled() whether a step is left.
constexpr int kUndo = 32807;
constexpr int kRedo = 32808;

// Each test starts with a relay panel at address 1 whose form is in the right pane. The forms are
// registered before Select(1), because selecting is what brings up the form that Field() searches.
class CFormTypingTest : public CFrameFixture {
protected:
    void SetUp() override {
        CFrameFixture::SetUp();
        RegisterDeviceForms(m_forms);
        ASSERT_TRUE(m_doc.AddRelayPanel(1, 8));
        Select(1);
    }

    // Looked up anew at each call, since opening another job replaces the item. The cast also
    // gives null when address 1 holds another kind of device.
    CRelayDoc* Panel() { return dynamic_cast<CRelayDoc*>(m_doc.GetItem(1)); }
    // Searches the form that is in the pane now. A widget pointer kept across an undo or redo
    // could belong to a form already taken out.
    QWidget* Field(int id) { return ControlId::Find(Frame().GetForm(), id); }
    // The id must belong to a single-line edit or a plain text box: whatever is not the first is
    // read as the second.
    QString Shown(int id) {
        QWidget* field = Field(id);
        if (auto* line = qobject_cast<QLineEdit*>(field))
            return line->text();
        return qobject_cast<QPlainTextEdit*>(field)->toPlainText();
    }
    // Leaves the text in the widget without handing it in; a test does that itself with Enter or
    // by moving the focus. End puts the cursor behind the existing text, so "Atrium" followed by "
    // Lobby" makes "Atrium Lobby".
    void Type(int id, const QString& text) {
        QWidget* field = Field(id);
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, text);
    }
    // A key where the focus is, as the user presses it.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // With no widget focused the key goes to the window, so its shortcuts can still be
        // reached.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &Frame(), key, modifiers);
    }
    // The refresh comes first because an action otherwise keeps the state of the last update and
    // would answer for an earlier moment.
    bool Enabled(int command) {
        Frame().UpdateCommandUI();
        return Frame().Command(command)->isEnabled();
    }
    QString NodeText() { return Tree().FindNode(1)->text(0); }
};

// ---- The job's keys from every field

struct CKeyCase {
    // Becomes the last part of the test's name, so it must be unique in its suite and hold only
    // letters, digits and underscores.
    const char* label;
    int field;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// GoogleTest finds this by its argument type and prints the label in a failure instead of the raw
// bytes of the struct.
void PrintTo(const CKeyCase& c, std::ostream* os) {
    *os << c.label;
}

class CUndoKeyTest : public CFormTypingTest, public ::testing::WithParamInterface<CKeyCase> {
protected:
    // The value in the job, as opposed to Shown(), which reads the widget. Every field other than
    // the location is taken for the comments, so a case with a third field needs a branch here.
    QString Stored() {
        return GetParam().field == CRelayView::IdLocation ? Panel()->m_strLocation : Panel()->m_strComments;
    }
};

TEST_P(CUndoKeyTest, UndoesTheJobAfterACommitAndRedoComesBack) {
    const CKeyCase& c = GetParam();
    Type(c.field, QStringLiteral("Atrium"));
    // The single-line field hands in on Enter, the comment box when the focus leaves it.
    if (c.field == CRelayView::IdLocation) {
        Press(Qt::Key_Return);
    } else {
        Press(Qt::Key_Tab);
        // Brings the focus back from where Tab took it, so that the undo key is pressed in the
        // field under test.
        Field(c.field)->setFocus(Qt::MouseFocusReason);
    }
    // Without a stored value the empty strings expected after the undo would prove nothing.
    ASSERT_EQ(Stored(), QStringLiteral("Atrium"));

    // Qt's text widgets normally take Ctrl+Z for their own undo. The checks pass only if the key
    // steps the job back and the form shows the result.
    Press(c.key, c.modifiers);
    EXPECT_EQ(Stored(), QString());
    EXPECT_EQ(Shown(c.field), QString());
    EXPECT_TRUE(Enabled(kRedo));
    // Moving on hands in nothing new: the redo line stays.
    Field(c.field)->setFocus(Qt::MouseFocusReason);
    Press(Qt::Key_Tab);
    // Handing in unchanged text as a new edit would discard the step that Ctrl+R needs below.
    EXPECT_TRUE(Enabled(kRedo));

    Field(c.field)->setFocus(Qt::MouseFocusReason);
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Stored(), QStringLiteral("Atrium"));
    EXPECT_EQ(Shown(c.field), QStringLiteral("Atrium"));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CUndoKeyTest,
    ::testing::Values(CKeyCase{"LocationCtrlZ", CRelayView::IdLocation, Qt::Key_Z, Qt::ControlModifier},
                      CKeyCase{"LocationAltBackspace", CRelayView::IdLocation, Qt::Key_Backspace, Qt::AltModifier},
                      CKeyCase{"CommentsCtrlZ", CRelayView::IdComments, Qt::Key_Z, Qt::ControlModifier},
                      CKeyCase{"CommentsAltBackspace", CRelayView::IdComments, Qt::Key_Backspace,
                               Qt::AltModifier}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CFormTypingTest, TypingNotHandedInIsTakenBackFirstAsThatUndo) {
    Type(CRelayView::IdLocation, QStringLiteral("Atrium"));
    Press(Qt::Key_Return);
    ASSERT_TRUE(NodeText().contains(QStringLiteral("Atrium")));
    // The field now shows "Atrium Lobby" while the job still holds "Atrium".
    Type(CRelayView::IdLocation, QStringLiteral(" Lobby"));

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(CRelayView::IdLocation), QStringLiteral("Atrium"));
    EXPECT_EQ(Panel()->m_strLocation, QStringLiteral("Atrium"));
    // Stepping the job back would have left something to redo, so a disabled Redo shows that only
    // the typing went.
    EXPECT_FALSE(Enabled(kRedo)) << "the job was not stepped back";

    // With the typing gone, the same key now reaches the job and its committed location.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Panel()->m_strLocation, QString());
    EXPECT_FALSE(NodeText().contains(QStringLiteral("Atrium")));
}

TEST_F(CFormTypingTest, UndoTakesBackTheTypingOfAJobWithNothingToUndo) {
    const QString path = m_scratch.filePath(QStringLiteral("job.bus2"));
    m_pController->SetSavePathChooser([&](const QString&) { return path; });
    Trigger(57604);
    ASSERT_TRUE(Frame().OpenJob(path));
    // Opening a job leaves the bus node selected, so the panel has to be selected again to get its
    // form.
    Select(1);
    // Saving and reopening has emptied the undo history, which leaves the typing as the only thing
    // the key can take back.
    ASSERT_FALSE(Enabled(kUndo));
    Type(CRelayView::IdLocation, QStringLiteral("Atrium"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(CRelayView::IdLocation), QString());
    EXPECT_EQ(Panel()->m_strLocation, QString());
}

// Redo takes the form out of the pane: the typing goes with it, and the redo line stays whole.
TEST_F(CFormTypingTest, RedoHandsInNoTypingOfTheFormItReplaces) {
    Type(CRelayView::IdLocation, QStringLiteral("Atrium"));
    Press(Qt::Key_Return);
    Type(CRelayView::IdName, QStringLiteral("North"));
    Press(Qt::Key_Return);
    // Read back from the job because Type() appends "North" to whatever name the panel already
    // had.
    const QString name = Panel()->m_strName;
    Press(Qt::Key_Z, Qt::ControlModifier);
    // Two steps were handed in, name last, so the first key takes back the name and the second the
    // location. Two redo steps are then waiting.
    Press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Panel()->m_strLocation, QString());

    Type(CRelayView::IdFloor, QStringLiteral("3"));
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Panel()->m_strLocation, QStringLiteral("Atrium"));
    // Had the "3" been handed in on the way, it would have counted as a new edit and the name
    // could no longer be redone.
    EXPECT_EQ(Panel()->m_strFloor, QString());
    EXPECT_TRUE(Enabled(kRedo));
    Trigger(kRedo);
    EXPECT_EQ(Panel()->m_strName, name);
}

// ---- Typing handed in before the commands that act on the job

struct CCommandCase {
    const char* label;
    int command;
    // The command's first step is a dialog; else the save question.
    bool dialog;
};

void PrintTo(const CCommandCase& c, std::ostream* os) {
    *os << c.label;
}

class CCommandCommitTest : public CFormTypingTest, public ::testing::WithParamInterface<CCommandCase> {};

TEST_P(CCommandCommitTest, HandsInTheFieldBeforeItsFirstStep) {
    const CCommandCase& c = GetParam();
    Type(CRelayView::IdLocation, QStringLiteral("Atrium"));
    // Tells a command that never asked anything from one that asked while the location was still
    // empty.
    QString seen = QStringLiteral("(nothing came up)");
    // Runs while the dialog or question is up, which is the moment the typing must already be in
    // the job. Without a panel it records that instead of following a null pointer.
    const auto look = [&] { seen = Panel() ? Panel()->m_strLocation : QStringLiteral("(no panel)"); };
    if (c.dialog) {
        // Set up before the trigger, since a modal dialog holds the call until it is closed.
        WhenModal([&](QWidget* dialog) {
            look();
            dialog->close();
        });
    } else {
        m_prompt.WhileNextShown(look);
        m_prompt.Expect(QStringLiteral("Save changes to Untitled?"), CPrompt::Answer::Cancel);
    }
    Trigger(c.command);
    // The question may come up only after Trigger() has returned, so the test waits for it.
    ASSERT_TRUE(WaitUntil([&] { return seen != QStringLiteral("(nothing came up)"); }));
    EXPECT_EQ(seen, QStringLiteral("Atrium"));
    EXPECT_TRUE(m_doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(Commands, CCommandCommitTest,
                         ::testing::Values(CCommandCase{"New", 57600, false},
                                           CCommandCase{"Exit", 57665, false},
                                           CCommandCase{"Open", 57601, true},
                                           CCommandCase{"Save", 57603, true},
                                           CCommandCase{"SaveAs", 57604, true},
                                           CCommandCase{"PrintPreview", 57609, true},
                                           CCommandCase{"ExportDxf", 32818, true},
                                           CCommandCase{"Connect", 32772, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CFormTypingTest, SaveKeyWritesTheTypingToTheFile) {
    const QString path = m_scratch.filePath(QStringLiteral("job.bus2"));
    m_pController->SetSavePathChooser([&](const QString&) { return path; });
    Type(CRelayView::IdLocation, QStringLiteral("Atrium"));
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(m_doc.IsModified());
    // A second document reads the file, so the check does not rest on what m_doc holds in memory.
    CBolvarDoc saved(m_prompt);
    ASSERT_TRUE(saved.OnOpenDocument(path));
    ASSERT_NE(saved.GetItem(1), nullptr);
    EXPECT_EQ(saved.GetItem(1)->m_strLocation, QStringLiteral("Atrium"));
}

// The typing belongs to the job being replaced: its revision question comes before the save
// question, and the job opened from the recent list gets none of it.
TEST_F(CFormTypingTest, OpeningARecentJobHandsTheTypingToTheJobItReplaces) {
    const QString first = m_scratch.filePath(QStringLiteral("first.bus2"));
    const QString second = m_scratch.filePath(QStringLiteral("second.bus2"));
    for (const QString& path : {second, first}) {
        // The path is captured by value because the chooser stays with the controller after the
        // loop variable is gone.
        m_pController->SetSavePathChooser([path](const QString&) { return path; });
        Trigger(57604);
    }
    ASSERT_TRUE(Frame().OpenJob(first));
    Select(1);
    Type(CRelayView::IdLocation, QStringLiteral("Atrium"));

    QMenu* file = Frame().menuBar()->actions().value(0)->menu();
    // The recent entries are looked for only after this signal, which a real click on the menu
    // would send.
    emit file->aboutToShow();
    QAction* recent = nullptr;
    for (QAction* action : file->actions()) {
        if (action->property("recent").toBool() && action->text().endsWith(QStringLiteral("second.bus2")))
            recent = action;
    }
    ASSERT_NE(recent, nullptr);
    // Handing in the typing raises this question, so it is expected ahead of the save question.
    m_prompt.Expect(QStringLiteral("Would you like to create a new revision?"), CPrompt::Answer::No);
    m_prompt.Expect(QStringLiteral("Save changes to first.bus2?"), CPrompt::Answer::No);
    recent->trigger();
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("second.bus2 - Veska 2"));
    EXPECT_FALSE(m_doc.IsModified());
    ASSERT_NE(Panel(), nullptr);
    // Both jobs have a panel at address 1, so typing handed in too late would show up here.
    EXPECT_EQ(Panel()->m_strLocation, QString());
}

} // namespace
