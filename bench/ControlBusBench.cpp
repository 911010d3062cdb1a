// Opening, saving, printing and drawing a full bus of control devices (every address taken,
// every button, input, trigger and thermostat in use, long load lists), the fullest control
// page, and opening a file whose one value holds a great many stored line breaks.
#include "devices/contact/CContaktDoc.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "devices/thermostat/CTavoDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CDeviceFactory.h"
#include "document/CJobArchive.h"
#include "output/CDxfExport.h"
#include "output/CDxfFile.h"
#include "output/CJobPrintout.h"
#include "output/CPrintJob.h"

#include "CSilentPrompt.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// About 400 characters over sixteen panels.
QString LongLoadList(int n) {
    // The number n only moves one relay, 5 + n % 3, so three different texts exist. For n = 1 the
    // first clause is "LCP 1:1-4,6,9,11-16,20-25", and the last range grows with the panel up to
    // 20-40.
    QStringList clauses;
    for (int p = 1; p <= 16; ++p)
        clauses.append(QStringLiteral("LCP %1:1-4,%2,9,11-16,20-%3").arg(p).arg(5 + n % 3).arg(24 + p));
    return clauses.join(QStringLiteral("; "));
}

QString Comments(int a) {
    return QStringLiteral("Installed with the east wing lighting at ID#%1\r\nSee riser sheet E-401").arg(a);
}

void FillSwitch(CSwitchDoc& s, int a) {
    s.m_nSwitchType = 1;
    s.m_bRocker = 1;
    s.m_nButtonCount = 6;
    s.m_strComments = Comments(a);
    // Every button slot is filled, whatever the button count set above says.
    for (int b = 0; b < CSwitchDoc::kButtons; ++b) {
        const auto k = static_cast<std::size_t>(b);
        s.m_nFunction[k] = CSwitchDoc::MixMode;
        // On and off lists are one step apart in the cycle of three, so a button's two lists
        // always differ.
        s.m_strOnLoads[k] = LongLoadList(a + b);
        s.m_strOffLoads[k] = LongLoadList(a + b + 1);
        s.m_strEngraving1[k] = QStringLiteral("LOBBY %1").arg(b + 1);
        s.m_strEngraving2[k] = QStringLiteral("Main entrance %1").arg(b + 1);
    }
}

void FillContakt(CContaktDoc& c, int a) {
    c.m_strComments = Comments(a);
    for (int i = 0; i < CContaktDoc::kInputs; ++i) {
        const auto k = static_cast<std::size_t>(i);
        c.m_nInputMode[k] = CContaktDoc::MixMode;
        c.m_strOnLoads[k] = LongLoadList(a + i);
        c.m_strOffLoads[k] = LongLoadList(a + i + 2);
        c.m_strInputName[k] = QStringLiteral("Loading dock door %1").arg(i + 1);
    }
}

void FillPhoto(CPhotoDoc& p, int a) {
    p.m_strComments = Comments(a);
    // Set to the full count so that it agrees with the loop below, which fills every trigger.
    p.m_nTriggersUsed = CPhotoDoc::kTriggers;
    for (int t = 0; t < CPhotoDoc::kTriggers; ++t) {
        const auto k = static_cast<std::size_t>(t);
        p.m_strOnLoads[k] = LongLoadList(a + t);
        p.m_strOffLoads[k] = LongLoadList(a + t + 3);
        p.m_strTriggerName[k] = QStringLiteral("Parking lot dusk %1").arg(t + 1);
    }
}

void FillTavo(CTavoDoc& t, int a) {
    // FillControlBus reads this count after filling, to find the next free address, so it has to
    // be set here.
    t.m_nAddressCount = 4;
    t.m_strComments = Comments(a);
    for (int n = 0; n < CTavoDoc::kTstats; ++n)
        t.m_strTstatLocation[static_cast<std::size_t>(n)] =
            QStringLiteral("Office suite %1, north wall").arg(n + 1);
}

// Switches, contact inputs, photocell cards, interface cards and thermostat interfaces of 32
// thermostats in turn, up to ID#127.
void FillControlBus(CBolvarDoc& doc) {
    // These are the type numbers handed to the factory; the casts further down, not the numbers,
    // decide which fill routine runs.
    constexpr int kCycle[] = {3, 4, 5, 6, 9};
    int a = 1;
    for (std::size_t n = 0; a < CBolvarDoc::kAddressCount; ++n) {
        int type = kCycle[n % std::size(kCycle)];
        // The interface needs a to a + 3, all below kAddressCount. With 127 as the last address,
        // one at 124 just fits and one at 125 would reach 128, so a switch is entered there
        // instead.
        if (type == 9 && a + 4 > CBolvarDoc::kAddressCount)
            type = 3;
        std::unique_ptr<CBusItemDoc> item = CDeviceFactory::Create(type, &doc);
        item->m_strName = QStringLiteral("Device %1 of the north mezzanine").arg(a);
        item->m_strLocation = QStringLiteral("Electrical room %1, east wing").arg(a);
        item->m_strFloor = QStringLiteral("Level %1").arg(a % 6);
        if (auto* s = dynamic_cast<CSwitchDoc*>(item.get()))
            FillSwitch(*s, a);
        else if (auto* c = dynamic_cast<CContaktDoc*>(item.get()))
            FillContakt(*c, a);
        else if (auto* p = dynamic_cast<CPhotoDoc*>(item.get()))
            FillPhoto(*p, a);
        else if (auto* i = dynamic_cast<CInterfaceDoc*>(item.get()))
            i->m_strComments = Comments(a);
        else if (auto* t = dynamic_cast<CTavoDoc*>(item.get()))
            FillTavo(*t, a);
        // Read before the move, which leaves item empty, and after the fill, which may have
        // changed the count.
        const int size = item->m_nAddressCount;
        doc.EnterItem(a, std::move(item));
        a += size;
    }
    // Both calls come once, after the last device is in, so they work on the complete bus.
    doc.UpdateFreeAddresses();
    doc.AssignLcpNumbers(nullptr, 0);
}

// Serialize both saves and loads, and the archive's mode picks the direction; that is why the
// document is not const here.
QByteArray Saved(CBolvarDoc& doc) {
    CJobArchive ar = CJobArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Data();
}

void BM_SaveControlBus(benchmark::State& state) {
    CSilentPrompt prompt;
    CBolvarDoc doc(prompt);
    FillControlBus(doc);
    qint64 bytes = 0;
    // The bus is filled before the loop, so only serializing into a fresh archive and taking its
    // data is timed.
    for (auto _ : state) {
        bytes = Saved(doc).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveControlBus)->Unit(benchmark::kMillisecond);

void BM_OpenControlBus(benchmark::State& state) {
    CSilentPrompt prompt;
    CBolvarDoc source(prompt);
    FillControlBus(source);
    const QByteArray data = Saved(source);
    // One document takes all the loads, so from the second pass on the timing includes replacing a
    // bus that is already there.
    CBolvarDoc doc(prompt);
    for (auto _ : state) {
        CJobArchive ar = CJobArchive::ForLoading(data);
        // A load that stops early would look fast, so it is reported as an error instead of a
        // time.
        if (!doc.Serialize(ar).IsComplete())
            state.SkipWithError("load stopped early");
    }
    state.counters["file_bytes"] = static_cast<double>(data.size());
}
BENCHMARK(BM_OpenControlBus)->Unit(benchmark::kMillisecond);

void BM_ExportControlBus(benchmark::State& state) {
    CSilentPrompt prompt;
    CBolvarDoc doc(prompt);
    FillControlBus(doc);
    qint64 bytes = 0;
    for (auto _ : state) {
        // A new drawing for each pass keeps the entities of one pass out of the next and the size
        // counter true for a single export.
        CDxfFile file;
        if (!CDxfExport::Build(doc, file, {}))
            state.SkipWithError("export failed");
        bytes = file.Size();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportControlBus)->Unit(benchmark::kMillisecond);

// Letter with quarter-inch margins, as the page tests print.
int PrintToPdf(CPrintable& printable, const QString& path) {
    QPdfWriter writer(path);
    // Set before printing starts, since the layout decides how much fits on a page. The last
    // argument makes the margins inches, not points.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25),
                                     QPageLayout::Inch));
    // The result is the number of pages, which the benchmarks below report or check.
    return CPrintJob::PrintDirect(printable, writer);
}

void BM_PrintControlBus(benchmark::State& state) {
    CSilentPrompt prompt;
    CBolvarDoc doc(prompt);
    FillControlBus(doc);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        // Built inside the loop, so preparing the printout counts as part of printing. Each pass
        // writes the same file name again.
        CJobPrintout printout(doc);
        pages = PrintToPdf(printout, dir.filePath(QStringLiteral("bus.pdf")));
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintControlBus)->Unit(benchmark::kMillisecond);

// The fullest control pages: a thermostat interface of 32 and a page of two 8-row switches.
void BM_PrintFullestPage(benchmark::State& state) {
    CSilentPrompt prompt;
    CBolvarDoc doc(prompt);
    // Argument 0 prints the thermostat interface, argument 1 the two switches; the report shows it
    // as twoSwitches.
    if (state.range(0) == 0) {
        doc.AddThermostatInterface(1, CTavoDoc::kTstats);
    } else {
        for (int a : {1, 2}) {
            doc.AddSwitch(a, 4);
            auto* s = dynamic_cast<CSwitchDoc*>(doc.GetItem(a));
            FillSwitch(*s, a);
            // FillSwitch has just set six buttons, so the four that AddSwitch was given must be
            // put back after it, not before.
            s->m_nButtonCount = 4;
        }
    }
    QTemporaryDir dir;
    for (auto _ : state) {
        CJobPrintout printout(doc);
        // The case stands for one full page. A layout change that spills onto a second page, or
        // prints none, shows up as an error rather than as a slower time.
        if (PrintToPdf(printout, dir.filePath(QStringLiteral("page.pdf"))) != 1)
            state.SkipWithError("not one page");
    }
}
BENCHMARK(BM_PrintFullestPage)->ArgName("twoSwitches")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A hostile file: one switch whose comment is a 50 MB value, every other byte a stored line
// break. Opening it must stay linear in its size.
void BM_OpenStoredLineBreaks(benchmark::State& state) {
    // That is 52,428,800 bytes. The pairs below fill it exactly, which makes 26,214,400 stored
    // breaks.
    constexpr qsizetype kValueBytes = 50 * 1024 * 1024;
    QByteArray value;
    // Reserving up front avoids copying the growing value again and again during the setup.
    value.reserve(kValueBytes);
    while (value.size() < kValueBytes)
        value.append("x\x1f", 2);
    // The file is spelled out by hand as pairs of lines, a number and then its text. The large
    // value is the text that follows 30, and the closing pairs after it let the load run to its
    // end, which IsComplete checks below.
    const QByteArray data = "0\r\nBUSITEMS\r\n2\r\nBUSITEM\r\n12\r\n1\r\n13\r\n3\r\n30\r\n" + value +
                            "\r\n3\r\nENDBUSITEM\r\n1\r\nENDBUSITEMS\r\n0\r\nEOF\r\n";
    CSilentPrompt prompt;
    CBolvarDoc doc(prompt);
    for (auto _ : state) {
        CJobArchive ar = CJobArchive::ForLoading(data);
        if (!doc.Serialize(ar).IsComplete())
            state.SkipWithError("load stopped early");
    }
    state.counters["file_bytes"] = static_cast<double>(data.size());
}
// The count is fixed at three because each pass reads the whole value; otherwise the library would
// choose the number of passes itself.
BENCHMARK(BM_OpenStoredLineBreaks)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
