/*
 * Checks the cover page: its text fields, the statistics line and the revision list with its note.
 * Each test prepares bus, calls Open to build and show a form on it, then types and moves the
 * focus as a user would. Edits reach the document when Return is pressed or the focus leaves the
 * control, so the tests check bus only after that. The modified flag is cleared beforehand, so
 * that a mark can only come from the form.
 */
#include "views/CQuorvelView.h"

#include "CScriptedPrompt.h"
#include "document/CBolvarDoc.h"
#include "platform/ControlId.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class CQuorvelViewTest : public ::testing::Test {
protected:
    // This panel is the one item that the statistics line counts.
    void SetUp() override { ASSERT_TRUE(bus.AddRelayPanel(1, 16)); }

    // Can be called again within a test: the new form is built before the assignment destroys the
    // old one.
    void Open() {
        form = std::make_unique<CQuorvelView>(CFormLinks{nullptr, nullptr, &bus, nullptr});
        form->OnInitialUpdate();
        form->resize(900, 700);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Two revisions, the newest with a note.
    void AddRevisions() {
        bus.m_revisions.m_astrEntry[0] = u"2026-01-05 Rev 1 DESK\\ann"_s;
        bus.m_revisions.m_astrEntry[1] = u"2026-02-10 Rev 2 DESK\\bob"_s;
        bus.m_revisions.m_astrNote[0] = u"first design"_s;
        // Notes are stored with "\r\n" line ends, while the edit box works with "\n".
        bus.m_revisions.m_astrNote[1] = u"new\r\nfloor"_s;
        // The entries run from oldest to newest, so the last one counted is the newest.
        bus.m_revisions.m_nCount = 2;
        bus.m_revisions.m_bPending = false;
    }
    // Finds a control of the form by its numeric id, so Open must have been called.
    template <typename T = QWidget> T* Control(int id) const { return ControlId::Find<T>(form.get(), id); }
    void Focus(QWidget* w) {
        w->setFocus();
        // Focus may arrive with a delay, so this waits up to two seconds. A failure only leaves
        // this helper; the test itself goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->hasFocus(); }, 2000));
    }

    CScriptedPrompt prompt;
    CBolvarDoc bus{prompt};
    // Declared last so that it is destroyed before bus, which it refers to.
    std::unique_ptr<CQuorvelView> form;
};

TEST_F(CQuorvelViewTest, EveryFieldStoresItsCoverStringAndShowsItAgain) {
    AddRevisions();
    bus.SetModifiedFlag(false);
    Open();
    for (int k = 0; k < CBolvarDoc::kCoverCount; ++k) {
        // Field ids follow the order of the cover strings, so field k belongs to m_astrCover[k].
        auto* field = Control<CMyEdit>(CQuorvelView::kFirstField + k);
        ASSERT_NE(field, nullptr) << k;
        Focus(field);
        QTest::keyClicks(field, u"value %1"_s.arg(k));
        // Return stores the text without the focus having to leave the field.
        QTest::keyClick(field, Qt::Key_Return);
    }
    for (int k = 0; k < CBolvarDoc::kCoverCount; ++k)
        EXPECT_EQ(bus.m_astrCover[static_cast<std::size_t>(k)], u"value %1"_s.arg(k));
    EXPECT_TRUE(bus.IsModified());

    // A new form can take the values only from the document, which shows that they were stored
    // there.
    Open();
    for (int k = 0; k < CBolvarDoc::kCoverCount; ++k)
        EXPECT_EQ(Control<CMyEdit>(CQuorvelView::kFirstField + k)->text(), u"value %1"_s.arg(k));
}

TEST_F(CQuorvelViewTest, LeavingFieldsUnchangedChangesNothing) {
    bus.m_astrCover[CBolvarDoc::CoverOwner] = u"City"_s;
    bus.SetModifiedFlag(false);
    Open();
    Focus(Control(CQuorvelView::kFirstField));
    // Each Tab goes to whichever widget has the focus by then, so the focus walks from control to
    // control and leaves each unchanged.
    for (int k = 0; k < 30; ++k)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Return in a field whose text has not changed must not mark the job either.
    QTest::keyClick(Control(CQuorvelView::kFirstField + CBolvarDoc::CoverOwner), Qt::Key_Return);
    EXPECT_FALSE(bus.IsModified());
}

TEST_F(CQuorvelViewTest, ShowsTheStatisticsLine) {
    Open();
    EXPECT_EQ(Control<QLabel>(CQuorvelView::kStatistics)->text(), bus.GetStatistics());
    EXPECT_TRUE(Control<QLabel>(CQuorvelView::kStatistics)->text().contains(u"# of Items : 1"_s));
}

TEST_F(CQuorvelViewTest, OnlyTheNewestRevisionsNoteIsEditable) {
    AddRevisions();
    Open();
    auto* list = Control<QListWidget>(CQuorvelView::kRevisionList);
    auto* note = Control<CMyTextEdit>(CQuorvelView::kRevisionNote);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), u"2026-02-10 Rev 2 DESK\\bob"_s);
    // The form opens with the newest revision selected, which is the last row.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(note->toPlainText(), u"new\nfloor"_s);
    EXPECT_FALSE(note->isReadOnly());

    list->setCurrentRow(0);
    EXPECT_EQ(note->toPlainText(), u"first design"_s);
    EXPECT_TRUE(note->isReadOnly());
    // A drag onto the read-only note changes nothing.
    EXPECT_FALSE(CMyEdit::TakeDroppedText(note, u"dropped"_s));
    EXPECT_EQ(bus.m_revisions.m_astrNote[0], u"first design"_s);

    // Going back to the newest row has to lift the read-only state again.
    list->setCurrentRow(1);
    EXPECT_FALSE(note->isReadOnly());
}

TEST_F(CQuorvelViewTest, TheNoteMarksTheJobOnlyWhenItChanged) {
    AddRevisions();
    bus.SetModifiedFlag(false);
    Open();
    auto* note = Control<CMyTextEdit>(CQuorvelView::kRevisionNote);
    Focus(note);
    // Leaving the note is what commits it; an unchanged text must not count as a change despite
    // the different line ends.
    Focus(Control(CQuorvelView::kFirstField));
    EXPECT_FALSE(bus.IsModified());

    Focus(note);
    note->moveCursor(QTextCursor::End);
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, u"plan"_s);
    Focus(Control(CQuorvelView::kFirstField));
    // The line break typed with Return is stored as "\r\n" like the one before it.
    EXPECT_EQ(bus.m_revisions.m_astrNote[1], u"new\r\nfloor\r\nplan"_s);
    EXPECT_TRUE(bus.IsModified());
}

TEST_F(CQuorvelViewTest, ANoteTypedBeforeTheFirstRevisionGoesIntoIt) {
    bus.m_revisions.Clear();
    // There is no revision yet, but a pending one may be opened, so the note can be edited
    // although the list is empty.
    bus.m_revisions.m_bPending = true;
    bus.SetModifiedFlag(false);
    Open();
    auto* list = Control<QListWidget>(CQuorvelView::kRevisionList);
    auto* note = Control<CMyTextEdit>(CQuorvelView::kRevisionNote);
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(note->toPlainText().isEmpty());
    EXPECT_FALSE(note->isReadOnly());
    Focus(note);
    QTest::keyClicks(note, u"kick-off"_s);
    // Typing alone changes nothing in the document; the commit comes when the focus leaves.
    EXPECT_FALSE(bus.IsModified());
    Focus(Control(CQuorvelView::kFirstField));
    EXPECT_TRUE(bus.IsModified());
    // Committing the note has created the revision, and the open form shows its row at once.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(bus.m_revisions.m_astrNote[0], u"kick-off"_s);
    EXPECT_EQ(note->toPlainText(), u"kick-off"_s);
}

} // namespace

namespace {

// A committed note is in the snapshot its mark takes: undoing the next change keeps it, and
// undoing the note itself and redoing it brings it back. Both with a revision to write into
// and with the one the note opens.
class CNoteUndoTest : public CQuorvelViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CNoteUndoTest, TheNoteOutlivesUndoOfTheNextChangeAndComesBackWithRedo) {
    const bool withRevisions = GetParam();
    if (withRevisions) {
        AddRevisions();
        bus.SetModifiedFlag(true); // the revisions in a snapshot of their own
    } else {
        bus.m_revisions.Clear();
        bus.m_revisions.m_bPending = true;
    }
    bus.SetModifiedFlag(false);
    Open();
    // The newest of the two revisions has index 1; a revision that the note opens gets index 0.
    const std::size_t slot = withRevisions ? 1 : 0;
    const QString before = bus.m_revisions.m_astrNote[slot];
    auto* note = Control<CMyTextEdit>(CQuorvelView::kRevisionNote);
    Focus(note);
    note->moveCursor(QTextCursor::End);
    QTest::keyClicks(note, u" agreed"_s);
    auto* first = Control<CMyEdit>(CQuorvelView::kFirstField);
    Focus(first);
    // The note as the document stored it, kept to compare with after each undo and redo.
    const QString typed = bus.m_revisions.m_astrNote[slot];
    ASSERT_TRUE(typed.endsWith(u" agreed"_s));
    QTest::keyClicks(first, u"Tower"_s);
    // Taking the focus back commits the cover field, which makes the second step for the undo.
    Focus(note);
    ASSERT_EQ(bus.m_astrCover[0], u"Tower"_s);

    // Takes back only the cover text; the note committed before it must stay.
    ASSERT_TRUE(bus.Undo(true));
    EXPECT_EQ(bus.m_astrCover[0], QString());
    EXPECT_EQ(bus.m_revisions.m_astrNote[slot], typed);
    // The second undo takes back the note itself.
    ASSERT_TRUE(bus.Undo(true));
    EXPECT_EQ(bus.m_revisions.m_astrNote[slot], before);
    ASSERT_TRUE(bus.Redo(true));
    EXPECT_EQ(bus.m_revisions.m_astrNote[slot], typed);
}

// Bool() runs the test with false and true, and the lambda gives both runs readable names.
INSTANTIATE_TEST_SUITE_P(Revisions, CNoteUndoTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "IntoTheNewest" : "IntoTheOneItOpens"; });

} // namespace
