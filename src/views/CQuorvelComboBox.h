#pragma once

#include <QComboBox>

// A list of the scene windows that tells its window about Tab, Shift+Tab and the arrow keys
// (the focus-move codes of CQuorvelEdit) and then still handles the key itself.
class CQuorvelComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CQuorvelComboBox(int id, QWidget* parent = nullptr);

signals:
    void FocusMove(int code, QWidget* control);

protected:
    bool event(QEvent* event) override;
};
