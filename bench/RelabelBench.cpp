// Relabelling the panels after a load on a hostile job: 64 panels without LCP numbers, each
// of which takes a new label, and load lists of megabytes that name every one of them.
#include "CSilentPrompt.h"
#include "devices/groups/CGroup.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CDeviceFactory.h"
#include "document/CJobArchive.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPanels = CBolvarDoc::kLcpCount;
constexpr qsizetype kMegabyte = 1 << 20;

QString PanelName(int p) {
    return QStringLiteral("MAIN %1").arg(p + 1);
}

// Clauses naming every panel in turn until the list holds about chars characters.
QString HostileList(qsizetype chars) {
    QString list;
    list.reserve(chars + 32);
    for (int k = 0; list.size() < chars; ++k)
        list += PanelName(k % kPanels) + QStringLiteral(":1-8,Z2; ");
    return list;
}

// The 64 panels at ID#1 to ID#64 by name only; every group's two lists share the load.
void FillGroups(CBolvarDoc& doc, qsizetype chars) {
    const QString list = HostileList(chars / (2 * CBolvarDoc::kGroupCount));
    for (int g = 0; g < CBolvarDoc::kGroupCount; ++g) {
        doc.GetGroup(g)->m_strOnLoads = list;
        doc.GetGroup(g)->m_strOffLoads = list;
    }
}

void NamePanels(CBolvarDoc& doc) {
    for (int p = 0; p < kPanels; ++p) {
        CBusItemDoc* panel = doc.GetItem(p + 1);
        panel->m_nLcpIndex = -1;
        panel->m_strName = PanelName(p);
    }
}

// The whole bus: the panels, then switches whose 24 lists and the groups' 64 lists hold
// megabytes characters between them.
void FillHostileJob(CBolvarDoc& doc, int megabytes, bool switches) {
    for (int p = 0; p < kPanels; ++p)
        doc.EnterItem(p + 1, CDeviceFactory::Create(2, &doc));
    NamePanels(doc);
    const qsizetype chars = megabytes * kMegabyte;
    if (!switches) {
        FillGroups(doc, chars);
        return;
    }
    constexpr int kSwitches = CBolvarDoc::kAddressCount - kPanels - 1;
    constexpr int kLists = kSwitches * 2 * CSwitchDoc::kButtons + 2 * CBolvarDoc::kGroupCount;
    const QString list = HostileList(chars / kLists);
    for (int a = kPanels + 1; a < CBolvarDoc::kAddressCount; ++a) {
        auto* sw = static_cast<CSwitchDoc*>(doc.EnterItem(a, CDeviceFactory::Create(3, &doc)));
        sw->m_strOnLoads.fill(list);
        sw->m_strOffLoads.fill(list);
    }
    FillGroups(doc, 2 * CBolvarDoc::kGroupCount * (chars / kLists));
}

qint64 ListChars(const CBolvarDoc& doc) {
    qint64 chars = 0;
    for (int g = 0; g < CBolvarDoc::kGroupCount; ++g)
        chars += doc.GetGroup(g)->m_strOnLoads.size() + doc.GetGroup(g)->m_strOffLoads.size();
    for (int a = kPanels + 1; a < CBolvarDoc::kAddressCount; ++a) {
        if (const auto* sw = dynamic_cast<const CSwitchDoc*>(doc.GetItem(a))) {
            for (int b = 0; b < CSwitchDoc::kButtons; ++b)
                chars += sw->m_strOnLoads[b].size() + sw->m_strOffLoads[b].size();
        }
    }
    return chars;
}

// AssignLcpNumbers as a load ends, on the job in memory: switches and groups.
void BM_RelabelHostileJob(benchmark::State& state) {
    CSilentPrompt prompt;
    CBolvarDoc fresh(prompt);
    FillHostileJob(fresh, static_cast<int>(state.range(0)), true);
    CBolvarDoc doc(prompt);
    for (auto _ : state) {
        state.PauseTiming();
        doc.CopyFrom(&fresh);
        state.ResumeTiming();
        doc.AssignLcpNumbers(nullptr, 0);
    }
    if (doc.GetItem(1)->m_nLcpIndex != 0 || !doc.GetGroup(0)->m_strOnLoads.startsWith(u"LCP 1:"))
        state.SkipWithError("the panels were not relabelled");
    state.counters["list_chars"] = static_cast<double>(ListChars(fresh));
}
BENCHMARK(BM_RelabelHostileJob)->ArgName("MB")->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

// Opening the job file: the groups carry the load lists, the panels are relabelled at the end.
void BM_OpenHostileJob(benchmark::State& state) {
    CSilentPrompt prompt;
    CBolvarDoc job(prompt);
    FillHostileJob(job, static_cast<int>(state.range(0)), false);
    CJobArchive saved = CJobArchive::ForStoring();
    job.Serialize(saved);
    const QByteArray data = saved.Data();
    CBolvarDoc doc(prompt);
    for (auto _ : state) {
        CJobArchive ar = CJobArchive::ForLoading(data);
        if (!doc.Serialize(ar).IsComplete())
            state.SkipWithError("load stopped early");
    }
    if (!doc.GetGroup(0)->m_strOnLoads.startsWith(u"LCP 1:"))
        state.SkipWithError("the panels were not relabelled");
    state.counters["file_bytes"] = static_cast<double>(data.size());
}
BENCHMARK(BM_OpenHostileJob)->ArgName("MB")->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
