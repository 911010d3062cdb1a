#pragma once

#include "comm/CPortRecord.h"

#include <QDialog>
#include <QString>

#include <optional>

class CConnectionManager;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;

// How to reach the installed system: a modem, the clock's serial port, or a PC-link card on
// a serial port or on Ethernet. It opens nothing; it collects what the open request needs.
class CConnectionDlg : public QDialog {
    Q_OBJECT

public:
    enum ETab { TabModem, TabDirect, TabSerialCard, TabEthernetCard };
    enum EControl {
        IdConnect = 1,
        IdClose = 2,
        IdPhone = 1245,
        IdPortList = 1248,
        IdTabs = 1270,
        IdFirstLabel = 1271,
        IdIpAddress = 1272,
        IdPhoneLabel = 1273,
        IdPassword = 1274,
        IdPasswordLabel = 1275,
        IdRemotePortLabel = 1283,
        IdRemotePort = 1284,
    };

    CConnectionDlg(const CConnectionManager& manager, const QString& defaultPassword,
                   QWidget* parent = nullptr);

    // The results, valid after the dialog closed with Connect.
    int m_nConnectionKind = -1;
    QString m_strPortName;
    QString m_strRemotePort = QStringLiteral("10001");
    int m_nEntryData = -1;
    QString m_strIpAddress = QStringLiteral("192.168.1");
    QString m_strPassword;
    QString m_strPhone;
    // On the modem tab: the chosen entry's port record.
    std::optional<CPortRecord> m_port;

private:
    const CConnectionManager& m_manager;

    void BuildControls();
    void OnSelChange(int tab);
    void FillSerialPorts();
    void FillModems();
    void OnConnect();

    QTabBar* m_pTabs = nullptr;
    QComboBox* m_pList = nullptr;
    QLabel* m_pFirstLabel = nullptr;
    QLineEdit* m_pIpAddress = nullptr;
    QLabel* m_pPhoneLabel = nullptr;
    QLineEdit* m_pPhone = nullptr;
    QLabel* m_pPasswordLabel = nullptr;
    QLineEdit* m_pPassword = nullptr;
    QLabel* m_pRemotePortLabel = nullptr;
    QLineEdit* m_pRemotePort = nullptr;
};
