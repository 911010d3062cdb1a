#include "views/CMyComboBox.h"

#include "platform/ControlId.h"

CMyComboBox::CMyComboBox(int id, QWidget* parent) : QComboBox(parent) {
    ControlId::Set(this, id);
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
