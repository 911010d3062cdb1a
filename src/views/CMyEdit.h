#pragma once

#include <QLineEdit>
#include <QValidator>

// A form's single-line edit field. It hands its text to the form (code 2) when the user is
// done with it: on Enter and when it loses the focus. Enter in a row of a form's grid also
// moves on to the same field of the next row. Dragging from one field and letting go over
// another copies the whole text there and commits it.
//
// Its text limit stops typing (and pasting and dropping) only: a longer text the program
// sets, such as a name read from a file, shows and stays whole until the user shortens it.
class CMyEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CMyEdit(int id, QWidget* parent = nullptr, int limit = 32767);

    void SetTextLimit(int limit) { m_nLimit = limit; }
    int GetTextLimit() const { return m_nLimit; }

    // Reports the text to the form, unless the form is still handling the last report.
    void Commit();
    const QString& GetCommittedText() const { return m_strCommitted; }
    // The width the field needs to show text whole in its font and style.
    int WidthFor(const QString& text) const;

    // Puts dragged text into target, a form's edit field, and commits it there; FALSE when
    // target takes no text (another kind of control, disabled or read-only).
    static bool TakeDroppedText(QWidget* target, const QString& text);

signals:
    void Notify(int id, int code);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool MoveToRow(int rows);
    // What the user's change of the text keeps: as much of what was inserted as the limit
    // leaves room for; the whole change is refused when none fits.
    QValidator::State FitToLimit(QString& text, int& cursor) const;

    bool m_bBusy = false;
    QString m_strCommitted;
    int m_nLimit;
    // Set while the user's own input is being applied.
    bool m_bTyping = false;
    // The text before the change being validated.
    QString m_strBefore;
};
