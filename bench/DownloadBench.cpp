// How close a download of a full bus comes to the time its bytes need on the line: the
// program's session and transport against the simulator over a pty paced both ways, driven as
// the upload/download dialog drives them. The bound is every byte that crossed the line, both
// directions, at baud / 10 bytes a second, plus the session's pause before each repoll of a
// clock or card still busy with a page; the figure is the elapsed time over that bound, the
// median of the runs. The goal is 1.2 or less; this reports, it does not judge.
//
//   bolvar_download_bench [--runs N] [--busy-polls N] [--only clock|card]

#include "CDownloadDriver.h"

#include "comm/CConnectRequest.h"
#include "comm/CConnectionManager.h"
#include "comm/wire/CCommTiming.h"
#include "comm/wire/CardLine.h"

#include "CardPeer.h"
#include "ClockPeer.h"
#include "MemoryWindow.h"
#include "PtyWire.h"
#include "SimBus.h"
#include "Simulator.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr const char* kPassword = "735846";

sim::SimModule Module(int address, uint8_t type, uint8_t count) {
    sim::SimModule module;
    module.address = address;
    module.type = type;
    module.count = count;
    return module;
}

// The clock; 16 panels of 48 relays at 1..96; 12 six-button switches at 97..108; 10 contact
// inputs at 109..118; 9 photocell cards at 119..127.
sim::SimBus FullBus() {
    sim::SimBus bus;
    bus.clock().passwords = {kPassword};
    int address = 1;
    for (int panel = 0; panel < 16; ++panel, address += 6) {
        sim::SimModule module = Module(address, 0x13, 0x30);
        module.size = 5;
        module.lcp = uint8_t(panel + 1);
        module.relays.assign(48, 0);
        bus.add(module);
    }
    const auto inputs = [&](int modules, uint8_t count, size_t states) {
        for (int i = 0; i < modules; ++i, ++address) {
            sim::SimModule module = Module(address, 0x01, count);
            module.inputs.assign(states, 0);
            bus.add(module);
        }
    };
    inputs(12, 6, 6);
    inputs(10, 14, 14);
    inputs(9, 0x51, 14);
    return bus;
}

int PagesOf(const sim::SimBus& bus) {
    sim::MemoryWindow memory(bus);
    int pages = 0;
    for (const auto& [address, module] : bus.modules())
        pages += memory.pagesOf(address);
    return pages;
}

// A pty paced both ways at the line's baud rate, the peer behind it, and the connection that
// reaches it.
class CLine {
public:
    CLine(const char* name, int baud, int sessionKind, int transportKind)
        : m_name(name), m_nBaud(baud), m_nSessionKind(sessionKind), m_nTransportKind(transportKind),
          m_sim(std::make_unique<sim::PtyWire>()) {}
    virtual ~CLine() = default;

    // The peer's polls of its window or buffer so far, and the fewest a page needs.
    virtual int Polls() = 0;
    virtual int FewestPollsPerPage() const = 0;

    // Paces both ways; the peer may have set its own pace on the way in.
    void Pace() { m_sim.setBaud(m_nBaud, sim::Simulator::Pacing::BothWays); }
    QString Path() { return QString::fromStdString(m_sim.wire<sim::PtyWire>().path()); }
    size_t Bytes() const { return m_sim.bytesSent() + m_sim.bytesReceived(); }
    sim::Transcript& Transcript() { return m_sim.transcript(); }

    const char* m_name;
    const int m_nBaud;
    const int m_nSessionKind;
    const int m_nTransportKind;

protected:
    sim::Simulator m_sim;
};

class CClockLine : public CLine {
public:
    CClockLine(const sim::SimBus& bus, int busyPolls)
        : CLine("clock, direct session", 57600, CConnectRequest::SessionDirect,
                CConnectRequest::TransportSerial),
          m_peer(m_sim, bus) {
        m_peer.withMemory([busyPolls](sim::MemoryWindow& memory) { memory.setBusyPolls(busyPolls); });
        Pace();
    }
    // Status, open and release; a further open is a repoll.
    int Polls() override {
        return m_peer.withMemory([](sim::MemoryWindow& memory) { return memory.windowCommands(); });
    }
    int FewestPollsPerPage() const override { return 3; }

private:
    sim::ClockPeer m_peer;
};

class CCardLine : public CLine {
public:
    CCardLine(const sim::SimBus& bus, int busyPolls)
        : CLine("PC-link card, card session", 115200, CConnectRequest::SessionCard,
                CConnectRequest::TransportSerialCard),
          m_card(m_sim) {
        m_card.load(bus);
        sim::CardPeer::Options options;
        options.busyPolls = busyPolls;
        m_card.setOptions(options);
        Pace();
    }
    // The buffer's status before and after the load; a further one is a repoll.
    int Polls() override { return m_card.count(m_status); }
    int FewestPollsPerPage() const override { return 2; }

private:
    sim::CardPeer m_card;
    // The buffer status command's packet as the card records it.
    const sim::Bytes m_status = CardLine::Packet(QByteArray("\x47\x01", 2)).toStdString();
};

// The peer's answers after entry from, and how long the simulator took on average from the
// program's last line to the first byte of its answer.
struct CAnswers {
    size_t nCount = 0;
    double dDelayMs = 0;
};

CAnswers AnswersSince(const sim::Transcript& transcript, size_t from) {
    const std::vector<sim::Transcript::Entry> entries = transcript.entries();
    CAnswers answers;
    std::optional<sim::SteadyClock::time_point> asked;
    double delays = 0;
    for (size_t i = from; i < entries.size(); ++i) {
        if (entries[i].dir == sim::Dir::FromProgram) {
            asked = entries[i].at;
            continue;
        }
        ++answers.nCount;
        if (asked)
            delays += std::chrono::duration<double, std::milli>(entries[i].at - *asked).count();
        asked.reset();
    }
    answers.dDelayMs = answers.nCount ? delays / double(answers.nCount) : 0;
    return answers;
}

struct CResult {
    CDownloadDriver::CRun run;
    size_t nBytes = 0;
    CAnswers answers;
    int nRepolls = 0;
    double dBound = 0;
    double Ratio() const { return run.dSeconds / dBound; }
    // What each exchange took beyond its bytes and pause: the turnarounds at both ends.
    double TurnaroundMs() const { return (run.dSeconds - dBound) * 1000 / double(answers.nCount); }
};

CResult Measure(CDownloadDriver& driver, CLine& line, int pages) {
    CResult result;
    const size_t bytes = line.Bytes();
    const int polls = line.Polls();
    const size_t from = line.Transcript().size();
    result.run = driver.Download();
    result.nBytes = line.Bytes() - bytes;
    result.answers = AnswersSince(line.Transcript(), from);
    result.nRepolls = line.Polls() - polls - line.FewestPollsPerPage() * pages;
    const double pause = std::chrono::duration<double>(CCommTiming().readPoll).count();
    result.dBound = double(result.nBytes) / (line.m_nBaud / 10.0) + result.nRepolls * pause;
    return result;
}

void Report(const QString& text) {
    QTextStream(stdout) << text << Qt::endl;
}

// Connects, scans once, then downloads the listed modules runs times.
void Bench(CLine& line, const sim::SimBus& bus, int runs) {
    CConnectionManager manager(QList<CPortRecord>{});
    CDownloadDriver driver(manager);
    Report(QStringLiteral("%1 on a pty at %2 bit/s both ways")
               .arg(QString::fromLatin1(line.m_name))
               .arg(line.m_nBaud));
    if (!driver.Connect(line.m_nSessionKind, line.m_nTransportKind, line.Path(),
                        QString::fromLatin1(kPassword)) ||
        !driver.Scan()) {
        Report(QStringLiteral("  the session did not open or the scan failed"));
        return;
    }
    const int pages = PagesOf(bus);
    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i) {
        const CResult r = Measure(driver, line, pages);
        if (!r.run.bOk) {
            Report(QStringLiteral("  run %1: the download failed").arg(i + 1));
            continue;
        }
        Report(
            QStringLiteral("  run %1: %2 modules, %3 pages and the clock's schedules, %4 bytes, %5 answers, "
                           "%6 repolls, %7 refused requests: %8 s for a bound of %9 s, ratio %10, "
                           "%11 ms a turnaround (the simulator's %12 ms)")
                .arg(i + 1)
                .arg(r.run.nModules)
                .arg(pages)
                .arg(r.nBytes)
                .arg(r.answers.nCount)
                .arg(r.nRepolls)
                .arg(r.run.nRefused)
                .arg(r.run.dSeconds, 0, 'f', 2)
                .arg(r.dBound, 0, 'f', 2)
                .arg(r.Ratio(), 0, 'f', 3)
                .arg(r.TurnaroundMs(), 0, 'f', 2)
                .arg(r.answers.dDelayMs, 0, 'f', 2));
        ratios.push_back(r.Ratio());
    }
    if (ratios.empty())
        return;
    std::sort(ratios.begin(), ratios.end());
    Report(QStringLiteral("  median ratio of %1 runs: %2")
               .arg(ratios.size())
               .arg(ratios[ratios.size() / 2], 0, 'f', 3));
    manager.CloseAll();
}

int Option(const QStringList& args, const QString& name, int fallback) {
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = std::max(1, Option(args, QStringLiteral("--runs"), 3));
    // A clock or card fetching a page from its module over the bus reports it busy this often.
    const int busyPolls = std::max(0, Option(args, QStringLiteral("--busy-polls"), 1));
    const qsizetype only = args.indexOf(QStringLiteral("--only"));
    const QString which = only >= 0 && only + 1 < args.size() ? args[only + 1] : QString();
    const sim::SimBus bus = FullBus();
    if (which.isEmpty() || which == QLatin1String("clock")) {
        CClockLine line(bus, busyPolls);
        Bench(line, bus, runs);
    }
    if (which.isEmpty() || which == QLatin1String("card")) {
        CCardLine line(bus, busyPolls);
        Bench(line, bus, runs);
    }
    return 0;
}
