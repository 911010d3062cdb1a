/*
 * Lets the user choose how to reach the clock, with four tabs sharing three rows of controls. A
 * tab change runs OnSelChange, which shows the controls that tab needs and refills the port list
 * or the address. Nothing is connected here: OnConnect copies the controls into members, looks up
 * the chosen modem's record and accepts the dialog. The manager is asked only for port names and
 * records.
 */
#include "comm/CConnectionDlg.h"

#include "comm/CConnectionManager.h"
#include "platform/ControlId.h"
#include "platform/TextRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Returns the widget it was given, so creating, numbering and storing it fit in one expression.
template <typename T> T* Numbered(T* widget, int id) {
    ControlId::Set(widget, id);
    return widget;
}

// The number a port's name ends with ("COM3" and "ttyS3" are 3); -1 without one.
int PortNumber(const QString& name) {
    // Walks back over the trailing digits: for "COM12" the index goes from 5 to 3 and "12" is
    // read. Without a trailing digit it stays at the size, which gives -1.
    qsizetype digits = name.size();
    while (digits > 0 && name[digits - 1].isDigit())
        --digits;
    return digits < name.size() ? TextRules::ReadDecimal(QStringView(name).mid(digits)) : -1;
}

} // namespace

CConnectionDlg::CConnectionDlg(const CConnectionManager& manager, const QString& defaultPassword,
                               QWidget* parent)
    : QDialog(parent), m_strPassword(defaultPassword), m_manager(manager) {
    setWindowTitle(QStringLiteral("Dialog"));
    ControlId::MarkScope(this);
    BuildControls();
    m_pPassword->setText(m_strPassword);
    m_pRemotePort->setText(m_strRemotePort);
    m_pIpAddress->setText(m_strIpAddress);
    // The order must match the Tab constants, because the tab's index is compared with them and
    // stored as the connection kind.
    for (const char* tab : {"Modem Connection", "Direct to Clock", "Serial Kato-PC", "Ethernet Kato-PC"})
        m_pTabs->addTab(QString::fromLatin1(tab));
    m_pTabs->setCurrentIndex(TabModem);
    // Called by hand because the signal is connected only on the next line; that also keeps
    // addTab's own change of the current tab from filling the lists early.
    OnSelChange(TabModem);
    connect(m_pTabs, &QTabBar::currentChanged, this, &CConnectionDlg::OnSelChange);
    // What the user typed is kept when the field is left, so that a tab switch keeps it.
    connect(m_pPassword, &QLineEdit::editingFinished, this, [this] { m_strPassword = m_pPassword->text(); });
    // Needed because OnSelChange writes m_strIpAddress back into the field whenever the Ethernet
    // tab opens.
    connect(m_pIpAddress, &QLineEdit::editingFinished, this,
            [this] { m_strIpAddress = m_pIpAddress->text(); });
}

// Three rows, each shared by the controls of different tabs.
void CConnectionDlg::BuildControls() {
    m_pTabs = Numbered(new QTabBar(this), IdTabs);
    m_pList = Numbered(new QComboBox(this), IdPortList);
    m_pFirstLabel = Numbered(new QLabel(QStringLiteral("Modem :"), this), IdFirstLabel);
    m_pIpAddress = Numbered(new QLineEdit(this), IdIpAddress);
    m_pPhoneLabel = Numbered(new QLabel(QStringLiteral("Phone :"), this), IdPhoneLabel);
    m_pPhone = Numbered(new QLineEdit(this), IdPhone);
    m_pPasswordLabel = Numbered(new QLabel(QStringLiteral("Password :"), this), IdPasswordLabel);
    m_pPassword = Numbered(new QLineEdit(this), IdPassword);
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pRemotePortLabel = Numbered(new QLabel(QStringLiteral("Port :"), this), IdRemotePortLabel);
    m_pRemotePort = Numbered(new QLineEdit(this), IdRemotePort);

    auto* rows = new QGridLayout;
    rows->addWidget(m_pFirstLabel, 0, 0);
    // The list and the address field share this cell, as the phone and remote port share the row
    // below. OnSelChange must keep just one of each pair visible, or they would overlap.
    rows->addWidget(m_pList, 0, 1);
    rows->addWidget(m_pIpAddress, 0, 1);
    rows->addWidget(m_pPhoneLabel, 1, 0);
    rows->addWidget(m_pRemotePortLabel, 1, 0);
    rows->addWidget(m_pPhone, 1, 1);
    rows->addWidget(m_pRemotePort, 1, 1);
    rows->addWidget(m_pPasswordLabel, 2, 0);
    rows->addWidget(m_pPassword, 2, 1);
    rows->setColumnStretch(1, 1);
    // A row whose widgets are all hidden would collapse; the minimum heights keep the layout from
    // jumping between tabs.
    rows->setRowMinimumHeight(1, m_pPhone->sizeHint().height());
    rows->setRowMinimumHeight(2, m_pPassword->sizeHint().height());

    auto* connectButton = Numbered(new QPushButton(QStringLiteral("Connect"), this), IdConnect);
    connectButton->setDefault(true);
    auto* closeButton = Numbered(new QPushButton(QStringLiteral("Close"), this), IdClose);
    connect(connectButton, &QPushButton::clicked, this, &CConnectionDlg::OnConnect);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(connectButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addLayout(rows);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

// The first row is used on every tab, the second for a modem's phone or the Ethernet port, the
// third for the password of the modem and direct tabs. The list is read afresh on each visit, so
// ports that appeared meanwhile show up but the earlier selection is lost.
void CConnectionDlg::OnSelChange(int tab) {
    const bool ethernet = tab == TabEthernetCard;
    m_pList->setVisible(!ethernet);
    m_pIpAddress->setVisible(ethernet);
    m_pFirstLabel->setText(tab == TabModem ? QStringLiteral("Modem :")
                           : ethernet      ? QStringLiteral("Remote IP :")
                                           : QStringLiteral("Serial Port :"));
    m_pPhoneLabel->setVisible(tab == TabModem);
    m_pPhone->setVisible(tab == TabModem);
    m_pRemotePortLabel->setVisible(ethernet);
    m_pRemotePort->setVisible(ethernet);
    const bool password = tab == TabModem || tab == TabDirect;
    m_pPasswordLabel->setVisible(password);
    m_pPassword->setVisible(password);
    if (tab == TabModem)
        FillModems();
    else if (ethernet)
        m_pIpAddress->setText(m_strIpAddress);
    else
        FillSerialPorts();
}

void CConnectionDlg::FillSerialPorts() {
    m_pList->clear();
    QStringList names;
    m_manager.ListComPorts(names);
    for (const QString& name : names)
        m_pList->addItem(name, PortNumber(name));
    // Sorts by text, so "COM10" comes before "COM2". The number stored with an entry moves along
    // with it.
    m_pList->model()->sort(0);
    if (m_pList->count() > 0)
        m_pList->setCurrentIndex(0);
}

// Every port record is an entry: a modem by its own name, a plain port as the place of an
// external modem. The entry's data is its record.
void CConnectionDlg::FillModems() {
    m_pList->clear();
    // Indexes run from 0 until the manager has no record for one.
    for (int i = 0; const std::optional<CPortRecord> port = m_manager.GetPort(i); ++i) {
        const QString text = port->IsModem() ? port->strDisplayName
                                             : QStringLiteral("External modem on ") + port->strDisplayName;
        m_pList->addItem(text, i);
    }
    // After sorting, an entry's row no longer equals its record index, which is why OnConnect
    // reads the entry's data instead of its position.
    m_pList->model()->sort(0);
    if (m_pList->count() > 0)
        m_pList->setCurrentIndex(0);
}

void CConnectionDlg::OnConnect() {
    m_nConnectionKind = m_pTabs->currentIndex();
    m_strIpAddress = m_pIpAddress->text();
    m_strPortName = m_pList->currentText();
    m_strPhone = m_pPhone->text();
    m_strPassword = m_pPassword->text();
    m_strRemotePort = m_pRemotePort->text();
    // The meaning depends on the tab: a record index for a modem, the port's number on the serial
    // tabs, and -1 when nothing is selected.
    m_nEntryData = m_pList->currentIndex() >= 0 ? m_pList->currentData().toInt() : -1;
    // Clears the record of an earlier choice, so only the modem tab can leave one set.
    m_port.reset();
    if (m_nConnectionKind == TabModem) {
        m_port = m_manager.GetPort(m_nEntryData);
        // The list shows a display text such as "External modem on COM1"; the record supplies the
        // actual port name in its place.
        if (m_port)
            m_strPortName = m_port->strPortName;
    }
    accept();
}
