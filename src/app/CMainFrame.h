#pragma once

#include "comm/CTransferHost.h"
#include "document/CDocumentHost.h"
#include "output/CJobPrintout.h"
#include "views/CBusItemView.h"
#include "views/CFormHost.h"
#include "views/CPrintRunner.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

class CBolvarDoc;
class CBolvarView;
class CConnectRequest;
class CConnectionDlg;
class CConnectionManager;
class CDocController;
class CFieldTyping;
class CFormRegistry;
class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QSettings;
class QSplitter;

// The program's one window: the bus tree on the left, the cover page or the selected device's
// form on the right, the status bar with the session pane, and the 100-ms timer. It turns the
// connection manager's notifications into status texts and hands device codes to the form.
class CMainFrame : public QMainWindow, public CDocumentHost, public CFormHost, public CTransferHost {
    Q_OBJECT

public:
    static constexpr int kTreeWidth = 256;
    static constexpr int kTimerPeriod = 100;
    // How long the status bar says that Auto Save kept the job, in milliseconds.
    static constexpr int kAutoSaveNotice = 10000;
    static constexpr const char* kDefaultClockPassword = "735846";

    CMainFrame(CBolvarDoc& doc, CDocController& controller, CConnectionManager& manager,
               const CFormRegistry& forms, QSettings& settings, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Fills the desktop's work area.
    void PlaceOnWorkArea();

    CBolvarView* GetBusTree() const { return m_pTree; }
    CBusItemView* GetForm() const { return m_pForm; }
    // The command of that id (menu entry or key), none when unknown.
    QAction* Command(int id) const { return m_commands.value(id); }
    QLabel* MessagePane() const { return m_pMessagePane; }
    QLabel* SessionPane() const { return m_pSessionPane; }
    int AutoSaveCountdown() const { return m_nAutoSaveCountdown; }
    int TreeColumnWidth() const;
    bool IsTimerRunning() const { return m_timer.isActive(); }
    // The 100-ms tick, for waiting on the ticks themselves.
    const QTimer& Timer() const { return m_timer; }

    // The one place the job cover page is made.
    CBusItemView* CreateCoverPage();
    const QList<int>& PhotocellChannels() const { return m_photocellChannels; }

    // Opens a help document; the desktop's handler by default.
    void SetUrlOpener(std::function<bool(const QUrl&)> opener) { m_openUrl = std::move(opener); }
    // The open request for the connection dialog's choice; none for a kind not offered.
    static std::unique_ptr<CConnectRequest> MakeConnectRequest(const CConnectionDlg& dialog, QObject* notify);

    // The notification: code << 16 | detail, and a device key or detail.
    void OnStatusMessage(quint32 wParam, quint32 lParam) override;
    // CTransferHost: New for a download, the tree shown anew when the job was reset.
    bool NewJobForTransfer() override;
    // Enabling and check marks of every command, as the job and the session stand.
    void UpdateCommandUI();
    // Opens the job at path, asking first to save the one open.
    bool OpenJob(const QString& path);

    // What Print and Print Preview act on: the device of the form that has the focus, else
    // the whole job (from the tree and the cover page).
    CPrintable& PrintTarget();
    CPrintRunner& PrintRunner();

    // CFormHost
    void ShowForm(CBusItemView* form) override;
    CFormLinks FormLinks() const override;
    void SetPhotocellChannels(const QList<int>& channels) override { m_photocellChannels = channels; }
    bool IsSessionOpen() const override { return m_bSessionOpen; }
    bool IsFullSizeClock() const override { return m_bFullSizeClock; }

    // CDocumentHost
    void ShowCoverPage() override;
    void RefreshInputForm() override;
    void DetachForm() override;
    void RefreshAll() override;
    void SetAutoSaveCountdown(int ticks) override;
    void RunEditGroupsDialog() override;
    void RunEditScheduleDialog() override;
    bool RunGroupProperties(CGroupProperties& values) override;
    QString ChooseDxfPath(const QString& proposedName) override;
    QString GetMakerContactLine() const override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateClient();
    void CreateStatusBar();
    void CreateMenus();
    QMenu* CreateFileMenu();
    QMenu* CreateEditMenu();
    QMenu* CreateViewMenu();
    QMenu* CreateConnectionMenu();
    QMenu* CreateHelpMenu();
    void CreateKeyCommands();
    QAction* AddCommand(QWidget* owner, int id, const QString& text, std::function<void()> handler,
                        const QList<QKeySequence>& keys = {});
    void FillRecentFiles(QMenu* menu);
    void OnTimer();
    void OnAutoSaveDue();
    void SetMessage(const QString& text);
    void SetSessionPane(const QString& text);
    void ForwardToForm(quint32 wParam, quint32 lParam);
    void FrameClose();
    bool IsFormActive() const;
    void SwitchPane();
    // Takes the shown form out of the pane, handing in nothing; the pane stays empty until
    // the tree shows the next form.
    void TakeFormOut();
    // The field being edited in the form hands in its text, as leaving it would.
    void CommitTyping();
    void OnUndo();

    // Commands.
    void OnFileNew();
    void OnFileOpen();
    void OnConnect();
    void OnDisconnect();
    // The message box for a port that did not open, by the cause 1002 carries.
    void ShowOpenFailure(int cause);
    void OnTransfer(int mode);
    void OnHideBus();
    void OnFullSizeClock();
    void OnSort(int mode);
    void OnLabelMode(int mode);
    void OnCompactAddress();
    void OnAutoSave();
    void OpenHelpDocument(const QUrl& url, const QString& name);
    void OnTutorial();
    void OnQuickStart();
    void OnAppAbout();
    void OnAddItem(int type);
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnFilePrint(bool preview);
    void OnPrintSetup();

    CBolvarDoc& m_doc;
    CDocController& m_controller;
    CConnectionManager& m_manager;
    const CFormRegistry& m_forms;
    QSettings& m_settings;

    QSplitter* m_pSplitter = nullptr;
    CBolvarView* m_pTree = nullptr;
    QScrollArea* m_pRightPane = nullptr;
    CBusItemView* m_pForm = nullptr;
    QLabel* m_pMessagePane = nullptr;
    QLabel* m_pSessionPane = nullptr;
    QTimer m_timer;
    QHash<int, QAction*> m_commands;
    CFieldTyping* m_pTyping = nullptr;

    bool m_bSessionOpen = false;
    // The upload/download dialog has session 0: the form polls nothing meanwhile.
    bool m_bTransferOpen = false;
    // An open request or a close-all is under way: Connect waits for it.
    bool m_bConnecting = false;
    bool m_bClosingAll = false;
    // The port (or host) of the last open request, for the message of a failed open.
    QString m_strConnectingTo;
    bool m_bFullSizeClock = false;
    int m_nTreeWidth = kTreeWidth;
    int m_nAutoSaveCountdown = 0;
    bool m_bClosing = false;
    bool m_bMayClose = false;
    QList<int> m_photocellChannels;
    std::function<bool(const QUrl&)> m_openUrl;
    std::unique_ptr<CPrintRunner> m_pPrintRunner;
    std::unique_ptr<CJobPrintout> m_pJobPrintout;
};
