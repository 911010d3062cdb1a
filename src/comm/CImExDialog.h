#pragma once

#include "comm/transfer/CImExModel.h"

#include <QDialog>
#include <QTimer>

class CBolvarDoc;
class CConnectionManager;
class CImExListBox;
class CModuleImage;
class CPrompt;
class CTransferHost;
class QLabel;
class QProgressBar;
class QPushButton;

// The "Upload Download Control Center": lists beside each other what the job and the bus hold,
// scans the bus on request, and reads the checked modules into a new job or writes the job
// into them, one module at a time over session 0. While it is open session 0 reports to it.
class CImExDialog : public QDialog {
    Q_OBJECT

public:
    enum EControl {
        IdClose = 2,
        IdScan = 1251,
        IdProgress = 1254,
        IdProgressText = 1255,
        IdList = 1256,
        IdAction = 1257,
        IdHelp = 1260,
    };
    // A refused request is asked again this often, for this long, before the transfer fails.
    static constexpr int kRetryMs = 20;
    static constexpr int kRetryForMs = 3000;
    // The pause before the next module is written.
    static constexpr int kWritePauseMs = 10;

    CImExDialog(CConnectionManager& manager, CPrompt& prompt, QWidget* parent = nullptr);
    ~CImExDialog() override;

    // Set before the dialog opens.
    CBolvarDoc* m_pDoc = nullptr;
    CTransferHost* m_pFrame = nullptr;
    int m_nMode = CImExModel::ModeRead;

    const CImExModel& Model() const { return m_model; }

    // Session 0 stops reporting to the dialog before it closes.
    void done(int result) override;
    // Close: a transfer under way is aborted first.
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum EPhase { PhaseNone, PhaseReadFirst, PhaseWrite };

    void BuildControls();
    void OnInitDialog();
    void OnNotify(quint32 wParam, quint32 lParam);
    void OnScanNotice(quint32 key);
    void OnTransferNotice(int detail);
    void OnBlockProgress(int detail, quint32 lParam);
    void OnScan();
    void OnAction();
    void StartScan();
    void StartRead();
    void StartWrite();
    void FinishRead();
    void EndOperation();
    void RefreshList();
    void ShowBusy(const QString& caption, int range);
    void RebuildBusMap();
    // Each checked module is read before its image is converted, so that the bytes the
    // converters do not own go back as the module holds them.
    void ConvertForWrite();
    bool ConfirmLosses();
    // The images of the checked modules, as the session holds them.
    QList<CModuleImage*> CheckedImages();
    // The next checked module's request, or FALSE at the end of the list.
    bool RequestNext();
    void SendRequest();
    void RetryRequest();
    void FailTransfer();
    void ShowError(const QString& text);
    void AddCheckedDevices();
    // Names the modules whose device the adds left away from the module's address: they are
    // read, but nothing of them reaches the job.
    void ReportMisplacedModules();
    void NotifyFrame(quint32 wParam, quint32 lParam);
    void Select(int row);
    bool Reading() const;

    CConnectionManager& m_manager;
    CPrompt& m_prompt;
    CImExModel m_model{CImExModel::ModeRead};
    bool m_bInitialised = false;
    bool m_bNotified = false;
    EPhase m_nPhase = PhaseNone;
    quint32 m_nPendingKey = 0;
    int m_nRetries = 0;
    QTimer m_retry;
    QTimer m_writePause;

    QLabel* m_stcProgress = nullptr;
    QLabel* m_stcHelp = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_btnAction = nullptr;
    QPushButton* m_btnClose = nullptr;
    QPushButton* m_btnScan = nullptr;
    CImExListBox* m_list = nullptr;
};
