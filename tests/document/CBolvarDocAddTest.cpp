/*
 * Checks what the add methods of CBolvarDoc do to an empty or partly filled bus: the size, model,
 * addresses and LCP name a new device gets, and what happens when it is refused or has no room.
 * Each test works on a Bus of its own, so no device, prompt or modified flag carries over. Devices
 * are added through the document and read back by address. Refusals run from one table, in which
 * each case wraps its add call in a lambda and gives the exact message.
 */
#include "CScriptedPrompt.h"
#include "devices/breaker/CBreakerDoc.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "devices/thermostat/CTavoDoc.h"
#include "document/CBolvarDoc.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// prompt stands before doc because members are built in declaration order and doc is constructed
// from it. The constructor starts a new document, so a test begins with an empty bus.
struct Bus {
    CScriptedPrompt prompt;
    CBolvarDoc doc{prompt};
    Bus() { doc.OnNewDocument(); }
    // Yields null for an empty address and for a device of another class, so a null check on the
    // result tests the type as well.
    template <typename Doc> Doc* At(int a) { return dynamic_cast<Doc*>(doc.GetItem(a)); }
};

TEST(CBolvarDocAddTest, RelayPanelSizesModelsAndSpaces) {
    struct Case {
        int loads;
        int relays;
        int addresses;
        int model;
    };
    // The load count is rounded up to a panel size: 6 loads give 8 relays on two addresses, 20
    // loads give 32 relays on four. Both 1 and 4 loads end up as the same 4-relay model.
    for (const Case& c : {Case{1, 4, 1, 5}, Case{4, 4, 1, 5}, Case{6, 8, 2, 1}, Case{16, 16, 2, 2},
                          Case{20, 32, 4, 3}, Case{48, 48, 6, 4}}) {
        // A new bus for each case keeps address 3 free and makes the panel the first one, which
        // the checks for index 0 and "LCP 1" rely on.
        Bus bus;
        ASSERT_TRUE(bus.doc.AddRelayPanel(3, c.loads, 0)) << c.loads;
        auto* panel = bus.At<CRelayDoc>(3);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_nRelayCount, c.relays) << c.loads;
        EXPECT_EQ(panel->m_nAddressCount, c.addresses) << c.loads;
        EXPECT_EQ(panel->m_nModel, c.model) << c.loads;
        // Relays from the load count up have type 5, even past the size of the panel. With 6
        // loads, relays 0 to 5 have another type and those from 6 on have type 5.
        for (int r = 0; r < CRelayDoc::kMaxRelays; ++r)
            EXPECT_EQ(panel->m_anRelayType[static_cast<std::size_t>(r)] == 5, r >= c.loads)
                << c.loads << " relay " << r;
        EXPECT_EQ(panel->m_nLcpIndex, 0);
        EXPECT_EQ(panel->m_strName, u"LCP 1");
        EXPECT_TRUE(bus.doc.IsModified());
        for (int a = 3; a < 3 + c.addresses; ++a)
            EXPECT_FALSE(bus.doc.IsAddressFree(a));
        // The address just behind the panel must stay free, which catches a panel that claims one
        // too many.
        EXPECT_TRUE(bus.doc.IsAddressFree(3 + c.addresses));
    }
}

TEST(CBolvarDocAddTest, FirstRelayPanelBecomesTheMaster) {
    Bus bus;
    ASSERT_TRUE(bus.doc.AddRelayPanel(1, 8, 0));
    ASSERT_TRUE(bus.doc.AddRelayPanel(5, 8, 0));
    EXPECT_EQ(bus.At<CRelayDoc>(1)->m_nClockOption, 1); // "DTC Modem"
    // Both panels have 8 loads, so the different clock option comes from the order in which they
    // were added.
    EXPECT_EQ(bus.At<CRelayDoc>(5)->m_nClockOption, 2); // "Remote"
    EXPECT_EQ(bus.At<CRelayDoc>(5)->m_strName, u"LCP 2");
}

// what describes the case in failure output and is also turned into the test name. message is the
// full text, line breaks and spaces included.
struct RefusalCase {
    const char* what;
    // A std::function lets one table hold calls to different add methods, each with its own
    // arguments.
    std::function<bool(CBolvarDoc&)> add;
    const char* message;
};

class AdderRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(AdderRefusalTest, RefusesWithOneMessageAndChangesNothing) {
    const RefusalCase& c = GetParam();
    Bus bus;
    // Has to come before the add, which shows the message while it runs.
    bus.prompt.Expect(QString::fromUtf8(c.message));
    EXPECT_FALSE(c.add(bus.doc)) << c.what;
    EXPECT_TRUE(bus.doc.IsBusEmpty()) << c.what;
    // A refused add must not leave the job marked as changed, so the arguments have to be checked
    // before the document is touched.
    EXPECT_FALSE(bus.doc.IsModified()) << c.what;
    EXPECT_EQ(bus.prompt.Messages().size(), 1);
    EXPECT_EQ(bus.prompt.Messages().front().icon, CPrompt::Icon::Stop);
}

const char* const kRelayLoads = "Invalid load number (%1).\nValid possible values are 4, 8, 16, 32 and 48.";

// Each case breaks one rule and keeps the other argument valid, so the message shows which check
// refused it. The thermostat counts 0 and 33 are tried at 120, an address that a later test adds
// at successfully, while 121 is refused for its address with a valid count of 9.
INSTANTIATE_TEST_SUITE_P(
    Adders, AdderRefusalTest,
    ::testing::Values(
        RefusalCase{"relay at 0", [](CBolvarDoc& d) { return d.AddRelayPanel(0, 8, 0); },
                    "Cannot use <ID#0> for this device."},
        RefusalCase{"relay at 128", [](CBolvarDoc& d) { return d.AddRelayPanel(128, 8, 0); },
                    "Cannot use <ID#128> for this device."},
        RefusalCase{"relay 0 loads", [](CBolvarDoc& d) { return d.AddRelayPanel(1, 0, 0); },
                    "Invalid load number (0).\nValid possible values are 4, 8, 16, 32 and 48."},
        RefusalCase{"relay -5 loads", [](CBolvarDoc& d) { return d.AddRelayPanel(1, -5, 0); },
                    "Invalid load number (-5).\nValid possible values are 4, 8, 16, 32 and 48."},
        RefusalCase{"relay 49 loads", [](CBolvarDoc& d) { return d.AddRelayPanel(1, 49, 0); },
                    "Invalid load number (49).\nValid possible values are 4, 8, 16, 32 and 48."},
        RefusalCase{"switch 0 buttons", [](CBolvarDoc& d) { return d.AddSwitch(1, 0); },
                    "Invalid button number (0).\nValid possible values are 1, 2, 3, 4, 5 and 6."},
        RefusalCase{"switch -1 buttons", [](CBolvarDoc& d) { return d.AddSwitch(1, -1); },
                    "Invalid button number (-1).\nValid possible values are 1, 2, 3, 4, 5 and 6."},
        RefusalCase{"switch 7 buttons", [](CBolvarDoc& d) { return d.AddSwitch(1, 7); },
                    "Invalid button number (7).\nValid possible values are 1, 2, 3, 4, 5 and 6."},
        RefusalCase{"switch at -1", [](CBolvarDoc& d) { return d.AddSwitch(-1, 2); },
                    "Cannot use <ID#-1> for this device."},
        RefusalCase{"contact input at 0", [](CBolvarDoc& d) { return d.AddContactInput(0, 8); },
                    "Cannot use <ID#0> for this device."},
        RefusalCase{"photocell at 0", [](CBolvarDoc& d) { return d.AddPhotocell(0); },
                    "Cannot use <ID#0> for this device."},
        RefusalCase{"interface card at 200", [](CBolvarDoc& d) { return d.AddInterfaceCard(200); },
                    "Cannot use <ID#200> for this device."},
        RefusalCase{"breaker 36", [](CBolvarDoc& d) { return d.AddBreakerPanel(1, 36); },
                    "Invalid load number (36).\nValid values are 30 and 42."},
        RefusalCase{"breaker at 0", [](CBolvarDoc& d) { return d.AddBreakerPanel(0, 30); },
                    "Cannot use <ID#0> for this device."},
        RefusalCase{"dimmer 9 loads", [](CBolvarDoc& d) { return d.AddDimmerPanel(1, 9); },
                    "Invalid load number (9).\nValid possible value is 4 and 8."},
        RefusalCase{"dimmer -2 loads", [](CBolvarDoc& d) { return d.AddDimmerPanel(1, -2); },
                    "Invalid load number (-2).\nValid possible value is 4 and 8."},
        RefusalCase{"thermostats at 121", [](CBolvarDoc& d) { return d.AddThermostatInterface(121, 9); },
                    "Cannot use <ID#121> for this device."},
        RefusalCase{"33 thermostats", [](CBolvarDoc& d) { return d.AddThermostatInterface(120, 33); },
                    "Invalid load number (33).\n Valid possible value is between 1 to 32."},
        RefusalCase{"0 thermostats", [](CBolvarDoc& d) { return d.AddThermostatInterface(120, 0); },
                    "Invalid load number (0).\n Valid possible value is between 1 to 32."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) {
        // Test names may hold only letters, digits and underscores and must differ within the
        // suite. "relay at 0" becomes "relay_at_0" and "relay -5 loads" becomes "relay__5_loads",
        // so two descriptions must not differ in punctuation alone.
        std::string name;
        // The cast is needed because isalnum is undefined for negative char values.
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(CBolvarDocAddTest, ClockOnlyAtIdZeroAndOnlyOnce) {
    Bus bus;
    bus.prompt.Expect(QStringLiteral("The DTC Clock must always be at <ID#0>."));
    // The notice does not stop the add: it carries the information icon, and the clock is entered
    // at 0 all the same.
    ASSERT_TRUE(bus.doc.AddDTCClock(true));
    EXPECT_EQ(bus.prompt.Messages().back().icon, CPrompt::Icon::Information);
    auto* clock = bus.At<CDTCDoc>(0);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->m_nType, 1);
    EXPECT_EQ(clock->m_strName, u"DTC Clock");
    EXPECT_FALSE(bus.doc.IsAddressFree(0));
    bus.prompt.Expect(QStringLiteral("A DTC Clock is already present on the bus."));
    // The clock from the first call is still there, so the second add fails with a different
    // message.
    EXPECT_FALSE(bus.doc.AddDTCClock(false));
}

TEST(CBolvarDocAddTest, ControlDevicesTakeTheirSizes) {
    Bus bus;
    ASSERT_TRUE(bus.doc.AddSwitch(10, 5));
    EXPECT_EQ(bus.At<CSwitchDoc>(10)->m_nButtonCount, 5);
    ASSERT_TRUE(bus.doc.AddContactInput(11, 14));
    EXPECT_EQ(bus.At<CContaktDoc>(11)->m_nInputCount, 14);
    // An input count of 9 is not refused but becomes 8, while 14 above is kept.
    ASSERT_TRUE(bus.doc.AddContactInput(12, 9));
    EXPECT_EQ(bus.At<CContaktDoc>(12)->m_nInputCount, 8);
    ASSERT_TRUE(bus.doc.AddPhotocell(13));
    EXPECT_EQ(bus.doc.GetItem(13)->m_nType, 5);
    ASSERT_TRUE(bus.doc.AddInterfaceCard(14));
    EXPECT_EQ(bus.doc.GetItem(14)->m_nType, 6);
    // None of these control devices takes an LCP number, which shows as index -1.
    for (int a = 10; a <= 14; ++a)
        EXPECT_EQ(bus.doc.GetItem(a)->m_nLcpIndex, -1) << a;
}

TEST(CBolvarDocAddTest, BreakerDimmerAndThermostatSizes) {
    Bus bus;
    ASSERT_TRUE(bus.doc.AddBreakerPanel(1, 30));
    auto* b30 = bus.At<CBreakerDoc>(1);
    // The size index is half the load count: 30 gives 15 and 42 gives 21.
    EXPECT_EQ(b30->m_nSizeIndex, 15);
    EXPECT_EQ(b30->m_nFeedCurrent, 0);
    EXPECT_EQ(b30->m_nAddressCount, 6);
    // Address 7 is the first one behind the six that the 30-load panel covers.
    ASSERT_TRUE(bus.doc.AddBreakerPanel(7, 42));
    EXPECT_EQ(bus.At<CBreakerDoc>(7)->m_nSizeIndex, 21);
    EXPECT_EQ(bus.At<CBreakerDoc>(7)->m_nFeedCurrent, 1);

    ASSERT_TRUE(bus.doc.AddDimmerPanel(20, 3));
    auto* dimmer = bus.At<CDimmerDoc>(20);
    EXPECT_EQ(dimmer->m_nBoardType, 0);
    // Even with 3 loads the panel has 8 outputs; those from index 3 on are set to type 5, as with
    // unused relays.
    EXPECT_EQ(dimmer->m_nOutputCount, 8);
    EXPECT_EQ(dimmer->m_nAddressCount, 2);
    for (int o = 0; o < 8; ++o)
        EXPECT_EQ(dimmer->m_anRelayType[static_cast<std::size_t>(o)] == 5, o >= 3) << o;
    ASSERT_TRUE(bus.doc.AddDimmerPanel(22, 5));
    EXPECT_EQ(bus.At<CDimmerDoc>(22)->m_nBoardType, 1);

    ASSERT_TRUE(bus.doc.AddThermostatInterface(120, 9));
    auto* tstat = bus.At<CTavoDoc>(120);
    EXPECT_EQ(tstat->m_nTstatCount, 9);
    EXPECT_EQ(tstat->m_nAddressCount, 2);
    // Nine thermostats at 120 take 120 and 121, so 122 is the next free address.
    EXPECT_FALSE(bus.doc.IsAddressFree(121));
    EXPECT_TRUE(bus.doc.IsAddressFree(122));

    // Numbers run on across breaker, dimmer and thermostat devices in the order they were added,
    // not per type.
    const int expectedLcp[] = {1, 2, 3, 4, 5};
    const int addresses[] = {1, 7, 20, 22, 120};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bus.doc.GetItem(addresses[i])->GetDefaultName(),
                  QStringLiteral("LCP %1").arg(expectedLcp[i]));
}

TEST(CBolvarDocAddTest, AddingPushesTheDevicesInTheWay) {
    Bus bus;
    ASSERT_TRUE(bus.doc.AddSwitch(5, 1));
    ASSERT_TRUE(bus.doc.AddSwitch(6, 1));
    // The panel covers 5 and 6, so the switches move to 7 and 8 and keep their order.
    ASSERT_TRUE(bus.doc.AddRelayPanel(5, 8, 0)); // two addresses at 5
    EXPECT_NE(bus.At<CRelayDoc>(5), nullptr);
    EXPECT_NE(bus.At<CSwitchDoc>(7), nullptr);
    EXPECT_NE(bus.At<CSwitchDoc>(8), nullptr);
    EXPECT_FALSE(bus.doc.IsAddressFree(8));
}

TEST(CBolvarDocAddTest, NoRoomAddsNothingWithoutAMessage) {
    Bus bus;
    ASSERT_TRUE(bus.doc.AddSwitch(126, 1));
    ASSERT_TRUE(bus.doc.AddSwitch(127, 1));
    // Cleared because the switches have marked the document; otherwise a mark set by the failing
    // add could not be seen.
    bus.doc.SetModifiedFlag(false);
    // The panel needs 126 and 127, and the switches there cannot be pushed past the end of the
    // bus.
    EXPECT_FALSE(bus.doc.AddRelayPanel(126, 8, 0));
    EXPECT_FALSE(bus.doc.IsModified()); // a failed relay add changes nothing
    // This fails only if the add reports success and 127 then holds something other than a type 3
    // device. After a refused add, GetItem is not reached.
    EXPECT_FALSE(bus.doc.AddSwitch(127, 1) && bus.doc.GetItem(127)->m_nType != 3);
    EXPECT_TRUE(bus.prompt.Messages().isEmpty());
    EXPECT_NE(bus.At<CSwitchDoc>(126), nullptr);
}

TEST(CBolvarDocAddTest, LcpNumberIsReusedAfterADelete) {
    Bus bus;
    ASSERT_TRUE(bus.doc.AddRelayPanel(1, 4, 0));
    // A 4-load relay panel covers one address, so the breaker panel can start at 2. The panels now
    // hold the numbers 1, 2 and 3.
    ASSERT_TRUE(bus.doc.AddBreakerPanel(2, 30));
    ASSERT_TRUE(bus.doc.AddDimmerPanel(10, 8));
    EXPECT_EQ(bus.doc.GetItem(2)->m_strName, u"LCP 2");
    // The first relay panel is the master ("DTC Modem"): deleting it asks first.
    bus.prompt.Expect(QStringLiteral("Do you want to delete master panel?"), CPrompt::Answer::No);
    EXPECT_FALSE(bus.doc.DeleteItem(1));
    EXPECT_NE(bus.doc.GetItem(1), nullptr);
    // Frees number 2 while 1 and 3 stay in use, so the next panel has to fill the gap.
    ASSERT_TRUE(bus.doc.DeleteItem(2));
    // The switch takes no number, so 2 is still there for the relay panel that follows.
    ASSERT_TRUE(bus.doc.AddSwitch(40, 2));
    ASSERT_TRUE(bus.doc.AddRelayPanel(50, 4, 0));
    EXPECT_EQ(bus.doc.GetItem(50)->m_strName, u"LCP 2");
    // The master panel survived the answer No, so this relay panel becomes a remote one.
    EXPECT_EQ(bus.At<CRelayDoc>(50)->m_nClockOption, 2);
}

TEST(CBolvarDocAddTest, EveryAddTakesAnUndoSnapshot) {
    Bus bus;
    ASSERT_TRUE(bus.doc.AddSwitch(5, 2));
    ASSERT_TRUE(bus.doc.AddSwitch(6, 2));
    // One undo step takes back the second switch alone, which proves that each add has its own
    // snapshot.
    ASSERT_TRUE(bus.doc.Undo(true));
    EXPECT_EQ(bus.doc.GetItem(6), nullptr);
    EXPECT_NE(bus.doc.GetItem(5), nullptr);
}

} // namespace
