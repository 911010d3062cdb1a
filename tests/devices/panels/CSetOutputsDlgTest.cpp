/*
 * Drives the dialogs that set the type, voltage or zone of several outputs at once, with real
 * mouse clicks on a shown window, and checks row texts, locked boxes, stored values and calls to
 * the form. A test builds an SOutputsJob, adds one panel, sets its stored fields, opens the dialog
 * in mode 0 (types), 1 (voltages) or 2 (zones), then picks a list entry, ticks boxes and presses a
 * button. Positions count from 0, so position 0 is the row labelled 1. The option lists are global
 * and reset by each job, so a test that needs other lists loads them after building its job.
 */
#include "devices/dimmer/CSetOutputsDlg.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/relay/CSetRelayOutputsDlg.h"

#include "PanelDialogJob.h"
#include "document/COptionLists.h"
#include "platform/ControlId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;
using Dlg = CSetOutputsBase;

namespace {

// The panels the dialogs open on, each alone on the bus at ID#1.
enum class EPanel { Relay4Model0, Relay4Model5, Relay16, Relay32, Relay48, Dimmer8 };

// Holds one panel, the recording form and the open dialog. Add comes first and only once per job:
// the helpers pick the relay panel whenever pRelays is set and otherwise dereference pDimmer,
// which is null until a dimmer is added.
struct SOutputsJob : PanelDialogJob {
    // The panel, left as the adder made it but for its model, names and stored types.
    void Add(EPanel panel) {
        switch (panel) {
        case EPanel::Relay4Model0:
        case EPanel::Relay4Model5:
            pRelays = AddRelays(1, 4);
            pRelays->m_nModel = panel == EPanel::Relay4Model0 ? 0 : 5;
            break;
        case EPanel::Relay16:
            pRelays = AddRelays(1, 16);
            break;
        case EPanel::Relay32:
            pRelays = AddRelays(1, 32);
            break;
        case EPanel::Relay48:
            pRelays = AddRelays(1, 48);
            break;
        case EPanel::Dimmer8:
            pDimmer = AddDimmer(1, 8);
            break;
        }
        // One loop names both kinds of panel. It runs to the relay limit, so the dimmer needs its
        // own bound to stay inside its shorter array.
        for (int i = 0; i < CRelayDoc::kMaxRelays; ++i) {
            if (pRelays)
                pRelays->m_astrLoadName[static_cast<std::size_t>(i)] = u"LOAD %1"_s.arg(i + 1);
            if (pDimmer && i < CDimmerDoc::kMaxOutputs)
                pDimmer->m_astrLoadName[static_cast<std::size_t>(i)] = u"LOAD %1"_s.arg(i + 1);
        }
        // Drops any marks counted while the panel was set up, so that a later TakeMarks counts
        // only what the dialog did.
        TakeMarks();
    }
    // Writes straight into the panel and does not refresh an open dialog, so it belongs before
    // Open.
    void SetType(int position, int type) {
        if (pRelays)
            pRelays->m_anRelayType[static_cast<std::size_t>(position)] = type;
        else
            pDimmer->m_anRelayType[static_cast<std::size_t>(position)] = type;
    }
    int Type(int position) const {
        return pRelays ? pRelays->m_anRelayType[static_cast<std::size_t>(position)]
                       : pDimmer->m_anRelayType[static_cast<std::size_t>(position)];
    }
    // The dialog the panel's form opens.
    void Open(int mode) {
        if (pRelays)
            pDialog = std::make_unique<CSetRelayOutputsDlg>(*pRelays, &form, mode);
        else
            pDialog = std::make_unique<CSetOutputsDlg>(*pDimmer, &form, mode);
        // A second Open replaces the dialog: the new one is built first, then the old one is
        // destroyed. Ticks are lost that way, while values already applied stay in the panel.
        ShowAndWait(pDialog.get());
    }

    QComboBox* ValueList() const { return ControlId::Find<QComboBox>(pDialog.get(), Dlg::IdValueList); }
    // Row controls are found by arithmetic on their ids: each position has a block of kRowStride
    // ids, with the box at offset 0, the value text at 1 and the name at 2. The result is null for
    // a position without a row, which the loops below use as their end.
    QCheckBox* Box(int position) const {
        return ControlId::Find<QCheckBox>(pDialog.get(), Dlg::IdFirstRow + Dlg::kRowStride * position);
    }
    QLabel* Text(int position, int column) const {
        return ControlId::Find<QLabel>(pDialog.get(), Dlg::IdFirstRow + Dlg::kRowStride * position + column);
    }
    QString Value(int position) const { return Text(position, 1)->text(); }
    // Looks the type up by the code stored with the entry, not by its place in the list. A failed
    // assertion leaves only this helper, so the test itself runs on.
    void ChooseType(int type) {
        const int index = ValueList()->findData(type);
        ASSERT_GE(index, 0) << type;
        ChooseEntry(ValueList(), index);
    }
    void Tick(const std::vector<int>& positions) {
        for (int p : positions)
            Click(Box(p));
    }
    // Collects the disabled boxes, stopping at the first that is missing or not visible. A closed
    // dialog has no visible boxes and gives an empty set, so this means something only while the
    // dialog is shown.
    std::set<int> Locked() const {
        std::set<int> locked;
        for (int i = 0; Box(i) && Box(i)->isVisible(); ++i) {
            if (!Box(i)->isEnabled())
                locked.insert(i);
        }
        return locked;
    }
    // Stops at the first hidden box just as Locked does, so after OK or Cancel it is empty
    // whatever the boxes hold.
    std::set<int> Ticked() const {
        std::set<int> ticked;
        for (int i = 0; Box(i) && Box(i)->isVisible(); ++i) {
            if (Box(i)->isChecked())
                ticked.insert(i);
        }
        return ticked;
    }
    void Press(int id) { Click(ControlId::Find(pDialog.get(), id)); }

    // Once Add has run, one of these two is set and the other stays null. They point at the
    // document inside bus.
    CRelayDoc* pRelays = nullptr;
    CDimmerDoc* pDimmer = nullptr;
    CRecordingForm form;
    // Declared last so that it is destroyed first, while the form and the panel it was given still
    // exist.
    std::unique_ptr<Dlg> pDialog;
};

// Every table case prints as its name.
template <typename Case>
requires requires(const Case& c) {
    c.name;
}
// Found by GoogleTest through the namespace of the case types. The constraint limits it to types
// with a name member, so other values keep their usual printing.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The name becomes part of the test's name, so within a suite it must be unique and made of
// letters, digits and underscores.
template <typename Case> std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// ---- caption, value list and size by mode -----------------------------------------------

struct SModeCase {
    const char* name;
    EPanel panel;
    int mode;
    int polarity;
    // Used for relay panels only; a dimmer case leaves it at 0 and the test does not read it.
    int panelMode;
    // Text for the option list parser: a list name with =COMBO, then one line per entry ending in
    // =code. Null keeps the built-in lists.
    const char* optionFile; // replaces the built-in lists
    const char16_t* caption;
    const char16_t* label;
    QStringList entries;
    int height;
};

// Expected texts in display order. A place in this list is not a type code to rely on: Reed is at
// position 10 here and at 7 in the open list, which is why the tests choose types by code.
const QStringList kClosedTypes{u"NC"_s,   u"SS/NC"_s, u"@Z/NC"_s, u"SCR/NC"_s, u"SPDT"_s, u"Space"_s,
                               u"DPNC"_s, u"DPNO"_s,  u"NOL"_s,   u"SPDTC"_s,  u"Reed"_s};
const QStringList kOpenTypes{u"NO"_s, u"SS/NO"_s, u"@Z/NO"_s, u"SCR/NO"_s,
                             u"DT"_s, u"Space"_s, u"DP"_s,    u"Reed"_s};
// Here the position is the stored value: 1 is 277V Normal and 5 is 347V Emergency.
const QStringList kVoltages{u"120V Normal"_s,    u"277V Normal"_s, u"120V Emergency"_s,
                            u"277V Emergency"_s, u"347V Normal"_s, u"347V Emergency"_s};

// N/A comes first, so a zone's number equals its list position: Zones(8) has nine entries with
// Zone 8 at position 8, and Zones(0) has N/A alone.
QStringList Zones(int count) {
    QStringList zones{u"N/A"_s};
    for (int z = 1; z <= count; ++z)
        zones << u"Zone %1"_s.arg(z);
    return zones;
}

class SetOutputsModes : public ::testing::TestWithParam<SModeCase> {};

TEST_P(SetOutputsModes, CaptionGroupValuesAndHeight) {
    const SModeCase& c = GetParam();
    SOutputsJob job;
    if (c.optionFile) {
        // Cleared first so that a list the case does not supply is really absent. The job's
        // destructor puts the built-in lists back, even when the assertion below ends the test
        // early.
        theOptionLists.Clear();
        ASSERT_TRUE(theOptionLists.Parse(c.optionFile));
    }
    job.Add(c.panel);
    if (job.pRelays) {
        job.pRelays->m_nPolarity = c.polarity;
        job.pRelays->m_nPanelMode = c.panelMode;
    } else {
        job.pDimmer->m_nPolarity = c.polarity;
    }
    job.Open(c.mode);
    EXPECT_EQ(job.pDialog->windowTitle(), QString::fromUtf16(c.caption));
    EXPECT_EQ(ControlId::Find<QGroupBox>(job.pDialog.get(), Dlg::IdValueGroup)->title(),
              QString::fromUtf16(c.label));
    EXPECT_EQ(EntriesOf(job.ValueList()), c.entries);
    // The first entry is selected on opening; -1 is Qt's index for an empty list.
    EXPECT_EQ(job.ValueList()->currentIndex(), c.entries.isEmpty() ? -1 : 0);
    EXPECT_TRUE(job.ValueList()->hasFocus());
    EXPECT_EQ(job.pDialog->height(), c.height);
    // The selection made while opening must not count as a user's choice, so the form hears
    // nothing yet.
    EXPECT_TRUE(job.form.calls.isEmpty());
}

// The heights follow the rows: 101 plus 15 for each line of two outputs. So 48 relays in 24 lines
// give 461, 16 in 8 lines give 221, and 4 in 2 lines give 131. Polarity 0 reads RELAY_TYPE_NC and
// 1 reads RELAY_TYPE_NO. When the needed list is absent, the relay dialog shows no entries, while
// the dimmer dialog falls back to a single one such as Normally Open.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetOutputsModes,
    ::testing::Values(SModeCase{"RelayTypesClosed", EPanel::Relay48, 0, 0, 0, nullptr, u"Set Relay Types",
                                u"Select Relay Type", kClosedTypes, 461},
                      SModeCase{"RelayTypesOpen", EPanel::Relay4Model0, 0, 1, 0, nullptr, u"Set Relay Types",
                                u"Select Relay Type", kOpenTypes, 131},
                      SModeCase{"RelayVoltage", EPanel::Relay16, 1, 0, 0, nullptr, u"Set Voltage",
                                u"Select Voltage", kVoltages, 221},
                      SModeCase{"RelayEightZones", EPanel::Relay32, 2, 0, 1, nullptr, u"Set Zones",
                                u"Select Zone", Zones(8), 341},
                      SModeCase{"RelaySixteenZones", EPanel::Relay32, 2, 0, 2, nullptr, u"Set Zones",
                                u"Select Zone", Zones(16), 341},
                      // The board of this model holds eight zones, whatever the panel mode stored.
                      SModeCase{"RelaySixteenZonesOnAnEightZoneModel", EPanel::Relay16, 2, 0, 2, nullptr,
                                u"Set Zones", u"Select Zone", Zones(8), 221},
                      // Without zones the list is only N/A; the form keeps its button disabled then.
                      SModeCase{"RelayZonesOnADiscretePanel", EPanel::Relay16, 2, 0, 0, nullptr, u"Set Zones",
                                u"Select Zone", Zones(0), 221},
                      SModeCase{"RelayTypesWithoutTheirList", EPanel::Relay16, 0, 0, 0,
                                "DIMMER_INPUT=COMBO\nLow,Low=1\n", u"Set Relay Types", u"Select Relay Type",
                                QStringList(), 221},
                      // The built-in lists have no second texts: the first ones stand in.
                      SModeCase{"DimmerTypesClosed", EPanel::Dimmer8, 0, 0, 0, nullptr, u"Set Dimmer Types",
                                u"Select Dimmer Type", kClosedTypes, 161},
                      SModeCase{"DimmerTypesBySecondText", EPanel::Dimmer8, 0, 1, 0,
                                "RELAY_TYPE_NO=COMBO\nStandard,NO=0\nTwo pole,DP=6\n", u"Set Dimmer Types",
                                u"Select Dimmer Type", (QStringList{u"Standard"_s, u"Two pole"_s}), 161},
                      SModeCase{"DimmerTypesWithoutTheirList", EPanel::Dimmer8, 0, 1, 0,
                                "RELAY_TYPE_NC=COMBO\nStandard,NC=0\n", u"Set Dimmer Types",
                                u"Select Dimmer Type", QStringList{u"Normally Open"_s}, 161},
                      SModeCase{"DimmerVoltage", EPanel::Dimmer8, 1, 0, 0, nullptr, u"Set Voltage",
                                u"Select Voltage", kVoltages, 161}),
    NameOf<SModeCase>);

// ---- what the rows show -----------------------------------------------------------------

TEST(SetOutputsRows, RelayRowsShowTheirOwnersValues) {
    SOutputsJob job;
    job.Add(EPanel::Relay16);
    CRelayDoc& relays = *job.pRelays;
    // Relay 1 is two-pole and also takes position 2, the one below it in a two-column panel. Relay
    // 2 takes one position, so position 3 keeps its own values.
    relays.m_anRelayType[0] = CRelayDoc::RelayTwoPoleNC;
    relays.m_anVoltage[0] = 1;
    relays.m_anZone[0] = 3;
    relays.m_anRelayType[1] = CRelayDoc::RelaySoftStart;
    relays.m_anVoltage[1] = 5;
    relays.m_nPanelMode = CRelayDoc::ModeEightZones;
    // The four values are positions 0 to 3, and position 2 repeats position 0 in each mode.
    // Voltage 1 reads 480V-N on the two-pole relay although its list entry is 277V Normal; voltage
    // 5 on the single relay stays 347V-E.
    const std::vector<std::pair<int, QStringList>> expected{
        {0, {u"DPNC"_s, u"SS/NC"_s, u"DPNC"_s, u"NC"_s}},
        {1, {u"480V-N"_s, u"347V-E"_s, u"480V-N"_s, u"120V-N"_s}},
        {2, {u"Zone 3"_s, u"N/A"_s, u"Zone 3"_s, u"N/A"_s}},
    };
    for (const auto& [mode, values] : expected) {
        job.Open(mode);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(job.Value(i), values[i]) << mode << " " << i;
            EXPECT_EQ(job.Box(i)->text(), QString::number(i + 1));
        }
        // The position the two-pole relay takes shows the relay's name.
        EXPECT_EQ(job.Text(2, 2)->text(), u"LOAD 1"_s);
        EXPECT_EQ(job.Text(3, 2)->text(), u"LOAD 4"_s);
        EXPECT_TRUE(job.Text(3, 2)->alignment() & Qt::AlignRight);
        EXPECT_TRUE(job.Box(15)->isVisible());
        // Not merely hidden: no box exists beyond the panel's last relay.
        EXPECT_EQ(job.Box(16), nullptr);
    }
}

TEST(SetOutputsRows, DimmerRowsShowPolarityAndSecondPoles) {
    SOutputsJob job;
    job.Add(EPanel::Dimmer8);
    CDimmerDoc& dimmer = *job.pDimmer;
    dimmer.m_nPolarity = CDimmerDoc::PolarityNO;
    // On a dimmer the second position is the next output, so output 3 takes output 4 and position
    // 3 shows its type, name and voltage.
    dimmer.m_anRelayType[2] = CRelayDoc::RelayDoubleThrow;
    dimmer.m_anVoltage[2] = 3;
    // Fewer outputs shrink the dialog: 4 outputs fill 2 lines, so the height is 101 + 2 * 15 =
    // 131.
    dimmer.m_nOutputCount = 4;
    job.Open(0);
    EXPECT_EQ(job.Value(0), u"NO"_s);
    EXPECT_EQ(job.Value(2), u"DT"_s);
    EXPECT_EQ(job.Value(3), u"DT"_s);
    EXPECT_EQ(job.Text(3, 2)->text(), u"LOAD 3"_s);
    EXPECT_TRUE(job.Text(3, 2)->alignment() & Qt::AlignLeft);
    EXPECT_EQ(job.pDialog->height(), 131);
    EXPECT_EQ(job.Box(4), nullptr);
    job.Open(1);
    // Double throw takes a second output without raising the voltage: value 3 reads 277V-E here,
    // whereas a two-pole type with the same value reads 480V-E.
    EXPECT_EQ(job.Value(3), u"277V-E"_s);
}

// ---- locks ------------------------------------------------------------------------------

struct SLockCase {
    const char* name;
    EPanel panel;
    int mode;
    std::vector<std::pair<int, int>> stored; // position, relay type
    int chosen;                              // type code to choose, -1 none
    std::vector<int> clicks;
    std::set<int> locked;
    std::set<int> ticked;
};

class SetOutputsLocks : public ::testing::TestWithParam<SLockCase> {};

// A click on a locked box must change nothing, so several cases click one on purpose and expect it
// to be missing from the ticked set.
TEST_P(SetOutputsLocks, LockAndTickAsTheUserGoes) {
    const SLockCase& c = GetParam();
    SOutputsJob job;
    job.Add(c.panel);
    for (const auto& [position, type] : c.stored)
        job.SetType(position, type);
    job.Open(c.mode);
    if (c.chosen >= 0)
        job.ChooseType(c.chosen);
    for (int position : c.clicks)
        Click(job.Box(position));
    EXPECT_EQ(job.Locked(), c.locked);
    EXPECT_EQ(job.Ticked(), c.ticked);
}

constexpr int kSpdt = CRelayDoc::RelayDoubleThrow;
constexpr int kDpnc = CRelayDoc::RelayTwoPoleNC;

// A type that takes two positions needs p and p + 2 on a two-column relay panel, but p and p + 1
// on model 5 and on the dimmer. Positions with no partner are locked as soon as such a type is
// chosen: 14 and 15 of 16 relays, 3 on model 5, 7 on the dimmer. Clicking 0, 2, 1 on 16 relays
// ticks 0 and locks 2, ignores the click on 2, then ticks 1 and locks 3. Pairs already stored in
// the panel lock their second position in the voltage and zone modes too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetOutputsLocks,
    ::testing::Values(
        SLockCase{"SingleTypeLocksNothing",
                  EPanel::Relay16,
                  0,
                  {},
                  CRelayDoc::RelayScr,
                  {0, 1, 2, 15},
                  {},
                  {0, 1, 2, 15}},
        SLockCase{"TwoPoleLocksTheBottomLine", EPanel::Relay16, 0, {}, kDpnc, {}, {14, 15}, {}},
        SLockCase{
            "TickTakesTheNextInItsColumn", EPanel::Relay16, 0, {}, kDpnc, {0, 2, 1}, {2, 3, 14, 15}, {0, 1}},
        SLockCase{"UntickFreesItAgain", EPanel::Relay16, 0, {}, kDpnc, {0, 0, 2}, {4, 14, 15}, {2}},
        // Ticking relay 1 takes relay 3 from its tick, which frees relay 5 again.
        SLockCase{"LaterTickGivesWay", EPanel::Relay16, 0, {}, kDpnc, {2, 0}, {2, 14, 15}, {0}},
        // Every type that takes two positions locks, not only the seventh entry.
        SLockCase{"DoubleThrowLocks", EPanel::Relay16, 0, {}, kSpdt, {0}, {2, 14, 15}, {0}},
        SLockCase{"ReedLocks", EPanel::Relay16, 0, {}, CRelayDoc::RelayReed, {1}, {3, 14, 15}, {1}},
        SLockCase{
            "ChoosingTheTypeAfterTheTicksClearsThem", EPanel::Relay16, 0, {}, -1, {0, 2, 14}, {}, {0, 2, 14}},
        SLockCase{"SingleColumnTakesTheNextRelay", EPanel::Relay4Model5, 0, {}, kDpnc, {1, 2}, {2, 3}, {1}},
        // Relay 2 sits below relay 1 on this model and is taken like any other.
        SLockCase{
            "SingleColumnSecondRelayIsTakenToo", EPanel::Relay4Model5, 0, {}, kDpnc, {0, 1}, {1, 3}, {0}},
        SLockCase{"SmallTwoColumnPanel", EPanel::Relay4Model0, 0, {}, kDpnc, {0, 1}, {2, 3}, {0, 1}},
        SLockCase{"PairedPositionLockedInEveryMode", EPanel::Relay16, 1, {{0, kDpnc}}, -1, {2, 4}, {2}, {4}},
        SLockCase{
            "PairedSecondRelayOfSingleColumn", EPanel::Relay4Model5, 2, {{0, kSpdt}}, -1, {1, 2}, {1}, {2}},
        SLockCase{"VoltageIgnoresTheBottomLine", EPanel::Relay16, 1, {}, -1, {14, 15}, {}, {14, 15}},
        SLockCase{"DimmerTwoPole", EPanel::Dimmer8, 0, {}, kDpnc, {0, 1, 2}, {1, 3, 7}, {0, 2}},
        SLockCase{"DimmerSecondOutputIsTakenToo", EPanel::Dimmer8, 0, {}, kSpdt, {0, 1}, {1, 7}, {0}},
        SLockCase{"DimmerSecondPole", EPanel::Dimmer8, 1, {{0, kSpdt}}, -1, {0, 1, 2}, {1}, {0, 2}}),
    NameOf<SLockCase>);

TEST(SetOutputsLocksByCode, AListInAnotherOrderLocksByTheCode) {
    SOutputsJob job;
    // Parsed after the job is built, because its constructor clears the lists and loads the
    // built-in ones.
    ASSERT_TRUE(
        theOptionLists.Parse("RELAY_TYPE_NC=COMBO\na,DPNC=6\nb,NC=0\nc,SS=1\nd,SCR=3\ne,X=10\nf,Y=11\n"
                             "g,Plain=12\nh,Z=13\n"));
    job.Add(EPanel::Relay16);
    job.Open(0);
    job.ChooseType(12); // the seventh entry
    // Code 12 takes one position, so 0 and 2 can both be ticked, although its entry stands where
    // the built-in closed list has DPNC.
    job.Tick({0, 2});
    EXPECT_EQ(job.Locked(), std::set<int>{});
    // Code 6 is the first entry here. Choosing it with 0 and 2 ticked keeps the tick on 0, which
    // now takes 2: that box loses its tick and is locked together with the bottom line.
    job.ChooseType(6);
    EXPECT_EQ(job.Locked(), (std::set<int>{2, 14, 15}));
    EXPECT_EQ(job.Ticked(), std::set<int>{0});
}

// ---- applying ---------------------------------------------------------------------------

TEST(SetOutputsApply, ApplyAndOkWriteTheTickedOutputsAndMarkOnce) {
    // Each button gets a fresh job, so OK is not tested on values that Apply has already written.
    for (bool ok : {false, true}) {
        SOutputsJob job;
        job.Add(EPanel::Relay48);
        job.Open(0);
        job.ChooseType(CRelayDoc::RelayScr);
        job.Tick({0, 5, 47});
        // Choosing a relay type has already made the form check it, so that call is dropped to
        // leave only what the button causes.
        job.form.calls.clear();
        job.Press(ok ? Dlg::IdOk : Dlg::IdApply);
        // Walks all 48 relays to show that the unticked ones keep type 0.
        for (int i = 0; i < 48; ++i)
            EXPECT_EQ(job.Type(i), i == 0 || i == 5 || i == 47 ? CRelayDoc::RelayScr : 0) << ok << " " << i;
        // Three relays change, yet the document is marked once for the whole press.
        EXPECT_EQ(job.TakeMarks(), 1) << ok;
        EXPECT_EQ(job.form.calls, (QStringList{u"rebuild"_s, u"counts"_s})) << ok;
        EXPECT_EQ(job.pDialog->isVisible(), !ok);
        // After OK the dialog is hidden and Ticked would be empty in any case, so the checks below
        // would prove nothing.
        if (ok)
            continue;
        EXPECT_EQ(job.Ticked(), std::set<int>{});
        EXPECT_EQ(job.Value(5), u"SCR/NC"_s);
    }
}

TEST(SetOutputsApply, TwoPoleAppliedTakesThePositionsBelow) {
    SOutputsJob job;
    job.Add(EPanel::Relay16);
    job.pRelays->m_anVoltage[0] = 2;
    job.Open(0);
    job.ChooseType(kDpnc);
    job.Tick({0, 1});
    job.Press(Dlg::IdApply);
    // The ticks are gone, but 2 and 3 stay locked because 0 and 1 are now stored as two-pole. 14
    // and 15 are locked because the list still stands on that type.
    EXPECT_EQ(job.Locked(), (std::set<int>{2, 3, 14, 15}));
    EXPECT_EQ(job.Value(2), u"DPNC"_s);
    EXPECT_EQ(job.Text(2, 2)->text(), u"LOAD 1"_s);
    // The position taken keeps its own stored type: only the owner's changed.
    EXPECT_EQ(job.Type(2), 0);
}

TEST(SetOutputsApply, VoltageAndZoneAreListPositions) {
    SOutputsJob job;
    job.Add(EPanel::Relay32);
    // Needed before mode 2 is opened: without a zone mode the list holds only N/A and Zone 16
    // could not be chosen.
    job.pRelays->m_nPanelMode = CRelayDoc::ModeSixteenZones;
    job.Open(1);
    // Entry 4 is 347V Normal, and that same 4 is what the panel must store.
    ChooseEntry(job.ValueList(), 4);
    job.Tick({3, 30});
    job.Press(Dlg::IdApply);
    EXPECT_EQ(job.pRelays->m_anVoltage[3], 4);
    EXPECT_EQ(job.pRelays->m_anVoltage[30], 4);
    EXPECT_EQ(job.Value(30), u"347V-N"_s);
    job.Open(2);
    ChooseText(job.ValueList(), u"Zone 16"_s);
    job.Tick({7});
    job.Press(Dlg::IdOk);
    EXPECT_EQ(job.pRelays->m_anZone[7], 16);
    // One mark from Apply in the voltage dialog and one from OK in the zone dialog.
    EXPECT_EQ(job.TakeMarks(), 2);
}

TEST(SetOutputsApply, DimmerTypesAndVoltages) {
    SOutputsJob job;
    job.Add(EPanel::Dimmer8);
    job.Open(0);
    job.ChooseType(CRelayDoc::RelayTwoPoleNO);
    job.Tick({4, 6});
    job.Press(Dlg::IdApply);
    EXPECT_EQ(job.Type(4), CRelayDoc::RelayTwoPoleNO);
    EXPECT_EQ(job.Type(6), CRelayDoc::RelayTwoPoleNO);
    // Outputs 5 and 7 were applied as two-pole and take 6 and 8, that is positions 5 and 7. The
    // latter is also locked as the last output, which has no partner.
    EXPECT_EQ(job.Locked(), (std::set<int>{5, 7}));
    job.Open(1);
    ChooseEntry(job.ValueList(), 3);
    job.Tick({4});
    job.Press(Dlg::IdOk);
    EXPECT_EQ(job.pDimmer->m_anVoltage[4], 3);
    // Output 6 is the second pole of output 5, so asking for its label gives the owner's voltage,
    // read as 480V for a two-pole type.
    EXPECT_EQ(job.pDimmer->GetVoltageLabel(5), u"480V-E"_s);
    EXPECT_EQ(job.TakeMarks(), 2);
    // Each press rebuilds the rows before the counts are shown. No check call appears, since the
    // dimmer dialog does not ask about obsolete types.
    EXPECT_EQ(job.form.calls, (QStringList{u"rebuild"_s, u"counts"_s, u"rebuild"_s, u"counts"_s}));
}

// On a 4-output board outputs 5 to 8 hold no relay: no type can be written there, though
// their voltages still can.
TEST(SetOutputsApply, DimmerOutputsWithoutARelayTakeNoType) {
    SOutputsJob job;
    job.Add(EPanel::Dimmer8);
    // The panel still has eight outputs, so the last four rows stay visible and are only locked.
    job.pDimmer->m_nBoardType = CDimmerDoc::BoardDimmer4;
    job.Open(0);
    EXPECT_EQ(job.Locked(), (std::set<int>{4, 5, 6, 7}));
    job.Open(1);
    EXPECT_EQ(job.Locked(), std::set<int>{});
}

struct SNoChangeCase {
    const char* name;
    int mode;
    // A place in the list, unlike the type code in SLockCase.
    int choice; // list position
    std::vector<int> clicks;
};

class SetOutputsNoChange : public ::testing::TestWithParam<SNoChangeCase> {};

// Either nothing is ticked, or the chosen entry equals what relay 2 already holds: type 0, voltage
// 2 or zone 0. Pressing a button then writes the same value or none, which must not count as a
// change.
TEST_P(SetOutputsNoChange, MarksNothingAndTellsTheFormNothing) {
    const SNoChangeCase& c = GetParam();
    SOutputsJob job;
    job.Add(EPanel::Relay16);
    job.pRelays->m_anVoltage[1] = 2;
    job.pRelays->m_anZone[1] = 0;
    job.pRelays->m_nPanelMode = CRelayDoc::ModeEightZones;
    job.Open(c.mode);
    ChooseEntry(job.ValueList(), c.choice);
    job.Tick(c.clicks);
    // OK comes second because it closes the dialog.
    for (int id : {Dlg::IdApply, Dlg::IdOk})
        job.Press(id);
    EXPECT_EQ(job.TakeMarks(), 0);
    // Looks for the two calls by name instead of expecting an empty list, because choosing another
    // relay type still makes the form check it.
    EXPECT_FALSE(job.form.calls.contains(u"rebuild"_s));
    EXPECT_FALSE(job.form.calls.contains(u"counts"_s));
    EXPECT_EQ(job.pRelays->m_anVoltage[1], 2);
    EXPECT_EQ(job.Type(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetOutputsNoChange,
                         ::testing::Values(SNoChangeCase{"NoTick", 0, 3, {}},
                                           SNoChangeCase{"StoredType", 0, 0, {1}},
                                           SNoChangeCase{"StoredVoltage", 1, 2, {1}},
                                           SNoChangeCase{"StoredZone", 2, 0, {1}}),
                         NameOf<SNoChangeCase>);

TEST(SetOutputsApply, CancelAfterApplyKeepsWhatWasApplied) {
    SOutputsJob job;
    job.Add(EPanel::Relay16);
    job.Open(1);
    ChooseEntry(job.ValueList(), 1);
    job.Tick({0});
    job.Press(Dlg::IdApply);
    // This tick comes after Apply and is never applied, so Cancel drops it while relay 1 keeps its
    // new voltage.
    job.Tick({1});
    job.Press(Dlg::IdCancel);
    EXPECT_FALSE(job.pDialog->isVisible());
    EXPECT_EQ(job.pRelays->m_anVoltage[0], 1);
    EXPECT_EQ(job.pRelays->m_anVoltage[1], 0);
    EXPECT_EQ(job.TakeMarks(), 1);
}

TEST(SetOutputsApply, EmptyValueListWritesNothing) {
    SOutputsJob job;
    // Cleared after the job's constructor has filled the lists. With no entry to select, OK has no
    // value to write even though two boxes are ticked.
    theOptionLists.Clear();
    job.Add(EPanel::Relay16);
    job.Open(0);
    job.Tick({0, 1});
    job.Press(Dlg::IdOk);
    EXPECT_EQ(job.Type(0), 0);
    EXPECT_EQ(job.Type(1), 0);
    EXPECT_EQ(job.TakeMarks(), 0);
    EXPECT_TRUE(job.form.calls.isEmpty());
}

TEST(SetOutputsApply, RunShowsTheCountsAgainAfterRelayTypes) {
    for (int mode : {0, 1}) {
        SOutputsJob job;
        job.Add(EPanel::Relay16);
        CSetRelayOutputsDlg dialog(*job.pRelays, &job.form, mode);
        // Queued before Run, because Run returns only once the dialog closes. The timer fires
        // inside its event loop and clicks Cancel; having the dialog as context, it cannot fire
        // after the dialog is gone.
        QTimer::singleShot(0, &dialog, [&] { Click(ControlId::Find(&dialog, Dlg::IdCancel)); });
        EXPECT_EQ(dialog.Run(), QDialog::Rejected);
        // The counts are shown again after the type dialog even when it is cancelled, but not
        // after the voltage dialog.
        EXPECT_EQ(job.form.calls, mode == 0 ? QStringList{u"counts"_s} : QStringList{}) << mode;
    }
}

// ---- obsolete types ---------------------------------------------------------------------

TEST(SetOutputsObsolete, PickingAnObsoleteTypeWarnsAtOnceAndItCanStillBeApplied) {
    SOutputsJob job;
    job.Add(EPanel::Relay16);
    // Lets the recording form pass the check on to the panel, which raises the warning. Without it
    // the call would only be recorded.
    job.form.pRelays = job.pRelays;
    job.Open(0);
    // Announced before the choice, because the message comes up during the click itself.
    job.prompt.Expect(u"Relay type SS/NC is obsolete. Please choose a supported relay type."_s);
    job.ChooseType(CRelayDoc::RelaySoftStart);
    EXPECT_EQ(job.form.calls, QStringList{u"check 1"_s});
    EXPECT_EQ(job.prompt.Messages().size(), 1);
    job.ChooseType(CRelayDoc::RelayScr);
    job.prompt.Expect(u"Relay type @Z/NC is obsolete. Please choose a supported relay type."_s);
    job.ChooseType(CRelayDoc::RelayZeroCross);
    job.Tick({4});
    job.Press(Dlg::IdApply);
    EXPECT_EQ(job.Type(4), CRelayDoc::RelayZeroCross);
    // Still two in all: neither choosing SCR nor applying the obsolete type brought up another
    // message.
    EXPECT_EQ(job.prompt.Messages().size(), 2);
}

TEST(SetOutputsObsolete, OtherModesAndTheDimmerNeverAsk) {
    SOutputsJob job;
    job.Add(EPanel::Relay32);
    job.pRelays->m_nPanelMode = CRelayDoc::ModeSixteenZones;
    for (int mode : {1, 2}) {
        job.Open(mode);
        // Positions 1 and 2 would be obsolete types in the type list; as voltages or zones they
        // must not be checked.
        ChooseEntry(job.ValueList(), 1);
        ChooseEntry(job.ValueList(), 2);
    }
    EXPECT_TRUE(job.form.calls.isEmpty());
    SOutputsJob dimmer;
    dimmer.Add(EPanel::Dimmer8);
    dimmer.Open(0);
    dimmer.ChooseType(CRelayDoc::RelaySoftStart);
    EXPECT_TRUE(dimmer.form.calls.isEmpty());
}

} // namespace
