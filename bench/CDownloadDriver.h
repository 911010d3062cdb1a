#pragma once

#include "comm/transfer/CImExModel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QTimer>

class CConnectionManager;

// Downloads what a scan found as the upload/download dialog does, through the connection
// manager's session 0 on the real session and transport: the dialog's model lists the bus,
// every listed module gets one read request in list order, the next goes out on each "read
// done", and a refused request is asked again after the dialog's pause. Only what the dialog
// does on the wire is here: no job, no converters, no widgets.
class CDownloadDriver : public QObject {
public:
    // One download: its time from the first request to the last "read done".
    struct CRun {
        bool bOk = false;
        double dSeconds = 0;
        int nModules = 0;
        int nRefused = 0; // requests the session refused and the driver asked again
    };

    explicit CDownloadDriver(CConnectionManager& manager);

    // Opens session 0 of the given kind over the given transport; FALSE when it did not open.
    bool Connect(int sessionKind, int transportKind, const QString& address, const QString& password);
    // A whole-bus scan that ran to its end, and the list built from it.
    bool Scan();
    const CImExModel& Model() const { return m_model; }
    CRun Download();

    bool event(QEvent* event) override;

private:
    enum EPhase { PhaseIdle, PhaseConnecting, PhaseScanning, PhaseReading, PhaseDone, PhaseFailed };

    void OnNotify(int code, int detail, quint32 key);
    void RequestNext();
    void SendRequest();
    void End(EPhase phase);
    bool RunUntilEnd(int boundMs);

    CConnectionManager& m_manager;
    CImExModel m_model{CImExModel::ModeRead};
    QEventLoop m_loop;
    QTimer m_retry;
    QElapsedTimer m_clock;
    EPhase m_nPhase = PhaseIdle;
    bool m_bOpen = false;
    quint32 m_nPendingKey = 0;
    int m_nRetries = 0;
    CRun m_run;
};
