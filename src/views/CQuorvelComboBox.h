#pragma once

#include <QComboBox>

// A list of the scene windows that tells its window about Tab, Shift+Tab and the arrow keys
// (the focus-move codes of CQuorvelEdit). It still handles an arrow key itself; Tab and
// Shift+Tab are the window's alone.
class CQuorvelComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CQuorvelComboBox(int id, QWidget* parent = nullptr);

signals:
    void FocusMove(int code, QWidget* control);

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
