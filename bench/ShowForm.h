#pragma once

#include "document/CBolvarDoc.h"
#include "views/CBusItemView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

// One form shown per iteration as the main window shows it: built, filled, shown and
// painted. Taking the form down is the next node's time, not this one's.
template <typename View, typename Doc> void ShowForm(benchmark::State& state, CBolvarDoc& job, Doc* device) {
    for (auto _ : state) {
        auto form = std::make_unique<View>(device, CFormLinks{nullptr, nullptr, &job, nullptr});
        form->resize(1000, 720);
        form->OnInitialUpdate();
        form->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form->minimumHeight());
        state.PauseTiming();
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
