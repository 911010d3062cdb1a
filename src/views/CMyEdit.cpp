#include "views/CMyEdit.h"

#include "platform/ControlId.h"
#include "views/CFieldTyping.h"
#include "views/CFormGrid.h"
#include "views/CMyTextEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>

#include <functional>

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

// Hands every check of a change to the field's own rule.
class CLimitValidator : public QValidator {
public:
    using Rule = std::function<State(QString&, int&)>;
    CLimitValidator(Rule rule, QObject* parent) : QValidator(parent), m_rule(std::move(rule)) {}
    State validate(QString& text, int& cursor) const override { return m_rule(text, cursor); }

private:
    Rule m_rule;
};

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

CMyEdit::CMyEdit(int id, QWidget* parent, int limit) : QLineEdit(parent), m_nLimit(limit) {
    ControlId::Set(this, id);
    setValidator(new CLimitValidator(
        [this](QString& text, int& cursor) { return FitToLimit(text, cursor); }, this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { m_strBefore = text; });
}

QValidator::State CMyEdit::FitToLimit(QString& text, int& cursor) const {
    const qsizetype room = std::max<qsizetype>(m_nLimit, m_strBefore.size());
    if (!m_bTyping || text.size() <= room)
        return QValidator::Acceptable;
    // The change replaced the middle of the old text: keep its head and tail.
    const QString& before = m_strBefore;
    qsizetype head = 0;
    while (head < before.size() && head < text.size() && before[head] == text[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < text.size() - head &&
           before[before.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    const qsizetype keep = room - head - tail;
    if (keep <= 0)
        return QValidator::Invalid;
    text = text.left(head + keep) + text.right(tail);
    cursor = static_cast<int>(head + keep);
    return QValidator::Acceptable;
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
    // Undo and redo bring back a text the field once held, whatever its length.
    const QScopedValueRollback typing(m_bTyping, !event->matches(QKeySequence::Undo) &&
                                                     !event->matches(QKeySequence::Redo));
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

void CMyEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QScopedValueRollback typing(m_bTyping, true);
    QLineEdit::inputMethodEvent(event);
}

void CMyEdit::dropEvent(QDropEvent* event) {
    const QScopedValueRollback typing(m_bTyping, true);
    QLineEdit::dropEvent(event);
}

void CMyEdit::contextMenuEvent(QContextMenuEvent* event) {
    const QScopedValueRollback typing(m_bTyping, true);
    QLineEdit::contextMenuEvent(event);
}

void CMyEdit::mouseReleaseEvent(QMouseEvent* event) {
    {
        // A middle click pastes the selection.
        const QScopedValueRollback typing(m_bTyping, true);
        QLineEdit::mouseReleaseEvent(event);
    }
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
        edit->setText(text.left(edit->GetTextLimit()));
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
