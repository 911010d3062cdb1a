// How long the largest panel forms take to show: a 42-position breaker panel with every
// breaker named, and an 8-output dimmer panel with its scene editor on a scene in use.

#include "CSilentPrompt.h"
#include "ShowForm.h"
#include "devices/breaker/CBreakerDoc.h"
#include "devices/breaker/CBreakerView.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/dimmer/CDimmerView.h"
#include "document/CBolvarDoc.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_ShowLargestBreakerForm(benchmark::State& state) {
    CSilentPrompt prompt;
    CBolvarDoc job(prompt);
    job.AddBreakerPanel(1, 42);
    auto* panel = dynamic_cast<CBreakerDoc*>(job.GetItem(1));
    for (int i = 0; i < CBreakerDoc::kPositions; ++i) {
        panel->m_astrLoadName[static_cast<std::size_t>(i)] = QStringLiteral("Load %1").arg(i + 1);
        panel->m_astrZone[static_cast<std::size_t>(i)] = QStringLiteral("Z%1").arg(i % 8);
    }
    ShowForm<CBreakerView>(state, job, panel);
}
BENCHMARK(BM_ShowLargestBreakerForm)->Unit(benchmark::kMillisecond);

void BM_ShowLargestDimmerForm(benchmark::State& state) {
    CSilentPrompt prompt;
    CBolvarDoc job(prompt);
    // Every photocell channel the bus can hold lengthens the source lists of the editor.
    for (int a = 20; a < 20 + state.range(0); ++a)
        job.AddPhotocell(a);
    job.AddDimmerPanel(1, 8);
    auto* panel = dynamic_cast<CDimmerDoc*>(job.GetItem(1));
    using Setting = CSceneTable::SOutputSetting;
    for (Setting& output : panel->m_sceneTable.m_aRecord[0].aOutput)
        output.anWord[Setting::Mode] = 1;
    ShowForm<CDimmerView>(state, job, panel);
}
BENCHMARK(BM_ShowLargestDimmerForm)->Arg(0)->Arg(107)->Unit(benchmark::kMillisecond);

} // namespace
