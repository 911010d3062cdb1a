#pragma once

#include "comm/CConnectRequest.h"
#include "comm/CDeviceRequests.h"
#include "comm/CPortRecord.h"

#include <QList>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QObject;
class QSettings;

// The one way to the installed bus. It lists the computer's serial ports and modems, runs
// open and close requests on worker threads of their own, numbers the sessions and routes
// every request that names a device key to the session with the key's session number.
// Reports reach the user-interface thread only as the posted notification.
class CConnectionManager : public CDeviceRequests {
public:
    static constexpr int kMaxPorts = 32;
    // Why an open failed, as the detail of 1002 carries it.
    enum EOpenCause { OpenUnknown = 0, OpenNotFound = 1, OpenNoPermission = 2, OpenInUse = 3, OpenBadAddress = 4 };

    // The port table as listPorts gives it, each time the connection dialog opens (an
    // adapter plugged in after start-up shows too); empty until then.
    explicit CConnectionManager(std::function<QList<CPortRecord>()> listPorts);
    // A port table fixed for the life of the manager.
    explicit CConnectionManager(QList<CPortRecord> ports);
    ~CConnectionManager() override;

    CConnectionManager(const CConnectionManager&) = delete;
    CConnectionManager& operator=(const CConnectionManager&) = delete;

    // The serial ports of the computer, then the port paths of the profile's "Ports/Extra"
    // list (a leading "~/" is the home folder; a pty or a /dev/serial/by-id link), then the
    // modems the profile's "Modems" list names, each with the port it is attached to and its
    // initialisation string.
    static QList<CPortRecord> EnumeratePorts(QSettings& profile);
    // A modem's initialisation string: cut at its first "<cr>", ending with one CR.
    static QString MakeInitString(const QString& userInit);

    // Lists the ports anew; the records handed out before are gone.
    void RefreshPorts();
    const CPortRecord* GetPort(int index) const;
    const CPortRecord* FindPort(const QString& name) const;
    // The names of the plain serial ports.
    int ListComPorts(QStringList& names) const;

    // From now on reports go to mainWindow as the message id; 0 posts nothing.
    void SetNotifyMessage(quint32 messageId, QObject* mainWindow);
    // Posts a report to the main window while the message id is set.
    void Post(quint32 wParam, quint32 lParam);

    // Hands request to a new worker thread, which owns it; FALSE when none started.
    bool OpenAsync(CConnectRequest* request);
    // Closes everything on a worker thread, then reports 1006.
    bool CloseAsync();
    // Closes everything on a worker thread, then reports 1005 with detail 1 for session 0.
    bool CloseAllAsync();
    // Closes every session; the next session opened is number 0 again.
    void CloseAll();
    void SetNotifyWindow(quint32 key, QObject* window);
    int SessionCount() const;

    bool RequestScan(quint32 key) override;
    bool RequestAction(quint32 key) override;

private:
    // An open session: its number and the window its device reports go to.
    struct CSessionEntry {
        int nNumber = 0;
        QString strAddress;
        QObject* pNotifyWindow = nullptr;
    };

    bool StartWorker(std::unique_ptr<CConnectRequest> request);
    void ConnectionWorker(std::unique_ptr<CConnectRequest> request, std::shared_ptr<std::atomic<bool>> done);
    void Open(const CConnectRequest& request);
    void PostTo(QObject* target, quint32 wParam, quint32 lParam);
    CSessionEntry* FindSession(quint32 key);

    std::function<QList<CPortRecord>()> m_listPorts;
    QList<CPortRecord> m_ports;
    mutable std::mutex m_lock;
    std::vector<CSessionEntry> m_sessions;
    quint32 m_nMessageId = 0;
    QObject* m_pMainWindow = nullptr;
    int m_nSessionCounter = 0;

    // Each request runs on a thread of its own; finished ones are joined when the next starts,
    // the rest when the manager goes.
    struct CWorker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> pDone;
    };
    std::mutex m_workerLock;
    std::vector<CWorker> m_workers;
};
