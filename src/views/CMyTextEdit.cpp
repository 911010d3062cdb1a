/*
 * Keeps a multi-line text in two shapes: the one given by the document and the one the field
 * shows. SetCrLfText stores both, and GetCrLfText compares the field with the shown one to decide
 * between the original and a converted text. Losing the focus, or receiving dragged text, leads to
 * Commit.
 */
#include "views/CMyTextEdit.h"

#include "platform/ControlId.h"
#include "platform/TextRules.h"
#include "views/CFieldTyping.h"
#include "views/CMyEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

CMyTextEdit::CMyTextEdit(int id, QWidget* parent) : QPlainTextEdit(parent) {
    ControlId::Set(this, id);
    setTabChangesFocus(true);
}

QString CMyTextEdit::GetCrLfText() const {
    const QString shown = toPlainText();
    if (shown == m_strShown)
        return m_strGiven;
    return QString(shown).replace(u'\n', QStringLiteral("\r\n"));
}

void CMyTextEdit::SetCrLfText(const QString& text) {
    QStringList lines;
    for (QStringView line : TextRules::SplitLines(text))
        lines.append(line.toString());
    setPlainText(lines.join(u'\n'));
    m_strGiven = text;
    // Read back from the field instead of reusing the joined lines, so that changes the widget
    // itself makes to the text don't count as typing.
    m_strShown = toPlainText();
}

void CMyTextEdit::Commit() {
    // A Notify handler that takes the focus away would re-enter here through focusOutEvent; the
    // flag stops that second report.
    if (m_bBusy)
        return;
    m_strCommitted = toPlainText();
    m_bBusy = true;
    emit Notify(ControlId::Of(this), 2);
    m_bBusy = false;
    // Handed in: an Undo from here on is the job's.
    CFieldTyping::Remember(this);
}

void CMyTextEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CMyTextEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    Commit();
}

void CMyTextEdit::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    QWidget* target = QApplication::widgetAt(event->globalPosition().toPoint());
    // The text area is the field's viewport; letting go over it is letting go over the field.
    if (target && target != this && target != viewport())
        CMyEdit::TakeDroppedText(target, toPlainText());
}
