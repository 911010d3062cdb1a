// Start-up against an empty Qt main window: each probe is started many times, offscreen, and
// the moment each phase ends is taken from the probe's start. Three runs: the empty window,
// the program without a job, the program with a job named on the command line.
//   bolvar_startup_bench [runs]

#include "CSilentPrompt.h"
#include "document/CBolvarDoc.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// These are both the map keys and the column order of the table. They must match the names the
// probes report, letter for letter; a phase that no run reported shows as 0.0.
const QStringList kPhases{QStringLiteral("main"), QStringLiteral("application"), QStringLiteral("start-up"),
                          QStringLiteral("first paint")};

// The probes stamp their phases with the system clock too, and the subtraction in RunOnce makes
// sense only if both processes read the same clock.
long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A job as an installer's: a clock, relay, breaker and dimmer panels, switches and the rest.
QString WriteSampleJob(const QString& folder) {
    CSilentPrompt prompt;
    CBolvarDoc job(prompt);
    job.OnNewDocument();
    job.AddDTCClock(false);
    job.AddRelayPanel(1, 48);
    job.AddRelayPanel(5, 32);
    job.AddBreakerPanel(9, 42);
    job.AddDimmerPanel(13, 8);
    // Twenty switches, at addresses 20 to 39, so the contact input can follow at 40.
    for (int a = 20; a < 40; ++a)
        job.AddSwitch(a, 6);
    job.AddContactInput(40, 8);
    job.AddPhotocell(41);
    job.AddInterfaceCard(42);
    const QString path = folder + QStringLiteral("/sample.bus2");
    // An empty path stands for a save that failed.
    return job.OnSaveDocument(path) ? path : QString();
}

// Milliseconds from the start to each phase, for one run of program.
QMap<QString, double> RunOnce(const QString& program, const QStringList& arguments,
                              const QProcessEnvironment& environment) {
    // The error channel goes straight to this program's own, so messages from a probe stay visible
    // and do not mix with the phase lines read from standard output.
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Taken before the process is launched, so the cost of creating and loading it is part of
    // every phase.
    const long long start = NowNs();
    probe.start(program, arguments);
    QMap<QString, double> phases;
    // A probe that cannot start or has not ended after 60 seconds gives an empty map, and Measure
    // then adds nothing for that run.
    if (!probe.waitForFinished(60000))
        return phases;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        // Skips other output as well as the empty piece after the last newline. A phase line has
        // at least three words: the marker, a name and a time.
        if (words.size() < 3 || words.first() != "phase")
            continue;
        // The name may contain spaces, so it is everything between the first and the last word:
        // "phase first paint 1250000000" has four words, and the middle two give "first paint".
        const QString name = QString::fromLatin1(words.mid(1, words.size() - 2).join(' '));
        // Nanoseconds become milliseconds: a stamp of 1250000000 with a start of 1000000000 gives
        // 250.0.
        phases.insert(name, static_cast<double>(words.last().toLongLong() - start) / 1e6);
    }
    return phases;
}

// Picks the nearest measured value and does not interpolate. With 30 values the median is index
// 0.5 * 29 + 0.5 = 15 and the p90 is index 26, from 26.6 cut down. The list is taken by value, so
// sorting leaves the caller's order alone; an empty list gives 0.
double Quantile(QList<double> values, double q) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<qsizetype>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// For each phase, one time per run that reported it, so a list can be shorter than the number of
// runs.
struct CResult {
    QString label;
    QMap<QString, QList<double>> phases;
};

// Runs the program runs + 1 times, one after the other, and drops the result of the first.
CResult Measure(const QString& label, const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment, int runs) {
    CResult result{label, {}};
    RunOnce(program, arguments, environment); // warm the file cache and the settings folder
    for (int i = 0; i < runs; ++i) {
        const QMap<QString, double> phases = RunOnce(program, arguments, environment);
        for (auto it = phases.begin(); it != phases.end(); ++it)
            result.phases[it.key()].append(it.value());
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and the lower bound turns that into one run.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    QTemporaryDir scratch;
    // A copy of this process's environment: the changes below reach the probes but not this
    // program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Settings and the file type registration go to the scratch folder, not the user's.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), scratch.filePath(QStringLiteral("data")));
    // The job lies in the scratch folder, which QTemporaryDir removes when main ends, after the
    // last probe has finished.
    const QString job = WriteSampleJob(scratch.path());

    // The empty window has to stay first, because results.first() is the yardstick for the last
    // column.
    const QList<CResult> results{
        Measure(QStringLiteral("empty window"), QStringLiteral(BOLVAR_EMPTY_PROBE), {}, environment, runs),
        Measure(QStringLiteral("no job"), QStringLiteral(BOLVAR_STARTUP_PROBE), {}, environment, runs),
        Measure(QStringLiteral("with a job"), QStringLiteral(BOLVAR_STARTUP_PROBE), {job}, environment, runs),
    };
    QTextStream out(stdout);
    out << "Milliseconds from the start of the process to the end of each phase, " << runs
        << " runs each (median / p90)\n";
    // A negative width pads on the right. This blank cell stands above the labels, which are
    // printed with the same width of 14.
    out << QStringLiteral("%1").arg(QString(), -14);
    for (const QString& phase : kPhases)
        out << QStringLiteral("%1").arg(phase, 18);
    out << QStringLiteral("%1").arg(QStringLiteral("x empty (med/p90)"), 20) << '\n';
    const QList<double>& yardstick = results.first().phases.value(QStringLiteral("first paint"));
    for (const CResult& result : results) {
        out << QStringLiteral("%1").arg(result.label, -14);
        for (const QString& phase : kPhases) {
            const QList<double>& values = result.phases.value(phase);
            // Two numbers of width 7 and the separator make 17 characters, padded to the 18 of the
            // phase headings. Wider numbers would push the columns out of line.
            out << QStringLiteral("%1 / %2")
                       .arg(Quantile(values, 0.5), 7, 'f', 1)
                       .arg(Quantile(values, 0.9), 7, 'f', 1)
                       .rightJustified(18);
        }
        const QList<double>& painted = result.phases.value(QStringLiteral("first paint"));
        // Median is divided by median and p90 by p90: a first paint at 240 ms against 80 ms for
        // the empty window prints 3.00. The empty window's own row compares it with itself.
        out << QStringLiteral("%1 / %2")
                   .arg(Quantile(painted, 0.5) / Quantile(yardstick, 0.5), 5, 'f', 2)
                   .arg(Quantile(painted, 0.9) / Quantile(yardstick, 0.9), 5, 'f', 2)
                   .rightJustified(20)
            << '\n';
    }
    return 0;
}
