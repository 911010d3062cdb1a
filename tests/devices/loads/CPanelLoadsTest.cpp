/*
 * Checks that the number of loads CPanelLoads gives for a device matches the records it hands out.
 * Each table row builds a device without a bus, sets its size and names the expected count; the
 * shared test then asks for the records at both ends and just outside them. The counts must stay
 * within what a panel can hold, even when the stored size is larger.
 */
#include "devices/loads/CPanelLoads.h"

#include "devices/breaker/CBreakerDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

struct SCountCase {
    const char* name;
    // Builds a new device when called, so no two tests share one.
    std::function<std::unique_ptr<CBusItemDoc>()> make;
    int count;
};

// Makes a failed case print its name; gtest finds this overload through the type of its argument.
void PrintTo(const SCountCase& c, std::ostream* os) {
    *os << c.name;
}

// Wraps a setter for one device class into a maker that returns the base class, so that panels of
// different kinds fit one table.
template <typename Doc> std::function<std::unique_ptr<CBusItemDoc>()> Make(std::function<void(Doc&)> set) {
    return [set] {
        auto doc = std::make_unique<Doc>(nullptr);
        set(*doc);
        return doc;
    };
}

class PanelLoadCount : public ::testing::TestWithParam<SCountCase> {};

TEST_P(PanelLoadCount, EveryLoadHasItsRecordAndNoneBeyond) {
    const SCountCase& c = GetParam();
    std::unique_ptr<CBusItemDoc> device = c.make();
    EXPECT_EQ(CPanelLoads::Count(device.get()), c.count);
    // Indexes run from 0 to count - 1, so -1 and count itself must both give null.
    EXPECT_EQ(CPanelLoads::Record(device.get(), -1), nullptr);
    EXPECT_EQ(CPanelLoads::Record(device.get(), c.count), nullptr);
    // A device without loads has no first or last record to compare.
    if (c.count == 0)
        return;
    CLoadProperties* first = CPanelLoads::Record(device.get(), 0);
    CLoadProperties* last = CPanelLoads::Record(device.get(), c.count - 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // The records of one panel lie side by side, one per load.
    EXPECT_EQ(last - first, c.count - 1);
}

// Stored sizes above the limit are cut: 60 relays count as 48 and 12 dimmer outputs as 8. Size
// index 10 is neither of the two named breaker sizes and gives 21 loads. A switch has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelLoadCount,
    ::testing::Values(
        SCountCase{"Relays", Make<CRelayDoc>([](CRelayDoc& d) { d.m_nRelayCount = 16; }), 16},
        SCountCase{"RelaysBeyondThePanel", Make<CRelayDoc>([](CRelayDoc& d) { d.m_nRelayCount = 60; }), 48},
        SCountCase{"Breakers30",
                   Make<CBreakerDoc>([](CBreakerDoc& d) { d.m_nSizeIndex = CBreakerDoc::kSize30; }), 30},
        SCountCase{"Breakers42",
                   Make<CBreakerDoc>([](CBreakerDoc& d) { d.m_nSizeIndex = CBreakerDoc::kSize42; }), 42},
        // Sizes of older files: each position is a load.
        SCountCase{"BreakersOfAnOddSize", Make<CBreakerDoc>([](CBreakerDoc& d) { d.m_nSizeIndex = 10; }), 21},
        SCountCase{"DimmerOutputs", Make<CDimmerDoc>([](CDimmerDoc& d) { d.m_nOutputCount = 4; }), 4},
        SCountCase{"DimmerOutputsBeyondTheBoard",
                   Make<CDimmerDoc>([](CDimmerDoc& d) { d.m_nOutputCount = 12; }), 8},
        SCountCase{"Switch", Make<CSwitchDoc>([](CSwitchDoc&) {}), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A null device is a valid argument and counts as one without loads.
TEST(CPanelLoadsTest, NoDeviceHasNoLoads) {
    EXPECT_EQ(CPanelLoads::Count(nullptr), 0);
    EXPECT_EQ(CPanelLoads::Record(nullptr, 0), nullptr);
}

} // namespace
