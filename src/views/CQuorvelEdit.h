#pragma once

#include <QLineEdit>

// An edit field of the scene windows that hands focus moves to its window instead of
// processing them: Tab, Shift+Tab, Up and Down always, Left only at the start of the text and
// Right only at its end. The window decides where the focus goes.
class CQuorvelEdit : public QLineEdit {
    Q_OBJECT

public:
    // The focus-move codes: the key's code, 0x100 for a move backwards, 0x1000 for an arrow.
    enum EFocusMove {
        MoveTab = 0x09,
        MoveBackTab = 0x109,
        MoveUp = 0x26,
        MoveDown = 0x28,
        MoveRight = 0x1009,
        MoveLeft = 0x1109,
    };

    explicit CQuorvelEdit(int id, QWidget* parent = nullptr);

    // Shift+Tab, Up and Left move backwards, the others forwards.
    static bool IsBackwardMove(int code) { return code == MoveBackTab || code == MoveUp || code == MoveLeft; }

    // The focus-move code of a key press in this field, 0 when the field keeps the key.
    int FocusMoveCode(const QKeyEvent& event) const;

signals:
    void FocusMove(int code, QWidget* control);

protected:
    bool event(QEvent* event) override;
};
