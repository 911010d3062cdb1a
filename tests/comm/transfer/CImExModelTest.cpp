/*
 * Checks how the transfer list is drawn up from two maps, the modules a job holds and those a scan
 * finds on the bus, and how the list is then used. Compare fills both maps and builds the list;
 * the table runs it on small jobs and compares the decoded entries in order. The other tests look
 * at the map words, at whether there is anything to act on, at toggling and walking the checked
 * entries, and at sorting scan notices.
 */
#include "comm/transfer/CImExModel.h"
#include "CScriptedPrompt.h"
#include "comm/transfer/CModuleImage.h"
#include "devices/photocell/CPhotoDoc.h"
#include "document/CBolvarDoc.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

using Module = CImExModel::CModuleInfo;

// The prompt is declared first because the document is built from it. OnNewDocument runs at once,
// so a case adds its modules to a new job.
struct CJob {
    CScriptedPrompt prompt;
    CBolvarDoc doc{prompt};
    CJob() { doc.OnNewDocument(); }
};

// What a scan found, by address.
using Found = std::map<int, Module>;

// BuildList comes last, as it draws on both maps. The callback plays the scan: an address missing
// in the map gives an empty Module, so a case names only what is there.
CImExModel Compare(int mode, const CBolvarDoc& doc, const Found& found) {
    CImExModel model(mode);
    model.BuildDocMap(&doc);
    model.BuildBusMap([&](int a) {
        const auto it = found.find(a);
        return it == found.end() ? Module{} : it->second;
    });
    model.BuildList();
    return model;
}

struct CListed {
    int address;
    int kind;
    int outputs;
    // 1 can be transferred and starts checked; 3 means that on a read the job holds a different
    // module at the address; 4 that a write cannot send the entry. 3 and 4 start unchecked.
    int state;
    bool checked;
};

std::vector<CListed> Listed(const CImExModel& model) {
    std::vector<CListed> listed;
    for (quint32 e : model.Entries())
        listed.push_back({CImExModel::EntryAddress(e), CImExModel::EntryKind(e), CImExModel::EntryOutputs(e),
                          CImExModel::EntryStateOf(e), CImExModel::IsChecked(e)});
    return listed;
}

struct CListCase {
    const char* name;
    int mode;
    std::function<void(CBolvarDoc&)> job;
    Found bus;
    std::vector<CListed> expected;
};

void PrintTo(const CListCase& c, std::ostream* os) {
    *os << c.name;
}

class ListCases : public ::testing::TestWithParam<CListCase> {};

TEST_P(ListCases, ListWhatCanBeTransferred) {
    CJob job;
    GetParam().job(job.doc);
    const CImExModel model = Compare(GetParam().mode, job.doc, GetParam().bus);
    const std::vector<CListed> listed = Listed(model);
    ASSERT_EQ(listed.size(), GetParam().expected.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        const CListed& got = listed[i];
        const CListed& want = GetParam().expected[i];
        EXPECT_EQ(got.address, want.address) << i;
        EXPECT_EQ(got.kind, want.kind) << i;
        EXPECT_EQ(got.outputs, want.outputs) << i;
        EXPECT_EQ(got.state, want.state) << i;
        EXPECT_EQ(got.checked, want.checked) << i;
    }
    // Bit 30 marks the entries of a write list and must be clear in a read list. It is checked
    // here because Listed does not carry it.
    for (quint32 e : model.Entries())
        EXPECT_EQ(bool(e & 0x40000000u), GetParam().mode == CImExModel::ModeWrite);
}

constexpr int kRead = CImExModel::ModeRead;
constexpr int kWrite = CImExModel::ModeWrite;
const Module kClock{16, 32};

void Clock(CBolvarDoc& d) {
    d.AddDTCClock(false);
}

// A read lists what the scan found, a write what the job holds, in order of address. A read has
// the clock even when neither the job nor the scan names it; a write needs it in the job. A switch
// found only on the bus at address 9 is therefore offered for reading and left out of a write.
INSTANTIATE_TEST_SUITE_P(Lists, ListCases,
                         ::
                             testing::Values(CListCase{"a 16-relay panel on both sides",
                                                       kRead,
                                                       [](CBolvarDoc& d) { d.AddRelayPanel(3, 16, 0); },
                                                       {{3, {2, 16}}},
                                                       {{0, 16, 32, 1, true}, {3, 2, 16, 1, true}}},
                                             CListCase{"4- and 8-relay panels match by their relays",
                                                       kWrite,
                                                       [](CBolvarDoc& d) {
                                                           Clock(d);
                                                           // The kind is 2 for each of these sizes, so only the
                                                           // number of relays tells the panels apart.
                                                           d.AddRelayPanel(3, 4, 0);
                                                           d.AddRelayPanel(10, 8, 0);
                                                           d.AddRelayPanel(20, 48, 0);
                                                       },
                                                       {{3, {2, 4}}, {10, {2, 8}}, {20, {2, 48}}},
                                                       {{0, 16, 32, 1, true},
                                                        {3, 2, 4, 1, true},
                                                        {10, 2, 8, 1, true},
                                                        {20, 2, 48, 1, true}}},
                                             CListCase{"a breaker panel counts eight a board",
                                                       kWrite,
                                                       [](CBolvarDoc& d) {
                                                           Clock(d);
                                                           // The panel is added as 30 breakers but compared as
                                                           // 48 outputs, six boards of eight.
                                                           d.AddBreakerPanel(5, 30);
                                                       },
                                                       {{5, {2, 48}}},
                                                       {{0, 16, 32, 1, true}, {5, 2, 48, 1, true}}},
                                             CListCase{"read: a switch where the job is free",
                                                       kRead,
                                                       [](CBolvarDoc&) {},
                                                       {{9, {4, 6}}},
                                                       {{0, 16, 32, 1, true}, {9, 4, 6, 1, true}}},
                                             CListCase{"write: a switch only on the bus",
                                                       kWrite,
                                                       Clock,
                                                       {{9, {4, 6}}},
                                                       {{0, 16, 32, 1, true}}},
                                             CListCase{"read: contacts where the job has a switch",
                                                       kRead,
                                                       [](CBolvarDoc& d) { d.AddSwitch(9, 6); },
                                                       {{9, {6, 14}}},
                                                       {{0, 16, 32, 1, true}, {9, 6, 14, 3, false}}},
                                             CListCase{"write: a switch the bus does not hold",
                                                       kWrite,
                                                       [](CBolvarDoc& d) {
                                                           Clock(d);
                                                           // The kinds agree but the counts do not, 4 in the
                                                           // job and 6 on the bus. The entry shows the job's
                                                           // count and cannot be sent.
                                                           d.AddSwitch(9, 4);
                                                       },
                                                       {{9, {4, 6}}},
                                                       {{0, 16, 32, 1, true}, {9, 4, 4, 4, false}}},
                                             CListCase{"write: an interface card is passed by",
                                                       kWrite,
                                                       [](CBolvarDoc& d) {
                                                           Clock(d);
                                                           // The card matches the bus in kind and count and is
                                                           // still not sent on a write; the contact input after
                                                           // it is unaffected.
                                                           d.AddInterfaceCard(40);
                                                           d.AddContactInput(41, 14);
                                                       },
                                                       {{40, {15, 1}}, {41, {6, 14}}},
                                                       {{0, 16, 32, 1, true},
                                                        {40, 15, 1, 4, false},
                                                        {41, 6, 14, 1, true}}},
                                             CListCase{"read: an interface card comes in",
                                                       kRead,
                                                       [](CBolvarDoc&) {},
                                                       {{40, {15, 1}}},
                                                       {{0, 16, 32, 1, true}, {40, 15, 1, 1, true}}},
                                             CListCase{"write: no clock in the job, no schedules",
                                                       kWrite,
                                                       [](CBolvarDoc& d) { d.AddContactInput(41, 14); },
                                                       {{41, {6, 14}}},
                                                       {{41, 6, 14, 1, true}}},
                                             CListCase{"photocell cards by their type",
                                                       kWrite,
                                                       [](CBolvarDoc& d) {
                                                           Clock(d);
                                                           d.AddPhotocell(50);
                                                           // Both cards are added the same way, which gives
                                                           // kind 9. The type of card 52 is changed before the
                                                           // map is built, so it is listed as kind 8.
                                                           d.AddPhotocell(52);
                                                           dynamic_cast<CPhotoDoc*>(d.GetItem(52))
                                                               ->m_nCardType = CPhotoDoc::CardLqc1;
                                                       },
                                                       {{50, {9, 14}}, {52, {8, 14}}},
                                                       {{0, 16, 32, 1, true},
                                                        {50, 9, 14, 1, true},
                                                        {52, 8, 14, 1, true}}}));

// Sixteen relays take two addresses, 3 and 4. Address 4 is marked on the bus side too although the
// scan reported nothing there, so the mark comes from the panel at 3.
TEST(CImExModel, FurtherAddressesOfAModuleAreNotListed) {
    CJob job;
    job.doc.AddRelayPanel(3, 16, 0);
    const CImExModel model = Compare(kRead, job.doc, {{3, {2, 16}}, {5, {4, 2}}});
    EXPECT_EQ(model.DocWord(4), CImExModel::kFurther);
    EXPECT_EQ(model.BusWord(4), CImExModel::kFurther);
    // A map word has the kind in the high byte and the outputs in the low one: kind 4 with 2
    // outputs gives 0x0402.
    EXPECT_EQ(model.BusWord(5), 0x0402);
    EXPECT_EQ(model.DocWord(0), CImExModel::kNothing);
    EXPECT_EQ(model.BusWord(0), CImExModel::kClockWord);
}

// A read lists the clock by itself, so that entry says nothing about the bus. It takes another
// transferable one, here at address 7, to allow the action.
TEST(CImExModel, OnlyTheClockLeavesTheActionOff) {
    CJob job;
    EXPECT_FALSE(Compare(kRead, job.doc, {}).CanActOnOpening());
    EXPECT_TRUE(Compare(kRead, job.doc, {{7, {6, 14}}}).CanActOnOpening());
}

// Entries 0 to 2 are the clock, address 9 and address 12. The result tells whether the entry could
// be toggled, not its new state: it is true both when the check is cleared and when it is set
// again. An index past the end is refused.
TEST(CImExModel, OnlyTransferableEntriesToggle) {
    CJob job;
    job.doc.AddSwitch(9, 6);
    CImExModel model = Compare(kRead, job.doc, {{9, {6, 14}}, {12, {4, 3}}});
    EXPECT_FALSE(model.ToggleEntry(1)); // state 3
    EXPECT_FALSE(CImExModel::IsChecked(model.Entries()[1]));
    EXPECT_TRUE(model.ToggleEntry(2));
    EXPECT_FALSE(CImExModel::IsChecked(model.Entries()[2]));
    EXPECT_TRUE(model.ToggleEntry(2));
    EXPECT_TRUE(CImExModel::IsChecked(model.Entries()[2]));
    EXPECT_FALSE(model.ToggleEntry(7));
}

// Entry 1 is passed over for its state and entry 3 for its cleared check, which leaves 0, 2 and 4.
// A key is the address in the high byte and 0xFF in the low one: address 12 gives 0x0CFF, address
// 30 gives 0x1EFF.
TEST(CImExModel, NextCheckedEntryWalksTheCheckedTransferableOnes) {
    CJob job;
    job.doc.AddSwitch(9, 6);
    CImExModel model = Compare(kRead, job.doc, {{9, {6, 14}}, {12, {4, 3}}, {20, {6, 14}}, {30, {8, 14}}});
    model.SetChecked(3, false); // address 20
    model.RestartCursor();
    // Past the last entry the walk answers -1 each time it is asked, and the selection stays on 4.
    const std::vector<std::pair<qint64, int>> walk{{0x00FF, 0}, {0x0CFF, 2}, {0x1EFF, 4}, {-1, 4}, {-1, 4}};
    for (const auto& [key, selected] : walk) {
        EXPECT_EQ(model.NextCheckedEntry(), key);
        EXPECT_EQ(model.Selection(), selected);
    }
}

// The notice changes between 127 and 128, so both sides of that edge are tested. 0xFE still counts
// as ScanThrough, and 0xFF, one above it, is the failure.
TEST(CImExModel, AScanEndsAtTheClosingNotice) {
    const std::vector<std::pair<int, CImExModel::EScanNotice>> notices{
        {1, CImExModel::ScanAt},        {127, CImExModel::ScanAt},       {128, CImExModel::ScanThrough},
        {133, CImExModel::ScanThrough}, {0xFE, CImExModel::ScanThrough}, {0xFF, CImExModel::ScanFailed}};
    for (const auto& [address, notice] : notices)
        EXPECT_EQ(CImExModel::ClassifyScanNotice(address), notice) << address;
}

} // namespace
