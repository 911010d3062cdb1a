// Opening and saving a full bus: the clock with all 32 schedules in use, every address
// behind it taken, long names, every group in use.
#include "CSilentPrompt.h"
#include "devices/breaker/CBreakerDoc.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/groups/CGroup.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CDeviceFactory.h"
#include "document/CJobArchive.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <span>

namespace {

// The two placeholders are filled in turn, what first and then n, so ("Schedule", 3) gives
// "Schedule 3 on the north mezzanine, east wing".
QString LongText(const char* what, int n) {
    return QStringLiteral("%1 %2 on the north mezzanine, east wing").arg(QLatin1String(what)).arg(n);
}

// Schedule s is tied to group s + 1, as group numbers in m_nGroup start at 1 here while the array
// index starts at 0.
void FillClock(CDTCDoc& clock) {
    for (int s = 0; s < CDTCDoc::kSchedules; ++s) {
        CTimeSchedule& schedule = clock.m_aSchedules[static_cast<std::size_t>(s)];
        schedule.m_nGroup = s + 1;
        schedule.m_strName = LongText("Schedule", s + 1);
        // The on events get an hour; whatever else an event holds stays as the clock's constructor
        // left it.
        for (auto& event : schedule.m_aOnEvents)
            event.m_nHour = 7;
    }
}

// Fills the per-relay arrays to their full length, whatever size the panel ends up with.
// FillDevice lowers the model and the relay count afterwards for the bus of small devices.
void FillRelayPanel(CRelayDoc& panel) {
    panel.m_nModel = 4;
    panel.m_nRelayCount = CRelayDoc::kMaxRelays;
    panel.m_strComments = LongText("Comments", 1);
    for (int r = 0; r < CRelayDoc::kMaxRelays; ++r) {
        const auto i = static_cast<std::size_t>(r);
        panel.m_astrLoadName[i] = QStringLiteral("Corridor lights %1").arg(r + 1);
        panel.m_astrLineFeedPanel[i] = QStringLiteral("LP-2A");
        panel.m_astrLineFeedCircuit[i] = QString::number(r + 1);
        // Zones run from 1 to 16 and then repeat: relay index 0 gets zone 1, index 15 gets zone 16
        // and index 16 gets zone 1 again.
        panel.m_anZone[i] = r % 16 + 1;
        panel.m_aLoadProperties[i].anWord[CLoadProperties::TimerMode] = 1;
    }
    for (int z = 0; z < CRelayDoc::kMaxZones; ++z)
        panel.m_astrZoneName[static_cast<std::size_t>(z)] = QStringLiteral("Zone %1").arg(z + 1);
}

void FillBreakerPanel(CBreakerDoc& panel) {
    for (int p = 0; p < CBreakerDoc::kPositions; ++p) {
        const auto i = static_cast<std::size_t>(p);
        panel.m_astrLoadName[i] = QStringLiteral("Receptacles %1").arg(p + 1);
        panel.m_anAmps[i] = 2;
        panel.m_aLoadProperties[i].anWord[CLoadProperties::Blink] = 1;
    }
}

// Puts a mode and a level into every output of every scene record, so that no record is left at
// its defaults when the panel is saved.
void FillDimmerPanel(CDimmerDoc& panel) {
    panel.m_nBoardType = CDimmerDoc::BoardDimmer8;
    for (int o = 0; o < CDimmerDoc::kMaxOutputs; ++o)
        panel.m_astrLoadName[static_cast<std::size_t>(o)] = QStringLiteral("Ballroom %1").arg(o + 1);
    for (auto& record : panel.m_sceneTable.m_aRecord) {
        record.strName = LongText("Scene", 1);
        for (auto& output : record.aOutput) {
            output.anWord[CSceneTable::SOutputSetting::Mode] = 2;
            output.anWord[CSceneTable::SOutputSetting::Level] = 75;
        }
    }
}

// Two full buses: every address a device of its own (127 devices of every type, the relay
// panels of 4 relays), or nothing but panels at their full sizes (48 relays, 42 breakers,
// 8 dimmer outputs with all scenes).
enum class EBus { Devices = 0, Panels = 1 };

// A type number as CDeviceFactory::Create takes it, and the number of consecutive addresses a
// device of that type takes up on the bus.
struct SDeviceSize {
    int nType;
    int nAddresses;
};

// Seven types of one address each, so the address moves on by one per device. Type 1, the clock,
// is left out because FillFullBus puts it at address 0 itself.
constexpr SDeviceSize kDeviceCycle[] = {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {9, 1}};
// One round takes 6 + 6 + 2 = 14 addresses: from address 1 the three panels start at 1, 7 and 13,
// and the next round starts at 15.
constexpr SDeviceSize kPanelCycle[] = {{2, 6}, {7, 6}, {8, 2}};

// The casts pick the filler by the item's real class. An item that is none of the three keeps just
// the name, location, floor and address count that FillFullBus gave it.
void FillDevice(CBusItemDoc& item, EBus bus) {
    if (auto* relay = dynamic_cast<CRelayDoc*>(&item)) {
        FillRelayPanel(*relay);
        // This has to follow FillRelayPanel, which sets the model and the full relay count and
        // would overwrite these smaller values.
        if (bus == EBus::Devices) {
            relay->m_nModel = 5;
            relay->m_nRelayCount = 4;
        }
    } else if (auto* breaker = dynamic_cast<CBreakerDoc*>(&item)) {
        FillBreakerPanel(*breaker);
    } else if (auto* dimmer = dynamic_cast<CDimmerDoc*>(&item)) {
        FillDimmerPanel(*dimmer);
    }
}

// Builds the job in the order the steps depend on: the clock, the devices from address 1 up, the
// bookkeeping over the finished bus, then the groups.
void FillFullBus(CBolvarDoc& doc, EBus bus) {
    doc.EnterItem(0, CDeviceFactory::Create(1, &doc));
    // The unchecked cast relies on type 1 being the clock, which was entered at address 0 on the
    // line before.
    FillClock(*static_cast<CDTCDoc*>(doc.GetItem(0)));
    // A span carries the length of the chosen table along with it, and the loop needs that length
    // to wrap n around.
    const auto cycle = bus == EBus::Devices ? std::span<const SDeviceSize>(kDeviceCycle)
                                            : std::span<const SDeviceSize>(kPanelCycle);
    int a = 1;
    // n counts devices and a counts addresses; they drift apart as soon as a device takes more
    // than one address.
    for (std::size_t n = 0; a < CBolvarDoc::kAddressCount; ++n) {
        SDeviceSize size = cycle[n % cycle.size()];
        // A panel that would run past the end of the bus is replaced by a type 2 item of one
        // address. That fits, since the loop condition leaves at least one address free.
        if (a + size.nAddresses > CBolvarDoc::kAddressCount)
            size = {2, 1}; // the last address: a panel of 4 relays
        // The item is filled while this pointer still owns it. The move into EnterItem gives it
        // away, so nothing may use item after that call.
        std::unique_ptr<CBusItemDoc> item = CDeviceFactory::Create(size.nType, &doc);
        item->m_nAddressCount = size.nAddresses;
        item->m_strName = LongText("Device", a);
        item->m_strLocation = LongText("Electrical room", a);
        item->m_strFloor = QStringLiteral("Level %1").arg(a % 6);
        FillDevice(*item, bus);
        doc.EnterItem(a, std::move(item));
        a += size.nAddresses;
    }
    // Both calls look at the bus as a whole, so they wait until the last device has been entered.
    doc.UpdateFreeAddresses();
    doc.AssignLcpNumbers(nullptr, 0);
    // The load lists are written after AssignLcpNumbers, which can rewrite panel names in such
    // lists, so they reach the file exactly as given here. Group types cycle through 0 to 5.
    for (int g = 0; g < CBolvarDoc::kGroupCount; ++g) {
        CGroup* group = doc.GetGroup(g);
        group->m_nType = g % 6;
        group->m_strName = QStringLiteral("Group %1 of the parking structure lights").arg(g + 1);
        group->m_strOnLoads = QStringLiteral("LCP 1:1-8,Z1; LCP 2:3,5,7-12; LCP 3:1-48; LCP 4:2");
        group->m_strOffLoads = QStringLiteral("LCP 5:1-4; LCP 6:9-16");
    }
}

// Serialize works in both directions and the archive decides which. The bytes are returned by
// value, so they outlive the document and the archive they came from.
QByteArray SavedFullBus(EBus bus) {
    CSilentPrompt prompt;
    CBolvarDoc doc(prompt);
    FillFullBus(doc, bus);
    CJobArchive ar = CJobArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Data();
}

// The job is built once, outside the timed loop. What is timed is making an archive, storing the
// document in it and fetching its bytes.
void BM_SaveFullBus(benchmark::State& state) {
    CSilentPrompt prompt;
    CBolvarDoc doc(prompt);
    FillFullBus(doc, static_cast<EBus>(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        // A new archive for each pass makes bytes the size of a single save.
        CJobArchive ar = CJobArchive::ForStoring();
        doc.Serialize(ar);
        bytes = ar.Data().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
// The argument is cast to EBus: 0 measures the bus of many devices, 1 the bus of full-size panels.
BENCHMARK(BM_SaveFullBus)->ArgName("panels")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The file is made in memory before timing starts, so neither filling the job nor saving it
// counts, and no disk access is involved.
void BM_OpenFullBus(benchmark::State& state) {
    const QByteArray data = SavedFullBus(static_cast<EBus>(state.range(0)));
    CSilentPrompt prompt;
    // One document takes all the loads, so from the second pass on a load also has to replace the
    // contents left by the one before.
    CBolvarDoc doc(prompt);
    for (auto _ : state) {
        CJobArchive ar = CJobArchive::ForLoading(data);
        const CLoadReport report = doc.Serialize(ar);
        if (!report.IsComplete())
            state.SkipWithError("load stopped early");
    }
    state.counters["file_bytes"] = static_cast<double>(data.size());
}
BENCHMARK(BM_OpenFullBus)->ArgName("panels")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

// The printing benchmarks measure fonts, which need the application; no window opens.
int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so the variable
    // must be set before that. A value the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Takes the benchmark library's own flags out of argc and argv, after Qt has done the same
    // with its flags.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
