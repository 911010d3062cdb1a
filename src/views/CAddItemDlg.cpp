/*
 * Lets the user enter a device type, address and count, and carries them between the public
 * members and the controls. The caller sets the members and calls exec, which refills the controls
 * from them; only OK copies the controls back, so after Cancel the members still hold the preset.
 * Address and count stay text as typed.
 */
#include "views/CAddItemDlg.h"

#include "platform/ControlId.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Relay panel, switch, contact-input device, breaker and dimmer panels and thermostat
// interfaces are mostly a matter of their count; cards of their address.
bool FocusesCount(int type) {
    // The numbers are positions in the list that OnInitDialog fills: 1 is the relay panel, 8 the
    // thermostat. The clock (0) and no choice (-1) belong to neither group.
    return type == 1 || type == 2 || type == 3 || type == 6 || type == 7 || type == 8;
}

bool FocusesAddress(int type) {
    return type == 4 || type == 5;
}

} // namespace

CAddItemDlg::CAddItemDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Add new item to the bus"));
    ControlId::MarkScope(this);
    m_pType = new QComboBox(this);
    ControlId::Set(m_pType, IdType);
    m_pAddress = new QLineEdit(this);
    ControlId::Set(m_pAddress, IdAddress);
    m_pCount = new QLineEdit(this);
    ControlId::Set(m_pCount, IdCount);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Item Type:"), m_pType);
    fields->addRow(QStringLiteral("ID# (base):"), m_pAddress);
    fields->addRow(QStringLiteral("# of Loads/Buttons:"), m_pCount);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ControlId::Set(buttons->button(QDialogButtonBox::Ok), IdOk);
    ControlId::Set(buttons->button(QDialogButtonBox::Cancel), IdCancel);
    // The members are filled before accept() ends exec, so the caller can read them as soon as it
    // returns.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        DoDataExchange();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

int CAddItemDlg::exec() {
    OnInitDialog();
    return QDialog::exec();
}

void CAddItemDlg::OnInitDialog() {
    // Each exec fills the list again, so the entries of an earlier run must go first.
    m_pType->clear();
    // The order gives m_nType its meaning: entry i stands for device type code i + 1. Reordering
    // the entries would change the type that gets added.
    for (const char* type : {"DTC Clock", "Relay Panel", "Switch", "Contakt", "PhotoCell", "Interface Card",
                             "Breaker Panel", "Dim/LX Panel", "TSTAT"})
        m_pType->addItem(QString::fromLatin1(type));
    // Adding the first entry has already made it current, so setting -1 is what leaves the box
    // without a choice.
    m_pType->setCurrentIndex(m_nType);
    m_pAddress->setText(m_strAddress);
    m_pCount->setText(m_strCount);
    QLineEdit* focus = FocusesCount(m_nType) ? m_pCount : FocusesAddress(m_nType) ? m_pAddress : nullptr;
    if (focus) {
        focus->setFocus();
        focus->selectAll();
    }
}

void CAddItemDlg::DoDataExchange() {
    m_nType = m_pType->currentIndex();
    m_strAddress = m_pAddress->text();
    m_strCount = m_pCount->text();
}
