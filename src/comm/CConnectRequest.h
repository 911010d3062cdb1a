#pragma once

#include "comm/CPortRecord.h"

#include <QString>

#include <optional>

class CConnectionManager;
class QObject;

// One open or close job for the connection worker. The worker owns it from the moment it is
// handed over.
class CConnectRequest {
public:
    enum ECommand { CommandOpen = 1, CommandCloseAll = 2, CommandCloseForExit = 3 };
    enum ESessionKind { SessionDirect = 1, SessionModem = 2, SessionCard = 3, SessionCardNet = 5 };
    enum ETransportKind { TransportSerial = 3, TransportSerialCard = 4, TransportUdp = 5 };

    int m_nCommand = 0;
    CConnectionManager* m_pManager = nullptr;
    // Receives the session's notifications.
    QObject* m_pNotifyWindow = nullptr;
    int m_nSessionKind = 0;
    int m_nTransportKind = 0;
    // The port name; "port:phone" for a modem; "host:port" for UDP.
    QString m_strAddress;
    // The clock password for the direct and modem sessions.
    QString m_strParameter;
    // The modem chosen in the dialog, with its initialisation string; without it the modem
    // session looks the port name up.
    std::optional<CPortRecord> m_port;
};
