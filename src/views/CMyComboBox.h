#pragma once

#include <QComboBox>

// A form's drop-down list. It reports code 3 only for a choice the user confirmed; what the
// form selects itself, and the list getting the focus, report nothing.
class CMyComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CMyComboBox(int id, QWidget* parent = nullptr);

    // Selects index as the form's own doing.
    void SetCurSelQuiet(int index);

signals:
    void Notify(int id, int code);

private:
    void OnActivated(int index);

    bool m_bQuiet = false;
};
