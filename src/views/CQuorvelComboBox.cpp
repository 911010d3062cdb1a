#include "views/CQuorvelComboBox.h"

#include "platform/ControlId.h"
#include "views/CMyComboBox.h"
#include "views/CQuorvelEdit.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace {

int FocusMoveCode(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Tab:
        return event.modifiers() & Qt::ShiftModifier ? CQuorvelEdit::MoveBackTab : CQuorvelEdit::MoveTab;
    case Qt::Key_Backtab:
        return CQuorvelEdit::MoveBackTab;
    case Qt::Key_Left:
        return CQuorvelEdit::MoveLeft;
    case Qt::Key_Up:
        return CQuorvelEdit::MoveUp;
    case Qt::Key_Right:
        return CQuorvelEdit::MoveRight;
    case Qt::Key_Down:
        return CQuorvelEdit::MoveDown;
    default:
        return 0;
    }
}

} // namespace

CQuorvelComboBox::CQuorvelComboBox(int id, QWidget* parent) : QComboBox(parent) {
    ControlId::Set(this, id);
    setFocusPolicy(Qt::StrongFocus);
}

void CQuorvelComboBox::wheelEvent(QWheelEvent* event) {
    if (!CMyComboBox::PassWheelOn(*this, event))
        QComboBox::wheelEvent(event);
}

// Ctrl+C, Ctrl+V and Ctrl+X reach an editable list's text through the list's own key handling.
bool CQuorvelComboBox::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (const int code = FocusMoveCode(key)) {
            emit FocusMove(code, this);
            // The window has moved the focus; Tab must not move it a second time.
            if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
                return true;
        }
    }
    return QComboBox::event(event);
}
