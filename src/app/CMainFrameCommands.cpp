/*
 * Builds the main window's menus and menu-less keys, and carries out the commands behind them that
 * touch the job, the tree, the form or the help documents. AddCommand ties an id to a QAction and
 * stores it in m_commands. When the action fires, text being typed is handed in first where the
 * command needs it, then the handler runs, then UpdateCommandUI sets the enabled states and check
 * marks again. Handlers delegate to the controller, the document, the tree or the shown form, and
 * those that change what the tree lists refresh it afterwards. The menus must be built before
 * Command(id) can return anything, so UpdateCommandUI stops early while the table is empty.
 */
#include "app/CMainFrame.h"

#include "app/CAboutDlg.h"
#include "devices/loads/CRelayProperty.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CDocController.h"
#include "platform/CPrompt.h"
#include "views/CBolvarView.h"
#include "views/CFieldTyping.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>

#include <algorithm>

namespace {

// These ids are the keys of m_commands, so a new one must not repeat a value here or one of the
// add commands' ids in kAddKeys.
enum ECommand {
    IdFileNew = 57600,
    IdFileOpen = 57601,
    IdFileSave = 57603,
    IdFileSaveAs = 57604,
    IdPrintSetup = 57606,
    IdPrint = 57607,
    IdPrintPreview = 57609,
    IdFirstRecent = 57616,
    IdEditCopy = 57634,
    IdEditCut = 57635,
    IdEditPaste = 57637,
    IdAppAbout = 57664,
    IdAppExit = 57665,
    IdNextPane = 57680,
    IdPrevPane = 57681,
    IdConnect = 32772,
    IdDisconnect = 32773,
    IdHideBus = 32774,
    IdFullSizeClock = 32775,
    IdEditGroups = 32787,
    IdEditSchedules = 32788,
    IdDeleteItem = 32796,
    IdTutorial = 32802,
    IdQuickStart = 32803,
    IdUndo = 32807,
    IdRedo = 32808,
    IdSortByAddress = 32814,
    IdSortByType = 32815,
    IdCompactAddress = 32816,
    IdExportEngraving = 32817,
    IdExportDxf = 32818,
    IdAutoSave = 32819,
    IdShowName = 32820,
    IdShowLocation = 32821,
    IdDownload = 32824,
    IdUpload = 32825,
    IdEditRelayProperty = 32827,
};

// The add keys: command, key, device type.
struct CAddKey {
    // Listed for each type, as the ids cannot be computed from the type: type 7 is 32795 but type
    // 8 is 32812.
    int id;
    // Zero means the command exists without a shortcut, as for type 6.
    Qt::Key key;
    // Handed unchanged to the tree's AddItem.
    int type;
};

constexpr CAddKey kAddKeys[] = {
    {32789, Qt::Key_F3, 1}, {32790, Qt::Key_F4, 2}, {32791, Qt::Key_F5, 3}, {32792, Qt::Key_F6, 4},
    {32793, Qt::Key_F7, 5}, {32794, Qt::Key(0), 6}, {32795, Qt::Key_F8, 7}, {32812, Qt::Key_F9, 8},
};

const QString kTitle = QStringLiteral("Veska 2");

// Commands that act on the job as it stands, or replace it: the field being edited hands in
// its text first, as leaving it would. Exit does so as the window is asked to close.
constexpr int kCommitsTyping[] = {IdFileNew, IdFileOpen,  IdFileSave, IdFileSaveAs, IdPrint,
                                  IdPrintPreview, IdExportDxf, IdExportEngraving, IdConnect,
                                  IdDisconnect, IdDownload, IdUpload};

} // namespace

// The owner decides where the action appears: a menu shows it as an entry, while the frame itself
// only gives it a place for its shortcuts to work. The action is returned so that the caller can
// go on to make it checkable.
QAction* CMainFrame::AddCommand(QWidget* owner, int id, const QString& text, std::function<void()> handler,
                                const QList<QKeySequence>& keys) {
    // The frame is the parent, whichever widget shows the action, so the pointer kept in
    // m_commands does not depend on the menu's lifetime.
    auto* action = new QAction(text, this);
    action->setData(id);
    action->setShortcuts(keys);
    owner->addAction(action);
    // Looked up once here and captured as a flag, so a command added to kCommitsTyping needs no
    // change in its handler.
    const bool commits = std::find(std::begin(kCommitsTyping), std::end(kCommitsTyping), id) !=
                         std::end(kCommitsTyping);
    // The order matters: Save must find the typed text already in the job, and the command states
    // can only be judged once the handler has changed the job or the session. The closing update
    // also corrects the check mark that Qt flips by itself before triggered is sent, for example
    // on Hide Bus.
    connect(action, &QAction::triggered, this, [this, commits, handler = std::move(handler)] {
        if (commits)
            CommitTyping();
        handler();
        UpdateCommandUI();
    });
    // An id used twice would replace the earlier action in the table, while its menu entry stayed
    // visible and was no longer updated.
    m_commands.insert(id, action);
    return action;
}

void CMainFrame::CreateMenus() {
    menuBar()->addMenu(CreateFileMenu());
    menuBar()->addMenu(CreateEditMenu());
    menuBar()->addMenu(CreateViewMenu());
    menuBar()->addMenu(CreateConnectionMenu());
    menuBar()->addMenu(CreateHelpMenu());
    CreateKeyCommands();
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
}

QMenu* CMainFrame::CreateFileMenu() {
    auto* menu = new QMenu(QStringLiteral("&File"), this);
    AddCommand(menu, IdFileNew, QStringLiteral("&New"), [this] { OnFileNew(); }, {QKeySequence::New});
    AddCommand(menu, IdFileOpen, QStringLiteral("&Open..."), [this] { OnFileOpen(); }, {QKeySequence::Open});
    AddCommand(menu, IdFileSave, QStringLiteral("&Save"), [this] { m_controller.FileSave(); },
               {QKeySequence::Save});
    AddCommand(menu, IdFileSaveAs, QStringLiteral("Save &As..."), [this] { m_controller.FileSaveAs(); });
    menu->addSeparator();
    AddCommand(menu, IdExportDxf, QStringLiteral("&Export to DXF"), [this] {
        if (!m_doc.IsBusEmpty())
            m_doc.ExportDxf();
    });
    AddCommand(menu, IdExportEngraving, QStringLiteral("Export &Engraving Sheets..."), [this] {
        if (!m_doc.IsBusEmpty())
            m_doc.ExportEngravingDxf();
    });
    menu->addSeparator();
    AddCommand(menu, IdPrint, QStringLiteral("&Print..."), [this] { OnFilePrint(false); },
               {QKeySequence::Print});
    AddCommand(menu, IdPrintPreview, QStringLiteral("Print Pre&view"), [this] { OnFilePrint(true); });
    AddCommand(menu, IdPrintSetup, QStringLiteral("P&rint Setup..."), [this] { OnPrintSetup(); });
    // This separator is also the fixed point before which the recent files are inserted, so they
    // stand between Print Setup and Exit.
    QAction* recent = menu->addSeparator();
    connect(menu, &QMenu::aboutToShow, this, [this, menu, recent] {
        // actions() returns a copy of the list, so deleting while looping is allowed, and deleting
        // an action also takes it out of the menu. The "recent" property spares the fixed entries.
        for (QAction* action : menu->actions()) {
            if (action->property("recent").toBool())
                delete action;
        }
        int i = 0;
        for (const QString& path : m_controller.RecentFiles()) {
            // A '&' of the path is text, not a mnemonic.
            const QString shown = QDir::toNativeSeparators(path).replace(u'&', QStringLiteral("&&"));
            // The path is filled in last, so a "%1" inside a file name is not taken for a
            // placeholder. The second file "R&D.x" reads "&2 R&&D.x", with 2 as its mnemonic.
            auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), menu);
            action->setProperty("recent", true);
            // The label counts from one, the id from zero: the second file has id 57617. These ids
            // are not entered in m_commands.
            action->setData(IdFirstRecent + i++);
            // Connected directly, without AddCommand's wrapper, which is why OpenJob itself
            // commits the typing and updates the commands. The path is captured by value because
            // the list it comes from does not outlive the loop.
            connect(action, &QAction::triggered, this, [this, path] { OpenJob(path); });
            // Inserting each entry before the same separator keeps the controller's order.
            menu->insertAction(recent, action);
        }
    });
    AddCommand(menu, IdAppExit, QStringLiteral("E&xit"), [this] { close(); },
               {QKeySequence(Qt::ALT | Qt::Key_X)});
    return menu;
}

QMenu* CMainFrame::CreateEditMenu() {
    auto* menu = new QMenu(QStringLiteral("&Edit"), this);
    // Undo goes through the frame because text still being typed can be undone as well as a step
    // of the job; Redo goes straight to the tree.
    AddCommand(menu, IdUndo, QStringLiteral("&Undo"), [this] { OnUndo(); }, CFieldTyping::UndoKeys());
    AddCommand(menu, IdRedo, QStringLiteral("&Redo"), [this] { m_pTree->OnRedo(true); },
               CFieldTyping::RedoKeys());
    menu->addSeparator();
    AddCommand(menu, IdEditCut, QStringLiteral("Cu&t"), [this] { OnEditCut(); },
               {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    AddCommand(menu, IdEditCopy, QStringLiteral("&Copy"), [this] { OnEditCopy(); },
               {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    AddCommand(menu, IdEditPaste, QStringLiteral("&Paste"), [this] { OnEditPaste(); },
               {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    // The Delete key belongs to the tree and to the form's fields; the menu only names it.
    AddCommand(menu, IdDeleteItem, QStringLiteral("Delete Item\tDel"), [this] { m_pTree->OnDeleteItem(); });
    menu->addSeparator();
    AddCommand(menu, IdEditGroups, QStringLiteral("Edit &Groups"), [this] { m_doc.OnEditGroups(); });
    AddCommand(menu, IdEditSchedules, QStringLiteral("Edit &Schedules"),
               [this] { m_doc.OnEditTimeSchedule(); });
    // The dialog is a temporary that lives until exec returns, so the commands are updated after
    // its changes are made.
    AddCommand(menu, IdEditRelayProperty, QStringLiteral("Edit &Relay Property"),
               [this] { CRelayProperty(&m_doc, this).exec(); });
    return menu;
}

QMenu* CMainFrame::CreateViewMenu() {
    auto* menu = new QMenu(QStringLiteral("&View"), this);
    AddCommand(menu, IdHideBus, QStringLiteral("Hide &Bus"), [this] { OnHideBus(); },
               {QKeySequence(Qt::CTRL | Qt::Key_B)})
        ->setCheckable(true);
    AddCommand(menu, IdFullSizeClock, QStringLiteral("&Full Size Clock"), [this] {
        OnFullSizeClock();
    })->setCheckable(true);
    menu->addSeparator();
    // The sort pair and the label pair are not in an action group; OnSort and OnLabelMode keep one
    // mark in each pair.
    AddCommand(menu, IdSortByAddress, QStringLiteral("Sort by Address"), [this] {
        OnSort(1);
    })->setCheckable(true);
    AddCommand(menu, IdSortByType, QStringLiteral("Sort by Type"), [this] { OnSort(2); })->setCheckable(true);
    menu->addSeparator();
    AddCommand(menu, IdShowName, QStringLiteral("Show Name"), [this] { OnLabelMode(1); })->setCheckable(true);
    AddCommand(menu, IdShowLocation, QStringLiteral("Show Location"), [this] {
        OnLabelMode(2);
    })->setCheckable(true);
    menu->addSeparator();
    AddCommand(menu, IdCompactAddress, QStringLiteral("Compact Address"), [this] { OnCompactAddress(); });
    AddCommand(menu, IdAutoSave, QStringLiteral("&Auto Save\tCtrl+A"), [this] {
        OnAutoSave();
    })->setCheckable(true);
    // The starting marks stand for mode 1 of OnSort and of OnLabelMode. They are set here because
    // UpdateCommandUI does not touch these four.
    Command(IdSortByAddress)->setChecked(true);
    Command(IdShowName)->setChecked(true);
    return menu;
}

QMenu* CMainFrame::CreateConnectionMenu() {
    auto* menu = new QMenu(QStringLiteral("Co&nnection"), this);
    AddCommand(menu, IdConnect, QStringLiteral("&Connect"), [this] { OnConnect(); },
               {QKeySequence(Qt::ALT | Qt::Key_C)});
    AddCommand(menu, IdDisconnect, QStringLiteral("&Disconnect"), [this] { OnDisconnect(); },
               {QKeySequence(Qt::ALT | Qt::Key_D)});
    menu->addSeparator();
    AddCommand(menu, IdDownload, QStringLiteral("Download"), [this] { OnTransfer(1); });
    AddCommand(menu, IdUpload, QStringLiteral("Upload"), [this] { OnTransfer(2); });
    return menu;
}

QMenu* CMainFrame::CreateHelpMenu() {
    auto* menu = new QMenu(QStringLiteral("&Help"), this);
    AddCommand(menu, IdTutorial, QStringLiteral("&Tutorial"), [this] { OnTutorial(); },
               {QKeySequence(Qt::Key_F1)});
    AddCommand(menu, IdQuickStart, QStringLiteral("&Quick Start Guide"), [this] { OnQuickStart(); });
    menu->addSeparator();
    AddCommand(menu, IdAppAbout, QStringLiteral("&About Veska..."), [this] { OnAppAbout(); });
    return menu;
}

// Keys without a menu entry: the add keys and the pane switch.
void CMainFrame::CreateKeyCommands() {
    // The frame owns these actions, since no menu does, and their empty text is never shown in
    // one.
    for (const CAddKey& add : kAddKeys) {
        QList<QKeySequence> keys;
        if (add.key)
            keys.append(QKeySequence(add.key));
        const int type = add.type;
        AddCommand(
            this, add.id, QString(), [this, type] { OnAddItem(type); }, keys);
    }
    // With only two panes, forward and backward are the same move, so both keys share one handler.
    AddCommand(this, IdNextPane, QString(), [this] { SwitchPane(); }, {QKeySequence(Qt::Key_F2)});
    AddCommand(this, IdPrevPane, QString(), [this] { SwitchPane(); }, {QKeySequence(Qt::SHIFT | Qt::Key_F2)});
}

// Works out the states afresh from the document, the tree and the session flags, so it can be
// called after any change and in any order. A new condition belongs here and not in the handlers.
void CMainFrame::UpdateCommandUI() {
    setWindowTitle(m_controller.Title() + QStringLiteral(" - ") + kTitle);
    // Before the menus exist only the title can be set, as Command would return null for the ids
    // below.
    if (m_commands.isEmpty())
        return;
    // While a connect is under way Connect is off and Disconnect is on; while everything is
    // closing both are off, so neither can start a second change of the session.
    Command(IdConnect)->setEnabled(!m_bSessionOpen && !m_bConnecting && !m_bClosingAll);
    // Disconnect also cancels a connect that is still dialling or logging in.
    Command(IdDisconnect)->setEnabled((m_bSessionOpen || m_bConnecting) && !m_bClosingAll);
    for (int id : {IdDownload, IdUpload})
        Command(id)->setEnabled(m_bSessionOpen);
    // The false argument asks whether a step is there without taking it. Text typed in a field
    // enables Undo even when the job has no step to undo.
    Command(IdUndo)->setEnabled(m_pTree->OnUndo(false) || m_pTyping->HasTyping());
    Command(IdRedo)->setEnabled(m_pTree->OnRedo(false));
    // Cut works on form fields only; the tree has no counterpart in OnEditCut.
    Command(IdEditCut)->setEnabled(IsFormActive());
    // Read from the splitter rather than from a flag, so dragging the column shut counts as hidden
    // too.
    Command(IdHideBus)->setChecked(TreeColumnWidth() == 0);
    Command(IdFullSizeClock)->setChecked(m_bFullSizeClock);
    const bool busEmpty = m_doc.IsBusEmpty();
    Command(IdAutoSave)->setEnabled(!busEmpty);
    // With an empty bus the mark is cleared but m_nAutoSave is kept, so the setting shows again
    // once the bus has an item.
    Command(IdAutoSave)->setChecked(!busEmpty && m_doc.m_nAutoSave != 0);
    Command(IdExportDxf)->setEnabled(!busEmpty);
    Command(IdExportEngraving)->setEnabled(!busEmpty);
}

// The save dialog of the DXF exports. The question before replacing a file goes through the
// prompt service; No shows the dialog again.
QString CMainFrame::ChooseDxfPath(const QString& proposedName) {
    QFileDialog dialog(this, QStringLiteral("Save As"), QString(),
                       QStringLiteral("DXF Files (*.dxf);;All Files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension, such as "plan", comes back as "plan.dxf", and that full
    // name is the one tested for existence.
    dialog.setDefaultSuffix(QStringLiteral("dxf"));
    // Without this option Qt would ask about replacing the file as well, and the user would be
    // asked twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(proposedName);
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString path = dialog.selectedFiles().constFirst();
        if (!QFileInfo::exists(path) ||
            m_doc.Prompt().AskYesNo(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                        .arg(QFileInfo(path).fileName()),
                                    CPrompt::Icon::Warning))
            return path;
    }
    // An empty path tells the caller that the user cancelled.
    return {};
}

// Gives an empty string when the settings hold no such entry.
QString CMainFrame::GetMakerContactLine() const {
    return m_settings.value(QStringLiteral("Settings/MakerContact")).toString();
}

// ---- File

void CMainFrame::OnFileNew() {
    NewJobForTransfer();
}

bool CMainFrame::NewJobForTransfer() {
    // False means the job was not replaced, so the tree is left alone and a download must not go
    // ahead.
    if (!m_controller.FileNew())
        return false;
    m_pTree->Refresh(CBolvarView::kBusNode, false);
    return true;
}

void CMainFrame::OnFileOpen() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(), CDocController::FileFilter());
    if (!path.isEmpty())
        OpenJob(path);
}

// A refused file leaves a new empty job: the tree shows whatever the job now is.
bool CMainFrame::OpenJob(const QString& path) {
    // Must come before FileOpen, so that the text counts as part of the old job when the
    // controller asks about saving it.
    CommitTyping();
    const bool opened = m_controller.FileOpen(path);
    m_pTree->Refresh(CBolvarView::kBusNode, false);
    UpdateCommandUI();
    return opened;
}

// ---- Edit: the tree's item clipboard, or the text of the form's focused field.

void CMainFrame::OnEditCopy() {
    if (IsFormActive())
        m_pForm->CutCopy(false);
    else
        m_pTree->OnEditCopy();
}

void CMainFrame::OnEditCut() {
    if (IsFormActive())
        m_pForm->CutCopy(true);
}

void CMainFrame::OnEditPaste() {
    if (IsFormActive())
        m_pForm->OnEditPaste();
    else
        m_pTree->OnEditPaste();
}

// F2 and Shift+F2: between the tree and the form's first field.
void CMainFrame::SwitchPane() {
    // Also covers an empty right pane: with no form to go to, the focus goes to the tree.
    if (IsFormActive() || !m_pForm) {
        m_pTree->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The focus chain is a ring through the whole window, so the walk also meets widgets outside
    // the form, which isAncestorOf filters out, and ends on coming back to the form.
    for (QWidget* w = m_pForm->nextInFocusChain(); w && w != m_pForm; w = w->nextInFocusChain()) {
        // Tests the TabFocus bit, so StrongFocus passes and a widget that takes focus by click
        // only is skipped. isVisible is false for a field whose parent is hidden.
        if (m_pForm->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // A form without a usable field still takes the focus out of the tree, by way of the scroll
    // area.
    m_pRightPane->setFocus(Qt::OtherFocusReason);
}

// ---- View

void CMainFrame::OnHideBus() {
    // Hiding stores the present width, so a column dragged to 300 returns at 300. With sizes 256
    // and 768 it sets 0 and 1024, and the next call sets 256 and 768 again. If the window has
    // since shrunk to a total of 200, the right pane is given 1 instead of -56, and the splitter
    // scales both to fit.
    QList<int> sizes = m_pSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (sizes.value(0) != 0) {
        m_nTreeWidth = sizes.value(0);
        m_pSplitter->setSizes({0, total});
    } else {
        m_pSplitter->setSizes({m_nTreeWidth, std::max(total - m_nTreeWidth, 1)});
    }
}

void CMainFrame::OnFullSizeClock() {
    // Flipped before the event is sent, because the form can ask IsFullSizeClock while it lays
    // itself out.
    m_bFullSizeClock = !m_bFullSizeClock;
    // The clock's front panel lays itself out again as after a change of size.
    if (m_pForm && m_pForm->GetDocument() && m_pForm->GetDocument()->m_nType == 1) {
        // Old and new size are equal, and resize() with an unchanged size would send no event, so
        // one is delivered directly. sendEvent returns after it has been handled, so a local event
        // object is enough.
        QResizeEvent resize(m_pForm->size(), m_pForm->size());
        QCoreApplication::sendEvent(m_pForm, &resize);
    }
}

// Both marks are set outright: choosing the entry that is already marked makes Qt clear it, and
// this puts it back. The items are sorted before the tree is refreshed, so that it shows the new
// order.
void CMainFrame::OnSort(int mode) {
    Command(IdSortByAddress)->setChecked(mode == 1);
    Command(IdSortByType)->setChecked(mode == 2);
    m_doc.SortItems(mode);
    m_pTree->Refresh(-1, false);
}

void CMainFrame::OnLabelMode(int mode) {
    Command(IdShowName)->setChecked(mode == 1);
    Command(IdShowLocation)->setChecked(mode == 2);
    // Only the mode is stored in the document; the refresh makes the tree draw its labels again.
    m_doc.m_nLabelMode = mode;
    m_pTree->Refresh(-1, false);
}

void CMainFrame::OnCompactAddress() {
    m_doc.PackAddresses(false);
    m_doc.PackAddresses(true);
    m_pTree->Refresh(-1, false);
}

void CMainFrame::OnAutoSave() {
    // Switches between 0 and 1, under the same condition by which UpdateCommandUI enables the
    // command.
    if (!m_doc.IsBusEmpty())
        m_doc.m_nAutoSave = m_doc.m_nAutoSave ? 0 : 1;
}

void CMainFrame::OnAddItem(int type) {
    if (m_pTree)
        m_pTree->AddItem(type);
}

// ---- Help

void CMainFrame::OpenHelpDocument(const QUrl& url, const QString& name) {
    // The opener reports failure by returning false. The name is a ready phrase with the path or
    // address in quotes, so that it fits into the sentence.
    if (!m_openUrl(url))
        m_doc.Prompt().ShowMessage(QStringLiteral("No program is set up to open %1.").arg(name),
                                   CPrompt::Icon::Warning, CPrompt::Buttons::Ok);
}

// The tutorial in the current folder, else the online copy the settings name.
void CMainFrame::OnTutorial() {
    // Opening the file, rather than testing that it exists, makes an unreadable copy fall through
    // to the online one.
    QFile file(QStringLiteral("tutorial.pdf"));
    if (file.open(QIODevice::ReadOnly)) {
        // The relative name is made absolute because the program that opens the URL may have
        // another current folder.
        const QString path = QFileInfo(file).absoluteFilePath();
        file.close();
        OpenHelpDocument(QUrl::fromLocalFile(path), QStringLiteral("the tutorial \"%1\"").arg(path));
        return;
    }
    const QString online = m_settings.value(QStringLiteral("Settings/TutorialUrl")).toString();
    if (online.isEmpty()) {
        m_doc.Prompt().ShowMessage(QStringLiteral("The tutorial is not installed."),
                                   CPrompt::Icon::Information, CPrompt::Buttons::Ok);
        return;
    }
    OpenHelpDocument(QUrl(online), QStringLiteral("the online tutorial \"%1\"").arg(online));
}

// Looked for beside the program, so the current folder plays no part, unlike for the tutorial.
// There is no online copy to fall back on, so a missing file ends in a message naming the full
// path.
void CMainFrame::OnQuickStart() {
    const QString path = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("quickstart.chm"));
    if (!QFileInfo::exists(path)) {
        m_doc.Prompt().ShowMessage(QStringLiteral("The quick start guide \"%1\" is missing.").arg(path),
                                   CPrompt::Icon::Warning, CPrompt::Buttons::Ok);
        return;
    }
    OpenHelpDocument(QUrl::fromLocalFile(path), QStringLiteral("the quick start guide \"%1\"").arg(path));
}

void CMainFrame::OnAppAbout() {
    CAboutDlg about(this);
    about.exec();
}
