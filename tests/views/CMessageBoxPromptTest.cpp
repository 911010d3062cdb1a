/*
 * Checks which window a message box opens over: a modal dialog that is up, or else the main
 * window. The answers must be registered before the box is shown, because ShowMessage returns only
 * once it is closed.
 */
#include "platform/CMessageBoxPrompt.h"

#include "UiDriver.h"

#include <QDialog>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Answers the next message box with OK and notes the window it came over.
void AnswerNextBox(QWidget*& over) {
    WhenModal([&over](QWidget* box) {
        over = box->parentWidget();
        qobject_cast<QMessageBox*>(box)->accept();
    });
}

TEST(CMessageBoxPromptTest, AMessageComesOverTheDialogThatIsUp) {
    QWidget mainWindow;
    mainWindow.show();
    CMessageBoxPrompt box(&mainWindow);
    CPrompt& prompt = box;
    QDialog dialog(&mainWindow);
    QWidget* over = nullptr;
    WhenModal([&](QWidget* up) {
        // Registered from within the dialog's own callback, so it meets the box that opens over
        // the dialog and not the dialog itself.
        AnswerNextBox(over);
        EXPECT_EQ(prompt.ShowMessage(u"Over the dialog"_s, CPrompt::Icon::Warning, CPrompt::Buttons::Ok),
                  CPrompt::Answer::Ok);
        qobject_cast<QDialog*>(up)->accept();
    });
    dialog.exec();
    EXPECT_EQ(over, &dialog);

    AnswerNextBox(over);
    prompt.ShowMessage(u"Over the main window"_s, CPrompt::Icon::None, CPrompt::Buttons::Ok);
    EXPECT_EQ(over, &mainWindow);
    // Confirms that each registered answer met a modal window.
    EXPECT_TRUE(AllModalAnswersUsed());
}

} // namespace
