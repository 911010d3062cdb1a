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

    // Turning the wheel over a list the user is not working in scrolls the form instead of
    // changing the list's value (which would commit it). Shared by the forms' lists.
    static bool PassWheelOn(QComboBox& list, QWheelEvent* event);

signals:
    void Notify(int id, int code);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnActivated(int index);

    bool m_bQuiet = false;
};
