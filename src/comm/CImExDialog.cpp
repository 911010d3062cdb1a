/*
 * Scans the bus of session 0 and carries module settings between the system and the job, in one
 * direction per dialog. A button sets the state in m_model and sends a first request; the
 * session's reports come back as posted events through OnNotify, which asks for the next checked
 * entry until none is left. A write has two passes: the checked modules are read, the job is
 * converted into their images, then the images are written. m_nPendingKey and m_nRetries carry a
 * refused request over to the retry timer. The mode, document and frame must be set before the
 * dialog is first shown.
 */
#include "comm/CImExDialog.h"

#include "comm/CConnectionManager.h"
#include "comm/CImExListBox.h"
#include "comm/CTransferHost.h"
#include "comm/transfer/CImExConverters.h"
#include "comm/transfer/CModuleImage.h"
#include "devices/clock/CDTCDoc.h"
#include "document/CBolvarDoc.h"
#include "document/COptionLists.h"
#include "platform/CNotifyEvent.h"
#include "platform/CPrompt.h"
#include "platform/ControlId.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr quint32 kWholeBus = CImExModel::kWholeBus;
// These ranges are where the progress bar starts. A scan moves it by module address; in a read or
// write, a BlockStart report replaces the range with its own count.
constexpr int kScanRange = 127;
constexpr int kReadRange = 8;
constexpr int kWriteRange = 16;

// These numbers must match the details the session puts into its Transfer and BlockProgress
// reports.
enum ETransferDetail { ReadDone = 6, ReadFailed = 7, WriteDone = 9, WriteFailed = 10 };
enum EBlockDetail { BlockStart = 1, BlockStep = 2 };

// Hands the widget back with its own type, so creating, numbering and storing it fit in one
// expression.
template <typename W> W* Numbered(W* widget, int id) {
    ControlId::Set(widget, id);
    return widget;
}

} // namespace

CImExDialog::CImExDialog(CConnectionManager& manager, CPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_manager(manager), m_prompt(prompt) {
    ControlId::MarkScope(this);
    setWindowTitle(QStringLiteral("Upload Download Control Center"));
    BuildControls();
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &CImExDialog::RetryRequest);
    m_writePause.setSingleShot(true);
    // Runs after the pause that follows each finished write: it asks for the next checked module,
    // or closes the dialog as accepted when there is none.
    connect(&m_writePause, &QTimer::timeout, this, [this] {
        if (!RequestNext())
            done(QDialog::Accepted);
    });
}

// A dialog that goes without closing withdraws the reports too.
CImExDialog::~CImExDialog() {
    // The flag is set on the first show and cleared by done(), so a dialog that was never shown
    // does not take the reports away from another window.
    if (m_bNotified)
        m_manager.SetNotifyWindow(0, nullptr);
}

void CImExDialog::BuildControls() {
    m_stcHelp = Numbered(new QLabel(QStringLiteral("Static"), this), IdHelp);
    m_stcHelp->setWordWrap(true);
    m_stcProgress = Numbered(new QLabel(QStringLiteral("Progress"), this), IdProgressText);
    m_stcProgress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_stcProgress->hide();
    m_progress = Numbered(new QProgressBar(this), IdProgress);
    m_progress->setTextVisible(false);
    m_progress->hide();
    m_list = Numbered(new CImExListBox(this), IdList);
    // OnInitDialog assigns a new model to the same member, so this address stays valid.
    m_list->SetModel(&m_model);
    m_btnScan = Numbered(new QPushButton(QStringLiteral("Scan"), this), IdScan);
    m_btnAction = Numbered(new QPushButton(QStringLiteral("Action"), this), IdAction);
    m_btnClose = Numbered(new QPushButton(QStringLiteral("Close"), this), IdClose);
    // In a QDialog, push buttons are auto-default, and Enter could otherwise start a scan or a
    // write.
    for (QPushButton* button : {m_btnScan, m_btnAction, m_btnClose})
        button->setAutoDefault(false);
    connect(m_btnScan, &QPushButton::clicked, this, &CImExDialog::OnScan);
    connect(m_btnAction, &QPushButton::clicked, this, &CImExDialog::OnAction);
    // Close takes the same way as Escape, through reject(), so a running job is aborted in both
    // cases.
    connect(m_btnClose, &QPushButton::clicked, this, &CImExDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_btnScan);
    buttons->addWidget(m_btnAction);
    buttons->addStretch();
    buttons->addWidget(m_btnClose);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(m_stcHelp, 1, 0, 1, 2);
    grid->addWidget(m_stcProgress, 2, 0, 1, 2);
    grid->addWidget(m_progress, 3, 0, 1, 2);
    grid->setRowStretch(0, 1);
    // The template's 338 x 234 dialog units.
    const QFontMetrics metrics(font());
    // A dialog unit is a quarter of the average character width and an eighth of the character
    // height. With 8 x 16 pixel characters this gives 676 x 468. Multiplying before dividing keeps
    // the integer rounding small.
    resize(338 * metrics.averageCharWidth() / 4, 234 * metrics.height() / 8);
}

void CImExDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Set-up waits for the first show because the mode and document are not constructor arguments.
    // The flag keeps a later show event from replacing the model in the middle of a transfer.
    if (!m_bInitialised)
        OnInitDialog();
    m_bInitialised = true;
}

void CImExDialog::OnInitDialog() {
    m_manager.SetNotifyWindow(0, this);
    m_bNotified = true;
    // Replaces the whole model, so both maps have to be built after this line.
    m_model = CImExModel(m_nMode);
    m_model.BuildDocMap(m_pDoc);
    RebuildBusMap();
    const bool write = m_model.IsWriting();
    setWindowTitle(write ? QStringLiteral("Writing To System Control Center")
                         : QStringLiteral("Reading From System Control Center"));
    QString help;
    theOptionLists.GetText(write ? QStringLiteral("IMEX_UP_HELP") : QStringLiteral("IMEX_DN_HELP"), help);
    m_stcHelp->setText(help);
    m_btnAction->setText(write ? QStringLiteral("Write") : QStringLiteral("Read"));
    m_btnAction->setEnabled(m_model.CanActOnOpening());
}

void CImExDialog::RebuildBusMap() {
    // The callback only looks up images the session already holds; it sends nothing to the bus. An
    // address without an image gives kind 0 and count 0.
    m_model.BuildBusMap([this](int a) {
        const quint32 key = CImExModel::ModuleKey(a);
        return CImExModel::CModuleInfo{m_manager.GetDeviceType(key), m_manager.GetDeviceInfo(key)};
    });
    RefreshList();
}

void CImExDialog::RefreshList() {
    // The model's list is built before the widget's, and Select later uses the model's selection
    // as the widget's row number.
    m_model.BuildList();
    m_list->Rebuild(m_model);
}

// The dialog stops taking session 0's reports before it goes.
void CImExDialog::done(int result) {
    m_manager.SetNotifyWindow(0, nullptr);
    m_bNotified = false;
    // A timer left running could send another request, or call done() a second time, after the
    // dialog has closed.
    m_retry.stop();
    m_writePause.stop();
    QDialog::done(result);
}

void CImExDialog::reject() {
    // Leaving without the abort would let the session carry on with a job nobody is waiting for.
    // An idle dialog aborts nothing.
    if (!m_model.IsIdle())
        m_manager.Abort(kWholeBus);
    done(QDialog::Rejected);
}

bool CImExDialog::event(QEvent* event) {
    // The reports arrive through Qt's event queue, so OnNotify runs on the user-interface thread
    // and may touch the widgets.
    if (event->type() == CNotifyEvent::EventType()) {
        const auto* notify = static_cast<CNotifyEvent*>(event);
        OnNotify(notify->WParam(), notify->LParam());
        return true;
    }
    return QDialog::event(event);
}

void CImExDialog::OnNotify(quint32 wParam, quint32 lParam) {
    // The code is in the upper 16 bits and the detail in the lower: 0x03ED0001 is code 1005 with
    // detail 1.
    const int code = int(wParam >> 16);
    const int detail = int(wParam & 0xFFFF);
    switch (code) {
    case ToInt(ENotifyCode::SessionClosed):
        // The dialog has taken over session 0's reports, so it passes this one on to the frame. It
        // then calls done() directly, not reject(), as there is no job left to abort.
        NotifyFrame(wParam, lParam);
        done(QDialog::Rejected);
        break;
    case ToInt(ENotifyCode::Scanning):
        // A report that was already queued when the scan was stopped finds another state and is
        // ignored.
        if (m_model.State() == CImExModel::StateScanning)
            OnScanNotice(lParam);
        break;
    case ToInt(ENotifyCode::Transfer):
        OnTransferNotice(detail);
        break;
    case ToInt(ENotifyCode::BlockProgress):
        OnBlockProgress(detail, lParam);
        break;
    default:
        break;
    }
}

void CImExDialog::OnScanNotice(quint32 key) {
    // The address is in bits 8 to 15 of the key: 0x2A00 gives 42, which also becomes the bar's
    // position.
    const int address = int(key >> 8 & 0xFF);
    switch (CImExModel::ClassifyScanNotice(address)) {
    case CImExModel::ScanFailed:
        ShowError(QStringLiteral("Scan error!"));
        // The outcome has to be recorded before EndOperation, which rebuilds the list and returns
        // the model to idle.
        m_model.EndScan(false);
        EndOperation();
        break;
    case CImExModel::ScanThrough:
        m_model.EndScan(true);
        EndOperation();
        break;
    case CImExModel::ScanAt:
        m_progress->setValue(address);
        break;
    }
}

void CImExDialog::OnTransferNotice(int detail) {
    // Drops late reports of a job that was stopped; acting on them would request the next module
    // without a transfer running.
    if (m_model.IsIdle() || m_model.State() == CImExModel::StateScanning)
        return;
    switch (detail) {
    case ReadDone:
        // While checked entries remain, RequestNext sends the next read and this report is done
        // with. The code below runs once, after the last read.
        if (!Reading() || RequestNext())
            return;
        if (m_model.State() == CImExModel::StateReading) {
            FinishRead();
            return;
        }
        // The order matters: the conversion needs the images of all the checked modules to have
        // been read, and the phase must change before RequestNext, because SendRequest chooses
        // between read and write by it. The restarted cursor then goes through the same entries
        // again.
        ConvertForWrite();
        m_nPhase = PhaseWrite;
        m_model.RestartCursor();
        RequestNext();
        break;
    case WriteDone:
        // The next write is not sent from here but when the pause ends. The last write gets its
        // pause too, before the dialog closes.
        if (!Reading())
            m_writePause.start(kWritePauseMs);
        break;
    case ReadFailed:
    case WriteFailed:
        // One failure ends the whole run. Modules already written stay written; after a failed
        // read FinishRead is not reached, so no image is converted into the job.
        ShowError(detail == ReadFailed ? QStringLiteral("Read error.") : QStringLiteral("Write error."));
        EndOperation();
        break;
    default:
        break;
    }
}

void CImExDialog::OnBlockProgress(int detail, quint32 lParam) {
    if (detail == BlockStart) {
        // The upper half of lParam is the number of blocks, the lower half of a step's lParam the
        // current one: a start with 0x00080000 sets the range 1 to 8.
        m_progress->setRange(1, int(lParam >> 16));
        m_progress->setValue(1);
    } else if (detail == BlockStep) {
        m_progress->setValue(int(lParam & 0xFFFF));
    }
}

void CImExDialog::OnScan() {
    // The button doubles as Stop: ShowBusy changes its caption, and the model's state decides what
    // a click means.
    if (m_model.IsIdle()) {
        StartScan();
        return;
    }
    m_manager.Abort(kWholeBus);
    // Returns to idle at once, without waiting for the session to confirm the abort.
    EndOperation();
}

void CImExDialog::OnAction() {
    if (m_model.IsWriting()) {
        StartWrite();
        return;
    }
    // A download lands only in a new job: keeping the old one (cancelling its save) ends here.
    if (m_pFrame && !m_pFrame->NewJobForTransfer())
        return;
    StartRead();
}

void CImExDialog::ShowBusy(const QString& caption, int range) {
    m_stcHelp->hide();
    // Only stopping or closing is offered during a job; EndOperation reverses what is changed
    // here.
    m_btnAction->setEnabled(false);
    m_btnScan->setText(QStringLiteral("Stop"));
    m_progress->setRange(1, range);
    m_progress->setValue(1);
    m_progress->show();
    m_stcProgress->setText(caption);
    m_stcProgress->show();
    m_list->SetBusy(true);
}

void CImExDialog::StartScan() {
    ShowBusy(QStringLiteral("Scanning . . ."), kScanRange);
    // The state must be set before SendRequest, which picks the kind of request by it. The key is
    // kept for RetryRequest.
    m_model.SetState(CImExModel::StateScanning);
    m_nPendingKey = kWholeBus;
    m_nRetries = 0;
    SendRequest();
}

void CImExDialog::EndOperation() {
    // Stopped first, so that no delayed retry or write goes out after the operation has ended.
    m_retry.stop();
    m_writePause.stop();
    m_stcHelp->show();
    m_stcProgress->hide();
    m_progress->hide();
    m_btnScan->setText(QStringLiteral("Scan"));
    m_btnAction->setEnabled(true);
    // The state is tested here and set to idle only further down; the other order would skip the
    // rebuild after a scan. Since the rebuild also runs for a failed or stopped scan, the list
    // shows whatever images the session then has.
    if (m_model.State() == CImExModel::StateScanning)
        RebuildBusMap();
    else
        m_btnAction->setEnabled(m_model.ScanComplete());
    Select(-1);
    m_model.SetState(CImExModel::StateIdle);
    m_nPhase = PhaseNone;
    m_list->SetBusy(false);
}

void CImExDialog::StartRead() {
    // The devices are added first because the check for misplaced modules compares against the job
    // as it then stands. The frame is told afterwards, so its tree can show the new devices.
    AddCheckedDevices();
    ReportMisplacedModules();
    NotifyFrame(CNotifyEvent::MakeWParam(ENotifyCode::RefreshTree, 0), 0);
    m_model.RestartCursor();
    m_model.SetState(CImExModel::StateReading);
    // With nothing checked there is no request, and since ShowBusy comes later, only the state and
    // selection need resetting.
    if (!RequestNext()) {
        m_model.SetState(CImExModel::StateIdle);
        Select(-1);
        return;
    }
    ShowBusy(QStringLiteral("Downloading . . ."), kReadRange);
}

void CImExDialog::StartWrite() {
    // Asked before any state changes, so a refusal leaves the dialog as it was.
    if (!ConfirmLosses())
        return;
    m_model.RestartCursor();
    m_model.SetState(CImExModel::StateWriting);
    // Set before RequestNext so that the first request of a write is a read.
    m_nPhase = PhaseReadFirst;
    if (!RequestNext()) {
        m_model.SetState(CImExModel::StateIdle);
        m_nPhase = PhaseNone;
        Select(-1);
        return;
    }
    ShowBusy(QStringLiteral("Writing To System . . ."), kWriteRange);
}

bool CImExDialog::Reading() const {
    // True for a download and for the first pass of a write, when the model's state is already
    // writing.
    return m_model.State() == CImExModel::StateReading || m_nPhase == PhaseReadFirst;
}

bool CImExDialog::RequestNext() {
    // The signed 64-bit result holds every 32-bit key as a non-negative number, leaving negative
    // values to mean that no checked entry is left.
    const qint64 key = m_model.NextCheckedEntry();
    if (key < 0)
        return false;
    Select(m_model.Selection());
    m_nPendingKey = quint32(key);
    // The count starts again for each module, so one long wait does not shorten the next module's.
    m_nRetries = 0;
    SendRequest();
    return true;
}

void CImExDialog::SendRequest() {
    bool taken = false;
    if (m_model.State() == CImExModel::StateScanning)
        taken = m_manager.RequestScan(m_nPendingKey);
    else
        taken = Reading() ? m_manager.RequestRead(m_nPendingKey) : m_manager.RequestWrite(m_nPendingKey);
    if (!taken)
        m_retry.start(kRetryMs);
}

// The session takes one job at a time; one refused is asked again until it has waited long
// enough for any job of its own to end.
void CImExDialog::RetryRequest() {
    // Counted in whole timer periods: with a period of 100 ms and a limit of 1000 ms, say, the
    // request would be sent again nine times and given up at the tenth timeout.
    if (++m_nRetries * kRetryMs >= kRetryForMs) {
        FailTransfer();
        return;
    }
    SendRequest();
}

void CImExDialog::FailTransfer() {
    if (m_model.State() == CImExModel::StateScanning) {
        ShowError(QStringLiteral("Scan error!"));
        m_model.EndScan(false);
    } else {
        // Reading() must be asked before EndOperation clears the state and phase it depends on.
        ShowError(Reading() ? QStringLiteral("Read error.") : QStringLiteral("Write error."));
    }
    EndOperation();
}

void CImExDialog::ShowError(const QString& text) {
    m_prompt.ShowMessage(text, CPrompt::Icon::Warning, CPrompt::Buttons::Ok);
}

void CImExDialog::Select(int row) {
    if (row < 0)
        m_list->clearSelection();
    else
        m_list->setCurrentRow(row);
    // Only clearing changes the model. For a real row the model has already moved its own cursor
    // in NextCheckedEntry, and the widget just follows.
    if (row < 0)
        m_model.ClearSelection();
}

void CImExDialog::NotifyFrame(quint32 wParam, quint32 lParam) {
    if (m_pFrame)
        m_pFrame->OnStatusMessage(wParam, lParam);
}

void CImExDialog::AddCheckedDevices() {
    if (!m_pDoc)
        return;
    for (quint32 entry : m_model.Entries()) {
        // The same test as in ConfirmLosses: only checked entries marked for transfer count, so
        // the rest of the list adds no device.
        if (CImExModel::EntryStateOf(entry) != CImExModel::EntryTransfer || !CImExModel::IsChecked(entry))
            continue;
        const int a = CImExModel::EntryAddress(entry);
        const int outputs = CImExModel::EntryOutputs(entry);
        switch (CImExModel::EntryKind(entry)) {
        case CModuleImage::KindRelayBoard:
            m_pDoc->AddRelayPanel(a, outputs, 0);
            break;
        case CModuleImage::KindSwitch:
            m_pDoc->AddSwitch(a, outputs);
            break;
        case CModuleImage::KindContakt:
            m_pDoc->AddContactInput(a, outputs);
            break;
        // Both kinds become the same photocell device, which takes no output count; the clock
        // below is added without even an address.
        case CModuleImage::KindLqc1:
        case CModuleImage::KindLqc3:
            m_pDoc->AddPhotocell(a);
            break;
        case CModuleImage::KindInterfaceCard:
            m_pDoc->AddInterfaceCard(a);
            break;
        case CModuleImage::KindClock:
            m_pDoc->AddDTCClock(false);
            break;
        default:
            break;
        }
    }
}

void CImExDialog::ReportMisplacedModules() {
    if (!m_pDoc)
        return;
    const QStringList misplaced = CImExConverters::MisplacedModules(*m_pDoc, CheckedImages());
    if (!misplaced.isEmpty())
        m_prompt.ShowMessage(
            QStringLiteral("These modules have no device of their kind at their own address in "
                           "the new job; they are read, but nothing of them reaches the job:\n\n%1")
                .arg(misplaced.join(u'\n')),
            CPrompt::Icon::Warning, CPrompt::Buttons::Ok);
}

QList<CModuleImage*> CImExDialog::CheckedImages() {
    QList<CModuleImage*> images;
    // The list keeps one place per checked address, null where no session image exists, so users
    // of it must allow for null.
    for (int a : m_model.CheckedAddresses())
        images.append(m_manager.GetImage(CImExModel::ModuleKey(a)));
    return images;
}

void CImExDialog::FinishRead() {
    if (m_pDoc) {
        // The images are converted before the tree refresh, so the frame redraws from the finished
        // job.
        CImExConverters::ReadImagesIntoJob(*m_pDoc, CheckedImages());
        m_pDoc->SetModifiedFlag();
    }
    NotifyFrame(CNotifyEvent::MakeWParam(ENotifyCode::RefreshTree, 0), 0);
    done(QDialog::Accepted);
}

void CImExDialog::ConvertForWrite() {
    // The images are changed in place. The write requests that follow carry only a key, so it is
    // through these images that the job's settings reach the session.
    if (m_pDoc)
        CImExConverters::WriteJobIntoImages(*m_pDoc, CheckedImages());
}

// Settings the modules cannot hold are named once, before anything goes out.
bool CImExDialog::ConfirmLosses() {
    if (!m_pDoc)
        return true;
    QStringList losses;
    bool relayBoards = false;
    for (quint32 entry : m_model.Entries()) {
        if (CImExModel::EntryStateOf(entry) != CImExModel::EntryTransfer || !CImExModel::IsChecked(entry))
            continue;
        const int kind = CImExModel::EntryKind(entry);
        relayBoards = relayBoards || kind == CModuleImage::KindRelayBoard;
        const CBusItemDoc* doc =
            CImExConverters::DocumentOfEntry(*m_pDoc, CImExModel::EntryAddress(entry), kind);
        // The clock reports losses of its schedules, other devices their own settings. An entry
        // without a document gives a null pointer, fails both tests and adds nothing.
        if (const auto* clock = dynamic_cast<const CDTCDoc*>(doc))
            losses << CImExConverters::ScheduleLosses(*clock);
        else if (doc)
            losses << CImExConverters::DeviceLosses(*doc);
    }
    // Groups belong to the job as a whole, so they are checked once, however many relay boards are
    // selected.
    if (relayBoards)
        losses << CImExConverters::GroupLosses(*m_pDoc);
    if (losses.isEmpty())
        return true;
    const QString text = QStringLiteral("The system cannot hold these settings as the job has them:\n\n%1\n\n"
                                        "Write to the system anyway?")
                             .arg(losses.join(QLatin1Char('\n')));
    // Answering no makes StartWrite return before the first request, with the system unchanged.
    return m_prompt.AskYesNo(text, CPrompt::Icon::Warning);
}
