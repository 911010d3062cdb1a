/*
 * Checks CLoadList, which works on load texts such as "LCP 1:1-4,7; LCP 2:2": bringing them into
 * normal form, turning one panel's clause into ticks and back, and applying the rule that moves
 * more than eight loads into a group. LoadBus provides the panels that the texts name, and most
 * suites are tables of text in and text out. Work on one panel follows a fixed order: set the
 * panel, update the load count, parse, change the ticks, merge. The group tests normalize before
 * they apply the rule, because a group matches only when it holds the same text.
 */
#include "devices/groups/CLoadList.h"

#include "controls/ControlTestJob.h"
#include "devices/breaker/CBreakerDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/groups/CGroup.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CDeviceFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A bus of load panels: LCP 1 and LCP 2 are relay panels of 48 relays in discrete mode at
// ID#1 and ID#7, LCP 3 a breaker panel at ID#20, LCP 4 a dimmer panel at ID#30 (8 outputs
// per scene), and two panels without LCP numbers named A (ID#40) and BA (ID#41).
class LoadBus {
public:
    LoadBus() {
        // The last argument is the LCP index counted from zero, so 0 makes LCP 1. With -1 the
        // panel has no number and its name serves as the label.
        relay1 = Enter<CRelayDoc>(1, 2, 0);
        relay2 = Enter<CRelayDoc>(7, 2, 1);
        breaker = Enter<CBreakerDoc>(20, 7, 2);
        dimmer = Enter<CDimmerDoc>(30, 8, 3);
        panelA = Enter<CRelayDoc>(40, 2, -1);
        panelA->m_strName = QStringLiteral("A");
        panelBA = Enter<CRelayDoc>(41, 2, -1);
        panelBA->m_strName = QStringLiteral("BA");
        for (CRelayDoc* relay : {relay1, relay2, panelA, panelBA}) {
            relay->m_nModel = 4;
            // The upper limit for loads on these panels, which is why a range such as 40-60 ends
            // at 48.
            relay->m_nRelayCount = 48;
        }
    }

    // Creates a panel, enters it on the bus at ID a and returns it. The type must be one the
    // factory turns into a Doc, as the cast gives null otherwise.
    template <typename Doc> Doc* Enter(int a, int type, int lcp) {
        std::unique_ptr<CBusItemDoc> item = CDeviceFactory::Create(type, &job.doc);
        auto* panel = dynamic_cast<Doc*>(item.get());
        panel->m_nLcpIndex = lcp;
        // Hands the item over to the bus. The pointer taken before stays usable because moving a
        // unique_ptr does not move the object, and it lives as long as the job.
        job.doc.EnterItem(a, std::move(item));
        return panel;
    }

    // The loads ticked on one panel replace its clause in the list, as the dialog's boxes do.
    void Tick(CLoadList& list, CBusItemDoc* panel, const std::vector<int>& items) const {
        list.m_pPanel = panel;
        list.m_bBreaker = panel == breaker;
        // The count depends on the panel just set, and parsing needs the count, so these steps
        // cannot change places.
        list.UpdateLoadCount();
        list.ParsePanelLoads();
        // Parsing has ticked the loads already in the text. They are cleared so that only the
        // given items remain.
        list.m_bChecked.fill(false);
        // Items are load numbers from one, ticks are indexed from zero.
        for (int n : items)
            list.m_bChecked[static_cast<std::size_t>(n - 1)] = true;
        list.MergePanelLoads();
    }

    QString Normalized(const QString& loads) {
        CLoadList list(job.doc);
        list.m_strLoads = loads;
        list.NormalizeLoads();
        return list.m_strLoads;
    }

    ControlTestJob job;
    CRelayDoc* relay1;
    CRelayDoc* relay2;
    CBreakerDoc* breaker;
    CDimmerDoc* dimmer;
    CRelayDoc* panelA;
    CRelayDoc* panelBA;
};

// A text, the normal form expected for it, and an optional change to the bus made before
// normalizing.
struct NormalCase {
    const char* name;
    const char* loads;
    const char* expected;
    std::function<void(LoadBus&)> prepare = nullptr;
};

class LoadListNormalForm : public testing::TestWithParam<NormalCase> {};

TEST_P(LoadListNormalForm, IsWrittenOverTheBus) {
    LoadBus bus;
    if (GetParam().prepare)
        GetParam().prepare(bus);
    EXPECT_EQ(bus.Normalized(QLatin1String(GetParam().loads)).toStdString(), GetParam().expected);
}

void SixteenZones(LoadBus& bus) {
    // In mode 2 the loads of the panel are written with a Z.
    bus.relay1->m_nPanelMode = 2;
}

// Clauses come out in address order with runs joined. Numbers past the panel's count are dropped
// or cut, reversed ranges and unknown labels vanish, an open end reaches the last load, and text
// behind a number is ignored. A blank clause between others ends the reading, while leading
// separators are skipped. In the case beyond 32 bits the first number is dropped, 2 stays and 3
// runs on to the last load, which joins to 2-48. A start of -3 is ignored, but +5 reads as 5.
INSTANTIATE_TEST_SUITE_P(
    CLoadListTest, LoadListNormalForm,
    testing::Values(NormalCase{"singlesAndRuns", "LCP 1:7,1,2,3,4", "LCP 1:1-4,7"},
                    NormalCase{"runOfTwo", "LCP 1:3,2", "LCP 1:2-3"},
                    NormalCase{"zoneMode", "LCP 1:1-4,Z9", "LCP 1:Z1-Z4,Z9", SixteenZones},
                    NormalCase{"zonesReadInDiscreteMode", "LCP 1:Z3-Z5", "LCP 1:3-5"},
                    NormalCase{"addressOrder", "LCP 2:7,1,3,2; LCP 1:4", "LCP 1:4; LCP 2:1-3,7"},
                    NormalCase{"panelInTwoClauses", "LCP 1:1-4;LCP 1:6", "LCP 1:1-4,6"},
                    NormalCase{"overlapping", "LCP 1:3-8,1-4,6,2", "LCP 1:1-8"},
                    NormalCase{"cutAtTheCount", "LCP 1:40-60", "LCP 1:40-48"},
                    NormalCase{"pastTheCount", "LCP 1:60", ""}, NormalCase{"reversed", "LCP 1:5-3", ""},
                    NormalCase{"openEnd", "LCP 1:45-", "LCP 1:45-48"},
                    NormalCase{"unknownLabel", "LCP 9:1; LCP 2:2", "LCP 2:2"},
                    NormalCase{"trailingText", "LCP 1:3 lights,5x", "LCP 1:3,5"},
                    NormalCase{"leadingSeparators", ";; LCP 1:1", "LCP 1:1"},
                    NormalCase{"blankClauseEnds", "LCP 1:1; ; LCP 2:2", "LCP 1:1"},
                    NormalCase{"labelsThatEndAlike", "A:5; BA:1-3", "A:5; BA:1-3"},
                    NormalCase{"relayCount", "LCP 2:7-9", "LCP 2:7-8",
                               [](LoadBus& b) { b.relay2->m_nRelayCount = 8; }},
                    NormalCase{"breakerBySizeIndex", "LCP 3:20-23", "LCP 3:20-21",
                               [](LoadBus& b) { b.breaker->m_nSizeIndex = 10; }},
                    NormalCase{"breakerFull", "LCP 3:1,42,43", "LCP 3:1,42"},
                    NormalCase{"dimmerOutputsThenScenes", "LCP 4:1,9,16,17", "LCP 4:1,9,16"},
                    NormalCase{"beyond32Bits", "LCP 1:99999999999,2,3-99999999999", "LCP 1:2-48"},
                    NormalCase{"at32BitMinimum", "LCP 1:-2147483648,1--2147483648", "LCP 1:1-48"},
                    NormalCase{"signedStart", "LCP 1:-3,+5", "LCP 1:5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CLoadListTest, ZoneModeChangedBeforeNormalizingDecides) {
    LoadBus bus;
    const QString zones = [&] {
        SixteenZones(bus);
        return bus.Normalized(QStringLiteral("LCP 1:2-4"));
    }();
    EXPECT_EQ(zones, u"LCP 1:Z2-Z4");
    // The text still says Z2-Z4, yet the numbers are written plain: the panel's mode at the time
    // of normalizing decides, not the letters read.
    bus.relay1->m_nPanelMode = 0;
    EXPECT_EQ(bus.Normalized(zones), u"LCP 1:2-4");
}

TEST(CLoadListTest, OnlyTheExactLabelIsRead) {
    LoadBus bus;
    CLoadList list(bus.job.doc);
    // The label A is also the end of BA, so a plain search for "A:" would hit the wrong clause and
    // tick 1 to 3.
    list.m_strLoads = QStringLiteral("BA:1-3; A:5");
    list.m_pPanel = bus.panelA;
    list.UpdateLoadCount();
    list.ParsePanelLoads();
    // Goes through all ticks up to the maximum, not just the panel's loads. Index 4 is load 5.
    for (int k = 0; k < CLoadList::kMaxLoads; ++k)
        EXPECT_EQ(list.m_bChecked[static_cast<std::size_t>(k)], k == 4) << k;
    QString clause;
    // Writes the clause of the panel that is set, from its ticks, without the rest of the text.
    list.FormatPanelLoads(clause);
    EXPECT_EQ(clause, u"A:5");
}

// A text, the loads ticked on one panel, and the text after that panel's clauses have been
// replaced.
struct MergeCase {
    const char* name;
    const char* loads;
    std::vector<int> ticks;
    const char* expected;
    bool panelA = false; // replace panel A's clause, else LCP 2's
};

class LoadListMerge : public testing::TestWithParam<MergeCase> {};

TEST_P(LoadListMerge, ReplacesOnlyThePanelsClauses) {
    LoadBus bus;
    CLoadList list(bus.job.doc);
    list.m_strLoads = QLatin1String(GetParam().loads);
    bus.Tick(list, GetParam().panelA ? bus.panelA : bus.relay2, GetParam().ticks);
    EXPECT_EQ(list.m_strLoads.toStdString(), GetParam().expected);
}

// Merging removes all clauses of the panel and appends the new one at the end behind a bare
// semicolon, or appends nothing when no load is ticked. The rest stays as written, spaces
// included: taking "LCP 2:1;" off the front of "LCP 2:1; LCP 1:1" leaves " LCP 1:1", which becomes
// " LCP 1:1;LCP 2:5-6". Tidying up is left to NormalizeLoads.
INSTANTIATE_TEST_SUITE_P(
    CLoadListTest, LoadListMerge,
    testing::Values(MergeCase{"only", "LCP 2:1", {5}, "LCP 2:5"},
                    MergeCase{"onlyUnticked", " LCP 2:1", {}, ""},
                    MergeCase{"first", "LCP 2:1; LCP 1:1", {5, 6}, " LCP 1:1;LCP 2:5-6"},
                    MergeCase{"middle", "LCP 1:1; LCP 2:1; LCP 4:3", {5}, "LCP 1:1; LCP 4:3;LCP 2:5"},
                    MergeCase{"last", "LCP 1:1; LCP 2:1", {5}, "LCP 1:1;LCP 2:5"},
                    MergeCase{"lastUnticked", "LCP 1:1; LCP 2:1", {}, "LCP 1:1"},
                    MergeCase{"twoClauses", "LCP 2:1; LCP 1:1; LCP 2:3", {5}, " LCP 1:1;LCP 2:5"},
                    MergeCase{"newPanel", "LCP 1:1", {1, 2, 3}, "LCP 1:1;LCP 2:1-3"},
                    MergeCase{"labelsThatEndAlike", "BA:1-3; A:5", {2}, "BA:1-3;A:2", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The group rule, for a switch button or contact input whose loads were ticked in the dialog.
struct RuleCase {
    const char* name;
    // Modes 0 and 1 create groups of type 3 and 4, mode 3 creates type 0, and mode 4 accepts a
    // group of type 0. Mode 2 leaves the list alone. Modes 7 and 36 stand for groups 3 and 32, the
    // mode minus 4, and store the list there directly.
    int mode;
    std::vector<int> ticks;    // on LCP 1
    std::vector<int> ticks2{}; // then on LCP 2, the panel shown at OK
    // Null means that no message is expected.
    const char* message = nullptr;
    CPrompt::Answer answer = CPrompt::Answer::Ok;
    // The number of the group assigned, or -1 when there is none.
    int result = -1;
    // Set where the answer No makes the rule throw the list away.
    bool emptied = false;
    bool modified = false;
    // The group expected to hold the list afterwards (number, type), or none.
    int group = 0;
    int groupType = 0;
    std::function<void(CBolvarDoc&, const QString&)> prepare = nullptr;
    // Chooses whether the rule is applied for the on list or the off list of a group, and which of
    // the two is compared afterwards.
    bool onList = true;
};

class GroupRule : public testing::TestWithParam<RuleCase> {};

TEST_P(GroupRule, FindsOrCreatesTheGroup) {
    const RuleCase& k = GetParam();
    LoadBus bus;
    CLoadList list(bus.job.doc);
    list.m_nMode = k.mode;
    bus.Tick(list, bus.relay1, k.ticks);
    // Leaves the second panel as the current one, so the ticks held by the list are then those of
    // LCP 2 alone.
    if (k.ticks2.size() > 0)
        bus.Tick(list, bus.relay2, k.ticks2);
    list.NormalizeLoads();
    const QString loads = list.m_strLoads;
    // Runs after normalizing because a prepared group must hold exactly the text that the rule
    // will compare.
    if (k.prepare)
        k.prepare(bus.job.doc, loads);
    // Clears what the set-up changed, so that IsModified below reports only the rule's own
    // changes.
    bus.job.doc.SetModifiedFlag(false);
    if (k.message)
        bus.job.prompt.Expect(QLatin1String(k.message), k.answer);

    list.ApplyGroupRule(k.onList);
    EXPECT_EQ(list.m_nResult, k.result);
    EXPECT_EQ(list.m_strLoads, k.emptied ? QString() : loads);
    EXPECT_EQ(bus.job.doc.IsModified(), k.modified);
    // Looks at every group, so a list stored in the wrong one fails too. With an expected group of
    // 0 no group may hold it. The comparison uses the text from before the rule, which still works
    // when the list has been emptied.
    for (int g = 1; g <= CBolvarDoc::kGroupCount; ++g) {
        const CGroup* group = bus.job.doc.GetGroup(g - 1);
        const QString& held = k.onList ? group->m_strOnLoads : group->m_strOffLoads;
        EXPECT_EQ(held == loads, g == k.group) << "group " << g;
        if (g == k.group) {
            EXPECT_EQ(group->m_nType, k.groupType);
        }
    }
}

// Nine loads with a gap, so the text is LCP 1:1-8,10. The rule has to count loads, not the two
// parts of the text.
const std::vector<int> kNine = {1, 2, 3, 4, 5, 6, 7, 8, 10};
// With all groups free the first one offered is 9, since the search for a free group passes over 1
// to 8.
const char* const kCreate9 = "More than 8 loads assigned. Create Group 9?";

// Gives group g, counted from one, a type and an on list, as if the list had been assigned to it
// before.
void GroupHolds(CBolvarDoc& doc, int g, int type, const QString& loads) {
    doc.GetGroup(g - 1)->m_nType = type;
    doc.GetGroup(g - 1)->m_strOnLoads = loads;
}

// The limit is per panel: 5 loads on LCP 1 and 4 on LCP 2 make nine but raise no message, as only
// the panel shown last is counted. A match needs the same text and a fitting type, so in mode 0 a
// group of type 0 with the same loads is passed over and a new group is offered. Assigning to an
// existing group leaves the bus unmodified, creating one does not. The modes that stand for a
// group store without asking, and count as a change only if the text differs.
INSTANTIATE_TEST_SUITE_P(
    CLoadListTest, GroupRule,
    testing::Values(
        RuleCase{"eightTicks", 0, {1, 2, 3, 4, 5, 6, 7, 8}},
        RuleCase{"nineOnOnePanelYes", 0, kNine, {}, kCreate9, CPrompt::Answer::Yes, 9, false, true, 9, 3},
        RuleCase{"nineOnOnePanelNo", 0, kNine, {}, kCreate9, CPrompt::Answer::No, -1, true},
        RuleCase{"toggleMakesMaintain", 3, kNine, {}, kCreate9, CPrompt::Answer::Yes, 9, false, true, 9, 0},
        RuleCase{
            "offModeMakesMomentaryOff", 1, kNine, {}, kCreate9, CPrompt::Answer::Yes, 9, false, true, 9, 4},
        RuleCase{"nineOverTwoPanels", 0, {1, 2, 3, 4, 5}, {1, 2, 3, 4}}, RuleCase{"mixMode", 2, kNine},
        RuleCase{"sameListAgain",
                 0,
                 kNine,
                 {},
                 "More than 8 loads assigned. Assigned to Group 9 which has exact same loads.",
                 CPrompt::Answer::Ok,
                 9,
                 false,
                 false,
                 9,
                 3,
                 [](CBolvarDoc& doc, const QString& loads) { GroupHolds(doc, 9, 3, loads); }},
        // An exact match wins over the free groups, wherever it is.
        RuleCase{"exactMatchBelowNine",
                 4,
                 kNine,
                 {},
                 "More than 8 loads assigned. Assigned to Group 2 which has exact same loads.",
                 CPrompt::Answer::Ok,
                 2,
                 false,
                 false,
                 2,
                 0,
                 [](CBolvarDoc& doc, const QString& loads) { GroupHolds(doc, 2, 0, loads); }},
        RuleCase{"sameListOtherType",
                 0,
                 kNine,
                 {},
                 kCreate9,
                 CPrompt::Answer::No,
                 -1,
                 true,
                 false,
                 2,
                 0,
                 [](CBolvarDoc& doc, const QString& loads) { GroupHolds(doc, 2, 0, loads); }},
        RuleCase{"noFreeGroup",
                 0,
                 kNine,
                 {},
                 nullptr,
                 CPrompt::Answer::Ok,
                 -1,
                 false,
                 false,
                 0,
                 0,
                 [](CBolvarDoc& doc, const QString&) {
                     // One load in the off list is enough to make a group not free. Groups 1 to 8
                     // stay free here and still none is offered, so the list is kept without a
                     // message.
                     for (int g = 9; g <= CBolvarDoc::kGroupCount; ++g)
                         doc.GetGroup(g - 1)->m_strOffLoads = QStringLiteral("LCP 2:1");
                 }},
        RuleCase{"groupModeStoresOnList", 7, kNine, {}, nullptr, CPrompt::Answer::Ok, -1, false, true, 3, 0},
        RuleCase{"groupModeStoresOffList",
                 7,
                 kNine,
                 {},
                 nullptr,
                 CPrompt::Answer::Ok,
                 -1,
                 false,
                 true,
                 3,
                 0,
                 nullptr,
                 false},
        RuleCase{"groupModeSameList",
                 36,
                 kNine,
                 {},
                 nullptr,
                 CPrompt::Answer::Ok,
                 -1,
                 false,
                 false,
                 32,
                 0,
                 [](CBolvarDoc& doc, const QString& loads) { GroupHolds(doc, 32, 0, loads); }},
        RuleCase{"modeBeyondTheGroups", 37, kNine}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
