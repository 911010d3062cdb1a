/*
 * Turns the navigation keys of a one-line field into FocusMove signals. event asks FocusMoveCode
 * before QLineEdit sees the press: a non-zero code is emitted and the press consumed, while 0
 * leaves the key to the field.
 */
#include "views/CQuorvelEdit.h"

#include "platform/ControlId.h"

#include <QKeyEvent>

CQuorvelEdit::CQuorvelEdit(int id, QWidget* parent) : QLineEdit(parent) {
    ControlId::Set(this, id);
}

int CQuorvelEdit::FocusMoveCode(const QKeyEvent& event) const {
    switch (event.key()) {
    case Qt::Key_Tab:
        return event.modifiers() & Qt::ShiftModifier ? MoveBackTab : MoveTab;
    case Qt::Key_Backtab:
        return MoveBackTab;
    case Qt::Key_Up:
        return MoveUp;
    case Qt::Key_Down:
        return MoveDown;
    case Qt::Key_Left:
        // In "abc" the cursor runs from 0 to 3, so Left moves out at 0 and Right at 3; an empty
        // field lets both out at once.
        return cursorPosition() == 0 ? MoveLeft : 0;
    case Qt::Key_Right:
        return cursorPosition() == text().size() ? MoveRight : 0;
    default:
        return 0;
    }
}

// Tab never reaches keyPressEvent, so the keys are taken before the widget's own handling.
bool CQuorvelEdit::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (const int code = FocusMoveCode(*static_cast<QKeyEvent*>(event))) {
            emit FocusMove(code, this);
            return true;
        }
    }
    return QLineEdit::event(event);
}
