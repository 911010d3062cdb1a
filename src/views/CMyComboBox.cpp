/*
 * Reports a user's choice in the list as Notify code 3, and leaves the wheel to the form while the
 * list lacks the focus.
 */
#include "views/CMyComboBox.h"

#include "platform/ControlId.h"

#include <QWheelEvent>

CMyComboBox::CMyComboBox(int id, QWidget* parent) : QComboBox(parent) {
    ControlId::Set(this, id);
    // The wheel alone never takes the focus: see PassWheelOn.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, &CMyComboBox::OnActivated);
}

void CMyComboBox::SetCurSelQuiet(int index) {
    m_bQuiet = true;
    setCurrentIndex(index);
    m_bQuiet = false;
}

void CMyComboBox::OnActivated(int index) {
    if (!m_bQuiet && index >= 0)
        emit Notify(ControlId::Of(this), 3);
}

bool CMyComboBox::PassWheelOn(QComboBox& list, QWheelEvent* event) {
    if (list.hasFocus())
        return false;
    // An ignored wheel event travels on to the parent widget, which is how the form gets to
    // scroll.
    event->ignore();
    return true;
}

void CMyComboBox::wheelEvent(QWheelEvent* event) {
    if (!PassWheelOn(*this, event))
        QComboBox::wheelEvent(event);
}
