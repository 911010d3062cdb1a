#pragma once

#include <QPlainTextEdit>

// A form's multi-line edit field (comments, notes): Enter starts a new line, Tab moves on,
// and the text goes to the form (code 2) when the field loses the focus. Documents keep
// such texts with CR LF line breaks; the field shows them with its own.
class CMyTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CMyTextEdit(int id, QWidget* parent = nullptr);

    // The text with CR LF breaks, and setting it from a text with any breaks. A text left as
    // it was set comes back exactly as it was given, so that merely passing through the field
    // changes nothing.
    QString GetCrLfText() const;
    void SetCrLfText(const QString& text);

    void Commit();
    const QString& GetCommittedText() const { return m_strCommitted; }

signals:
    void Notify(int id, int code);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_bBusy = false;
    QString m_strCommitted;
    QString m_strGiven;
    QString m_strShown;
};
