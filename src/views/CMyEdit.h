#pragma once

#include <QLineEdit>

// A form's single-line edit field. It hands its text to the form (code 2) when the user is
// done with it: on Enter and when it loses the focus. Enter in a row of a form's grid also
// moves on to the same field of the next row. Dragging from one field and letting go over
// another copies the whole text there and commits it.
class CMyEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CMyEdit(int id, QWidget* parent = nullptr, int maxLength = 32767);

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

private:
    bool MoveToRow(int rows);

    bool m_bBusy = false;
    QString m_strCommitted;
};
