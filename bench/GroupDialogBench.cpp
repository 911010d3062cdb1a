// How long the group and schedule dialogs take to show: Edit Groups on a Mntn+Offsweep group
// with loads on two panels, Edit Time Schedule with its 126 day-row controls on a By Day
// schedule, Edit Loads with 48 named boxes, and Group Properties.

#include "CSilentPrompt.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/clock/CEditScheduleDlg.h"
#include "devices/groups/CEditGroupsDlg.h"
#include "devices/groups/CEditLoadsDlg.h"
#include "devices/groups/CGroupPropertiesDlg.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"

#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// The clock, a 48-relay panel with every relay named and a second one of 8; groups 1 and 2
// and schedule 1 in use.
struct SGroupJob {
    SGroupJob() {
        bus.AddDTCClock(false);
        bus.AddRelayPanel(1, 48);
        bus.AddRelayPanel(7, 8);
        auto* panel = dynamic_cast<CRelayDoc*>(bus.GetItem(1));
        for (int i = 0; i < CRelayDoc::kMaxRelays; ++i)
            panel->m_astrLoadName[static_cast<std::size_t>(i)] = QStringLiteral("Load %1").arg(i + 1);
        CGroup& group = *bus.GetGroup(0);
        group.m_nType = 2;
        group.m_strOnLoads = QStringLiteral("LCP 1:1-12,20,30-48; LCP 2:1-3");
        auto* clock = dynamic_cast<CDTCDoc*>(bus.GetItem(0));
        clock->m_aSchedules[0].m_nType = CTimeSchedule::ByDay;
        clock->m_aSchedules[0].m_nGroup = 1;
    }
    CSilentPrompt prompt;
    CBolvarDoc bus{prompt};
};

// From a new dialog to its first frame on the screen.
void ShowDialog(benchmark::State& state, const std::function<std::unique_ptr<QDialog>()>& make) {
    for (auto _ : state) {
        std::unique_ptr<QDialog> dialog = make();
        dialog->show();
        QApplication::processEvents();
        state.PauseTiming();
        dialog.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_ShowEditGroups(benchmark::State& state) {
    SGroupJob job;
    ShowDialog(state, [&job] { return std::make_unique<CEditGroupsDlg>(job.bus); });
}
BENCHMARK(BM_ShowEditGroups)->Unit(benchmark::kMillisecond);

void BM_ShowEditTimeSchedule(benchmark::State& state) {
    SGroupJob job;
    ShowDialog(state, [&job] { return std::make_unique<CEditScheduleDlg>(job.bus); });
}
BENCHMARK(BM_ShowEditTimeSchedule)->Unit(benchmark::kMillisecond);

// Run as its callers run it, up to its first frame inside its own event loop.
void BM_ShowEditLoads48Boxes(benchmark::State& state) {
    SGroupJob job;
    for (auto _ : state) {
        CEditLoadsDlg dialog(job.bus);
        dialog.m_strLoads = job.bus.GetGroup(0)->m_strOnLoads;
        QTimer::singleShot(0, &dialog, [&dialog] {
            QApplication::processEvents();
            dialog.reject();
        });
        dialog.exec();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowEditLoads48Boxes)->Unit(benchmark::kMillisecond);

void BM_ShowGroupProperties(benchmark::State& state) {
    CGroupProperties values;
    values.nType = 2;
    values.strName = QStringLiteral("Corridor");
    values.anIndex = {0, 2, 0, 0, 4, 0};
    ShowDialog(state, [&values] { return std::make_unique<CGroupPropertiesDlg>(values); });
}
BENCHMARK(BM_ShowGroupProperties)->Unit(benchmark::kMillisecond);

} // namespace
