// How long the largest control-device forms take to show: a rocker switch of twelve rows with
// groups and loads, a contact-input device of 14 inputs, a photocell card of 14 triggers in
// use, an interface card and a thermostat interface of 32 thermostats.

#include "CSilentPrompt.h"
#include "ShowForm.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/contact/CContaktView.h"
#include "devices/groups/CGroup.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/interface/CInterfaceView.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/photocell/CPhotoView.h"
#include "devices/switch/CSwitchDoc.h"
#include "devices/switch/CSwitchView.h"
#include "devices/thermostat/CTavoDoc.h"
#include "devices/thermostat/CTavoView.h"
#include "document/CBolvarDoc.h"
#include "document/COptionLists.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A job whose load lists name loads on two relay panels, as the forms normalise them.
struct SJob {
    // Declared before the job, which is constructed with it: members are built in this order and
    // destroyed in reverse, so the prompt outlives the job.
    CSilentPrompt prompt;
    CBolvarDoc job{prompt};
    SJob() {
        theOptionLists.Load();
        // A panel of 48 relays takes six addresses, so the two cover 1 to 6 and 7 to 12. The
        // benchmarks put their device at 20, clear of both.
        job.AddRelayPanel(1, 48);
        job.AddRelayPanel(7, 48);
        for (int g = 0; g < 8; ++g) {
            // The ranges overlap: group 0 gets "LCP 1:1-9" and group 7 "LCP 1:8-16". The types run
            // from 0 to 5 and then start again.
            job.GetGroup(g)->m_strOnLoads = QStringLiteral("LCP 1:%1-%2").arg(g + 1).arg(g + 9);
            job.GetGroup(g)->m_nType = g % 6;
        }
    }
};

void BM_ShowLargestSwitchForm(benchmark::State& state) {
    SJob j;
    j.job.AddSwitch(20, 6);
    auto* sw = dynamic_cast<CSwitchDoc*>(j.job.GetItem(20));
    sw->m_nSwitchType = CSwitchDoc::TypeXj;
    sw->m_bRocker = 1;
    for (int b = 0; b < CSwitchDoc::kButtons; ++b) {
        const auto i = static_cast<std::size_t>(b);
        // Even rows follow a group and odd rows have their own mix: row 4 gets FirstGroupFunction
        // + 2, row 5 MixMode.
        sw->m_nFunction[i] = b % 2 == 0 ? CSwitchDoc::FirstGroupFunction + b / 2 : CSwitchDoc::MixMode;
        // Both %1 marks are replaced by the one argument, so row 2 reads "LCP 1:3; LCP 2:3", with
        // off loads "LCP 2:3-6".
        sw->m_strOnLoads[i] = QStringLiteral("LCP 1:%1; LCP 2:%1").arg(b + 1);
        sw->m_strOffLoads[i] = QStringLiteral("LCP 2:%1-%2").arg(b + 1).arg(b + 4);
        sw->m_strEngraving1[i] = QStringLiteral("BTN %1").arg(b + 1);
    }
    // The job and its device are complete before the benchmark state is handed on, so none of the
    // filling above is timed.
    ShowForm<CSwitchView>(state, j.job, sw);
}
BENCHMARK(BM_ShowLargestSwitchForm)->Unit(benchmark::kMillisecond);

void BM_ShowLargestContactForm(benchmark::State& state) {
    SJob j;
    j.job.AddContactInput(20, 14);
    auto* device = dynamic_cast<CContaktDoc*>(j.job.GetItem(20));
    for (int i = 0; i < CContaktDoc::kInputs; ++i) {
        // Input 12 takes FirstGroupMode + 6, which is still one of the eight groups that SJob
        // fills.
        device->m_nInputMode[static_cast<std::size_t>(i)] =
            i % 2 == 0 ? CContaktDoc::FirstGroupMode + i / 2 : 2;
        device->m_strOnLoads[static_cast<std::size_t>(i)] = QStringLiteral("LCP 1:%1; LCP 2:%1").arg(i + 1);
        device->m_strOffLoads[static_cast<std::size_t>(i)] = QStringLiteral("LCP 2:%1").arg(i + 20);
    }
    ShowForm<CContaktView>(state, j.job, device);
}
BENCHMARK(BM_ShowLargestContactForm)->Unit(benchmark::kMillisecond);

void BM_ShowLargestPhotocellForm(benchmark::State& state) {
    SJob j;
    j.job.AddPhotocell(20);
    auto* card = dynamic_cast<CPhotoDoc*>(j.job.GetItem(20));
    // The form is meant to show its full length, so the count in use matches the triggers filled
    // below.
    card->m_nTriggersUsed = CPhotoDoc::kTriggers;
    for (int t = 0; t < CPhotoDoc::kTriggers; ++t) {
        const auto i = static_cast<std::size_t>(t);
        card->m_nFunction[i] = t % 2 == 0 ? CPhotoDoc::kFirstGroupFunction + t / 2 : 2;
        card->m_strOnLoads[i] = QStringLiteral("LCP 1:%1; LCP 2:%1").arg(t + 1);
        card->m_nOffLevel[i] = 500;
    }
    ShowForm<CPhotoView>(state, j.job, card);
}
BENCHMARK(BM_ShowLargestPhotocellForm)->Unit(benchmark::kMillisecond);

void BM_ShowInterfaceForm(benchmark::State& state) {
    SJob j;
    j.job.AddInterfaceCard(20);
    // The card is shown just as AddInterfaceCard leaves it, with no fields filled in.
    ShowForm<CInterfaceView>(state, j.job, dynamic_cast<CInterfaceDoc*>(j.job.GetItem(20)));
}
BENCHMARK(BM_ShowInterfaceForm)->Unit(benchmark::kMillisecond);

void BM_ShowLargestThermostatForm(benchmark::State& state) {
    SJob j;
    j.job.AddThermostatInterface(20, 32);
    auto* device = dynamic_cast<CTavoDoc*>(j.job.GetItem(20));
    // The locations count up from "Room 101", so each row has a text of its own, and 32
    // thermostats end at "Room 132".
    for (int t = 0; t < CTavoDoc::kTstats; ++t)
        device->m_strTstatLocation[static_cast<std::size_t>(t)] = QStringLiteral("Room %1").arg(101 + t);
    ShowForm<CTavoView>(state, j.job, device);
}
BENCHMARK(BM_ShowLargestThermostatForm)->Unit(benchmark::kMillisecond);

} // namespace
