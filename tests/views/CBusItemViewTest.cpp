/*
 * Checks how a form carries out cut, copy and paste for whichever of its controls has the focus.
 * Each test fills a field, gives it the focus and calls CutCopy or OnEditPaste on the form, then
 * compares the field with the system clipboard. SetUp puts "before" on the clipboard, so a command
 * that should do nothing can be told from one that wrote to it.
 */
#include "views/CBusItemView.h"

#include "CScriptedPrompt.h"
#include "document/CBolvarDoc.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"
#include "views/CMyTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A form with a name field, a comment box and a list, shown and active.
class CBusItemViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The form is the parent of the controls and deletes them, hence the plain pointers.
        name = new CMyEdit(1033, &form, 16);
        name->setGeometry(10, 10, 150, 20);
        comments = new CMyTextEdit(1043, &form);
        comments->setGeometry(10, 40, 150, 60);
        list = new CMyComboBox(1034, &form);
        list->setGeometry(10, 110, 150, 20);
        list->addItem(u"TK 5104"_s);
        form.resize(200, 150);
        form.show();
        form.activateWindow();
        // A widget gets the keyboard focus only in an active window, so the tests cannot start
        // earlier.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QApplication::clipboard()->setText(u"before"_s);
    }
    void Focus(QWidget* w) {
        w->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->hasFocus(); }, 2000));
    }
    QString Clipboard() const { return QApplication::clipboard()->text(); }

    CScriptedPrompt prompt;
    CBolvarDoc bus{prompt};
    // Declared after bus and prompt so that it is destroyed before the document it points to.
    CBusItemView form{101, nullptr, CFormLinks{nullptr, nullptr, &bus, nullptr}};
    CMyEdit* name = nullptr;
    CMyTextEdit* comments = nullptr;
    CMyComboBox* list = nullptr;
};

TEST_F(CBusItemViewTest, CutTakesThePartAndPasteBringsItBackAtTheCaret) {
    name->setText(u"North Hall"_s);
    Focus(name);
    // Clears the flag so that the later check sees only what the cut did.
    name->setModified(false);
    // Six characters, so the space goes along and "Hall" is left.
    name->setSelection(0, 6);
    form.CutCopy(true);
    EXPECT_EQ(name->text(), u"Hall"_s);
    EXPECT_TRUE(name->isModified());
    EXPECT_EQ(Clipboard(), u"North "_s);

    name->setCursorPosition(4);
    form.OnEditPaste();
    EXPECT_EQ(name->text(), u"HallNorth "_s);
}

TEST_F(CBusItemViewTest, CopyWithoutASelectionLeavesTheClipboard) {
    name->setText(u"North Hall"_s);
    Focus(name);
    name->deselect();
    form.CutCopy(false);
    EXPECT_EQ(Clipboard(), u"before"_s);
    name->setSelection(6, 4);
    form.CutCopy(false);
    EXPECT_EQ(Clipboard(), u"Hall"_s);
    EXPECT_EQ(name->text(), u"North Hall"_s);
}

TEST_F(CBusItemViewTest, ClipboardCommandsIgnoreOtherControls) {
    Focus(list);
    form.CutCopy(true);
    form.OnEditPaste();
    EXPECT_EQ(Clipboard(), u"before"_s);
    EXPECT_EQ(list->currentText(), u"TK 5104"_s);
}

TEST_F(CBusItemViewTest, PasteStopsAtANulAndSparesReadOnlyFields) {
    // The literal has nine characters with the NUL in fifth place; only the four before it may
    // arrive.
    QApplication::clipboard()->setText(u"Line\u0000junk"_s);
    Focus(comments);
    form.OnEditPaste();
    EXPECT_EQ(comments->toPlainText(), u"Line"_s);

    // Read-only has to stop the paste and also the cut that follows.
    comments->setReadOnly(true);
    form.OnEditPaste();
    comments->selectAll();
    form.CutCopy(true);
    EXPECT_EQ(comments->toPlainText(), u"Line"_s);
}

TEST_F(CBusItemViewTest, CutInAMultiLineFieldCarriesTheLineBreak) {
    comments->setPlainText(u"one\ntwo"_s);
    Focus(comments);
    comments->selectAll();
    form.CutCopy(true);
    EXPECT_EQ(Clipboard(), u"one\ntwo"_s);
    EXPECT_TRUE(comments->toPlainText().isEmpty());
}

} // namespace
