#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QKeyEvent;
class QWidget;

// The typing in a window's edit fields, as the window's own commands see it. The program's
// undo and redo keys reach the window's commands from every field (a field keeps no undo of
// its own); a field remembers the text it had before the user typed into it, so that Undo
// first gives that text back; and a field being edited can be made to hand in its text
// without the focus going anywhere.
class CFieldTyping : public QObject {
    Q_OBJECT

public:
    // Watches the fields inside window.
    explicit CFieldTyping(QWidget* window);
    ~CFieldTyping() override;

    // The program's keys for Undo and Redo.
    static QList<QKeySequence> UndoKeys();
    static QList<QKeySequence> RedoKeys();

    // TRUE when the focused field of the window holds typing it has not handed in.
    bool HasTyping() const;
    // The focused field's typing gives way to the text it had before; FALSE when there was
    // none to take back.
    bool RevertTyping();
    // The field being edited inside within hands in its text exactly as leaving it would,
    // and keeps the focus.
    void CommitTyping(QWidget* within);
    // What field (a single-line or multi-line edit) shows is what it holds: a commit, or
    // the text it had when the focus came, with no typing since.
    static void Remember(QWidget* field);

signals:
    // An undo key is about to be looked up: the window brings its Undo command up to date.
    void UndoKeyPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Field(QObject* object) const;
    QWidget* FocusedField() const;

    QWidget* m_pWindow;
};
