#include "views/CFieldTyping.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

// The text a field had before the user typed into it.
constexpr const char* kStoredText = "storedText";

bool Matches(const QKeyEvent& event, const QList<QKeySequence>& keys) {
    const QKeySequence pressed(event.keyCombination());
    return std::any_of(keys.begin(), keys.end(), [&](const QKeySequence& key) { return key == pressed; });
}

QString Text(const QWidget* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->text();
    return static_cast<const QPlainTextEdit*>(field)->toPlainText();
}

bool IsTyped(const QWidget* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->isModified();
    return static_cast<const QPlainTextEdit*>(field)->document()->isModified();
}

} // namespace

CFieldTyping::CFieldTyping(QWidget* window) : QObject(window), m_pWindow(window) {
    qApp->installEventFilter(this);
}

CFieldTyping::~CFieldTyping() {
    qApp->removeEventFilter(this);
}

QList<QKeySequence> CFieldTyping::UndoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)};
}

QList<QKeySequence> CFieldTyping::RedoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_R)};
}

// Single-line and multi-line edit fields of the window; a read-only one takes no typing.
QWidget* CFieldTyping::Field(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || widget->window() != m_pWindow)
        return nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->isReadOnly() ? nullptr : line;
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        return text->isReadOnly() ? nullptr : text;
    return nullptr;
}

QWidget* CFieldTyping::FocusedField() const {
    return Field(QApplication::focusWidget());
}

void CFieldTyping::Remember(QWidget* field) {
    if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QPlainTextEdit*>(field))
        return;
    field->setProperty(kStoredText, Text(field));
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->setModified(false);
    else
        static_cast<QPlainTextEdit*>(field)->document()->setModified(false);
}

bool CFieldTyping::HasTyping() const {
    QWidget* field = FocusedField();
    return field && IsTyped(field);
}

bool CFieldTyping::RevertTyping() {
    QWidget* field = FocusedField();
    if (!field || !IsTyped(field))
        return false;
    const QString stored = field->property(kStoredText).toString();
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setText(stored);
    } else {
        auto* text = static_cast<QPlainTextEdit*>(field);
        text->setPlainText(stored);
        text->moveCursor(QTextCursor::End);
    }
    Remember(field);
    return true;
}

// The field is told that the focus left it and came back: it commits, with every check and
// message of its form, as if the user had tabbed away and back.
void CFieldTyping::CommitTyping(QWidget* within) {
    QWidget* field = FocusedField();
    if (!field || !within || !within->isAncestorOf(field))
        return;
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(field, &out);
    if (QApplication::focusWidget() != field)
        return;
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(field, &in);
}

// The undo and redo keys pass every field by; the first key of a field's typing and every
// focus into it remember what the field held.
bool CFieldTyping::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = Matches(*key, UndoKeys());
        if ((!undo && !Matches(*key, RedoKeys())) || !Field(watched))
            break;
        if (undo)
            emit UndoKeyPressed();
        event->ignore();
        return true;
    }
    case QEvent::KeyPress:
        if (QWidget* field = Field(watched); field && !IsTyped(field))
            Remember(field);
        break;
    case QEvent::FocusIn:
        if (QWidget* field = Field(watched))
            Remember(field);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
