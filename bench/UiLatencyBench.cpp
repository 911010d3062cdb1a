// How long the user-interface thread goes without turning round while the program talks to
// the simulated clock: the real main window offscreen, a 5-ms timer on the user-interface
// thread, and the largest gap between its ticks (and the 99th percentile) in each phase.
// The goal is under 50 ms everywhere; this reports, it does not judge.

#include "app/CMainFrame.h"
#include "comm/CConnectionManager.h"
#include "comm/CImExDialog.h"
#include "devices/DeviceForms.h"
#include "document/CBolvarDoc.h"
#include "document/CDocController.h"
#include "platform/CNotifyEvent.h"
#include "platform/ControlId.h"
#include "views/CBolvarView.h"
#include "views/CFormRegistry.h"

#include "CSilentPrompt.h"
#include "ClockPeer.h"
#include "ModemFront.h"
#include "PtyWire.h"
#include "SimBus.h"
#include "Simulator.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kTick = 5;
constexpr int kPhaseBound = 60000;
constexpr int kDownload = 32824;

// The gaps between the ticks of a 5-ms timer on this thread.
class CGapMeter {
public:
    CGapMeter() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTick);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (m_nLast >= 0)
                m_gaps.push_back((now - m_nLast) / 1e6);
            m_nLast = now;
        });
    }
    void Start() {
        m_gaps.clear();
        m_nLast = -1;
        m_clock.start();
        m_timer.start();
    }
    // The largest gap and the 99th percentile, in milliseconds.
    std::pair<double, double> Stop() {
        m_timer.stop();
        if (m_gaps.empty())
            return {0, 0};
        std::vector<double> sorted = m_gaps;
        std::sort(sorted.begin(), sorted.end());
        const auto p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
        return {sorted.back(), p99};
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_nLast = -1;
    std::vector<double> m_gaps;
};

// Runs the event loop until done holds or the bound passes; FALSE on the bound.
bool RunUntil(const std::function<bool()>& done, int boundMs = kPhaseBound) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < boundMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return done();
}

void RunFor(int ms) {
    RunUntil([] { return false; }, ms);
}

sim::SimBus SampleBus() {
    sim::SimBus bus;
    std::string error;
    if (!bus.load(BOLVAR_SIM_BUSES "/sample.json", error))
        qFatal("%s", error.c_str());
    return bus;
}

struct CSimLine {
    explicit CSimLine(bool modem = false) : sim(std::make_unique<sim::PtyWire>()), peer(sim, SampleBus()) {
        if (modem)
            front = std::make_unique<sim::ModemFront>(sim, peer);
    }
    QString Path() { return QString::fromStdString(sim.wire<sim::PtyWire>().path()); }
    sim::Simulator sim;
    sim::ClockPeer peer;
    std::unique_ptr<sim::ModemFront> front;
};

class CBench {
public:
    CBench()
        : m_settings(m_scratch.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat),
          m_controller(m_doc, m_prompt, m_settings), m_manager(QList<CPortRecord>{}) {
        RegisterDeviceForms(m_forms);
        m_doc.OnNewDocument();
        m_doc.AddDTCClock(false);
        // The simulated bus has no module at ID#40: its relay form polls a silent device.
        m_doc.AddRelayPanel(40, 16);
        m_pFrame = std::make_unique<CMainFrame>(m_doc, m_controller, m_manager, m_forms, m_settings);
        m_pFrame->resize(1280, 800);
        m_pFrame->show();
        RunFor(200);
    }

    // A phase lasts until done holds, and at least a quarter of a second, so that what
    // follows the last report is measured too.
    template <class Act, class Done> void Phase(const char* name, Act act, Done done) {
        m_meter.Start();
        act();
        const bool finished = RunUntil(done);
        RunFor(250);
        const auto [max, p99] = m_meter.Stop();
        QTextStream(stdout) << QStringLiteral("%1  max %2 ms  p99 %3 ms%4\n")
                                   .arg(QString::fromLatin1(name), -44)
                                   .arg(max, 6, 'f', 1)
                                   .arg(p99, 5, 'f', 1)
                                   .arg(finished ? QString() : QStringLiteral("  (did not finish)"));
    }

    void Connect(const QString& path, int kind, const QString& address) {
        auto* request = new CConnectRequest;
        request->m_pNotifyWindow = m_pFrame.get();
        request->m_nSessionKind = kind;
        request->m_nTransportKind = CConnectRequest::TransportSerial;
        request->m_strAddress = address;
        request->m_strParameter = QStringLiteral("735846");
        if (kind == CConnectRequest::SessionModem)
            request->m_port = CPortRecord{QStringLiteral("Modem"), path, QStringLiteral("Modems/1"), QString()};
        m_manager.OpenAsync(request);
    }
    bool SessionText(const char* text) const { return m_pFrame->SessionPane()->text() == QLatin1String(text); }
    // The close-all is done once Connect is offered again.
    bool Closed() const { return SessionText("Session Closed") && m_pFrame->Command(32772)->isEnabled(); }
    bool Message(const char* text) const { return m_pFrame->MessagePane()->text() == QLatin1String(text); }
    void Disconnect() { m_pFrame->Command(32773)->trigger(); }
    void Select(int address) { m_pFrame->GetBusTree()->Refresh(address, false); }

    void Run() {
        CSimLine line;
        Phase("connect", [&] { Connect(line.Path(), CConnectRequest::SessionDirect, line.Path()); },
              [&] { return SessionText("Session Open"); });
        Phase("relay form polling a silent device (3 s)", [&] { Select(40); }, Until(3000));
        std::atomic<bool> drawing{true};
        Phase("clock form at 20 frames/s (3 s)", [&] {
            Select(0);
            m_painter = std::thread([&] {
                for (int i = 0; drawing; ++i) {
                    line.peer.writeDisplay(63, std::to_string(100000 + i));
                    std::this_thread::sleep_for(50ms);
                }
            });
        }, Until(3000));
        Phase("a scan", [&] { m_manager.RequestScan(0x0000FFFF); },
              [&] { return Message("Scanning 0.0.128"); });
        ControlCenter();
        Phase("Disconnect while the peer streams", [&] { Disconnect(); }, [&] { return Closed(); });
        drawing = false;
        m_painter.join();

        Phase("connect again", [&] { Connect(line.Path(), CConnectRequest::SessionDirect, line.Path()); },
              [&] { return SessionText("Session Open"); });
        Phase("Disconnect with a silent peer", [&] {
            line.sim.hold();
            Disconnect();
        }, [&] { return Closed(); });
        line.sim.release();

        Phase("connect again", [&] { Connect(line.Path(), CConnectRequest::SessionDirect, line.Path()); },
              [&] { return SessionText("Session Open"); });
        Phase("unplug", [&] { line.sim.unplug(); }, [&] { return SessionText("Session Closed"); });

        CSimLine modem(true);
        modem.front->setDial(sim::ModemFront::Dial::Silence);
        Connect(modem.Path(), CConnectRequest::SessionModem, modem.Path() + QStringLiteral(":5550100"));
        RunUntil([&] { return modem.sim.transcript().count(sim::Dir::FromProgram, "ATDT") > 0; });
        // Nothing to save: the window closes once the connections are closed.
        m_doc.SetModifiedFlag(false);
        Phase("exit during a modem dial", [&] { m_pFrame->close(); }, [&] { return !m_pFrame->isVisible(); });
    }

private:
    // Download opens the Control Center modally: its phases run inside the dialog's own loop,
    // worked as a user works it: Scan, then Read into a new job.
    void ControlCenter() {
        // Nothing to save: the download's new job follows at once.
        m_doc.SetModifiedFlag(false);
        QTimer::singleShot(0, [this] {
            CImExDialog* dialog = nullptr;
            RunUntil([&] {
                dialog = m_pFrame->findChild<CImExDialog*>();
                return dialog && dialog->isVisible();
            });
            if (!dialog)
                return;
            const auto click = [dialog](int id) { ControlId::Find<QPushButton>(dialog, id)->click(); };
            Phase("Control Center: scan", [&] { click(CImExDialog::IdScan); },
                  [&] { return dialog->Model().IsIdle() && dialog->Model().ScanComplete(); });
            Phase("Control Center: download into a new job", [&] { click(CImExDialog::IdAction); },
                  [&] { return !dialog->isVisible() && m_doc.GetItem(3); });
            // A download that did not finish leaves the dialog open: it is closed, as Close does.
            if (dialog->isVisible())
                dialog->reject();
        });
        m_pFrame->Command(kDownload)->trigger();
    }

    std::function<bool()> Until(int ms) {
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        return [clock, ms] { return clock->elapsed() >= ms; };
    }

    QTemporaryDir m_scratch;
    QSettings m_settings;
    CSilentPrompt m_prompt;
    CBolvarDoc m_doc{m_prompt};
    CDocController m_controller;
    CConnectionManager m_manager;
    CFormRegistry m_forms;
    std::unique_ptr<CMainFrame> m_pFrame;
    CGapMeter m_meter;
    std::thread m_painter;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CBench bench;
    bench.Run();
    return 0;
}
