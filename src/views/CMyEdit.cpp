#include "views/CMyEdit.h"

#include "platform/ControlId.h"
#include "views/CFieldTyping.h"
#include "views/CFormGrid.h"
#include "views/CMyTextEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

using ERange = CFormGrid::ERange;

// Ranges whose rows Enter walks down, and those where Up and Down move between rows.
bool EnterMovesDown(ERange range) {
    return range == ERange::RelayRows || range == ERange::SwitchRows || range == ERange::InputRows ||
           range == ERange::BreakerRows;
}

bool ArrowsMoveRows(ERange range) {
    return EnterMovesDown(range) || range == ERange::ZoneButtons;
}

// The scene windows' level fields keep Up and Down for themselves.
bool IsSceneLevelField(int id) {
    return id >= 10000 && id < 10064;
}

} // namespace

int CMyEdit::WidthFor(const QString& text) const {
    // The line edit keeps two pixels on either side of its text, and one for the cursor.
    constexpr int kTextMargin = 2 * 2 + 1;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins() + contentsMargins();
    const QSize contents(fontMetrics().horizontalAdvance(text) + kTextMargin + margins.left() +
                             margins.right(),
                         fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this).width();
}

CMyEdit::CMyEdit(int id, QWidget* parent, int maxLength) : QLineEdit(parent) {
    ControlId::Set(this, id);
    setMaxLength(maxLength);
}

void CMyEdit::Commit() {
    if (m_bBusy)
        return;
    m_strCommitted = text();
    m_bBusy = true;
    emit Notify(ControlId::Of(this), 2);
    m_bBusy = false;
    // Handed in: an Undo from here on is the job's.
    CFieldTyping::Remember(this);
}

bool CMyEdit::MoveToRow(int rows) {
    QWidget* next = CFormGrid::Neighbour(this, rows);
    if (next)
        next->setFocus(Qt::OtherFocusReason);
    return next != nullptr;
}

void CMyEdit::keyPressEvent(QKeyEvent* event) {
    const ERange range = CFormGrid::RangeOf(ControlId::Of(this));
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        // The text stays as typed; the window holding the field decides what Esc means.
        event->ignore();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Commit();
        if (EnterMovesDown(range))
            MoveToRow(1);
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (keypad)
            break;
        if (ArrowsMoveRows(range)) {
            MoveToRow(event->key() == Qt::Key_Down ? 1 : -1);
            event->accept();
            return;
        }
        if (IsSceneLevelField(ControlId::Of(this))) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void CMyEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Commit();
}

void CMyEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    QWidget* target = QApplication::widgetAt(event->globalPosition().toPoint());
    if (target && target != this)
        TakeDroppedText(target, text());
}

bool CMyEdit::TakeDroppedText(QWidget* target, const QString& text) {
    // A multi-line field's text area is its viewport, a child of the field.
    if (auto* owner = target ? qobject_cast<CMyTextEdit*>(target->parentWidget()) : nullptr;
        owner && owner->viewport() == target)
        target = owner;
    if (auto* edit = qobject_cast<CMyEdit*>(target); edit && edit->isEnabled() && !edit->isReadOnly()) {
        edit->setText(text.left(edit->maxLength()));
        edit->Commit();
        return true;
    }
    if (auto* box = qobject_cast<CMyTextEdit*>(target); box && box->isEnabled() && !box->isReadOnly()) {
        box->setPlainText(text);
        box->Commit();
        return true;
    }
    return false;
}
