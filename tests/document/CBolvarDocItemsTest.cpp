/*
 * Tests how CBolvarDoc manages its address table: placing, pushing, resizing, packing, deleting
 * and sorting devices, giving out LCP numbers, and looking up panels, groups and boards.
 * BusFixture enters devices straight into the table, so a test can set up whatever layout it
 * needs. Tests that depend on free addresses call UpdateFreeAddresses after entering devices.
 * Layout() turns the table into text such as "X@12 A@13", which the placement tests compare before
 * and after a call. The parameterized suites combine the fixture with a table of named cases.
 */
#include "document/CBolvarDoc.h"

#include "CScriptedPrompt.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CDeviceFactory.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// These are the type numbers that CDeviceFactory::Create takes, so the order must not change:
// Relay is 2, Switch is 3, Tavo is 9. Some cases below pass 2 and 3 as plain numbers.
enum EType { Clock = 1, Relay, Switch, Contakt, Photo, Interface, Breaker, Dimmer, Tavo };

std::string Str(const QString& text) {
    return text.toStdString();
}

// Cases of the tables below print as their names.
template <typename Case>
requires requires(const Case& c) {
    // Limits the operator below to types whose name member converts to a string, so other types
    // keep their own way of printing.
    std::string(c.name);
}
// Found by argument-dependent lookup, because the case structs live in the same namespace.
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

class BusFixture {
public:
    // A device of the given type entered at a; its name is its tag in Layout().
    template <typename T = CBusItemDoc>
    T* Add(int type, int a, int count = 1, const QString& name = QString()) {
        std::unique_ptr<CBusItemDoc> item = CDeviceFactory::Create(type, &doc);
        // Set before the device is entered, so that it goes into the table with its full width.
        item->m_nAddressCount = count;
        item->m_strName = name.isEmpty() ? QStringLiteral("D%1").arg(a) : name;
        // Taken before std::move hands the device to the table, which owns it from then on. The
        // result is null when T does not fit the given type.
        T* device = dynamic_cast<T*>(item.get());
        doc.EnterItem(a, std::move(item));
        return device;
    }

    // A switch on every address from first to last.
    void Fill(int first, int last) {
        for (int a = first; a <= last; ++a)
            Add(Switch, a);
    }

    // An interface card held in the range low..high.
    CBusItemDoc* AddHeldCard(int a, int low, int high, const QString& name) {
        CBusItemDoc* card = Add(Interface, a, 1, name);
        // The range is set after the card is entered, so it may exclude the card's own address;
        // the stray card cases depend on that.
        card->m_nLowestAddress = low;
        card->m_nHighestAddress = high;
        return card;
    }

    // "name@address" for every entry, in address order; a device that covers another's
    // address or does not know its own address is marked with '!'.
    std::string Layout() const {
        std::string text;
        for (int a = 0; a < CBolvarDoc::kAddressCount; ++a) {
            const CBusItemDoc* item = doc.GetItem(a);
            if (!item)
                continue;
            if (!text.empty())
                text += ' ';
            text += Str(item->m_strName) + '@' + std::to_string(a);
            // Two separate faults give the mark: the device's own record of its address differs
            // from its slot, or its addresses collide with another device or the end of the bus.
            if (item->m_nFirstAddress != a || !doc.HasRoomFor(item))
                text += '!';
        }
        return text;
    }

    // Declared before doc, which is constructed from it.
    CScriptedPrompt prompt;
    CBolvarDoc doc{prompt};
};

class CBolvarDocItemsTest : public ::testing::Test, public BusFixture {};

// ---- Placement and moves

TEST_F(CBolvarDocItemsTest, MoveOntoADeviceTakesTheAddressAndTheDeviceFollows) {
    Add(Relay, 10, 4, "A");
    Add(Switch, 30, 1, "X");
    doc.UpdateFreeAddresses();

    // A covers 10 to 13, so 12 lies inside it. X takes 12 and A moves as a whole to 13 to 16,
    // which frees 10 and 11 along with X's old address 30.
    EXPECT_EQ(doc.MoveItem(30, 12, false), 12);
    EXPECT_EQ(Layout(), "X@12 A@13");
    EXPECT_TRUE(doc.IsModified());
    for (int a : {10, 11, 30, 17})
        EXPECT_TRUE(doc.IsAddressFree(a)) << a;
    for (int a = 12; a <= 16; ++a)
        EXPECT_FALSE(doc.IsAddressFree(a)) << a;
}

TEST_F(CBolvarDocItemsTest, PushedDevicesKeepTheirOrderUntilAGapAbsorbsTheShift) {
    Add(Relay, 50, 2, "X");
    Add(Switch, 21, 1, "B");
    Add(Relay, 22, 2, "C");
    Add(Switch, 24, 1, "D");
    Add(Switch, 26, 1, "E");

    // X needs 20 and 21. B goes from 21 to 22, C from 22 to 23, D from 24 to 25. E at 26 is not
    // reached, because the free address 25 has absorbed the shift.
    EXPECT_EQ(doc.MoveItem(50, 20, false), 20);
    EXPECT_EQ(Layout(), "X@20 B@22 C@23 D@25 E@26");
}

TEST_F(CBolvarDocItemsTest, MovingUpOverItsOwnOldAddressesPushesOnlyWhatIsInTheWay) {
    Add(Relay, 10, 4, "A");
    Add(Switch, 15, 1, "B");
    Add(Switch, 17, 1, "C");

    // A leaves 10 to 13 for 13 to 16. Its own old address 13 must not count as occupied. B at 15
    // moves to 17, behind A, and that pushes C from 17 to 18.
    EXPECT_EQ(doc.MoveItem(10, 13, true), 13);
    EXPECT_EQ(Layout(), "A@13 B@17 C@18");
}

TEST_F(CBolvarDocItemsTest, PushPastId127FailsAndChangesNothing) {
    Add(Switch, 10, 1, "X");
    Add(Relay, 120, 4, "A");
    Add(Relay, 124, 4, "B");
    const std::string before = Layout();

    prompt.Expect("Address limit is exceeded!");
    // X at 120 would push A to 121 to 124 and B to 125 to 128, one address past the bus. The whole
    // chain has to be checked before any device is moved.
    EXPECT_LT(doc.MoveItem(10, 120, false), 1);
    EXPECT_EQ(Layout(), before);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Messages()[0].icon, CPrompt::Icon::Stop);
    EXPECT_EQ(prompt.Messages()[0].buttons, CPrompt::Buttons::Ok);

    // The third argument suppresses the message; the result is then tested as exactly -1.
    EXPECT_EQ(doc.MoveItem(10, 120, true), -1); // quiet: no message
    EXPECT_EQ(Layout(), before);
}

TEST_F(CBolvarDocItemsTest, PushThatEndsExactlyAtId127Succeeds) {
    Add(Switch, 10, 1, "X");
    Add(Relay, 120, 4, "A");
    Add(Relay, 124, 3, "B");

    // With one address less than in the failing case, B ends at 125 to 127, so the last address of
    // the bus may be used.
    EXPECT_EQ(doc.MoveItem(10, 120, true), 120);
    EXPECT_EQ(Layout(), "X@120 A@121 B@125");
}

struct RefusedMove {
    const char* name;
    int from;
    int to;
};

class RefusedMoveTest : public ::testing::TestWithParam<RefusedMove>, public BusFixture {};

TEST_P(RefusedMoveTest, ShowsTheLimitMessageAndChangesNothing) {
    Add(Clock, 0, 1, "CLOCK");
    Add(Relay, 10, 2, "A");
    // With equal limits of 40 the card cannot move at all, neither by itself nor when something
    // pushes it.
    AddHeldCard(40, 40, 40, "CARD");
    const std::string before = Layout();

    prompt.Expect("Address limit is exceeded!");
    EXPECT_LT(doc.MoveItem(GetParam().from, GetParam().to, false), 1);
    EXPECT_EQ(Layout(), before);
    EXPECT_FALSE(doc.IsModified());
}

// OntoHeldCard moves the two-address device to 39, where it would cover 40 as well and the card
// cannot give way. HeldCardOutOfItsRange tries 41, one above the card's highest address.
// EmptySource and SourceOutsideBus name no device to move.
INSTANTIATE_TEST_SUITE_P(
    CBolvarDocItemsTest, RefusedMoveTest,
    ::testing::Values(RefusedMove{"EmptySource", 5, 20}, RefusedMove{"TargetZero", 10, 0},
                      RefusedMove{"TargetPastBus", 10, 128}, RefusedMove{"SourceOutsideBus", 200, 20},
                      RefusedMove{"ClockStaysAtZero", 0, 20}, RefusedMove{"OntoHeldCard", 10, 39},
                      RefusedMove{"HeldCardOutOfItsRange", 40, 41}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CBolvarDocItemsTest, PlacingANewDeviceLeavesAnUnrelatedEntryAtItsStaleAddressAlone) {
    Add(Switch, 5, 1, "OTHER");
    auto fresh = CDeviceFactory::Create(Switch, &doc);
    fresh->m_strName = QStringLiteral("NEW");
    fresh->m_nFirstAddress = 5; // not its entry: the table holds another device there

    // Placing must not clear slot 5 just because the new device claims that address; OTHER would
    // be lost from the table.
    EXPECT_EQ(doc.PlaceNewItem(6, std::move(fresh)), 6);
    EXPECT_EQ(Layout(), "OTHER@5 NEW@6");
    EXPECT_EQ(doc.GetItem(6)->GetBusDoc(), &doc);
}

// The table owns its devices: one it does not hold is never taken over by a move, so no
// device can end up with two owners.
TEST_F(CBolvarDocItemsTest, PlaceItemMovesOnlyDevicesOfTheTable) {
    Add(Switch, 5, 1, "OTHER");
    // The local pointer keeps ownership of this device. Its first address points at OTHER's slot,
    // so the document has to compare the device itself and not just the address.
    auto stray = CDeviceFactory::Create(Switch, &doc);
    stray->m_nFirstAddress = 5;
    EXPECT_EQ(doc.PlaceItem(6, stray.get()), -1);
    // Address 20 is free, so the refusal cannot come from a lack of room.
    EXPECT_EQ(doc.PlaceItem(20, stray.get()), -1);
    EXPECT_EQ(Layout(), "OTHER@5");
}

// Counts and addresses from pasted records and spin boxes are checked against the bus before
// anything is computed with them: the call fails and the table stays as it was.
struct HostileCall {
    const char* name;
    // Gives -1 on failure, so that one assertion serves every kind of call.
    std::function<int(BusFixture&)> call;
};

class HostileCallTest : public ::testing::TestWithParam<HostileCall>, public BusFixture {};

TEST_P(HostileCallTest, FailsWithTheTableUnchanged) {
    Add(Relay, 10, 2, "R");
    Add(Switch, 12, 1, "S");
    Add(Relay, 120, 2, "H");
    doc.UpdateFreeAddresses();
    const std::string before = Layout();

    EXPECT_EQ(GetParam().call(*this), -1);
    EXPECT_EQ(Layout(), before);
    // Checked on its own because Layout() does not show how many addresses a device covers.
    EXPECT_EQ(doc.GetItem(10)->m_nAddressCount, 2);
    EXPECT_EQ(doc.GetItem(120)->m_nAddressCount, 2);
    // The sorted list in address mode must still mirror the table, entry for entry, after the
    // failed call.
    doc.SortItems(1);
    for (int a = 0; a < CBolvarDoc::kAddressCount; ++a)
        EXPECT_EQ(doc.GetSortedItem(a), doc.GetItem(a)) << a;
}

// Turns the pointer that EnterItem returns into the -1 convention of the table; null means the
// device was not entered.
int Entered(CBusItemDoc* item) {
    return item ? item->m_nFirstAddress : -1;
}

// The extreme values matter because adding an address and a count of INT_MAX would overflow. The
// near misses exceed the bus by a single address: nine addresses from 120 end at 128, and so do
// two from 127.
INSTANTIATE_TEST_SUITE_P(
    CBolvarDocItemsTest, HostileCallTest,
    ::testing::Values(
        HostileCall{"ResizeToIntMax", [](BusFixture& f) { return f.doc.ResizeItem(10, INT_MAX); }},
        HostileCall{"ResizeToIntMin", [](BusFixture& f) { return f.doc.ResizeItem(10, INT_MIN); }},
        HostileCall{"ResizePastId127", [](BusFixture& f) { return f.doc.ResizeItem(120, 9); }},
        HostileCall{"ResizeAtIntMax", [](BusFixture& f) { return f.doc.ResizeItem(INT_MAX, 2); }},
        HostileCall{"ResizeAtIntMin", [](BusFixture& f) { return f.doc.ResizeItem(INT_MIN, 2); }},
        HostileCall{"PlaceAtIntMax",
                    [](BusFixture& f) { return f.doc.PlaceItem(INT_MAX, f.doc.GetItem(12)); }},
        HostileCall{"PlaceAtIntMin",
                    [](BusFixture& f) { return f.doc.PlaceItem(INT_MIN, f.doc.GetItem(12)); }},
        HostileCall{"MoveToIntMax", [](BusFixture& f) { return f.doc.MoveItem(12, INT_MAX, true); }},
        HostileCall{"MoveFromIntMin", [](BusFixture& f) { return f.doc.MoveItem(INT_MIN, 20, true); }},
        HostileCall{"FreeRangeOfIntMax", [](BusFixture& f) { return f.doc.FindFreeRange(1, INT_MAX); }},
        HostileCall{"PlaceNewOfIntMaxAddresses",
                    [](BusFixture& f) {
                        // Owned by the call once it is moved in, so a refused device needs no
                        // clean-up here.
                        auto item = CDeviceFactory::Create(2, &f.doc);
                        item->m_nAddressCount = INT_MAX;
                        return f.doc.PlaceNewItem(20, std::move(item));
                    }},
        HostileCall{"PlaceNewPastId127",
                    [](BusFixture& f) {
                        auto item = CDeviceFactory::Create(2, &f.doc);
                        item->m_nAddressCount = 2;
                        return f.doc.PlaceNewItem(127, std::move(item));
                    }},
        HostileCall{
            "EnterPastTheBus",
            [](BusFixture& f) { return Entered(f.doc.EnterItem(128, CDeviceFactory::Create(3, &f.doc))); }},
        HostileCall{
            "EnterBeforeTheBus",
            [](BusFixture& f) { return Entered(f.doc.EnterItem(-1, CDeviceFactory::Create(3, &f.doc))); }},
        HostileCall{"DiscardPastTheBus",
                    [](BusFixture& f) {
                        // DiscardItem gives nothing to test, so the case returns -1 itself; the
                        // check lies in the unchanged table afterwards.
                        f.doc.DiscardItem(INT_MAX);
                        f.doc.DiscardItem(-1);
                        return -1;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CBolvarDocItemsTest, PlaceItemRefusesWhatDoesNotFit) {
    auto wide = CDeviceFactory::Create(Relay, &doc);
    wide->m_nAddressCount = 4;
    // Four addresses from 125 would reach 128.
    EXPECT_EQ(doc.PlaceItem(125, wide.get()), -1);
    EXPECT_EQ(doc.PlaceItem(0, wide.get()), -1);
    EXPECT_EQ(doc.PlaceItem(5, nullptr), -1);
    EXPECT_EQ(Layout(), "");
}

// A pushed card whose range was narrowed while it sat outside it is not held: it goes on
// past its highest allowed address, or behind the pusher when that lies lower.
struct StrayCard {
    // low and high are the card's allowed range, which in both cases leaves out the address 50
    // where it stands. layout is the table expected after the push.
    const char* name;
    int low;
    int high;
    const char* layout;
};

class StrayCardTest : public ::testing::TestWithParam<StrayCard>, public BusFixture {};

TEST_P(StrayCardTest, IsPushedOnWithoutOverlap) {
    Add(Switch, 10, 1, "X");
    AddHeldCard(50, GetParam().low, GetParam().high, "CARD");
    Add(Switch, 51, 1, "B");

    // X lands on the card at 50, and B right behind it at 51 has to make way too, so that the
    // order of the devices is kept.
    EXPECT_EQ(doc.MoveItem(10, 50, true), 50);
    EXPECT_EQ(Layout(), GetParam().layout);
}

// RangeAbove: the highest allowed address is 70, so the card goes to 71 and B follows to 72.
// RangeBelow: 11 would lie in front of X at 50, so the card goes directly behind X to 51 and B to
// 52.
INSTANTIATE_TEST_SUITE_P(CBolvarDocItemsTest, StrayCardTest,
                         ::testing::Values(StrayCard{"RangeAbove", 60, 70, "X@50 CARD@71 B@72"},
                                           StrayCard{"RangeBelow", 1, 10, "X@50 CARD@51 B@52"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CBolvarDocItemsTest, ResizePushesTheNextPanelOrKeepsTheOldCount) {
    CBusItemDoc* panel = Add(Relay, 10, 2, "R");
    Add(Relay, 12, 2, "S");
    // R grows from 10 to 11 into 10 to 13 and pushes S from 12 to 14.
    EXPECT_EQ(doc.ResizeItem(10, 4), 10);
    EXPECT_EQ(panel->m_nAddressCount, 4);
    EXPECT_EQ(Layout(), "R@10 S@14");

    CBusItemDoc* high = Add(Relay, 120, 2, "H");
    Add(Relay, 122, 6, "T");
    // H would cover 120 to 123 and push the six addresses of T to 124 to 129. That does not fit,
    // so H must get its old count of 2 back.
    EXPECT_EQ(doc.ResizeItem(120, 4), -1);
    EXPECT_EQ(high->m_nAddressCount, 2);
    EXPECT_EQ(Layout(), "R@10 S@14 H@120 T@122");

    // There is no device at 60, and a count of 0 is refused for an existing one.
    EXPECT_EQ(doc.ResizeItem(60, 2), -1);
    EXPECT_EQ(doc.ResizeItem(10, 0), -1);
    EXPECT_EQ(panel->m_nAddressCount, 4);
}

// ---- Compacting

void Compact(CBolvarDoc& doc) {
    doc.PackAddresses(false);
    doc.PackAddresses(true);
}

TEST_F(CBolvarDocItemsTest, CompactClosesTheGaps) {
    Add(Clock, 0, 1, "CLOCK");
    Add(Switch, 5, 1, "A");
    Add(Relay, 9, 2, "B");
    Add(Switch, 20, 1, "C");

    EXPECT_EQ(doc.PackAddresses(false), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.PackAddresses(true), 0);
    EXPECT_TRUE(doc.IsModified());
    // Packing starts at 1 behind the clock, which stays at 0. B covers 2 and 3, so C comes to 4.
    EXPECT_EQ(Layout(), "CLOCK@0 A@1 B@2 C@4");
}

TEST_F(CBolvarDocItemsTest, CompactNeverPacksOntoAHeldCard) {
    Add(Relay, 1, 6, "A");
    AddHeldCard(9, 9, 9, "CARD");
    Add(Relay, 12, 3, "D");
    Add(Switch, 30, 1, "E");

    doc.PackAddresses(false);
    // D needs three addresses and would cover the card if it started at 7, so it goes behind it to
    // 10. E would fit at 7 or 8, but packing keeps the order of the devices and puts it at 13.
    EXPECT_EQ(Layout(), "A@1 CARD@9 D@10 E@13");
    // The second pass must find nothing left to move, or compacting would not be stable.
    doc.PackAddresses(true);
    EXPECT_EQ(Layout(), "A@1 CARD@9 D@10 E@13");
}

TEST_F(CBolvarDocItemsTest, HeldCardKeepsItsAddressAndPackingGoesOnBehindIt) {
    Add(Switch, 3, 1, "A");
    AddHeldCard(20, 10, 30, "CARD");
    Add(Switch, 40, 1, "B");

    Compact(doc);
    // The card may go as low as 10 but is left at 20. A is packed in front of it and B directly
    // behind.
    EXPECT_EQ(Layout(), "A@1 CARD@20 B@21");
}

TEST_F(CBolvarDocItemsTest, CompactOfAnEmptyBusStillMarksTheJob) {
    Compact(doc);
    // The mark does not depend on a device having moved.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Layout(), "");
}

// ---- Free ranges

struct FreeRangeCase {
    const char* name;
    std::vector<std::pair<int, int>> filled; // switches on first..last
    std::vector<std::pair<int, int>> wide;   // other devices: first address, count
    // start is the first address considered and n the number of consecutive free addresses wanted.
    int start;
    int n;
    int expected;
};

class FreeRangeTest : public ::testing::TestWithParam<FreeRangeCase>, public BusFixture {};

TEST_P(FreeRangeTest, ProposesAFirstAddress) {
    const FreeRangeCase& c = GetParam();
    for (const auto& [first, last] : c.filled)
        Fill(first, last);
    for (const auto& [first, count] : c.wide)
        Add(Relay, first, count);
    EXPECT_EQ(doc.FindFreeRange(c.start, c.n), c.expected);
}

// SkipsShortGaps: 5 is free but alone, so the pair 8 and 9 is taken.
// StartInsideADeviceCountsAfterIt: 11 lies in the device on 10 to 13, so 14 is proposed.
// RunEndingAtId127DoesNotCount: 124 to 127 are free, yet the answer is 40, a single free address.
// RunEndingBelowId127 leaves 120 to 127 free, where four addresses end before 127. A start below 1
// gives 0 and a full bus gives -1.
INSTANTIATE_TEST_SUITE_P(
    CBolvarDocItemsTest, FreeRangeTest,
    ::testing::Values(FreeRangeCase{"EmptyBus", {}, {}, 1, 3, 1},
                      FreeRangeCase{"OnlyGapIsId127", {{1, 126}}, {}, 1, 1, 127},
                      FreeRangeCase{"RunEndingAtId127DoesNotCount", {{1, 39}, {41, 123}}, {}, 1, 4, 40},
                      FreeRangeCase{"RunEndingBelowId127", {{1, 39}, {41, 119}}, {}, 1, 4, 120},
                      FreeRangeCase{"SkipsShortGaps", {}, {{1, 4}, {6, 2}, {10, 6}}, 1, 2, 8},
                      FreeRangeCase{"StartInsideADeviceCountsAfterIt", {}, {{10, 4}}, 11, 1, 14},
                      FreeRangeCase{"StartBelowOne", {}, {}, 0, 1, 0},
                      FreeRangeCase{"FullBus", {{1, 127}}, {}, 1, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Deleting

class MasterPanelDeleteTest : public ::testing::TestWithParam<int>, public BusFixture {};

TEST_P(MasterPanelDeleteTest, OnlyADtcModemPanelAsks) {
    auto* panel = Add<CRelayDoc>(Relay, 10, 2, "P");
    panel->m_nClockOption = GetParam();
    // Gives the panel number index 0, so the test can see that deleting releases it.
    doc.AssignFreeLcpNumber(panel);
    // The check for an empty bus after the delete is made against the free addresses, so they have
    // to be current beforehand.
    doc.UpdateFreeAddresses();
    // Just clock option 1 raises the question; for 0 and 2 the delete has to run without a prompt.
    if (GetParam() == 1)
        prompt.Expect("Do you want to delete master panel?", CPrompt::Answer::Yes);

    EXPECT_TRUE(doc.DeleteItem(10));
    EXPECT_EQ(doc.GetItem(10), nullptr);
    EXPECT_FALSE(doc.IsLcpTaken(0));
    EXPECT_TRUE(doc.IsBusEmpty());
    EXPECT_TRUE(doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(CBolvarDocItemsTest, MasterPanelDeleteTest, ::testing::Values(0, 1, 2));

TEST_F(CBolvarDocItemsTest, NoToTheMasterPanelQuestionKeepsThePanel) {
    auto* panel = Add<CRelayDoc>(Relay, 10, 2, "P");
    panel->m_nClockOption = 1;
    doc.AssignFreeLcpNumber(panel);
    doc.UpdateFreeAddresses();
    prompt.Expect("Do you want to delete master panel?", CPrompt::Answer::No);

    EXPECT_FALSE(doc.DeleteItem(10));
    EXPECT_EQ(doc.GetItem(10), panel);
    // Number and addresses must survive as well, so the question has to be asked before anything
    // is released. Address 11 is the panel's second one.
    EXPECT_EQ(panel->m_nLcpIndex, 0);
    EXPECT_TRUE(doc.IsLcpTaken(0));
    EXPECT_FALSE(doc.IsAddressFree(11));
    EXPECT_FALSE(doc.IsModified());
    // An empty address has nothing to delete and gives false without a question.
    EXPECT_FALSE(doc.DeleteItem(50));
}

TEST_F(CBolvarDocItemsTest, DeletedDeviceLeavesTheSortedList) {
    Add(Switch, 10);
    doc.SortItems(1);
    ASSERT_NE(doc.GetSortedItem(10), nullptr);
    doc.DeleteItem(10);
    // The sorted list points at the same devices as the table, so an entry left behind would refer
    // to a deleted one.
    EXPECT_EQ(doc.GetSortedItem(10), nullptr);
}

// ---- Sorting

TEST_F(CBolvarDocItemsTest, SortByTypeListsPanelsFirstAndByAddressWithinAType) {
    Add(Clock, 0, 1, "CLOCK");
    Add(Tavo, 5, 1, "TAVO");
    Add(Switch, 10, 1, "SW");
    Add(Relay, 40, 1, "R40");
    Add(Breaker, 30, 6, "BRK");
    Add(Relay, 20, 1, "R20");
    Add(Dimmer, 50, 2, "DIM");
    Add(Contakt, 60, 1, "CI");
    Add(Photo, 70, 1, "PC");
    Add(Interface, 80, 1, "IF");

    doc.SortItems(2);
    std::vector<std::string> order;
    // Sorting by type leaves no gaps, so the first null ends the list. With ten devices entered,
    // index 10 is the first empty entry.
    for (int i = 0; doc.GetSortedItem(i); ++i)
        order.push_back(Str(doc.GetSortedItem(i)->m_strName));
    // The order is not that of the type numbers: Breaker and Dimmer, types 7 and 8, come ahead of
    // Switch, type 3. R20 precedes R40 although it was entered later.
    EXPECT_EQ(order, (std::vector<std::string>{"CLOCK", "R20", "R40", "BRK", "DIM", "SW", "CI", "PC", "IF",
                                               "TAVO"}));
    EXPECT_EQ(doc.GetSortedItem(10), nullptr);
    EXPECT_EQ(doc.m_nSortMode, 2);

    doc.SortItems(0); // keeps the mode
    // By address, index 1 would be empty, so R20 here proves that the list is still sorted by
    // type.
    EXPECT_EQ(Str(doc.GetSortedItem(1)->m_strName), "R20");

    doc.SortItems(1);
    EXPECT_EQ(doc.m_nSortMode, 1);
    // In mode 1 the index is the address, and free addresses appear as null entries.
    for (int a = 0; a < CBolvarDoc::kAddressCount; ++a)
        EXPECT_EQ(doc.GetSortedItem(a), doc.GetItem(a)) << a;
    EXPECT_EQ(doc.GetSortedItem(-1), nullptr);
    EXPECT_EQ(doc.GetSortedItem(128), nullptr);
}

// ---- LCP numbers

TEST_F(CBolvarDocItemsTest, NumbersComeFromNamesThenTheFirstFreeOneAndRelabelLoadLists) {
    auto* named = Add(Relay, 10, 2, "LCP3");
    auto* main = Add(Breaker, 20, 6, "MAIN");
    auto* sw = Add<CSwitchDoc>(Switch, 30);
    // First and last slots, on and off lists and a group are all used, since relabelling has to
    // reach each of them.
    sw->m_strOnLoads[0] = QStringLiteral("LCP3:1-4; MAIN:2");
    sw->m_strOffLoads[11] = QStringLiteral("MAIN:5");
    doc.GetGroup(4)->m_strOnLoads = QStringLiteral("MAIN:1,3; LCP3:7");

    // A null panel renumbers the whole job, and -1 means that no conflict was found.
    EXPECT_EQ(doc.AssignLcpNumbers(nullptr, 0), -1);
    // "LCP3" yields number 3, stored as index 2. "MAIN" holds no number and gets the lowest free
    // one, index 0.
    EXPECT_EQ(named->m_nLcpIndex, 2);
    EXPECT_EQ(main->m_nLcpIndex, 0);
    // The panel names stay as written; it is the load lists that change to the "LCP n" form.
    EXPECT_EQ(Str(named->m_strName), "LCP3");
    EXPECT_EQ(Str(main->m_strName), "MAIN");
    EXPECT_EQ(Str(sw->m_strOnLoads[0]), "LCP 3:1-4; LCP 1:2");
    EXPECT_EQ(Str(sw->m_strOffLoads[11]), "LCP 1:5");
    EXPECT_EQ(Str(doc.GetGroup(4)->m_strOnLoads), "LCP 1:1,3; LCP 3:7");
    EXPECT_TRUE(doc.IsLcpTaken(0));
    // Index 1 stays free, since number 3 came from a name and not from counting up.
    EXPECT_FALSE(doc.IsLcpTaken(1));
    EXPECT_TRUE(doc.IsLcpTaken(2));
    EXPECT_EQ(sw->m_nLcpIndex, -1);
}

TEST_F(CBolvarDocItemsTest, ANumberFromANameThatIsAlreadyHeldIsNotDuplicated) {
    auto* holder = Add(Relay, 10, 2, "FRONT");
    // This panel holds number 3 before numbering starts, so the number read from the name "LCP3"
    // is already gone.
    holder->m_nLcpIndex = 2;
    auto* named = Add(Dimmer, 20, 2, "LCP3");
    auto* tavo = Add(Tavo, 30, 1, "LCP 70");
    auto* contakt = Add<CContaktDoc>(Contakt, 40);
    contakt->m_strOnLoads[13] = QStringLiteral("LCP3:1; LCP 3:2");

    doc.AssignLcpNumbers(nullptr, 0);
    EXPECT_EQ(holder->m_nLcpIndex, 2);
    EXPECT_EQ(named->m_nLcpIndex, 0);
    EXPECT_EQ(tavo->m_nLcpIndex, 1); // 70 is no LCP number: the next free one
    // The clause "LCP3:1" follows the dimmer panel to its new number 1. "LCP 3:2" differs by the
    // blank, does not match that panel's label and stays.
    EXPECT_EQ(Str(contakt->m_strOnLoads[13]), "LCP 1:1; LCP 3:2");
}

TEST_F(CBolvarDocItemsTest, ATypedNumberRelabelsThePanelAndItsReferences) {
    auto* panel = Add(Relay, 10, 2);
    doc.AssignFreeLcpNumber(panel);
    auto* photo = Add<CPhotoDoc>(Photo, 30);
    photo->m_strOnLoads[2] = QStringLiteral("LCP 1:1-2");

    // The argument is the zero-based index, so 4 turns the panel into "LCP 5".
    EXPECT_EQ(doc.AssignLcpNumbers(panel, 4), -1);
    EXPECT_EQ(panel->m_nLcpIndex, 4);
    EXPECT_EQ(Str(panel->m_strName), "LCP 5");
    EXPECT_EQ(Str(photo->m_strOnLoads[2]), "LCP 5:1-2");
    // The old number has to be released, or it could not be given out again.
    EXPECT_FALSE(doc.IsLcpTaken(0));
    EXPECT_TRUE(doc.IsLcpTaken(4));
}

TEST_F(CBolvarDocItemsTest, ATypedNumberAlreadyUsedChangesNothing) {
    auto* first = Add(Relay, 10, 2);
    auto* second = Add(Breaker, 20, 6);
    doc.AssignFreeLcpNumber(first);
    doc.AssignFreeLcpNumber(second);
    auto* sw = Add<CSwitchDoc>(Switch, 30);
    sw->m_strOnLoads[0] = QStringLiteral("LCP 2:1");

    // On a conflict the result is the address of the panel that holds the number, here 10, so a
    // caller can name it. Neither panel nor the load list is touched.
    EXPECT_EQ(doc.AssignLcpNumbers(second, 0), 10);
    EXPECT_EQ(first->m_nLcpIndex, 0);
    EXPECT_EQ(second->m_nLcpIndex, 1);
    EXPECT_EQ(Str(second->m_strName), "LCP 2");
    EXPECT_EQ(Str(sw->m_strOnLoads[0]), "LCP 2:1");
}

// A number outside LCP 1..64 reaches the document only through a fault of a form: the panel,
// its name, the load lists and the taken numbers stay as they were.
class LcpIndexOutOfRangeTest : public ::testing::TestWithParam<int>, public BusFixture {};

TEST_P(LcpIndexOutOfRangeTest, ChangesNothing) {
    auto* panel = Add(Relay, 10, 2);
    doc.AssignFreeLcpNumber(panel);
    doc.AssignFreeLcpNumber(Add(Relay, 20, 2));
    auto* sw = Add<CSwitchDoc>(Switch, 30);
    sw->m_strOnLoads[0] = QStringLiteral("LCP 1:1; LCP 2:2");

    // The result is -1 here just as after a successful change, so the checks that follow have to
    // show that nothing was done.
    EXPECT_EQ(doc.AssignLcpNumbers(panel, GetParam()), -1);
    EXPECT_EQ(panel->m_nLcpIndex, 0);
    EXPECT_EQ(Str(panel->m_strName), "LCP 1");
    EXPECT_EQ(Str(sw->m_strOnLoads[0]), "LCP 1:1; LCP 2:2");
    EXPECT_TRUE(doc.IsLcpTaken(0));
    EXPECT_TRUE(doc.IsLcpTaken(1));
    // Index 2 was never given out, so a bad value must not have claimed another number either.
    EXPECT_FALSE(doc.IsLcpTaken(2));
}

// The valid indexes are 0 to 63, so 64 and -1 are the first values outside on each side.
INSTANTIATE_TEST_SUITE_P(CBolvarDocItemsTest, LcpIndexOutOfRangeTest,
                         ::testing::Values(64, 70, -1, -2, INT_MAX, INT_MIN));

// A switch record may carry an LCP index of its own; only panels and thermostat interfaces
// hold numbers, so it neither keeps a number taken nor blocks a typed one.
TEST_F(CBolvarDocItemsTest, AStrayIndexOnADeviceWithoutNumbersHoldsNothing) {
    auto* panel = Add(Relay, 10, 2);
    doc.AssignFreeLcpNumber(panel);
    // Shares index 0 with the panel, to see whether deleting the panel still releases the number.
    Add(Switch, 20)->m_nLcpIndex = 0;
    // Holds index 4, the one assigned to the new panel further down, to see whether it counts as a
    // conflict.
    Add(Photo, 21)->m_nLcpIndex = 4;
    doc.UpdateFreeAddresses();

    ASSERT_TRUE(doc.DeleteItem(10));
    EXPECT_FALSE(doc.IsLcpTaken(0));
    ASSERT_TRUE(doc.AddRelayPanel(30, 4));
    // The new panel could not become "LCP 1" if the switch kept index 0 taken.
    EXPECT_EQ(Str(doc.GetItem(30)->m_strName), "LCP 1");

    EXPECT_EQ(doc.AssignLcpNumbers(doc.GetItem(30), 4), -1);
    EXPECT_EQ(doc.GetItem(30)->m_nLcpIndex, 4);
    EXPECT_TRUE(doc.IsLcpTaken(4));
    EXPECT_FALSE(doc.IsLcpTaken(0));
}

// Every panel renumbered after a load is relabelled at once: a panel that takes over the
// label another panel had leaves that panel's clauses alone.
TEST_F(CBolvarDocItemsTest, RelabellingRenamesEveryClauseOnceByItsOldLabel) {
    Add(Relay, 10, 2, "LCP 7a"); // takes number 7 from its name
    Add(Relay, 20, 2, "LCP 7");  // 7 is taken: gets the first free number, 1
    auto* sw = Add<CSwitchDoc>(Switch, 30);
    sw->m_strOnLoads[0] = QStringLiteral("LCP 7a:1; LCP 7:2");
    doc.GetGroup(0)->m_strOffLoads = QStringLiteral("LCP 7:3; LCP 7a:4");

    doc.AssignLcpNumbers(nullptr, 0);
    EXPECT_EQ(doc.GetItem(10)->m_nLcpIndex, 6);
    EXPECT_EQ(doc.GetItem(20)->m_nLcpIndex, 0);
    // Renaming one panel after the other would go wrong: "LCP 7a:1" would first become "LCP 7:1"
    // and then, with the second panel's change, "LCP 1:1". Each clause has to be matched by the
    // label it had at the start.
    EXPECT_EQ(Str(sw->m_strOnLoads[0]), "LCP 7:1; LCP 1:2");
    EXPECT_EQ(Str(doc.GetGroup(0)->m_strOffLoads), "LCP 1:3; LCP 7:4");
}

TEST_F(CBolvarDocItemsTest, FreeLcpNumberIsTheLowestUntakenOne) {
    // A null panel is accepted and gives -1.
    EXPECT_EQ(doc.AssignFreeLcpNumber(nullptr), -1);
    std::vector<CBusItemDoc*> panels;
    // Enters one panel on each address from 1 up, until there are as many as there are numbers.
    // Assigning afterwards in the same order gives the panel at address n the number n.
    for (int i = 0; i < CBolvarDoc::kLcpCount; ++i)
        panels.push_back(Add(Relay, i + 1));
    for (CBusItemDoc* panel : panels)
        doc.AssignFreeLcpNumber(panel);
    EXPECT_EQ(Str(panels[63]->m_strName), "LCP 64");

    auto* surplus = Add(Relay, 100, 1, "SPARE");
    // With all numbers in use the panel keeps its index of -1 and its own name.
    EXPECT_EQ(doc.AssignFreeLcpNumber(surplus), -1);
    EXPECT_EQ(surplus->m_nLcpIndex, -1);
    EXPECT_EQ(Str(surplus->m_strName), "SPARE");

    doc.DeleteItem(6);
    // The result is the number as shown in the name, not the zero-based index: 6 goes with "LCP
    // 6".
    EXPECT_EQ(doc.AssignFreeLcpNumber(surplus), 6);
    EXPECT_EQ(Str(surplus->m_strName), "LCP 6");
}

// Two panels of a file that share a number both keep it; deleting one leaves the number
// taken by the other.
TEST_F(CBolvarDocItemsTest, DeletingOneOfTwoPanelsSharingANumberKeepsItTaken) {
    // The formula gives the panels at 10, 20 and 30 the indexes 0, 1 and 2, and the one at 40 a
    // second 2.
    for (int a : {10, 20, 30, 40})
        Add(Relay, a)->m_nLcpIndex = a == 40 ? 2 : a / 10 - 1;
    doc.AssignLcpNumbers(nullptr, 0);
    ASSERT_EQ(doc.GetItem(40)->m_nLcpIndex, 2);

    ASSERT_TRUE(doc.DeleteItem(40));
    // The panel at 30 still holds index 2, so releasing it has to depend on the remaining panels
    // and not just on the deleted one.
    EXPECT_TRUE(doc.IsLcpTaken(2));
    ASSERT_TRUE(doc.AddRelayPanel(50, 4));
    // Indexes 0 to 2 are in use, so the new panel gets 3 and not a duplicate of 2.
    EXPECT_EQ(doc.GetItem(50)->m_nLcpIndex, 3);

    ASSERT_TRUE(doc.DeleteItem(30));
    // The last holder is gone, so the number is free at last.
    EXPECT_FALSE(doc.IsLcpTaken(2));
}

// changed is the expected return value, which tells whether a label was replaced in the list.
struct RenameCase {
    const char* name;
    const char* list;
    const char* expected;
    bool changed;
};

class RenameInLoadListTest : public ::testing::TestWithParam<RenameCase> {};

TEST_P(RenameInLoadListTest, RenamesPanelLabelsOnly) {
    // The list is edited in place, so it must be a copy that can be changed.
    QString list = QString::fromLatin1(GetParam().list);
    EXPECT_EQ(CBolvarDoc::RenameInLoadList(list, QStringLiteral("LCP1"), QStringLiteral("LCP 1")),
              GetParam().changed);
    EXPECT_EQ(Str(list), GetParam().expected);
}

// A label is the part of a clause before the colon, compared without the blanks around it, which
// stay in the text. Case counts, and the whole label must match: "LCP10" and "XLCP1" contain
// "LCP1" but are left alone.
INSTANTIATE_TEST_SUITE_P(CBolvarDocItemsTest, RenameInLoadListTest,
                         ::testing::Values(RenameCase{"EveryClause", "LCP1:1-4; LCP2:5; LCP1:Z2",
                                                      "LCP 1:1-4; LCP2:5; LCP 1:Z2", true},
                                           RenameCase{"BlanksStay", " LCP1 :1", " LCP 1 :1", true},
                                           RenameCase{"CaseCounts", "lcp1:1", "lcp1:1", false},
                                           RenameCase{"WholeLabelOnly", "LCP10:1; XLCP1:2",
                                                      "LCP10:1; XLCP1:2", false},
                                           RenameCase{"Empty", "", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Groups

struct FindGroupCase {
    const char* name;
    const char* loads;
    int kind;
    // Zero-based group index from which the search for a free group begins.
    int start;
    int expected; // group index, -1 for none
};

class FindGroupTest : public ::testing::TestWithParam<FindGroupCase>, public BusFixture {};

TEST_P(FindGroupTest, FindsTheGroup) {
    // GetGroup counts from 0, so index 4 is the group with number 5.
    CGroup* five = doc.GetGroup(4);
    five->m_strOnLoads = QStringLiteral("LCP 1:1-9");
    five->m_nType = 3;
    doc.GetGroup(8)->m_strOffLoads = QStringLiteral("LCP 1:3"); // off loads only: not free
    const FindGroupCase& c = GetParam();
    const CGroup* group = doc.FindGroup(QString::fromLatin1(c.loads), c.kind, c.start);
    // Numbers start at 1, so one is taken off to compare with the index; -1 stands for no group.
    EXPECT_EQ(group ? group->m_nNumber - 1 : -1, c.expected);
}

// Kinds 5 to 36 pick a group directly: kind minus 5 is the index, so 36 gives 31. Kind 0 finds
// index 4, whose loads and type 3 both match. Kind 1 does not match that type and takes a free
// group from 8 on; index 8 has off loads, so it gets 9. Kind 2, negative kinds and those above 36
// find nothing. A start of -5 is treated as 0.
INSTANTIATE_TEST_SUITE_P(CBolvarDocItemsTest, FindGroupTest,
                         ::testing::Values(FindGroupCase{"DirectFirst", "", 5, 8, 0},
                                           FindGroupCase{"DirectLast", "", 36, 8, 31},
                                           FindGroupCase{"KindTwo", "LCP 1:1-9", 2, 8, -1},
                                           FindGroupCase{"KindAbove36", "", 37, 8, -1},
                                           FindGroupCase{"NegativeKind", "", -1, 8, -1},
                                           FindGroupCase{"SameLoadsAndType", "LCP 1:1-9", 0, 8, 4},
                                           FindGroupCase{"OtherTypeTakesAFreeOne", "LCP 1:1-9", 1, 8, 9},
                                           FindGroupCase{"LoadsCompareWithCase", "lcp 1:1-9", 0, 8, 9},
                                           FindGroupCase{"StartBelowZero", "X:1", 3, -5, 0},
                                           FindGroupCase{"NoFreeFromStart", "X:1", 4, 32, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CBolvarDocItemsTest, GroupsAreUnusedUntilOneDiffersFromItsDefault) {
    EXPECT_TRUE(doc.AreGroupsUnused());
    // The last group is changed, so a scan that stops early would miss it; a name alone is enough
    // to count as used.
    doc.GetGroup(31)->m_strName = QStringLiteral("HALL");
    EXPECT_FALSE(doc.AreGroupsUnused());
}

// ---- Lookups

TEST_F(CBolvarDocItemsTest, StatisticsAndItemIds) {
    Add(Clock, 0);
    Add(Breaker, 1, 6);
    // The clock takes one address and the breaker panel six, which makes seven.
    EXPECT_EQ(Str(doc.GetStatistics()), "# of Items : 2, # of Addresses : 7");
    EXPECT_EQ(Str(doc.FormatItemId(0)), "<ID#0>");
    EXPECT_EQ(Str(doc.FormatItemId(1)), "<ID#1-6>");
    // An empty address is formatted like a device with one address.
    EXPECT_EQ(Str(doc.FormatItemId(50)), "<ID#50>");
}

TEST_F(CBolvarDocItemsTest, CoveringItemAndAddressesOutsideTheBus) {
    CBusItemDoc* clock = Add(Clock, 0);
    CBusItemDoc* panel = Add(Relay, 10, 4);
    // Reaches the last address of the bus, so the lookups at 128 and 131 below have a device right
    // in front of them that must not be reported.
    Add(Relay, 124, 4);
    EXPECT_EQ(doc.GetItemCovering(0), clock);
    EXPECT_EQ(doc.GetItemCovering(10), panel);
    // The panel covers 10 to 13, so 13 is the last address that finds it and 14 finds nothing.
    EXPECT_EQ(doc.GetItemCovering(13), panel);
    EXPECT_EQ(doc.GetItemCovering(14), nullptr);
    for (int a : {-1, 128, 131, 100000}) {
        EXPECT_EQ(doc.GetItem(a), nullptr) << a;
        EXPECT_EQ(doc.GetItemCovering(a), nullptr) << a;
    }
}

TEST_F(CBolvarDocItemsTest, PanelNamesAndLcpLookups) {
    auto* panel = Add(Relay, 10, 2, "North");
    panel->m_nLcpIndex = 6;
    Add(Switch, 20, 1, "SOUTH");
    Add(Dimmer, 30, 2, "EAST");

    QString name = QStringLiteral("untouched");
    // An empty address leaves the text as it was, while a device that is no panel clears it
    // further down. Both give false.
    EXPECT_FALSE(doc.GetPanelName(50, name));
    EXPECT_EQ(Str(name), "untouched");
    EXPECT_FALSE(doc.GetPanelName(20, name));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(doc.GetPanelName(10, name));
    EXPECT_EQ(Str(name), "North");

    // Names are compared without regard to case, so "NORTH" clashes with "North".
    EXPECT_FALSE(doc.IsPanelNameUnique(QStringLiteral("NORTH")));
    EXPECT_TRUE(doc.IsPanelNameUnique(QStringLiteral("NORTH"), panel)); // case change of its own name
    // The exception covers just the panel passed in; the dimmer panel "EAST" still clashes.
    EXPECT_FALSE(doc.IsPanelNameUnique(QStringLiteral("east"), panel));
    EXPECT_TRUE(doc.IsPanelNameUnique(QStringLiteral("SOUTH"))); // a switch is no panel

    // Takes the zero-based index as stored in m_nLcpIndex, not the number shown in names.
    EXPECT_EQ(doc.GetPanelByLcp(6), panel);
    EXPECT_EQ(doc.GetPanelByLcp(7), nullptr);
}

class MasterPanelTest : public ::testing::TestWithParam<std::pair<int, bool>>, public BusFixture {};

TEST_P(MasterPanelTest, DtcAndDtcModemPanelsAreMasters) {
    auto* dimmer = Add<CDimmerDoc>(Dimmer, 5, 2);
    dimmer->m_nClockOption = 0; // only relay panels count
    EXPECT_FALSE(doc.HasMasterPanel());
    // The pair holds the clock option and the expected answer: 0 and 1 make a relay panel a
    // master, 2 does not.
    Add<CRelayDoc>(Relay, 10, 2)->m_nClockOption = GetParam().first;
    EXPECT_EQ(doc.HasMasterPanel(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(CBolvarDocItemsTest, MasterPanelTest,
                         ::testing::Values(std::pair{0, true}, std::pair{1, true}, std::pair{2, false}));

TEST_F(CBolvarDocItemsTest, DimmerPanelLookups) {
    auto* four = Add<CDimmerDoc>(Dimmer, 10, 2, "Small");
    four->m_nBoardType = 2;
    // Spelled differently from the panel name "Big", to show that partners are matched without
    // regard to case.
    four->m_strPartnerName = QStringLiteral("BIG");
    auto* eight = Add<CDimmerDoc>(Dimmer, 20, 2, "Big");
    eight->m_nBoardType = 1;
    auto* other = Add<CDimmerDoc>(Dimmer, 30, 2, "Other");
    other->m_nBoardType = 3;
    other->m_strPartnerName = QStringLiteral("SMALL"); // an 8-output board has no partner

    EXPECT_EQ(doc.FindDimmerPanel(QStringLiteral("big")), eight);
    EXPECT_EQ(doc.FindDimmerPanel(QStringLiteral("none")), nullptr);

    // Starts with another panel, so that a change by the call can be seen. On a hit it becomes the
    // panel found.
    CBusItemDoc* last = eight;
    EXPECT_TRUE(doc.FindPartnerDimmerPanel(QStringLiteral("big"), last));
    EXPECT_EQ(last, four);
    EXPECT_FALSE(doc.FindPartnerDimmerPanel(QStringLiteral("SMALL"), last));
    // Without a hit it is left at the last dimmer panel in address order, here the one at 30.
    EXPECT_EQ(last, other);

    QList<QString> names{QStringLiteral("kept")};
    doc.GetDimmerPanelNames(names);
    // Names are appended to what the list already holds. The panel "Small" with board type 2 is
    // left out, while types 1 and 3 are listed.
    EXPECT_EQ(names, (QList<QString>{"kept", "Big", "Other"}));
}

TEST_F(CBolvarDocItemsTest, NoDimmerPanelLeavesNoLast) {
    // Not null at the start, so the check below proves that the call clears it. A relay panel does
    // not count as a dimmer panel.
    CBusItemDoc* last = Add(Relay, 10);
    EXPECT_FALSE(doc.FindPartnerDimmerPanel(QStringLiteral("X"), last));
    EXPECT_EQ(last, nullptr);
}

TEST_F(CBolvarDocItemsTest, ContactInputBoardMountedInAPanel) {
    auto* loose = Add<CContaktDoc>(Contakt, 10);
    loose->m_strBoardLocation = QStringLiteral("MAIN");
    // Has the right location and comes first, but model 1 does not count as a mounted board, so
    // the search must go on.
    loose->m_nModel = 1;
    auto* wrongCase = Add<CContaktDoc>(Contakt, 11);
    // Has a model that counts but a location in lower case; the result of 6 instead of 5 shows
    // that case matters here.
    wrongCase->m_strBoardLocation = QStringLiteral("main");
    wrongCase->m_nModel = 5;
    auto* board = Add<CContaktDoc>(Contakt, 12);
    board->m_strBoardLocation = QStringLiteral("MAIN");
    board->m_nModel = 6;
    Add<CContaktDoc>(Contakt, 13)->m_nModel = 5; // in its own enclosure

    int model = 0;
    EXPECT_TRUE(doc.FindContactInputIn(QStringLiteral("MAIN"), model));
    EXPECT_EQ(model, 6);
    model = 0;
    EXPECT_FALSE(doc.FindContactInputIn(QStringLiteral("OTHER"), model));
    // The board at 13 has an empty location too, and an empty panel name must not match it. The
    // model stays unchanged when nothing is found.
    EXPECT_FALSE(doc.FindContactInputIn(QString(), model));
    EXPECT_EQ(model, 0);
}

TEST_F(CBolvarDocItemsTest, InputDevicesMountedInAPanel) {
    Add<CContaktDoc>(Contakt, 5)->m_strBoardLocation = QStringLiteral("MAIN");
    auto* one = Add<CPhotoDoc>(Photo, 6);
    one->m_strBoardLocation = QStringLiteral("MAIN");
    one->m_nCardType = 0;
    auto* three = Add<CPhotoDoc>(Photo, 7);
    three->m_strBoardLocation = QStringLiteral("MAIN");
    three->m_nCardType = 4;
    Add<CPhotoDoc>(Photo, 8)->m_strBoardLocation = QStringLiteral("main");
    auto* card = Add<CInterfaceDoc>(Interface, 9);
    card->m_strBoardLocation = QStringLiteral("MAIN");
    card->m_nCardType = 2;
    // A switch has a location but is not an input device, so it must not show up in the text.
    Add(Switch, 10)->m_strLocation = QStringLiteral("MAIN");
    Add<CContaktDoc>(Contakt, 11); // own enclosure: empty location

    QString text = QStringLiteral("head\r");
    // Lines are added behind the existing text in address order, each ended by a carriage return.
    // The label depends on the card type: 0 gives LQC-1 and 4 gives LQC-3.
    doc.GetInputDevicesFor(QStringLiteral("MAIN"), text);
    EXPECT_EQ(Str(text), "head\rContakt ID#5\rLQC-1 ID#6\rLQC-3 ID#7\rBACNET IP Int. ID#9\r");

    QString none;
    // An empty panel name must not collect the devices that have no location, such as the contact
    // input at 11.
    doc.GetInputDevicesFor(QString(), none);
    EXPECT_EQ(Str(none), "");
}

TEST_F(CBolvarDocItemsTest, PhotocellChannelsOfEveryCardInAddressOrder) {
    Add<CPhotoDoc>(Photo, 20);
    Add<CPhotoDoc>(Photo, 21)->m_nCardType = 0;
    Add(Switch, 30);
    Add<CPhotoDoc>(Photo, 40)->m_nCardType = 1;
    // Each value has the address in the high byte and the channel, from 1, in the low byte:
    // address 20 is 0x14, so its second channel is 0x1402. The card of type 0 at 21 has a single
    // channel, the other two have three.
    EXPECT_EQ(doc.CollectPhotocellChannels(),
              (QList<int>{0x1401, 0x1402, 0x1403, 0x1501, 0x2801, 0x2802, 0x2803}));
}

TEST_F(CBolvarDocItemsTest, BusIsEmptyWhenEveryAddressIsFree) {
    EXPECT_TRUE(doc.IsBusEmpty());
    Add(Clock, 0);
    // Brings the free addresses up to date, since the answer is taken from them; a clock at 0
    // alone already makes the bus not empty.
    doc.UpdateFreeAddresses();
    EXPECT_FALSE(doc.IsBusEmpty());
}

} // namespace
