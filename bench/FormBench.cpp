// Showing the largest forms: the relay panel form of a 48-relay panel in its sixteen-zone
// mode, every relay named, and the job cover page of a full job.
#include "devices/relay/CRelayDoc.h"
#include "devices/relay/CRelayView.h"
#include "document/CBolvarDoc.h"
#include "document/COptionLists.h"
#include "views/CQuorvelView.h"

#include "CSilentPrompt.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

CRelayDoc* AddLargestPanel(CBolvarDoc& bus) {
    bus.AddRelayPanel(1, 48);
    auto* panel = dynamic_cast<CRelayDoc*>(bus.GetItem(1));
    panel->m_nPanelMode = CRelayDoc::ModeSixteenZones;
    for (int i = 0; i < CRelayDoc::kMaxRelays; ++i) {
        const auto p = static_cast<std::size_t>(i);
        panel->m_astrLoadName[p] = QStringLiteral("Load %1").arg(i + 1);
        panel->m_anZone[p] = i % 16 + 1;
    }
    return panel;
}

// From a new form to its first frame on the screen.
template <typename Form> void ShowForm(benchmark::State& state, Form* (*make)(CBolvarDoc&)) {
    CSilentPrompt prompt;
    CBolvarDoc bus(prompt);
    AddLargestPanel(bus);
    for (auto _ : state) {
        Form* form = make(bus);
        form->OnInitialUpdate();
        form->resize(1000, 800);
        form->show();
        // Polish, layout and the first paint.
        QApplication::processEvents();
        state.PauseTiming();
        delete form;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_ShowRelayFormLargestModel(benchmark::State& state) {
    ShowForm<CRelayView>(state, [](CBolvarDoc& bus) {
        return new CRelayView(dynamic_cast<CRelayDoc*>(bus.GetItem(1)),
                              CFormLinks{nullptr, nullptr, &bus, nullptr});
    });
}
BENCHMARK(BM_ShowRelayFormLargestModel)->Unit(benchmark::kMillisecond);

void BM_ShowCoverPage(benchmark::State& state) {
    ShowForm<CQuorvelView>(state, [](CBolvarDoc& bus) {
        return new CQuorvelView(CFormLinks{nullptr, nullptr, &bus, nullptr});
    });
}
BENCHMARK(BM_ShowCoverPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    theOptionLists.AddBuiltInLists();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
