// Builds a small job, saves it, opens it in the main window offscreen at 1280x800 and saves
// pictures of the windows worth showing into the folder given (docs/ by default).

#include "app/CMainFrame.h"
#include "comm/CConnectionDlg.h"
#include "comm/CConnectRequest.h"
#include "comm/CConnectionManager.h"
#include "comm/CImExDialog.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/clock/CEditScheduleDlg.h"
#include "devices/groups/CEditGroupsDlg.h"
#include "devices/DeviceForms.h"
#include "devices/breaker/CBreakerDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/groups/CGroup.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/relay/CRelayView.h"
#include "devices/relay/CSetRelayOutputsDlg.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CDocController.h"
#include "document/COptionLists.h"
#include "output/CJobPrintout.h"
#include "platform/CMessageBoxPrompt.h"
#include "platform/ControlId.h"
#include "views/CAddItemDlg.h"
#include "views/CBolvarView.h"
#include "views/CFormRegistry.h"
#include "views/CMyComboBox.h"
#include "views/CPrintRunner.h"

#include "ClockPeer.h"
#include "PtyWire.h"
#include "SimBus.h"
#include "Simulator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <array>
#include <functional>

namespace {

void Name(CBolvarDoc& job, int address, const QString& name, const QString& location) {
    // An address without an item is passed over silently. With an item both fields are
    // overwritten, so an empty argument clears that field instead of keeping it.
    if (CBusItemDoc* item = job.GetItem(address)) {
        item->m_strName = name;
        item->m_strLocation = location;
    }
}

// Breakers with loads, a 2-pole breaker and spaces.
void FillBreakerPanel(CBreakerDoc& panel) {
    const char* loads[] = {"Stage Lights", "Foyer",        "Corridor A", "Corridor B", "Reading Room",
                           "Stacks North", "Stacks South", "Office",     "Exterior",   "Parking"};
    // Ten names for positions 0 to 9; the bound has to follow the list above.
    for (int i = 0; i < 10; ++i)
        panel.m_astrLoadName[static_cast<std::size_t>(i)] = QString::fromLatin1(loads[i]);
    panel.m_anAmps[0] = 30;
    // The breaker at index 0 is the two-pole one, with 30 amps.
    panel.m_anPoles[0] = 2;
    panel.m_anAmps[3] = 20;
    panel.m_anRemote[5] = 0;
    panel.m_astrZone[4] = QStringLiteral("Z1");
    // Zero amps marks a space: index 30 is position 31, and from there to the end of the panel
    // nothing is installed.
    for (int i = 30; i < CBreakerDoc::kPositions; ++i)
        panel.m_anAmps[static_cast<std::size_t>(i)] = 0;
    // Comes last, once the poles and amps that decide which positions are taken have their final
    // values.
    panel.ComputeSlotOwners();
}

// Scene 5 dims the hall, follows a photocell on output 2 and switches output 5 on.
void FillDimmerPanel(CDimmerDoc& panel) {
    using Setting = CSceneTable::SOutputSetting;
    using Record = CSceneTable::SSceneRecord;
    const char* loads[] = {"Hall Downlights", "Hall Windows", "Stage Wash", "Aisle", "Exit Signs"};
    for (int i = 0; i < 5; ++i)
        panel.m_astrLoadName[static_cast<std::size_t>(i)] = QString::fromLatin1(loads[i]);
    panel.m_strName = QStringLiteral("Hall Dimmers");
    // Each output stores words picked by Setting, while the scene's own timer words are picked by
    // Record. Here the timer is switched on with two hours.
    Record& scene = panel.m_sceneTable.m_aRecord[0];
    scene.strName = QStringLiteral("Evening");
    scene.strComments = QStringLiteral("Lights the hall for evening events.");
    scene.anWord[Record::Timer] = 1;
    scene.anWord[Record::TimerHours] = 2;
    scene.aOutput[0].anWord[Setting::Mode] = 2;
    scene.aOutput[0].anWord[Setting::Level] = 80;
    scene.aOutput[1].anWord[Setting::Mode] = 1;
    // The source packs a bus address into the high byte and a number into the low one: 23 * 256 +
    // 1 = 5889. 23 is the photocell card added in BuildSampleJob, so moving the card means
    // changing this value as well.
    scene.aOutput[1].anWord[Setting::Source] = (23 << 8) | 1;
    scene.aOutput[2].anWord[Setting::Mode] = 2;
    scene.aOutput[2].anWord[Setting::Level] = 45;
    // Mode 5 is given no level, unlike the two outputs in mode 2. Output index 3 is skipped and
    // keeps its defaults.
    scene.aOutput[4].anWord[Setting::Mode] = 5;
}

// A three-photocell card with three triggers in use, each on its own photocell.
void FillPhotocell(CPhotoDoc& card) {
    card.m_strName = QStringLiteral("Daylight");
    card.m_strCellName = {QStringLiteral("Roof North"), QStringLiteral("Atrium"), QStringLiteral("Parking")};
    card.m_strCellLocation = {QStringLiteral("Roof, north edge"), QStringLiteral("Atrium skylight"),
                              QStringLiteral("Lot pole 3")};
    card.m_nCellType = {CPhotoDoc::CellExterior, CPhotoDoc::CellInterior, CPhotoDoc::CellExterior};
    // Has to match the triggers filled below, indices 0 to 2.
    card.m_nTriggersUsed = 3;
    card.m_nFunction[0] = 2;
    card.m_strOnLoads[0] = QStringLiteral("LCP 1:10");
    card.m_strTriggerName[0] = QStringLiteral("Facade dusk");
    // On both dusk triggers the off level lies above the on level, 60 over 30 here and 50 over 20
    // on the third.
    card.m_nLevel[0] = 30;
    card.m_nOffLevel[0] = 60;
    // Triggers 1 and 2 are pointed at photocells 1 and 2. Trigger 0 is not set here and relies on
    // the input it starts with.
    card.m_nInput[1] = 1;
    card.m_nFunction[1] = 1;
    card.m_strOnLoads[1] = QStringLiteral("LCP 1:1-2");
    card.m_strTriggerName[1] = QStringLiteral("Atrium bright");
    // This trigger differs from the dusk ones in its direction and has a delay but no off level,
    // so the form shows both kinds.
    card.m_nDirection[1] = 1;
    card.m_nLevel[1] = 400;
    card.m_nDelay[1] = 10;
    card.m_nInput[2] = 2;
    card.m_nFunction[2] = 3;
    card.m_strTriggerName[2] = QStringLiteral("Parking dusk");
    card.m_nLevel[2] = 20;
    card.m_nOffLevel[2] = 50;
}

// A button station with a group, a Mix button and engravings, and a rocker station.
void FillSwitches(CSwitchDoc& lobby, CSwitchDoc& stacks) {
    // Button index 0 works a group and therefore gets no loads of its own; the nine loads come
    // from the group that BuildSampleJob fills.
    lobby.m_nFunction[0] = CSwitchDoc::FirstGroupFunction;
    lobby.m_nFunction[1] = CSwitchDoc::MixMode;
    lobby.m_strOnLoads[1] = QStringLiteral("LCP 1:1-4");
    lobby.m_strOffLoads[1] = QStringLiteral("LCP 1:5");
    // Index 2 gets loads but no function, so it keeps the one the station was added with.
    lobby.m_strOnLoads[2] = QStringLiteral("LCP 1:7,8");
    lobby.m_nFunction[3] = CSwitchDoc::OffMode;
    lobby.m_strOnLoads[3] = QStringLiteral("LCP 1:1-16");
    // One pair per button, upper line first. CORRIDOR has an empty second line, which shows a
    // button with a single line of engraving.
    const char* const engravings[][2] = {{"PUBLIC", "AREAS"}, {"EVENING", "SCENE"}, {"CORRIDOR", ""}, {"ALL", "OFF"}};
    for (std::size_t b = 0; b < 4; ++b) {
        lobby.m_strEngraving1[b] = QString::fromLatin1(engravings[b][0]);
        lobby.m_strEngraving2[b] = QString::fromLatin1(engravings[b][1]);
    }
    lobby.m_strComments = QStringLiteral("Beside the main doors.\r\nKeyed plate on request.");
    stacks.m_nSwitchType = CSwitchDoc::TypeXj;
    stacks.m_nButtonCount = 3;
    // With rockers the three buttons have two sides each, so six load entries are filled: b = 0
    // gives LCP 2:1 and b = 5 gives LCP 2:6.
    stacks.m_bRocker = 1;
    stacks.m_nButtonColor.fill(5);
    for (std::size_t b = 0; b < 6; ++b)
        stacks.m_strOnLoads[b] = QStringLiteral("LCP 2:%1").arg(b + 1);
}

void FillCoverPage(CBolvarDoc& job) {
    // The texts are matched to the cover fields by position alone, so their order must follow the
    // cover indices. One text too many does not compile; one too few leaves a null pointer at the
    // end, which fromLatin1 turns into an empty string.
    const std::array<const char*, CBolvarDoc::kCoverCount> kCover{"Riverside Library",
                                                                  "410 Water Street",
                                                                  "Millbrook",
                                                                  "OR",
                                                                  "97301",
                                                                  "Hale & Ostrow Engineering",
                                                                  "Dana Ostrow",
                                                                  "(503) 555-0142",
                                                                  "(503) 555-0143",
                                                                  "dostrow@hale-ostrow.example",
                                                                  "March 3",
                                                                  "Brightline Electric",
                                                                  "Sam Pereira",
                                                                  "(503) 555-0188",
                                                                  "(503) 555-0189",
                                                                  "(503) 555-0110",
                                                                  "(503) 555-0111",
                                                                  "City of Millbrook",
                                                                  "Facilities Office",
                                                                  "(503) 555-0100",
                                                                  "(503) 555-0101",
                                                                  "facilities@millbrook.example",
                                                                  "(503) 555-0199"};
    for (int i = 0; i < CBolvarDoc::kCoverCount; ++i)
        job.m_astrCover[static_cast<std::size_t>(i)] =
            QString::fromLatin1(kCover[static_cast<std::size_t>(i)]);
}

// The first relay panel as an installer fills it in: loads with their feeds, a few
// two-pole relays that take the position below them, spares and an empty space.
void FillRelayPanel(CRelayDoc& panel) {
    panel.m_strName = QStringLiteral("LCP-1 Main");
    panel.m_strLocation = QStringLiteral("Electrical Room 104");
    panel.m_strComments =
        QStringLiteral("Feeds the reading rooms and the stacks.\r\nKeep relays 23-24 for the annex.");
    panel.m_strSerialNumber = QStringLiteral("RP-20931");
    panel.m_strFloor = QStringLiteral("1");
    panel.m_strPowerSupplyCircuit = QStringLiteral("LP1-42");
    // The two empty names are at indices 10 and 11, the places taken by the second poles of
    // Parking Lot at 8 and Facade Wash at 9. Two relays share a line, so the position below is the
    // index plus two.
    const std::array<const char*, 16> kLoads{"Lobby Downlights",
                                             "Lobby Cove",
                                             "Reading Rm A",
                                             "Reading Rm B",
                                             "Stacks North",
                                             "Stacks South",
                                             "Corridor 1",
                                             "Corridor 2",
                                             "Parking Lot",
                                             "Facade Wash",
                                             "",
                                             "",
                                             "Childrens Rm",
                                             "Study Rooms",
                                             "Restrooms",
                                             "Staff Office"};
    for (int i = 0; i < panel.m_nRelayCount; ++i) {
        const auto p = static_cast<std::size_t>(i);
        // The test on i also guards the lookup, as kLoads has 16 entries and the panel has more
        // relays than that. The rest are called SPARE.
        panel.m_astrLoadName[p] = i < 16 ? QString::fromLatin1(kLoads[p]) : QStringLiteral("SPARE");
        panel.m_astrLineFeedPanel[p] = QStringLiteral("LP1");
        // Odd circuits, from 1 at i = 0 to 63 at i = 31.
        panel.m_astrLineFeedCircuit[p] = QString::number(2 * i + 1);
        panel.m_anVoltage[p] = i < 8 ? 1 : 0;
    }
    // Two-pole relays for the outdoor lighting: positions 10 and 11 are theirs.
    panel.m_anRelayType[8] = CRelayDoc::RelayTwoPoleNC;
    // Moving a two-pole type to another index means emptying the name two places further on in
    // kLoads as well.
    panel.m_anRelayType[9] = CRelayDoc::RelayTwoPoleNC;
    // Index 31 is the last relay of the 32 the panel is added with. The loop has already called it
    // SPARE, so the name must be cleared for it to read as a space.
    panel.m_anRelayType[31] = CRelayDoc::RelaySpace;
    panel.m_astrLoadName[31].clear();
}

// The stacks on an Offsweep group; the lobby's evening scene a Momentary Mix group that
// schedule 1 switches on at dusk on Mondays.
void FillGroupsAndSchedules(CBolvarDoc& job) {
    // GetGroup counts from zero, so these are groups 3 and 4.
    CGroup& stacks = *job.GetGroup(2);
    stacks.m_strName = QStringLiteral("Stacks");
    stacks.m_nType = 2;
    // One hour and 30 minutes, kept in two separate fields.
    stacks.m_nTimerHours = 1;
    stacks.m_nTimerMinutes = 30;
    stacks.m_strOnLoads = QStringLiteral("LCP 1:5-6,13-14; LCP 3:2-5");
    CGroup& lobby = *job.GetGroup(3);
    lobby.m_strName = QStringLiteral("Lobby Evening");
    lobby.m_nType = 5;
    lobby.m_strOnLoads = QStringLiteral("LCP 1:1-2; LCP 4:1-2");
    lobby.m_strOffLoads = QStringLiteral("LCP 1:3-4");
    auto* clock = dynamic_cast<CDTCDoc*>(job.GetItem(0));
    // Without a clock the groups above stay filled and just the schedule is left out.
    if (!clock)
        return;
    CTimeSchedule& evening = clock->m_aSchedules[0];
    evening.m_strName = QStringLiteral("Lobby Evenings");
    evening.m_nType = CTimeSchedule::ByDay;
    // Counted from one: 4 is the group fetched with GetGroup(3) above, Lobby Evening.
    evening.m_nGroup = 4;
    evening.m_strComment = QStringLiteral("Lobby on at dusk for evening events.");
    // Events are stored per weekday. Monday's on event is tied to dusk with an offset of -30, and
    // its off event is set to hour 23.
    evening.m_aOnEvents[CTimeSchedule::Monday].m_nType = CTimeSchedule::EventDusk;
    evening.m_aOnEvents[CTimeSchedule::Monday].m_nOffset = -30;
    evening.m_aOffEvents[CTimeSchedule::Monday].m_nHour = 23;
    // Saturday loses its on event, so the schedule does not look the same on each day.
    evening.m_aOnEvents[CTimeSchedule::Saturday].m_nType = CTimeSchedule::EventNone;
}

void BuildSampleJob(CBolvarDoc& job) {
    FillCoverPage(job);
    job.AddDTCClock(false);
    // The addresses given here are used again by the fill functions, by the source word of the
    // dimmer scene and by the pictures taken in main, so they have to change together. The fillers
    // run after this block because they look the items up.
    job.AddRelayPanel(1, 32);
    job.AddRelayPanel(5, 16);
    job.AddBreakerPanel(7, 42);
    job.AddDimmerPanel(13, 8);
    job.AddSwitch(20, 4);
    job.AddSwitch(21, 6);
    job.AddContactInput(22, 8);
    job.AddPhotocell(23);
    job.AddInterfaceCard(24);
    job.AddThermostatInterface(120, 16);
    // Sets the location of the second relay panel and leaves it without a name.
    Name(job, 5, QString(), QStringLiteral("Reading Room"));
    Name(job, 20, QStringLiteral("Lobby East"), QStringLiteral("Ground Floor"));
    Name(job, 21, QStringLiteral("Stacks"), QStringLiteral("First Floor"));
    Name(job, 24, QStringLiteral("BMS Gateway"), QString());
    if (auto* breaker = dynamic_cast<CBreakerDoc*>(job.GetItem(7)))
        FillBreakerPanel(*breaker);
    if (auto* dimmer = dynamic_cast<CDimmerDoc*>(job.GetItem(13)))
        FillDimmerPanel(*dimmer);
    if (auto* panel = dynamic_cast<CRelayDoc*>(job.GetItem(1)))
        FillRelayPanel(*panel);
    FillGroupsAndSchedules(job);
    auto* lobby = dynamic_cast<CSwitchDoc*>(job.GetItem(20));
    auto* stacks = dynamic_cast<CSwitchDoc*>(job.GetItem(21));
    // FillSwitches takes both stations by reference, so neither is filled unless both are there.
    if (lobby && stacks)
        FillSwitches(*lobby, *stacks);
    // The lobby's group button works nine loads.
    CGroup* group = job.GetGroup(0);
    // Index 0 is group 1, the one the lobby station's first button works through
    // FirstGroupFunction.
    group->m_strName = QStringLiteral("Public Areas");
    group->m_nType = 3;
    group->m_strOnLoads = QStringLiteral("LCP 1:1-9");
    if (auto* card = dynamic_cast<CPhotoDoc*>(job.GetItem(23)))
        FillPhotocell(*card);
    job.SetRevisionNote(0, QStringLiteral("Design for submittal.\r\nTwo relay panels, one breaker panel and "
                                          "one dimmer panel on the first floor."));
}

bool Save(QWidget& window, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    // grab() renders the widget into a pixmap, so this works without a real screen. The file type
    // follows from the suffix of name.
    const bool saved = window.grab().save(path);
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << '\n';
    return saved;
}

// The form of the device at address, whole, as the right pane shows it.
bool SaveForm(CMainFrame& frame, int address, const QString& folder, const QString& name) {
    // Picks the device in the tree; handling the events afterwards lets the frame put up the
    // matching form before it is asked for.
    frame.GetBusTree()->Refresh(address, false);
    QApplication::processEvents();
    QWidget* form = frame.GetForm();
    if (!form)
        return false;
    // Takes the larger value in each direction: a minimum of 600 by 900 becomes 780 by 900. The
    // form is thus drawn whole, even where the pane would show part of it.
    form->resize(form->minimumSize().expandedTo(QSize(780, 0)));
    QApplication::processEvents();
    return Save(*form, folder, name);
}

// Runs the event loop until done holds, at most bound milliseconds.
bool RunUntil(const std::function<bool()>& done, int bound = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < bound)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    // Asked once more after the loop, so a condition met during the last pass still counts
    // although the time is up.
    return done();
}

// The Upload Download Control Center for a download, after a scan of the simulated bus.
bool SaveTransferDialog(CMainFrame& frame, CConnectionManager& manager, CBolvarDoc& job, const QString& folder) {
    // Needs an open session, so it is called from SaveClockPanel while the simulated clock is
    // still running.
    CImExDialog dialog(manager, job.Prompt(), &frame);
    dialog.m_pDoc = &job;
    dialog.m_pFrame = &frame;
    // Document, frame and mode are set before the dialog is shown, so it comes up ready for a
    // download.
    dialog.m_nMode = CImExModel::ModeRead;
    dialog.show();
    ControlId::Find<QPushButton>(&dialog, CImExDialog::IdScan)->click();
    // Both conditions are needed: a scan that broke off may be idle without being complete. In
    // that case this runs into the time limit and no picture is saved.
    bool saved = RunUntil([&] { return dialog.Model().IsIdle() && dialog.Model().ScanComplete(); });
    saved = saved && Save(dialog, folder, QStringLiteral("transfer-dialog.png"));
    dialog.done(QDialog::Rejected);
    // Gives the notifications of session 0 back to the frame, because the dialog is a local object
    // and is gone when this function returns.
    manager.SetNotifyWindow(0, &frame);
    return saved;
}

// The clock's front panel connected to the simulated clock of the sample bus, its display
// mirrored; then the transfer dialog on the same session.
bool SaveClockPanel(CMainFrame& frame, CConnectionManager& manager, CBolvarDoc& job, const QString& folder) {
    sim::SimBus bus;
    std::string error;
    // On failure nothing has been opened yet, so there is nothing to close.
    if (!bus.load(BOLVAR_SIM_BUSES "/sample.json", error))
        return false;
    sim::Simulator line(std::make_unique<sim::PtyWire>());
    // Takes over the bus, which must not be used here afterwards. clock refers to line and is
    // declared after it, so it is destroyed first.
    sim::ClockPeer clock(line, std::move(bus));
    auto* request = new CConnectRequest;
    request->m_pNotifyWindow = &frame;
    request->m_nSessionKind = CConnectRequest::SessionDirect;
    request->m_nTransportKind = CConnectRequest::TransportSerial;
    // The wire is a pseudo terminal and its path serves as the serial port, so the program talks
    // to the simulator through its normal serial transport.
    request->m_strAddress = QString::fromStdString(line.wire<sim::PtyWire>().path());
    request->m_strParameter = QString::fromLatin1(CMainFrame::kDefaultClockPassword);
    // OpenAsync only starts the connection; the session is open when the frame says so, which
    // takes the event loop.
    bool saved = manager.OpenAsync(request) && RunUntil([&] { return frame.IsSessionOpen(); });
    if (saved) {
        frame.GetBusTree()->Refresh(0, false);
        // Two waits in a row: streaming tells that the clock has begun to send, and the transcript
        // then confirms that at least one DD went to the program.
        saved = RunUntil([&] { return clock.streaming(); }) &&
                RunUntil([&] { return line.transcript().count(sim::Dir::ToProgram, "DD") > 0; });
        // A few more frames, so that the display has settled.
        RunUntil([] { return false; }, 300);
        if (QWidget* form = frame.GetForm(); saved && form) {
            // Sized by hand instead of through SaveForm, which would select the device again.
            form->resize(768, 384);
            QApplication::processEvents();
            saved = Save(*form, folder, QStringLiteral("clock-panel.png"));
        }
        // The call stands to the left of &&, so the transfer picture is tried even if the clock
        // picture could not be saved.
        saved = SaveTransferDialog(frame, manager, job, folder) && saved;
    }
    // The sessions are closed and the remaining events handled while line and clock still exist;
    // returning first would take the far end away from an open session.
    manager.CloseAll();
    QApplication::processEvents();
    return saved;
}

// The print preview of the job's page of two switches.
bool SaveSwitchPagePreview(CBolvarDoc& job, QWidget& parent, const QString& folder) {
    CPrintRunner runner;
    CJobPrintout printout(job);
    // Declared after runner and printout, so the preview is destroyed before the objects it draws
    // from.
    std::unique_ptr<QPrintPreviewDialog> preview = runner.MakePreview(printout, &parent);
    if (!preview)
        return false;
    preview->resize(900, 1100);
    preview->show();
    QApplication::processEvents();
    // The switches print on the last device page, before the group schedule.
    int switchPage = 0;
    for (int a = 0; a < CBolvarDoc::kAddressCount; ++a) {
        // The search runs after the preview has been shown and its events handled. A later switch
        // overwrites an earlier one, so of the stations at 20 and 21 the second decides; both are
        // on the same page.
        if (const auto* sw = dynamic_cast<const CSwitchDoc*>(job.GetItem(a)))
            switchPage = sw->m_nFirstPage;
    }
    // The dialog has no accessor for its preview widget, so it is looked up among the children.
    if (auto* view = preview->findChild<QPrintPreviewWidget*>()) {
        view->setViewMode(QPrintPreviewWidget::SinglePageView);
        // Pages count from 1 here. The view is fitted afterwards, so the scale suits the page that
        // is shown.
        view->setCurrentPage(switchPage);
        view->fitInView();
    }
    QApplication::processEvents();
    const bool saved = Save(*preview, folder, QStringLiteral("switch-page-preview.png"));
    preview->hide();
    return saved;
}

} // namespace

int main(int argc, char* argv[]) {
    // Must come before QApplication is constructed, which is when the platform plugin is chosen.
    // It also replaces a value set by the user.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veska 2"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(folder);

    // The job and the settings live in a temporary folder, so the user's own settings stay
    // untouched. It is declared before settings, so the folder still exists when settings writes
    // its file on destruction.
    QTemporaryDir scratch;
    QSettings settings(scratch.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    // The option file the build puts beside this tool, as beside the program.
    theOptionLists.Load();
    CMessageBoxPrompt prompt;
    CBolvarDoc job(prompt);
    CDocController controller(job, prompt, settings);
    // The two ports are given by hand, so the pictures do not depend on the ports of the machine.
    CConnectionManager manager(
        {{QStringLiteral("ttyS0"), QStringLiteral("ttyS0"), QString(), QString()},
         {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB0"), QString(), QString()}});
    CFormRegistry forms;
    // The forms are registered before the frame that looks them up is built.
    RegisterDeviceForms(forms);

    job.OnNewDocument();
    BuildSampleJob(job);
    const QString sample = scratch.filePath(QStringLiteral("Riverside Library.bus2"));
    // The job is written out here and read back by OpenJob below, so the pictures show what
    // survives a save and a load.
    if (!controller.SaveTo(sample))
        return 1;

    CMainFrame frame(job, controller, manager, forms, settings);
    // The prompt is needed to build the job and so exists before the frame; its parent can be set
    // only now.
    prompt.SetParent(&frame);
    frame.resize(1280, 800);
    frame.show();
    if (!frame.OpenJob(sample))
        return 1;
    frame.GetBusTree()->Refresh(CBolvarView::kBusNode, false);
    QApplication::processEvents();
    bool ok = Save(frame, folder, QStringLiteral("main-window.png"));

    frame.GetBusTree()->Refresh(1, false);
    QApplication::processEvents();
    // Save stands to the left of &&, so one failed picture does not keep the later ones from being
    // taken, while ok remembers the failure for the exit code.
    ok = Save(frame, folder, QStringLiteral("relay-panel.png")) && ok;
    auto* form = qobject_cast<CRelayView*>(frame.GetForm());
    // Fetched after OpenJob and not kept from the time of building, because the job has been read
    // again from the file since.
    auto* panel = dynamic_cast<CRelayDoc*>(job.GetItem(1));
    if (!form || !panel)
        return 1;
    // The relay types dialog with a two-pole type chosen and two relays ticked: the rows
    // below them are locked for their second poles.
    CSetRelayOutputsDlg types(*panel, form, CSetOutputsBase::ModeRelayType, &frame);
    auto* list = ControlId::Find<QComboBox>(&types, CSetOutputsBase::IdValueList);
    // Found by the stored type value rather than by its text or place, so the entries may be
    // reworded or reordered.
    list->setCurrentIndex(list->findData(CRelayDoc::RelayTwoPoleNC));
    // 16 and 17 stand side by side on one line, so the rows locked for the second poles are 18 and
    // 19.
    for (int position : {16, 17})
        ControlId::Find<QCheckBox>(&types,
                                   CSetOutputsBase::IdFirstRow + CSetOutputsBase::kRowStride * position)
            ->click();
    // click() is used above instead of setChecked() because it also sends the clicked signal, as a
    // user's tick would.
    types.show();
    ok = Save(types, folder, QStringLiteral("set-relay-types.png")) && ok;
    types.hide();

    // The addresses are those given out in BuildSampleJob.
    ok = SaveForm(frame, 7, folder, QStringLiteral("breaker-form.png")) && ok;
    ok = SaveForm(frame, 13, folder, QStringLiteral("dimmer-form.png")) && ok;
    ok = SaveForm(frame, 20, folder, QStringLiteral("switch-form.png")) && ok;
    ok = SaveForm(frame, 23, folder, QStringLiteral("photocell-form.png")) && ok;

    CEditGroupsDlg groups(job, &frame);
    // The quiet call sends no notification, so ShowGroup has to be called by hand to fill the
    // dialog. Index 2 is group 3, the Stacks group.
    ControlId::Find<CMyComboBox>(&groups, CEditGroupsDlg::IdGroupList)->SetCurSelQuiet(2);
    groups.ShowGroup();
    groups.show();
    ok = Save(groups, folder, QStringLiteral("edit-groups.png")) && ok;
    groups.hide();

    CEditScheduleDlg schedules(job, &frame);
    schedules.show();
    ok = Save(schedules, folder, QStringLiteral("edit-time-schedule.png")) && ok;
    schedules.hide();

    CAddItemDlg add(&frame);
    // The values are set before OnInitDialog runs, so the dialog opens with them filled in.
    add.m_nType = 1;
    add.m_strAddress = QStringLiteral("25");
    add.m_strCount = QStringLiteral("32");
    add.OnInitDialog();
    add.show();
    ok = Save(add, folder, QStringLiteral("add-item.png")) && ok;

    ok = SaveSwitchPagePreview(job, frame, folder) && ok;

    CConnectionDlg connection(manager, QString::fromLatin1(CMainFrame::kDefaultClockPassword), &frame);
    connection.show();
    ok = Save(connection, folder, QStringLiteral("connection.png")) && ok;
    connection.hide();

    // Kept for last, as it switches the frame to the clock's panel and closes the sessions when it
    // is done.
    ok = SaveClockPanel(frame, manager, job, folder) && ok;
    return ok ? 0 : 1;
}
