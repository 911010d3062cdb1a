/*
 * Turns the connection manager's asynchronous notifications into three blocking calls: connect,
 * scan and download. Each call sets a phase, sends a request and waits in a nested event loop
 * until OnNotify, by way of End, moves the phase to done or failed. A refused request leaves its
 * key in m_nPendingKey, and the single-shot timer sends that key again. Connect comes first, then
 * Scan, because Download walks the list that Scan builds.
 */
#include "CDownloadDriver.h"

#include "comm/CConnectRequest.h"
#include "comm/CConnectionManager.h"
#include "platform/CNotifyEvent.h"

namespace {

// The dialog's pause before a refused request is asked again, and how long it keeps asking.
constexpr int kRetryMs = 20;
constexpr int kRetryForMs = 3000;
constexpr int kReadDone = 6;
constexpr int kReadFailed = 7;
constexpr int kConnectBoundMs = 30000;
constexpr int kScanBoundMs = 120000;
constexpr int kDownloadBoundMs = 600000;

} // namespace

CDownloadDriver::CDownloadDriver(CConnectionManager& manager) : m_manager(manager) {
    m_retry.setSingleShot(true);
    // Time is counted in pauses, not read from a clock: 150 * 20 reaches 3000, so the 150th
    // refusal of one key ends the phase.
    connect(&m_retry, &QTimer::timeout, this, [this] {
        ++m_run.nRefused;
        if (++m_nRetries * kRetryMs >= kRetryForMs)
            End(PhaseFailed);
        else
            SendRequest();
    });
}

bool CDownloadDriver::Connect(int sessionKind, int transportKind, const QString& address,
                              const QString& password) {
    m_manager.SetNotifyMessage(CNotifyEvent::kMessageId, this);
    auto* request = new CConnectRequest;
    request->m_nCommand = CConnectRequest::CommandOpen;
    request->m_pManager = &m_manager;
    request->m_pNotifyWindow = this;
    request->m_nSessionKind = sessionKind;
    request->m_nTransportKind = transportKind;
    request->m_strAddress = address;
    request->m_strParameter = password;
    m_bOpen = false;
    if (!m_manager.OpenAsync(request))
        return false;
    m_nPhase = PhaseConnecting;
    RunUntilEnd(kConnectBoundMs);
    return m_bOpen;
}

bool CDownloadDriver::Scan() {
    m_nPhase = PhaseScanning;
    m_nPendingKey = CImExModel::kWholeBus;
    m_nRetries = 0;
    SendRequest();
    if (!RunUntilEnd(kScanBoundMs))
        return false;
    // Types and device information are read from the manager only once the scan has ended, and
    // BuildList then works on the finished map.
    m_model.BuildBusMap([this](int a) {
        const quint32 key = CImExModel::ModuleKey(a);
        return CImExModel::CModuleInfo{m_manager.GetDeviceType(key), m_manager.GetDeviceInfo(key)};
    });
    m_model.BuildList();
    return true;
}

CDownloadDriver::CRun CDownloadDriver::Download() {
    m_run = CRun();
    m_model.RestartCursor();
    m_nPhase = PhaseReading;
    m_clock.start();
    // With an empty list this call already ends the phase, before the loop has started.
    RequestNext();
    m_run.bOk = RunUntilEnd(kDownloadBoundMs);
    return m_run;
}

// The user-interface thread sleeps in its event loop between notifications, as the dialog's does.
bool CDownloadDriver::RunUntilEnd(int boundMs) {
    QTimer bound;
    bound.setSingleShot(true);
    connect(&bound, &QTimer::timeout, &m_loop, &QEventLoop::quit);
    bound.start(boundMs);
    // End may have run by now, and quit() on a loop that is not running is lost, so exec() would
    // then sit until the bound.
    if (m_nPhase != PhaseDone && m_nPhase != PhaseFailed)
        m_loop.exec();
    const bool done = m_nPhase == PhaseDone;
    // Neither end phase was reached, as when the bound ran out, so the manager is told to drop the
    // work.
    if (m_nPhase != PhaseDone && m_nPhase != PhaseFailed)
        m_manager.Abort(CImExModel::kWholeBus);
    // In the idle phase late notifications start nothing and End changes no phase.
    m_nPhase = PhaseIdle;
    return done;
}

bool CDownloadDriver::event(QEvent* event) {
    if (event->type() != CNotifyEvent::EventType())
        return QObject::event(event);
    const auto* notify = static_cast<CNotifyEvent*>(event);
    OnNotify(notify->Code(), notify->Detail(), notify->LParam());
    return true;
}

void CDownloadDriver::OnNotify(int code, int detail, quint32 key) {
    if (code == ToInt(ENotifyCode::SessionOpen)) {
        m_bOpen = true;
        if (m_nPhase == PhaseConnecting)
            End(PhaseDone);
    } else if (code == ToInt(ENotifyCode::SessionClosed)) {
        m_bOpen = false;
        End(PhaseFailed);
    } else if (code == ToInt(ENotifyCode::Scanning) && m_nPhase == PhaseScanning) {
        // The shift binds before the mask, so this takes bits 8 to 15: a key of 0x1234 gives 0x12.
        switch (CImExModel::ClassifyScanNotice(int(key >> 8 & 0xFF))) {
        case CImExModel::ScanFailed:
            End(PhaseFailed);
            break;
        case CImExModel::ScanThrough:
            End(PhaseDone);
            break;
        case CImExModel::ScanAt:
            break;
        }
    } else if (code == ToInt(ENotifyCode::Transfer) && m_nPhase == PhaseReading) {
        if (detail == kReadDone) {
            ++m_run.nModules;
            RequestNext();
        } else if (detail == kReadFailed) {
            End(PhaseFailed);
        }
    }
}

void CDownloadDriver::RequestNext() {
    const qint64 key = m_model.NextCheckedEntry();
    // A negative entry marks the end of the list; the time is taken here, before the loop unwinds.
    if (key < 0) {
        m_run.dSeconds = double(m_clock.nsecsElapsed()) / 1e9;
        End(PhaseDone);
        return;
    }
    m_nPendingKey = quint32(key);
    m_nRetries = 0;
    SendRequest();
}

void CDownloadDriver::SendRequest() {
    const bool taken = m_nPhase == PhaseScanning ? m_manager.RequestScan(m_nPendingKey)
                                                 : m_manager.RequestRead(m_nPendingKey);
    if (!taken)
        m_retry.start(kRetryMs);
}

void CDownloadDriver::End(EPhase phase) {
    // Stopped before the idle test, so that a waiting retry cannot send after the end.
    m_retry.stop();
    if (m_nPhase == PhaseIdle)
        return;
    m_nPhase = phase;
    m_loop.quit();
}
