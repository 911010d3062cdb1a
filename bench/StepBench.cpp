// A node switch and an undo step in the main window, on the largest forms: a 48-relay panel
// in its sixteen-zone mode with every relay named, and an 8-output dimmer panel whose scene
// editor lists every photocell channel of a full bus. Each figure is from the command to the
// painted pane, offscreen.
//   bolvar_step_bench [runs]

#include "CSilentPrompt.h"

#include "app/CMainFrame.h"
#include "comm/CConnectionManager.h"
#include "devices/DeviceForms.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CDocController.h"
#include "document/COptionLists.h"
#include "views/CBolvarView.h"
#include "views/CFormRegistry.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

// Bus addresses of the two panels. FillJob creates them here, and main passes the same values to
// Select and GetItem, so they must stay below the photocell addresses, which start at 20.
constexpr int kRelayPanel = 1;
constexpr int kDimmerPanel = 10;
// Ids by which CMainFrame::Command finds the Undo and Redo actions that main triggers.
constexpr int kUndo = 32807;
constexpr int kRedo = 32808;

// Loads the job with the two panels and with photocells at addresses 20 to 126, which makes 107 of
// them. The relays are spread over all sixteen zones in turn: index 0 gets zone 1, index 15 zone
// 16, index 16 zone 1 again, and index 47 zone 16.
void FillJob(CBolvarDoc& job) {
    job.AddRelayPanel(kRelayPanel, 48);
    auto* relay = dynamic_cast<CRelayDoc*>(job.GetItem(kRelayPanel));
    relay->m_nPanelMode = CRelayDoc::ModeSixteenZones;
    for (int i = 0; i < CRelayDoc::kMaxRelays; ++i) {
        relay->m_astrLoadName[static_cast<std::size_t>(i)] = QStringLiteral("Load %1").arg(i + 1);
        relay->m_anZone[static_cast<std::size_t>(i)] = i % 16 + 1;
    }
    job.AddDimmerPanel(kDimmerPanel, 8);
    auto* dimmer = dynamic_cast<CDimmerDoc*>(job.GetItem(kDimmerPanel));
    for (CSceneTable::SOutputSetting& output : dimmer->m_sceneTable.m_aRecord[0].aOutput)
        output.anWord[CSceneTable::SOutputSetting::Mode] = 1;
    for (int a = 20; a < 127; ++a)
        job.AddPhotocell(a);
}

// Picks the nearest rank without interpolating, and takes the list by value so that sorting leaves
// the caller's order alone. With 40 values the median is index 20 (0.5 * 39 + 0.5) and the 90th
// percentile index 35 (35.6 cut down).
double Quantile(QList<double> values, double q) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<qsizetype>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values.value(std::min(index, values.size() - 1));
}

// Milliseconds for act and everything it leaves for the event loop (layout, paint).
double Time(const std::function<void()>& act) {
    // Work left over from earlier steps is finished before the clock starts, so that it is not
    // charged to act.
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    act();
    QApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The member order matters: controller, manager and forms are built before the window that refers
// to them, and the window, declared last, is destroyed first.
struct CFrame {
    QTemporaryDir scratch;
    QSettings settings{scratch.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    CSilentPrompt prompt;
    CBolvarDoc job{prompt};
    CDocController controller{job, prompt, settings};
    CConnectionManager manager{QList<CPortRecord>{}};
    CFormRegistry forms;
    std::unique_ptr<CMainFrame> frame;

    CFrame() {
        RegisterDeviceForms(forms);
        job.OnNewDocument();
        frame = std::make_unique<CMainFrame>(job, controller, manager, forms, settings);
        // The window's constructor has already listed the job without these panels, so the tree is
        // refreshed by hand once they are in.
        FillJob(job);
        frame->GetBusTree()->Refresh(CBolvarView::kBusNode, false);
        frame->resize(1280, 800);
        frame->show();
        QApplication::processEvents();
    }

    void Select(int address) {
        CBolvarView& tree = *frame->GetBusTree();
        tree.setCurrentItem(tree.FindNode(address));
    }
};

// The values must not be empty, as the maximum is read through an iterator; main ensures this with
// at least one run.
void Report(QTextStream& out, const QString& label, const QList<double>& values) {
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(label, -36)
               .arg(Quantile(values, 0.5), 8, 'f', 1)
               .arg(Quantile(values, 0.9), 8, 'f', 1)
               .arg(*std::max_element(values.begin(), values.end()), 8, 'f', 1);
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads the platform name when the application object is built, so it is set before that. A
    // platform chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    theOptionLists.Load();
    // An argument that is not a number reads as 0 and is raised to one run.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 40;
    CFrame f;
    QTextStream out(stdout);
    out << QStringLiteral("%1 %2 %3 %4\n").arg(QStringLiteral("milliseconds"), -36).arg(
        QStringLiteral("median"), 8).arg(QStringLiteral("p90"), 8).arg(QStringLiteral("max"), 8);
    for (const auto& [label, address] : {std::pair{QStringLiteral("relay panel, 48 relays"), kRelayPanel},
                                         std::pair{QStringLiteral("dimmer panel, 8 outputs"), kDimmerPanel}}) {
        QList<double> show, undo, redo;
        for (int i = 0; i < runs; ++i) {
            // Going back to the bus node is left untimed; without it, later runs would select a
            // node that is already current.
            f.Select(CBolvarView::kBusNode);
            show.append(Time([&] { f.Select(address); }));
            // The panel is looked up anew in each run rather than held across the undo and redo of
            // the run before. The location text differs each time, so every run makes a real
            // change to step over.
            CBusItemDoc* panel = f.job.GetItem(address);
            panel->m_strLocation = QStringLiteral("Room %1").arg(i);
            panel->SetModifiedFlag(true);
            undo.append(Time([&] { f.frame->Command(kUndo)->trigger(); }));
            redo.append(Time([&] { f.frame->Command(kRedo)->trigger(); }));
        }
        Report(out, label + QStringLiteral(": node switch"), show);
        Report(out, label + QStringLiteral(": undo"), undo);
        Report(out, label + QStringLiteral(": redo"), redo);
    }
    return 0;
}
