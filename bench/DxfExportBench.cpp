// Exporting the riser drawing of two full buses: 127 one-address relay panels with every
// field in use, and a bus of panels at their full sizes. With --write-dxf DIR the program
// writes both drawings into DIR instead (relays.dxf, panels.dxf), for the ezdxf comparison.
#include "devices/breaker/CBreakerDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CDocumentHost.h"
#include "output/CDxfExport.h"
#include "output/CDxfFile.h"

#include "CSilentPrompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>

namespace {

// Takes the place of the user interface for the export command: the save dialog is answered at
// once with strPath, and the other calls do nothing, so no window enters the timing.
struct CPathHost : CDocumentHost {
    QString strPath;
    void ShowCoverPage() override {}
    void RefreshInputForm() override {}
    void DetachForm() override {}
    void RefreshAll() override {}
    void SetAutoSaveCountdown(int) override {}
    void RunEditGroupsDialog() override {}
    void RunEditScheduleDialog() override {}
    QString ChooseDxfPath(const QString&) override { return strPath; }
};

// LongText("Panel", 3) gives "Panel 3 on the north mezzanine, east wing".
QString LongText(const char* what, int n) {
    return QStringLiteral("%1 %2 on the north mezzanine, east wing").arg(QLatin1String(what)).arg(n);
}

void FillHead(CBusItemDoc& item, int a) {
    item.m_strName = LongText("Panel", a);
    item.m_strLocation = LongText("Electrical room", a);
    item.m_strFloor = QStringLiteral("Level %1").arg(a % 6);
}

// Sets the relay count but not the address count; a panel that spans several addresses needs that
// from the caller.
void FillRelayPanel(CRelayDoc& panel, int model, int relays) {
    panel.m_nModel = model;
    panel.m_nRelayCount = relays;
    panel.m_nPanelMode = CRelayDoc::ModeSixteenZones;
    panel.m_strComments = QStringLiteral("Fed from the emergency generator\r\nSee sheet E-401\r\nKeyed "
                                         "switch in the lobby\r\nTimer override at the desk\r\nNight lights");
    panel.m_strPowerSupplyCircuit = QStringLiteral("LP-2A circuit 42");
    panel.m_strDimensions = QStringLiteral("20 x 30 x 6 inches");
    // All relay slots are filled even when the panel has only 8 relays, so the count alone decides
    // how many are in use.
    for (int r = 0; r < CRelayDoc::kMaxRelays; ++r) {
        const auto i = std::size_t(r);
        panel.m_astrLoadName[i] = QStringLiteral("Corridor lights %1 west").arg(r + 1);
        panel.m_astrLineFeedPanel[i] = QStringLiteral("LP-2A");
        panel.m_astrLineFeedCircuit[i] = QString::number(r + 1);
        // Zones count from 1: relay 15 falls in zone 16 and relay 16 is back in zone 1.
        panel.m_anZone[i] = r % 16 + 1;
        // Neighbouring relays share a voltage: 0 and 1 get 0, 10 and 11 get 5, and 12 starts again
        // at 0.
        panel.m_anVoltage[i] = (r / 2) % 6;
    }
    for (int z = 0; z < CRelayDoc::kMaxZones; ++z)
        panel.m_astrZoneName[std::size_t(z)] = QStringLiteral("Zone %1 parking").arg(z + 1);
}

void FillRelayBus(CBolvarDoc& doc) {
    for (int a = 1; a < CBolvarDoc::kAddressCount; ++a) {
        auto panel = std::make_unique<CRelayDoc>(&doc);
        FillHead(*panel, a);
        FillRelayPanel(*panel, 2, 8);
        // Only the panel at address 1 carries the clock with the modem; all the others are set to
        // a remote clock.
        panel->m_nClockOption = a == 1 ? CRelayDoc::ClockDtcModem : CRelayDoc::ClockRemote;
        doc.EnterItem(a, std::move(panel));
    }
}

void FillPanelBus(CBolvarDoc& doc) {
    int a = 1;
    for (int n = 0; a < CBolvarDoc::kAddressCount; ++n) {
        std::unique_ptr<CBusItemDoc> item;
        // A relay panel at a needs a to a + 5. With 127 as the last address it still fits at 122;
        // from 123 on its turn goes to the last branch, a dimmer, which closes the bus.
        if (n % 3 == 0 && a + 6 <= CBolvarDoc::kAddressCount) {
            auto relay = std::make_unique<CRelayDoc>(&doc);
            FillRelayPanel(*relay, 4, CRelayDoc::kMaxRelays);
            // The panel is constructed directly, so its six addresses are set by hand; the step at
            // the end of the loop relies on this count.
            relay->m_nAddressCount = 6;
            item = std::move(relay);
        } else if (n % 3 == 1) {
            auto breaker = std::make_unique<CBreakerDoc>(&doc);
            breaker->m_strComments = LongText("Comments", n);
            for (int p = 0; p < CBreakerDoc::kPositions; ++p)
                breaker->m_astrLoadName[std::size_t(p)] = QStringLiteral("Receptacles %1").arg(p + 1);
            item = std::move(breaker);
        } else {
            auto dimmer = std::make_unique<CDimmerDoc>(&doc);
            dimmer->m_nBoardType = CDimmerDoc::BoardDimmer8;
            for (int o = 0; o < CDimmerDoc::kMaxOutputs; ++o)
                dimmer->m_astrLoadName[std::size_t(o)] = QStringLiteral("Ballroom %1").arg(o + 1);
            item = std::move(dimmer);
        }
        FillHead(*item, a);
        // Taken before the move empties item. Breakers and dimmers keep the count they were
        // constructed with.
        const int count = item->m_nAddressCount;
        doc.EnterItem(a, std::move(item));
        a += count;
    }
}

// Bus 0 is the one-address relay panels and any other value the full-size panels; the benchmark
// arguments and WriteDrawings share this numbering.
void Fill(CBolvarDoc& doc, int bus) {
    if (bus == 0)
        FillRelayBus(doc);
    else
        FillPanelBus(doc);
}

void BM_BuildRiserDrawing(benchmark::State& state) {
    CSilentPrompt prompt;
    CBolvarDoc doc(prompt);
    Fill(doc, int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        // A fresh drawing each pass, so the size reported at the end is that of one drawing and
        // not a sum.
        CDxfFile file;
        if (!CDxfExport::Build(doc, file, {}))
            state.SkipWithError("export failed");
        bytes = file.Size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_BuildRiserDrawing)->ArgName("fullPanels")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole command after the dialog: drawing, file and commit.
void BM_ExportRiserFile(benchmark::State& state) {
    CSilentPrompt prompt;
    CBolvarDoc doc(prompt);
    Fill(doc, int(state.range(0)));
    QTemporaryDir dir;
    CPathHost host;
    // The path is in place before the document gets the host, and every pass exports to this same
    // file in the temporary folder.
    host.strPath = dir.filePath(QStringLiteral("job.dxf"));
    doc.SetHost(&host);
    for (auto _ : state)
        doc.ExportDxf();
}
BENCHMARK(BM_ExportRiserFile)->ArgName("fullPanels")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Stops at the first failure, so relays.dxf may already be written when panels.dxf fails.
bool WriteDrawings(const QString& folder) {
    for (int bus = 0; bus < 2; ++bus) {
        CSilentPrompt prompt;
        CBolvarDoc doc(prompt);
        Fill(doc, bus);
        CDxfFile drawing;
        QFile file(
            QDir(folder).filePath(bus == 0 ? QStringLiteral("relays.dxf") : QStringLiteral("panels.dxf")));
        // The order matters: the file is opened, and an old one emptied, only after the drawing
        // has been built. Comparing the byte count also catches a short write.
        if (!CDxfExport::Build(doc, drawing, {}) || !file.open(QIODevice::WriteOnly) ||
            file.write(drawing.Data()) != drawing.Size())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Tested before the benchmark library sees the arguments. The flag without a folder makes argc
    // 2, so the program goes on to run the benchmarks.
    if (argc == 3 && std::strcmp(argv[1], "--write-dxf") == 0) {
        // The folder arrives in the system's local encoding, so it is decoded as such to keep
        // names outside ASCII intact.
        if (WriteDrawings(QString::fromLocal8Bit(argv[2])))
            return 0;
        std::cerr << "cannot write the drawings into " << argv[2] << '\n';
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
