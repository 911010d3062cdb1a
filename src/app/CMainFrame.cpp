/*
 * Runs the main window: a bus tree on the left, one form at a time on the right, and a status bar.
 * The window is the job's host, so the job calls back here to show, refresh or detach forms, and
 * it is also the target of the connection manager's notices, which event unpacks and
 * OnStatusMessage turns into status texts, session flags and calls to the form. One timer drives
 * both the auto save countdown and the polling of the form. Closing takes two passes, because the
 * connections are closed before the job's save question is asked.
 */
#include "app/CMainFrame.h"

#include "comm/CConnectRequest.h"
#include "comm/CConnectionDlg.h"
#include "comm/CConnectionManager.h"
#include "comm/CImExDialog.h"
#include "document/CAutoSavePause.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CDocController.h"
#include "platform/CNotifyEvent.h"
#include "platform/DeviceKey.h"
#include "platform/CPrompt.h"
#include "views/CBolvarView.h"
#include "views/CFieldTyping.h"
#include "views/CFormRegistry.h"
#include "views/CQuorvelView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>

namespace {

// The key of session 0 as a whole.
constexpr quint32 kFirstSession = DeviceKey::WholeSession(0);
// Smallest widths of the session pane in pixels: before any session text is shown, and once there
// is one.
constexpr int kSessionPaneIdle = 48;
constexpr int kSessionPaneActive = 72;

} // namespace

// The panes, status bar and menus are made before the window is handed to the job and the
// connection manager, because their calls back use the tree, the form and the labels. The tree is
// filled after that, and the commands are brought up to date last.
CMainFrame::CMainFrame(CBolvarDoc& doc, CDocController& controller, CConnectionManager& manager,
                       const CFormRegistry& forms, QSettings& settings, QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_controller(controller), m_manager(manager), m_forms(forms),
      m_settings(settings), m_openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    m_pTyping = new CFieldTyping(this);
    connect(m_pTyping, &CFieldTyping::UndoKeyPressed, this, &CMainFrame::UpdateCommandUI);
    CreateClient();
    CreateStatusBar();
    CreateMenus();
    // The controller asks for a path through this function; a cancelled dialog answers with an
    // empty string.
    m_controller.SetSavePathChooser([this](const QString& proposed) {
        QFileDialog dialog(this, QStringLiteral("Save As"), proposed, CDocController::FileFilter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(CDocController::DefaultExtension());
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    });
    m_doc.SetHost(this);
    m_manager.SetNotifyMessage(CNotifyEvent::kMessageId, this);
    m_pTree->Refresh(CBolvarView::kBusNode, false);
    UpdateCommandUI();
}

// The job and the connection manager are only referred to here and may outlive the window, so both
// are told to stop calling it.
CMainFrame::~CMainFrame() {
    m_manager.SetNotifyMessage(0, nullptr);
    m_doc.SetHost(nullptr);
}

void CMainFrame::PlaceOnWorkArea() {
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        setGeometry(0, 0, area.right(), area.bottom());
    }
}

// The splitter: the bus tree 256 wide on the left, the form pane on the right, which
// scrolls when the form is larger than the pane.
void CMainFrame::CreateClient() {
    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pTree = new CBolvarView(m_doc, *this, m_forms, m_pSplitter);
    m_pRightPane = new QScrollArea(m_pSplitter);
    m_pRightPane->setWidgetResizable(true);
    m_pSplitter->addWidget(m_pTree);
    m_pSplitter->addWidget(m_pRightPane);
    // The user may drag the tree shut but not the form pane, and extra width from a larger window
    // goes to the form.
    m_pSplitter->setCollapsible(0, true);
    m_pSplitter->setCollapsible(1, false);
    m_pSplitter->setStretchFactor(1, 1);
    m_pSplitter->setSizes({kTreeWidth, 1000});
    setCentralWidget(m_pSplitter);

    // Zero means that no auto save is pending. The timer itself keeps running whatever the
    // countdown says.
    m_nAutoSaveCountdown = 0;
    m_timer.setInterval(kTimerPeriod);
    connect(&m_timer, &QTimer::timeout, this, &CMainFrame::OnTimer);
    m_timer.start();
}

void CMainFrame::CreateStatusBar() {
    m_pMessagePane = new QLabel(QStringLiteral("For Help, press F1"), this);
    m_pSessionPane = new QLabel(QStringLiteral("  "), this);
    m_pSessionPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pSessionPane->setEnabled(false);
    m_pSessionPane->setMinimumWidth(kSessionPaneIdle);
    statusBar()->addWidget(m_pMessagePane, 1);
    statusBar()->addPermanentWidget(m_pSessionPane);
}

// Forms get a window they may change, while this method is const, hence the cast.
CFormLinks CMainFrame::FormLinks() const {
    return {const_cast<CMainFrame*>(this), m_pTree, &m_doc, &m_manager};
}

// The tree's current width in pixels, which is 0 while it is collapsed.
int CMainFrame::TreeColumnWidth() const {
    return m_pSplitter->sizes().value(0);
}

// ---- The right pane

CBusItemView* CMainFrame::CreateCoverPage() {
    return new CQuorvelView(FormLinks());
}

// The old form's field being edited hands in nothing: taking the form out moves the focus,
// and the job may already be another (undo, redo, a new job). The cover page shown already
// is filled again rather than made anew.
void CMainFrame::ShowForm(CBusItemView* form) {
    // A null form asks for the cover page, and a form without a document is how the cover page is
    // recognised.
    if (!form && m_pForm && !m_pForm->GetDocument()) {
        m_pForm->OnInitialUpdate();
        return;
    }
    if (!form)
        form = CreateCoverPage();
    if (m_pForm)
        m_pForm->SilenceFocusedField();
    // takeWidget gives the old form back to the caller, while setWidget makes the scroll area
    // owner of the new one. The old form is deleted last, when m_pForm and the pane already hold
    // its successor.
    QWidget* old = m_pRightPane->takeWidget();
    m_pForm = form;
    // The tree is the connection's context object, so the link ends when either the form or the
    // tree is destroyed.
    connect(form, &CBusItemView::TreeRefreshRequested, m_pTree, [this](int a) { m_pTree->Refresh(a, true); });
    m_pRightPane->setWidget(form);
    form->OnInitialUpdate();
    delete old;
}

// Leaves the pane empty and m_pForm null until the next ShowForm; the methods that pass something
// on to the form test for that.
void CMainFrame::TakeFormOut() {
    if (!m_pForm)
        return;
    m_pForm->SilenceFocusedField();
    delete m_pRightPane->takeWidget();
    m_pForm = nullptr;
}

// Focus on the scroll area itself counts too, as well as on anything inside it.
bool CMainFrame::IsFormActive() const {
    const QWidget* focus = QApplication::focusWidget();
    return m_pForm && focus && (focus == m_pRightPane || m_pRightPane->isAncestorOf(focus));
}

void CMainFrame::CommitTyping() {
    m_pTyping->CommitTyping(m_pRightPane);
}

// A field's typing not yet handed in is the first thing Undo takes back.
void CMainFrame::OnUndo() {
    // When there was typing to take back, the job's own undo step is left for the next Undo.
    if (!m_pTyping->RevertTyping())
        m_pTree->OnUndo(true);
}

// ---- The document's host

void CMainFrame::ShowCoverPage() {
    ShowForm(nullptr);
}

void CMainFrame::RefreshInputForm() {
    if (m_pForm)
        m_pForm->UpdateFormRows();
}

// The cover page is bound to the job alone, which outlives every whole-job copy. A device's
// form goes without a cover page in its place: the tree shows the next form itself.
void CMainFrame::DetachForm() {
    if (m_pForm && m_pForm->GetDocument())
        TakeFormOut();
}

void CMainFrame::RefreshAll() {
    m_pTree->RefreshAfterStep();
    UpdateCommandUI();
}

// The count is in timer periods. A new value replaces the running countdown, and 0 stops it.
void CMainFrame::SetAutoSaveCountdown(int ticks) {
    m_nAutoSaveCountdown = ticks;
    UpdateCommandUI();
}

// ---- Timer and notifications

void CMainFrame::OnTimer() {
    // The save falls due on the tick that reaches zero: a countdown of 2 becomes 1 on the first
    // tick, and 0 with the call on the second. It then rests at 0 until it is set again.
    if (m_nAutoSaveCountdown > 0 && --m_nAutoSaveCountdown == 0)
        OnAutoSaveDue();
    // The timer also fires inside the transfer dialog's own event loop, so the flag is needed to
    // keep the form from polling while that dialog is open.
    if (m_bSessionOpen && !m_bTransferOpen)
        ForwardToForm(CNotifyEvent::MakeWParam(ENotifyCode::Poll, 0), 0);
    UpdateCommandUI();
}

// The job has gone unsaved since its last change for the whole countdown. A checked Auto
// Save keeps it in its own file; never in the middle of a dialog, where the job may be half
// changed: the save waits for the dialog to close.
void CMainFrame::OnAutoSaveDue() {
    if (!m_doc.m_nAutoSave || !m_doc.IsModified())
        return;
    if (QApplication::activeModalWidget()) {
        // One tick is put back, so the check is repeated on each timer period until no dialog is
        // open.
        m_nAutoSaveCountdown = 1;
        return;
    }
    if (m_controller.AutoSave())
        statusBar()->showMessage(QStringLiteral("Auto Save: %1 saved.").arg(m_doc.GetTitle()), kAutoSaveNotice);
}

// The connection manager's notices come as a custom Qt event carrying two 32-bit words, and so are
// handled on the window's own thread.
bool CMainFrame::event(QEvent* event) {
    if (event->type() == CNotifyEvent::EventType()) {
        const auto* notify = static_cast<CNotifyEvent*>(event);
        OnStatusMessage(notify->WParam(), notify->LParam());
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::SetMessage(const QString& text) {
    m_pMessagePane->setText(text);
}

void CMainFrame::SetSessionPane(const QString& text) {
    m_pSessionPane->setEnabled(true);
    m_pSessionPane->setText(text);
    // The pane grows to fit the text plus 12 pixels but never below 72: a text 80 pixels wide asks
    // for 92, one of 50 pixels for 72.
    m_pSessionPane->setMinimumWidth(
        std::max(kSessionPaneActive, m_pSessionPane->fontMetrics().horizontalAdvance(text) + 12));
}

// A notice that arrives while no form is shown is dropped.
void CMainFrame::ForwardToForm(quint32 wParam, quint32 lParam) {
    if (m_pForm)
        m_pForm->OnNotify(wParam, lParam);
}

void CMainFrame::OnStatusMessage(quint32 wParam, quint32 lParam) {
    // The upper 16 bits hold the code and the lower 16 a detail whose meaning depends on it:
    // 0x03ED0001 is code 1005 with detail 1.
    const auto code = static_cast<ENotifyCode>(wParam >> 16);
    const int flag = static_cast<int>(wParam & 0xFFFF);
    switch (code) {
    case ENotifyCode::Connect:
        // A detail other than zero reports an attempt under way, zero one that failed.
        if (flag) {
            SetMessage(QStringLiteral("Connecting . . ."));
        } else {
            m_bSessionOpen = false;
            m_bConnecting = false;
            SetMessage(QStringLiteral("Connection Failed"));
        }
        break;
    case ENotifyCode::LineBusy:
        m_bConnecting = false;
        SetMessage(QStringLiteral("Communication Line Busy"));
        // The commands are updated before the message box opens, since the box holds this method
        // until it is answered and the attempt is already over. The detail is the cause that
        // ShowOpenFailure explains.
        UpdateCommandUI();
        ShowOpenFailure(flag);
        break;
    case ENotifyCode::Ringing:
        SetMessage(QStringLiteral("Ringing . . ."));
        break;
    case ENotifyCode::SessionOpen:
        m_bSessionOpen = true;
        m_bConnecting = false;
        SetMessage(QString());
        SetSessionPane(QStringLiteral("Session Open"));
        ForwardToForm(wParam, lParam);
        break;
    case ENotifyCode::SessionClosed:
        // The code comes in two stages: detail 0 announces that closing has begun, any other
        // detail that it is finished. The flags are cleared at the second stage, so the session
        // still counts as open in between.
        if (flag) {
            m_bSessionOpen = false;
            m_bConnecting = false;
            m_bClosingAll = false;
            SetMessage(QString());
            SetSessionPane(QStringLiteral("Session Closed"));
            ForwardToForm(wParam, lParam);
        } else {
            SetMessage(QStringLiteral("Shutting down conneciton . . ."));
            // Draws the text at once instead of at the next turn of the event loop.
            m_pMessagePane->repaint();
        }
        break;
    case ENotifyCode::ClosedOnExit:
        FrameClose();
        // Returns without the update below: FrameClose has either closed the window or reported
        // the closed session itself, which updates the commands.
        return;
    case ENotifyCode::Scanning:
        // The address takes one byte per part from the top of lParam, and the lowest byte is not
        // shown: 0x00008000 reads as 0.0.128.
        SetMessage(QStringLiteral("Scanning %1.%2.%3")
                       .arg(lParam >> 24)
                       .arg((lParam >> 16) & 0xFF)
                       .arg((lParam >> 8) & 0xFF));
        break;
    case ENotifyCode::Display:
    case ENotifyCode::OutputState:
        ForwardToForm(wParam, lParam);
        break;
    case ENotifyCode::RefreshTree:
        m_pTree->Refresh(-1, false);
        break;
    default:
        return;
    }
    UpdateCommandUI();
}

// ---- Closing: every connection is closed on the worker first; the window closes on 1006.

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Set by FrameClose once the job agrees to the exit; its call to close comes back here and is
    // then accepted.
    if (m_bMayClose) {
        event->accept();
        return;
    }
    event->ignore();
    // Further attempts to close while the connections are still being closed are ignored, so
    // closing is not started twice.
    if (m_bClosing)
        return;
    // Typing still in a field is handed to the job first, so that the save question in FrameClose
    // takes it into account.
    CommitTyping();
    m_bClosing = true;
    // No polling and no auto save should run during the closing; FrameClose starts the timer again
    // if the window stays open.
    m_timer.stop();
    OnStatusMessage(CNotifyEvent::MakeWParam(ENotifyCode::SessionClosed, 0), 0);
    // FALSE means that no notice will follow, so the second half runs straight away. Otherwise
    // ClosedOnExit starts it.
    if (!m_manager.CloseAsync())
        FrameClose();
}

// A save question cancelled leaves the window open with every connection closed: the timer
// runs again and the session shows as closed.
void CMainFrame::FrameClose() {
    // Cleared first, so that the window can be closed again later if the save question is
    // cancelled.
    m_bClosing = false;
    if (m_controller.CanExit()) {
        m_bMayClose = true;
        close();
        return;
    }
    m_timer.start();
    OnStatusMessage(CNotifyEvent::MakeWParam(ENotifyCode::SessionClosed, 1), kFirstSession);
}

// ---- Connection commands

std::unique_ptr<CConnectRequest> CMainFrame::MakeConnectRequest(const CConnectionDlg& dialog,
                                                                QObject* notify) {
    // The address is put together according to the kind of connection: the modem joins port name
    // and phone number with a colon, as in ttyS0:5550100, the Ethernet card joins IP address and
    // remote port the same way, and the other two use the port name alone. Only the modem and
    // direct kinds pass on a password.
    auto request = std::make_unique<CConnectRequest>();
    request->m_pNotifyWindow = notify;
    switch (dialog.m_nConnectionKind) {
    case CConnectionDlg::TabModem:
        request->m_nSessionKind = CConnectRequest::SessionModem;
        request->m_nTransportKind = CConnectRequest::TransportSerial;
        request->m_strAddress = dialog.m_strPortName + u':' + dialog.m_strPhone;
        request->m_strParameter = dialog.m_strPassword;
        request->m_port = dialog.m_port;
        break;
    case CConnectionDlg::TabDirect:
        request->m_nSessionKind = CConnectRequest::SessionDirect;
        request->m_nTransportKind = CConnectRequest::TransportSerial;
        request->m_strAddress = dialog.m_strPortName;
        request->m_strParameter = dialog.m_strPassword;
        break;
    case CConnectionDlg::TabSerialCard:
        request->m_nSessionKind = CConnectRequest::SessionCard;
        request->m_nTransportKind = CConnectRequest::TransportSerialCard;
        request->m_strAddress = dialog.m_strPortName;
        break;
    case CConnectionDlg::TabEthernetCard:
        request->m_nSessionKind = CConnectRequest::SessionCard;
        request->m_nTransportKind = CConnectRequest::TransportUdp;
        request->m_strAddress = dialog.m_strIpAddress + u':' + dialog.m_strRemotePort;
        break;
    default:
        // Null tells OnConnect that this tab has no connection behind it.
        return nullptr;
    }
    return request;
}

void CMainFrame::OnConnect() {
    const QString password =
        m_settings.value(QStringLiteral("Settings/ClockPassword"), QString::fromLatin1(kDefaultClockPassword))
            .toString();
    // The ports are listed again before the dialog is built, so that an adapter plugged in since
    // the last time can be chosen.
    m_manager.RefreshPorts();
    CConnectionDlg dialog(m_manager, password, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::unique_ptr<CConnectRequest> request = MakeConnectRequest(dialog, this);
    if (!request) {
        m_doc.Prompt().ShowMessage(QStringLiteral("This type of connection is under development!"),
                                   CPrompt::Icon::None, CPrompt::Buttons::Ok);
        return;
    }
    // Kept for ShowOpenFailure, because the failure notice carries a cause but not the port. For a
    // modem this is the port name without the phone number.
    m_strConnectingTo = dialog.m_nConnectionKind == CConnectionDlg::TabEthernetCard ? request->m_strAddress
                                                                                     : dialog.m_strPortName;
    // The request is released to the manager, so this window must not use it afterwards. The flag
    // set here is cleared by the notice that the attempt opened, failed or was closed.
    m_bConnecting = m_manager.OpenAsync(request.release());
    UpdateCommandUI();
}

void CMainFrame::OnDisconnect() {
    if (m_doc.Prompt().ShowMessage(QStringLiteral("Do you want to close the connection?"),
                                   CPrompt::Icon::Question, CPrompt::Buttons::YesNoCancel,
                                   QStringLiteral("Question")) != CPrompt::Answer::Yes)
        return;
    OnStatusMessage(CNotifyEvent::MakeWParam(ENotifyCode::SessionClosed, 0), 0);
    // The sessions say goodbye to their peers, which may take seconds: a worker closes them
    // and reports 1005 with detail 1 when it is done.
    m_bClosingAll = m_manager.CloseAllAsync();
    // With no worker started, nobody would report the end, so the finished stage is reported from
    // here.
    if (!m_bClosingAll)
        OnStatusMessage(CNotifyEvent::MakeWParam(ENotifyCode::SessionClosed, 1), kFirstSession);
    UpdateCommandUI();
}

// Why the port did not open, in one message box: the status bar only says the line is busy.
void CMainFrame::ShowOpenFailure(int cause) {
    const QString& port = m_strConnectingTo;
    QString text;
    switch (cause) {
    case CConnectionManager::OpenNotFound:
        text = QStringLiteral("The port %1 was not found. Check that the cable or adapter is plugged in, "
                              "or choose another port.")
                   .arg(port);
        break;
    case CConnectionManager::OpenNoPermission:
        text = QStringLiteral("You may not use the port %1. Add your user to the \"dialout\" group, "
                              "then log out and log in again.")
                   .arg(port);
        break;
    case CConnectionManager::OpenInUse:
        text = QStringLiteral("The port %1 is in use by another program, such as ModemManager or brltty. "
                              "Close that program, or choose another port.")
                   .arg(port);
        break;
    case CConnectionManager::OpenBadAddress:
        // In this case the stored text is the address and port typed for an Ethernet card rather
        // than a port name.
        text = QStringLiteral("%1 is not a valid address and port.").arg(port);
        break;
    default:
        text = QStringLiteral("The port %1 could not be opened.").arg(port);
        break;
    }
    m_doc.Prompt().ShowMessage(text, CPrompt::Icon::Warning, CPrompt::Buttons::Ok);
}

// The upload/download dialog, with the job's auto save paused while it runs; session 0
// reports to this window again after it.
void CMainFrame::OnTransfer(int mode) {
    // Typing still in a field goes into the job before the dialog works with it.
    CommitTyping();
    {
        // The inner block ends the dialog and then the pause, in that order, before session 0 is
        // pointed back at this window.
        CAutoSavePause pause(m_doc);
        CImExDialog dialog(m_manager, m_doc.Prompt(), this);
        dialog.m_pDoc = &m_doc;
        dialog.m_pFrame = this;
        dialog.m_nMode = mode;
        m_bTransferOpen = true;
        dialog.exec();
        m_bTransferOpen = false;
    }
    m_manager.SetNotifyWindow(0, this);
    UpdateCommandUI();
}
