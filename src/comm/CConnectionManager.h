#pragma once

#include "comm/CConnectRequest.h"
#include "comm/CDeviceRequests.h"
#include "comm/CPortRecord.h"
#include "comm/wire/CCommTiming.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class CClockSession;
class CCommPort;
class CModuleImage;
class QObject;
class QSettings;

// The one way to the installed bus. It lists the computer's serial ports and modems, keeps the
// open transports (each owning its session), runs open and close requests on worker threads
// of their own, numbers the sessions and routes every request that names a device key to the
// session with the key's session number. Reports reach the user-interface thread only as the
// posted notification.
//
// The manager lock covers the transport list, the session counter, the opens in flight and the
// posts; it is held across a session's short calls (which never wait), never across an open,
// a connect dialogue, a close or a join.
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
    // Ends every connect in flight and every session, then joins the workers.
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

    // Lists the ports anew.
    void RefreshPorts();
    std::optional<CPortRecord> GetPort(int index) const;
    // The first record whose port name is name, compared without regard to case.
    std::optional<CPortRecord> FindPort(const QString& name) const;
    // The names of the plain serial ports.
    int ListComPorts(QStringList& names) const;

    // What the sessions the manager opens are given: the durations they wait by, the local
    // port of the Ethernet card's socket (0 for any free one) and the clock's two login replies.
    void SetTiming(const CCommTiming& timing);
    void SetUdpLocalPort(quint16 port);
    void SetLoginReplies(QList<QByteArray> replies);

    // From now on reports go to mainWindow as the message id; 0 posts nothing. No window also
    // silences the open sessions.
    void SetNotifyMessage(quint32 messageId, QObject* mainWindow);
    // Posts a report to the main window while the message id is set.
    void Post(quint32 wParam, quint32 lParam);

    // Hands request to a new worker thread, which owns it; FALSE when none started.
    bool OpenAsync(CConnectRequest* request);
    // Closes everything on a worker thread, then reports 1006.
    bool CloseAsync();
    // Closes everything on a worker thread, then reports 1005 with detail 1 for session 0.
    bool CloseAllAsync();
    // Stops the connects in flight, closes every session and waits for the open workers; the
    // next session opened is number 0 again. It says goodbye to each peer, so it may take
    // seconds: the user-interface thread runs it through CloseAllAsync.
    void CloseAll();
    // The open transports.
    int SessionCount() const;

    // Routed to the session with the key's session number; without one they do nothing and
    // answer FALSE, 0 or none.
    bool RequestScan(quint32 key) override;
    bool RequestAction(quint32 key) override;
    bool RequestRead(quint32 key);
    bool RequestWrite(quint32 key);
    // Ends the session's pending job at once (1000).
    void Abort(quint32 key);
    void SetNotifyWindow(quint32 key, QObject* window);
    void SetScanMode(quint32 key, bool on) override;
    void PressKey(quint32 key, int code) override;
    bool DrawDevice(quint32 key, const QRect& rect, QPainter& painter) override;
    // The module kind of the image at the key's bus and address; 0 when none has it.
    int GetDeviceType(quint32 key);
    // An address below 0xFF: that image's output count; 0xFF: the images of the bus record.
    int GetDeviceInfo(quint32 key);
    // The image at the key's bus and address, of the last transport that has it.
    CModuleImage* GetImage(quint32 key);

private:
    // Transports go through their own Destroy: the session says goodbye, the reader is joined,
    // then both are deleted.
    struct CDestroyTransport {
        void operator()(CCommPort* port) const;
    };
    using TransportPtr = std::unique_ptr<CCommPort, CDestroyTransport>;
    using Transports = std::vector<TransportPtr>;

    // An open request under way: the session whose connect dialogue runs, so that a close-all
    // can end it, and whether one did.
    struct COpening {
        CClockSession* pSession = nullptr;
        int nNumber = -1;
        bool bCancelled = false;
        // Display streaming asked for the session while it connected: it follows the stop
        // that ends every connect.
        std::optional<bool> scanMode;
    };

    struct CWorker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> pDone;
        bool bOpen = false;
    };

    bool StartWorker(std::unique_ptr<CConnectRequest> request);
    void ConnectionWorker(std::unique_ptr<CConnectRequest> request, std::shared_ptr<std::atomic<bool>> done);
    void Open(const CConnectRequest& request);
    void Reconnect(TransportPtr port, const std::shared_ptr<COpening>& opening);
    void OpenNew(const CConnectRequest& request, const std::shared_ptr<COpening>& opening);
    TransportPtr MakeTransport(int kind) const;
    std::unique_ptr<CClockSession> MakeSession(const CConnectRequest& request) const;
    // Takes out the transports whose sessions are no longer logged in, and the one with the
    // port text (into found); numbering starts again at 0 on an empty list.
    Transports TakeDeadLocked(const QString& portText, TransportPtr& found);
    // Ends the open: a kept transport joins the list unless a close-all came in between (a fresh
    // one counts a session number and stops the display streaming). Answers whether a
    // close-all cancelled the open.
    bool FinishOpen(TransportPtr port, bool keep, bool fresh, const std::shared_ptr<COpening>& opening);
    void JoinOpenWorkers();
    void PostTo(QObject* target, quint32 wParam, quint32 lParam);
    void PostLocked(QObject* target, quint32 wParam, quint32 lParam);
    CClockSession* FindSessionLocked(quint32 key) const;
    bool Request(quint32 key, bool (CClockSession::*request)(quint32));
    static int OpenCause(const CCommPort& port);
    static QString WirePortText(const CConnectRequest& request);

    std::function<QList<CPortRecord>()> m_listPorts;
    CCommTiming m_timing;
    quint16 m_nUdpLocalPort;
    QList<QByteArray> m_loginReplies;

    mutable std::mutex m_lock;
    QList<CPortRecord> m_ports;
    Transports m_transports;
    std::vector<std::shared_ptr<COpening>> m_opening;
    quint32 m_nMessageId = 0;
    QObject* m_pMainWindow = nullptr;
    int m_nSessionCounter = 0;

    // Each request runs on a thread of its own; finished ones are joined when the next starts,
    // the open ones by a close-all, the rest when the manager goes.
    std::mutex m_workerLock;
    std::vector<CWorker> m_workers;
};
