// Opening and saving a full bus: the clock and 127 devices behind it, long names, every
// group in use.
#include "devices/controls/CGroup.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CDeviceFactory.h"
#include "document/CJobArchive.h"
#include "platform/CPrompt.h"

#include <benchmark/benchmark.h>

namespace {

class CSilentPrompt : public CPrompt {
public:
    Answer ShowMessage(const QString&, Icon, Buttons, const QString&) override { return Answer::Yes; }
};

// Every device type but the clock in turn, one address each.
void FillFullBus(CBolvarDoc& doc) {
    static const int kTypes[] = {2, 3, 4, 5, 6, 7, 8, 9};
    std::unique_ptr<CBusItemDoc> clock = CDeviceFactory::Create(1, &doc);
    doc.EnterItem(0, std::move(clock));
    for (int a = 1; a < CBolvarDoc::kAddressCount; ++a) {
        std::unique_ptr<CBusItemDoc> item = CDeviceFactory::Create(kTypes[a % 8], &doc);
        item->m_strName = QStringLiteral("Device %1 on the north mezzanine, east wing").arg(a);
        item->m_strLocation = QStringLiteral("Electrical room %1, behind the loading dock").arg(a);
        item->m_strFloor = QStringLiteral("Level %1").arg(a % 6);
        doc.EnterItem(a, std::move(item));
    }
    doc.UpdateFreeAddresses();
    doc.AssignLcpNumbers(nullptr, 0);
    for (int g = 0; g < CBolvarDoc::kGroupCount; ++g) {
        CGroup* group = doc.GetGroup(g);
        group->m_nType = g % 6;
        group->m_strName = QStringLiteral("Group %1 of the parking structure lights").arg(g + 1);
        group->m_strOnLoads = QStringLiteral("LCP 1:1-8,Z1; LCP 2:3,5,7-12; LCP 3:1-48; LCP 4:2");
        group->m_strOffLoads = QStringLiteral("LCP 5:1-4; LCP 6:9-16");
    }
}

QByteArray SavedFullBus() {
    CSilentPrompt prompt;
    CBolvarDoc doc(prompt);
    FillFullBus(doc);
    CJobArchive ar = CJobArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Data();
}

void BM_SaveFullBus(benchmark::State& state) {
    CSilentPrompt prompt;
    CBolvarDoc doc(prompt);
    FillFullBus(doc);
    qint64 bytes = 0;
    for (auto _ : state) {
        CJobArchive ar = CJobArchive::ForStoring();
        doc.Serialize(ar);
        bytes = ar.Data().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveFullBus)->Unit(benchmark::kMillisecond);

void BM_OpenFullBus(benchmark::State& state) {
    const QByteArray data = SavedFullBus();
    CSilentPrompt prompt;
    CBolvarDoc doc(prompt);
    for (auto _ : state) {
        CJobArchive ar = CJobArchive::ForLoading(data);
        const CLoadReport report = doc.Serialize(ar);
        if (!report.IsComplete())
            state.SkipWithError("load stopped early");
    }
    state.counters["file_bytes"] = static_cast<double>(data.size());
}
BENCHMARK(BM_OpenFullBus)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
