/*
 * Asks the user through a modal QMessageBox and blocks until it is answered. The icon and button
 * set are translated to Qt's values, the box is put over the active modal widget or else the main
 * window, and the button that exec returns is translated back to an Answer.
 */
#include "platform/CMessageBoxPrompt.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon ToBoxIcon(CPrompt::Icon icon) {
    switch (icon) {
    case CPrompt::Icon::Stop:
        return QMessageBox::Critical;
    case CPrompt::Icon::Question:
        return QMessageBox::Question;
    case CPrompt::Icon::Warning:
        return QMessageBox::Warning;
    case CPrompt::Icon::Information:
        return QMessageBox::Information;
    case CPrompt::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToBoxButtons(CPrompt::Buttons buttons) {
    switch (buttons) {
    case CPrompt::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case CPrompt::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case CPrompt::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

// Asked again for each message, since a dialog may have opened or closed in between. The result
// can be null, which gives a box without a parent.
QWidget* CMessageBoxPrompt::Owner() const {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : m_pParent;
}

CPrompt::Answer CMessageBoxPrompt::ShowMessage(const QString& text, Icon icon, Buttons buttons,
                                               const QString& caption) {
    QMessageBox box(ToBoxIcon(icon), caption.isEmpty() ? QApplication::applicationName() : caption, text,
                    ToBoxButtons(buttons), Owner());
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    // Ok lands here too, so from here on the button set decides: a box with only OK answers Ok
    // however it was closed.
    default:
        break;
    }
    // A Yes/No box closed with Escape answers No; a Yes/No/Cancel box answers Cancel.
    if (buttons == Buttons::YesNo)
        return Answer::No;
    return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::Ok;
}
