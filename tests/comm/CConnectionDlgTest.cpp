/*
 * Works the connection dialog with mouse and keys as a user would, then reads the choice from its
 * public members. Each tab shows its own set of controls, so the tests choose a tab first, fill in
 * what is visible and press Connect. The results are set by Connect; a dialog that is closed keeps
 * the connection kind at -1.
 */
#include "comm/CConnectionDlg.h"
#include "comm/CConnectionManager.h"
#include "platform/ControlId.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The dialog is built on the manager, so m_manager has to be declared first. It is then also
// destroyed last.
class CConnectionDlgTest : public ::testing::Test {
protected:
    // ttyS1 is given before ttyS0, so the order seen in the dialog's lists cannot simply be the
    // order of the records. The modem's display name differs from its port, which shows which of
    // the two is returned.
    CConnectionManager m_manager{{
        {QStringLiteral("ttyS1"), QStringLiteral("ttyS1"), QString(), QString()},
        {QStringLiteral("ttyS0"), QStringLiteral("ttyS0"), QString(), QString()},
        {QStringLiteral("Dial-up Modem"), QStringLiteral("ttyUSB0"), QStringLiteral("Modems/1"),
         QStringLiteral("ATZ\r")},
    }};
    CConnectionDlg m_dialog{m_manager, QStringLiteral("735846")};

    void SetUp() override {
        m_dialog.show();
        // Key events and focus need an active window, and isVisible() is true only when the
        // parents are shown as well, so each test starts with the dialog up and active.
        QApplication::setActiveWindow(&m_dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    }

    template <typename T> T* Control(int id) { return ControlId::Find<T>(&m_dialog, id); }
    void ChooseTab(int tab) { Control<QTabBar>(CConnectionDlg::IdTabs)->setCurrentIndex(tab); }
    void ChooseEntry(const QString& text) {
        auto* list = Control<QComboBox>(CConnectionDlg::IdPortList);
        // findText gives -1 for an unknown text, and that clears the selection, so a misspelt
        // entry shows up as a wrong result after Connect.
        list->setCurrentIndex(list->findText(text));
    }
    void Connect() { QTest::mouseClick(Control<QPushButton>(CConnectionDlg::IdConnect), Qt::LeftButton); }
    bool Shown(int id) { return Control<QWidget>(id)->isVisible(); }
};

TEST_F(CConnectionDlgTest, ThePasswordIsShownAsDots) {
    auto* password = Control<QLineEdit>(CConnectionDlg::IdPassword);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->text(), QStringLiteral("735846"));
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Dialog"));
}

TEST_F(CConnectionDlgTest, TheModemTabListsModemsAndPortsAndConnectsThroughTheModemsPort) {
    auto* list = Control<QComboBox>(CConnectionDlg::IdPortList);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    // Modems come first under their own names, then each plain port as an external modem, with the
    // ports sorted. No tab is chosen before this, so the modem tab is the one the dialog opens
    // with.
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Dial-up Modem"), QStringLiteral("External modem on ttyS0"),
                           QStringLiteral("External modem on ttyS1")}));
    EXPECT_TRUE(Shown(CConnectionDlg::IdPhone));
    ChooseEntry(QStringLiteral("External modem on ttyS1"));
    QTest::keyClicks(Control<QLineEdit>(CConnectionDlg::IdPhone), QStringLiteral("5550100"));
    Connect();
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.m_nConnectionKind, CConnectionDlg::TabModem);
    // The result is the bare port name, not the text of the list entry.
    EXPECT_EQ(m_dialog.m_strPortName, QStringLiteral("ttyS1"));
    EXPECT_EQ(m_dialog.m_strPhone, QStringLiteral("5550100"));
    // The password the dialog was created with is returned when the user leaves it alone.
    EXPECT_EQ(m_dialog.m_strPassword, QStringLiteral("735846"));
}

TEST_F(CConnectionDlgTest, ADialUpModemIsReachedOnThePortItIsAttachedTo) {
    ChooseEntry(QStringLiteral("Dial-up Modem"));
    Connect();
    EXPECT_EQ(m_dialog.m_strPortName, QStringLiteral("ttyUSB0"));
}

TEST_F(CConnectionDlgTest, DirectToClockTakesTheTypedPasswordOnEnter) {
    ChooseTab(CConnectionDlg::TabDirect);
    // The first port in sorted order is already chosen, so Enter alone can complete the dialog.
    EXPECT_EQ(Control<QComboBox>(CConnectionDlg::IdPortList)->currentText(), QStringLiteral("ttyS0"));
    EXPECT_FALSE(Shown(CConnectionDlg::IdPhone));
    auto* password = Control<QLineEdit>(CConnectionDlg::IdPassword);
    // The field already holds a password. Without the selection the typed digits would be added to
    // it and not replace it.
    password->selectAll();
    QTest::keyClicks(password, QStringLiteral("1234"));
    // Return in the field has the same effect as clicking Connect.
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.m_nConnectionKind, CConnectionDlg::TabDirect);
    EXPECT_EQ(m_dialog.m_strPortName, QStringLiteral("ttyS0"));
    EXPECT_EQ(m_dialog.m_strPassword, QStringLiteral("1234"));
}

TEST_F(CConnectionDlgTest, TheSerialCardTabAsksOnlyForThePort) {
    ChooseTab(CConnectionDlg::TabSerialCard);
    // The controls for the other kinds of connection have to disappear, not just lose their use.
    EXPECT_FALSE(Shown(CConnectionDlg::IdPassword));
    EXPECT_FALSE(Shown(CConnectionDlg::IdRemotePort));
    ChooseEntry(QStringLiteral("ttyS1"));
    Connect();
    EXPECT_EQ(m_dialog.m_nConnectionKind, CConnectionDlg::TabSerialCard);
    EXPECT_EQ(m_dialog.m_strPortName, QStringLiteral("ttyS1"));
    EXPECT_EQ(m_dialog.m_nEntryData, 1);
}

TEST_F(CConnectionDlgTest, TheEthernetTabTakesAnAddressAndAPortAndBackAgainShowsThePorts) {
    ChooseTab(CConnectionDlg::TabEthernetCard);
    EXPECT_FALSE(Shown(CConnectionDlg::IdPortList));
    auto* address = Control<QLineEdit>(CConnectionDlg::IdIpAddress);
    // The field opens with the first three parts of an address, and the test types the last one
    // behind them.
    EXPECT_EQ(address->text(), QStringLiteral("192.168.1"));
    EXPECT_EQ(Control<QLineEdit>(CConnectionDlg::IdRemotePort)->text(), QStringLiteral("10001"));
    address->setFocus();
    // end(false) puts the cursor behind the text without selecting it, so the keys add to the
    // text.
    address->end(false);
    QTest::keyClicks(address, QStringLiteral(".20"));
    QTest::keyClick(address, Qt::Key_Tab);

    ChooseTab(CConnectionDlg::TabDirect);
    EXPECT_TRUE(Shown(CConnectionDlg::IdPortList));
    EXPECT_FALSE(Shown(CConnectionDlg::IdIpAddress));
    // Coming back to a tab with ports finds the first entry chosen, not an empty selection.
    EXPECT_EQ(Control<QComboBox>(CConnectionDlg::IdPortList)->currentIndex(), 0);

    // What was typed before has to outlast the change to another tab and back.
    ChooseTab(CConnectionDlg::TabEthernetCard);
    Connect();
    EXPECT_EQ(m_dialog.m_nConnectionKind, CConnectionDlg::TabEthernetCard);
    EXPECT_EQ(m_dialog.m_strIpAddress, QStringLiteral("192.168.1.20"));
    EXPECT_EQ(m_dialog.m_strRemotePort, QStringLiteral("10001"));
}

TEST_F(CConnectionDlgTest, CloseLeavesNoChoice) {
    QTest::mouseClick(Control<QPushButton>(CConnectionDlg::IdClose), Qt::LeftButton);
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
    // A caller can tell from -1 that no kind was chosen.
    EXPECT_EQ(m_dialog.m_nConnectionKind, -1);
}

} // namespace
