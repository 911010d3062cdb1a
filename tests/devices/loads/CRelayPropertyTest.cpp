/*
 * Tests the Relay Property dialog, in which a user picks a panel, then a load, and edits that
 * load's timer, blink and horn settings. Edits stay in the dialog until another load or panel is
 * chosen or OK is pressed; then they go into the load's record as one marked change. SPropertyJob
 * builds the bus with its panels, and a test can fill records before it calls Open. The tests then
 * compare whole records and use TakeMarks to count the saves since the last call.
 */
#include "devices/loads/CRelayProperty.h"

#include "devices/breaker/CBreakerDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "panels/PanelDialogJob.h"
#include "platform/ControlId.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using P = CRelayProperty;
using W = CLoadProperties::EWord;

namespace {

using Words = std::array<int, CLoadProperties::WordCount>;
// Not all zero: an untouched load shows 2 hours, so expected records are built from this and not
// from zeros.
const Words kDefaults = CLoadProperties().anWord;

// A job with one panel of each kind; the relay panel comes first on the bus.
struct SPropertyJob : PanelDialogJob {
    // The dialog opens on the first panel of the bus, so in these tests that is the relay panel
    // EAST unless another is chosen.
    SPropertyJob() {
        pRelays = AddRelays(1, 16, u"EAST"_s);
        pBreakers = AddBreakers(3, 42, u"MAIN"_s);
        pDimmer = AddDimmer(9, 8, u"STAGE"_s);
        // Drops the marks of the setup, so that a test's first count starts at zero.
        TakeMarks();
    }
    // Separate from the constructor, so that a test can put values into the records before the
    // dialog reads them.
    void Open() {
        pDialog = std::make_unique<CRelayProperty>(&bus);
        ShowAndWait(pDialog.get());
    }
    QComboBox* List(int id) const { return ControlId::Find<QComboBox>(pDialog.get(), id); }
    QString Shown(int id) const { return List(id)->currentText(); }
    void Choose(int id, const QString& text) { ChooseText(List(id), text); }
    void Press(int id) { Click(ControlId::Find(pDialog.get(), id)); }

    CRelayDoc* pRelays;
    CBreakerDoc* pBreakers;
    CDimmerDoc* pDimmer;
    // Destroyed before the bus in the base class, which the dialog was given a pointer to.
    std::unique_ptr<CRelayProperty> pDialog;
};

// A default record with some words replaced. Comparing it whole also shows a change in a word that
// the test did not touch.
Words With(std::initializer_list<std::pair<int, int>> words) {
    Words result = kDefaults;
    for (const auto& [w, value] : words)
        result[static_cast<std::size_t>(w)] = value;
    return result;
}

QStringList Loads(int count) {
    QStringList loads;
    for (int i = 1; i <= count; ++i)
        loads << u"Load %1"_s.arg(i);
    return loads;
}

// Switch, contact input, thermostat interface, photocell, interface card and clock stand between
// and around the panels, so a wrongly listed device would shift the entries.
TEST(RelayPropertyPanels, EveryRelayBreakerAndDimmerPanelAndNothingElse) {
    PanelDialogJob job;
    ASSERT_TRUE(job.bus.AddDTCClock(false));
    job.AddRelays(1, 4, u"EAST"_s);
    ASSERT_TRUE(job.bus.AddSwitch(2, 2));
    job.AddRelays(5, 16, u"WEST"_s);
    ASSERT_TRUE(job.bus.AddContactInput(7, 8));
    job.AddBreakers(10, 42, u"MAIN"_s);
    job.AddDimmer(20, 8, u"STAGE"_s);
    // A size of an older file, with 21 positions.
    job.AddBreakers(30, 30, u"OLD"_s)->m_nSizeIndex = 10;
    ASSERT_TRUE(job.bus.AddThermostatInterface(40, 8));
    ASSERT_TRUE(job.bus.AddPhotocell(41));
    ASSERT_TRUE(job.bus.AddInterfaceCard(42));
    // Built after the bus is complete, because the panel list is filled from the devices present.
    CRelayProperty dialog(&job.bus);
    ShowAndWait(&dialog);
    auto* panels = ControlId::Find<QComboBox>(&dialog, P::IdPanelList);
    EXPECT_EQ(EntriesOf(panels),
              (QStringList{u"<ID #1> Relay Panel - EAST"_s, u"<ID #5-6> Relay Panel - WEST"_s,
                           u"<ID #10-15> Breaker Panel - MAIN"_s, u"<ID #20-21> Dimmer Panel - STAGE"_s,
                           u"<ID #30-35> Breaker Panel - OLD"_s}));
    // An entry's data holds the load count: the panel of the older size packs 21, although its
    // text spans six addresses.
    const std::vector<int> values{P::PackPanel(1, P::KindRelay, 4), P::PackPanel(5, P::KindRelay, 16),
                                  P::PackPanel(10, P::KindBreaker, 42), P::PackPanel(20, P::KindDimmer, 8),
                                  P::PackPanel(30, P::KindBreaker, 21)};
    for (int i = 0; i < panels->count(); ++i)
        EXPECT_EQ(panels->itemData(i).toInt(), values[static_cast<std::size_t>(i)]) << i;
    // Address, kind and count take one byte each from the top: 5 gives 05, the relay kind 02, and
    // 16 loads 10 in hex.
    EXPECT_EQ(P::PackPanel(5, P::KindRelay, 16), 0x050210);
    auto* loads = ControlId::Find<QComboBox>(&dialog, P::IdLoadList);
    EXPECT_EQ(panels->currentIndex(), 0);
    EXPECT_EQ(EntriesOf(loads), Loads(4));
    // Pairs of panel entry and load count. Entry 0 was checked above, as the dialog opens on it.
    const std::vector<std::pair<int, int>> chosen{{1, 16}, {2, 42}, {3, 8}, {4, 21}};
    for (const auto& [panel, count] : chosen) {
        ChooseEntry(panels, panel);
        EXPECT_EQ(EntriesOf(loads), Loads(count)) << panel;
        EXPECT_EQ(loads->currentText(), u"Load 1"_s);
        // The text counts from 1 and the data from 0: Load 42 carries 41.
        EXPECT_EQ(loads->itemData(count - 1).toInt(), count - 1);
    }
}

// With no load to show, the dialog still opens and its lists react, but OK has no record to write
// to.
TEST(RelayPropertyPanels, ABusWithoutPanelsWritesNothing) {
    PanelDialogJob job;
    ASSERT_TRUE(job.bus.AddSwitch(1, 2));
    job.TakeMarks();
    CRelayProperty dialog(&job.bus);
    ShowAndWait(&dialog);
    auto list = [&](int id) { return ControlId::Find<QComboBox>(&dialog, id); };
    EXPECT_EQ(list(P::IdPanelList)->count(), 0);
    EXPECT_EQ(list(P::IdLoadList)->count(), 0);
    EXPECT_EQ(list(P::IdTimerMode)->currentText(), u"Disable Timer"_s);
    EXPECT_EQ(list(P::IdBlinkMode)->currentText(), u"Disable Blink"_s);
    EXPECT_EQ(list(P::IdHornMode)->currentText(), u"Disable Horn"_s);
    // The number lists are filled but have no entry chosen, while the three mode lists show their
    // Disable entry.
    EXPECT_EQ(list(P::IdHours)->currentIndex(), -1);
    EXPECT_EQ(list(P::IdHornTwoSeconds)->currentIndex(), -1);
    // Hours run from 0 to 9 and minutes from 0 to 59; later tests store values beyond these.
    EXPECT_EQ(list(P::IdHours)->count(), 10);
    EXPECT_EQ(list(P::IdMinutes)->count(), 60);
    EXPECT_FALSE(list(P::IdHours)->isEnabled());
    EXPECT_FALSE(list(P::IdHornOneSeconds)->isEnabled());
    ChooseText(list(P::IdTimerMode), u"Enable Timer"_s);
    EXPECT_TRUE(list(P::IdHours)->isEnabled());
    Click(ControlId::Find(&dialog, P::IdOk));
    // The timer was switched on before OK, yet nothing is marked.
    EXPECT_EQ(job.TakeMarks(), 0);
}

TEST(RelayPropertyLists, ShowTheLoadAndEnableByMode) {
    SPropertyJob job;
    // The words stand in the order of kSettingIds: timer mode, hours, minutes, seconds, then five
    // for blink and three for horn. Most values differ, so two swapped lists would show.
    job.pRelays->m_aLoadProperties[0].anWord = {1, 9, 59, 30, 0, 1, 2, 3, 4, 1, 5, 6};
    job.Open();
    EXPECT_EQ(job.pDialog->windowTitle(), u"Relay Property"_s);
    EXPECT_EQ(job.Shown(P::IdLoadList), u"Load 1"_s);
    QStringList shown;
    for (int id : P::kSettingIds)
        shown << job.Shown(id);
    EXPECT_EQ(shown, (QStringList{u"Enable Timer"_s, u"9"_s, u"59"_s, u"30"_s, u"Disable Blink"_s, u"1"_s,
                                  u"2"_s, u"3"_s, u"4"_s, u"Enable Horn"_s, u"5"_s, u"6"_s}));
    // One pick in a mode list and the state that it must give to the lists it governs.
    struct SMode {
        int list;
        QString choice;
        std::vector<int> lists;
        bool enabled;
    };
    const std::vector<SMode> modes{
        {P::IdTimerMode, u"Disable Timer"_s, {P::IdHours, P::IdMinutes, P::IdSeconds}, false},
        {P::IdTimerMode, u"HiRes Timer"_s, {P::IdHours, P::IdMinutes, P::IdSeconds}, true},
        {P::IdTimerMode, u"Enable Timer"_s, {P::IdHours, P::IdMinutes, P::IdSeconds}, true},
        {P::IdBlinkMode,
         u"Enable Blink"_s,
         {P::IdBlinkOneMinutes, P::IdBlinkOneSeconds, P::IdBlinkTwoMinutes, P::IdBlinkTwoSeconds},
         true},
        {P::IdBlinkMode,
         u"Disable Blink"_s,
         {P::IdBlinkOneMinutes, P::IdBlinkOneSeconds, P::IdBlinkTwoMinutes, P::IdBlinkTwoSeconds},
         false},
        {P::IdHornMode, u"Disable Horn"_s, {P::IdHornOneSeconds, P::IdHornTwoSeconds}, false},
        {P::IdHornMode, u"Enable Horn"_s, {P::IdHornOneSeconds, P::IdHornTwoSeconds}, true},
    };
    // As loaded: the blink lists start disabled, the others enabled.
    EXPECT_FALSE(job.List(P::IdBlinkOneMinutes)->isEnabled());
    EXPECT_TRUE(job.List(P::IdHours)->isEnabled());
    EXPECT_TRUE(job.List(P::IdHornTwoSeconds)->isEnabled());
    // The rows build on each other: the record starts with timer and horn on and blink off, so the
    // first row for each mode is a real change.
    for (const SMode& mode : modes) {
        job.Choose(mode.list, mode.choice);
        for (int id : mode.lists)
            EXPECT_EQ(job.List(id)->isEnabled(), mode.enabled) << mode.choice.toStdString() << " " << id;
    }
    // The rows above left timer and horn enabled for Load 1. Load 2 has them off, so its lists
    // must be disabled again when it is shown.
    job.Choose(P::IdLoadList, u"Load 2"_s);
    EXPECT_EQ(job.Shown(P::IdTimerMode), u"Disable Timer"_s);
    EXPECT_EQ(job.Shown(P::IdHours), u"2"_s);
    EXPECT_FALSE(job.List(P::IdHours)->isEnabled());
    EXPECT_FALSE(job.List(P::IdHornOneSeconds)->isEnabled());
}

TEST(RelayPropertySave, MovingToAnotherLoadSavesTheOneShown) {
    SPropertyJob job;
    job.Open();
    job.Choose(P::IdLoadList, u"Load 3"_s);
    job.Choose(P::IdHornMode, u"Enable Horn"_s);
    job.Choose(P::IdHornOneSeconds, u"15"_s);
    // Still the old record: both edits are in the dialog alone until another load is chosen.
    EXPECT_EQ(job.pRelays->m_aLoadProperties[2].anWord, kDefaults);
    EXPECT_EQ(job.TakeMarks(), 0);
    job.Choose(P::IdLoadList, u"Load 4"_s);
    EXPECT_EQ(job.pRelays->m_aLoadProperties[2].anWord, With({{W::Horn, 1}, {W::HornOneSeconds, 15}}));
    // Mode and seconds changed, but the save of a load counts once.
    EXPECT_EQ(job.TakeMarks(), 1);
    EXPECT_EQ(job.Shown(P::IdHornMode), u"Disable Horn"_s);
    EXPECT_EQ(job.Shown(P::IdHornOneSeconds), u"0"_s);
    // Comes back from the record, since Load 4 had replaced these values in the lists.
    job.Choose(P::IdLoadList, u"Load 3"_s);
    EXPECT_EQ(job.Shown(P::IdHornMode), u"Enable Horn"_s);
    EXPECT_EQ(job.Shown(P::IdHornOneSeconds), u"15"_s);
    // A setting changed and changed back is no change.
    job.Choose(P::IdHours, u"5"_s);
    // 2 is the stored default. What counts is whether the load differs from its record at the
    // save, not how often a list was used.
    job.Choose(P::IdHours, u"2"_s);
    job.Choose(P::IdLoadList, u"Load 1"_s);
    EXPECT_EQ(job.TakeMarks(), 0);
    // Goes through the whole array, past the 16 relays of this panel, to catch a write at a wrong
    // index.
    for (int i = 0; i < CRelayDoc::kMaxRelays; ++i) {
        if (i != 2) {
            EXPECT_EQ(job.pRelays->m_aLoadProperties[static_cast<std::size_t>(i)].anWord, kDefaults) << i;
        }
    }
}

TEST(RelayPropertySave, AnotherPanelStartsAtItsFirstLoadAfterSaving) {
    SPropertyJob job;
    // Gives the first breaker a mode of its own, so the check below can tell its record from that
    // of the relay shown before.
    job.pBreakers->m_aLoadProperties[0].anWord[W::TimerMode] = 2;
    job.Open();
    job.Choose(P::IdLoadList, u"Load 5"_s);
    job.Choose(P::IdTimerMode, u"Enable Timer"_s);
    // A change of panel saves first: Load 5 of the relay panel, index 4, must be written before
    // the load list is filled anew.
    job.Choose(P::IdPanelList, u"<ID #3-8> Breaker Panel - MAIN"_s);
    EXPECT_EQ(job.pRelays->m_aLoadProperties[4].anWord, With({{W::TimerMode, 1}}));
    EXPECT_EQ(job.TakeMarks(), 1);
    // The position in the old list is not carried over: from Load 5 the dialog goes to Load 1.
    EXPECT_EQ(job.Shown(P::IdLoadList), u"Load 1"_s);
    EXPECT_EQ(EntriesOf(job.List(P::IdLoadList)), Loads(42));
    EXPECT_EQ(job.Shown(P::IdTimerMode), u"HiRes Timer"_s);
    job.Choose(P::IdLoadList, u"Load 42"_s);
    job.Choose(P::IdBlinkMode, u"Enable Blink"_s);
    job.Choose(P::IdBlinkTwoSeconds, u"45"_s);
    job.Press(P::IdOk);
    EXPECT_FALSE(job.pDialog->isVisible());
    // Load 42 is index 41, the last breaker, and OK saves it without a move to another load.
    EXPECT_EQ(job.pBreakers->m_aLoadProperties[41].anWord, With({{W::Blink, 1}, {W::BlinkTwoSeconds, 45}}));
    EXPECT_EQ(job.TakeMarks(), 1);
}

TEST(RelayPropertySave, CancelDropsOnlyTheLoadShown) {
    SPropertyJob job;
    job.Open();
    job.Choose(P::IdMinutes, u"30"_s);
    // This move already saves the 30 minutes of Load 1, so Cancel comes too late for them.
    job.Choose(P::IdLoadList, u"Load 2"_s);
    job.Choose(P::IdMinutes, u"45"_s);
    // Drops the 45 minutes of Load 2, which had not been saved. It does not roll back earlier
    // saves, hence the one mark below.
    job.Press(P::IdCancel);
    EXPECT_FALSE(job.pDialog->isVisible());
    EXPECT_EQ(job.pRelays->m_aLoadProperties[0].anWord, With({{W::TimerMinutes, 30}}));
    EXPECT_EQ(job.pRelays->m_aLoadProperties[1].anWord, kDefaults);
    EXPECT_EQ(job.TakeMarks(), 1);
}

TEST(RelayPropertySave, ADimmerOutputEditTouchesNoOtherRecord) {
    SPropertyJob job;
    // Each output gets its own index as a value, so a record read or written at the wrong place is
    // noticed: Load 4 must show 3.
    for (std::size_t i = 0; i < CDimmerDoc::kMaxOutputs; ++i)
        job.pDimmer->m_aLoadProperties[i].anWord[W::HornTwoSeconds] = static_cast<int>(i);
    // Copies of all three arrays, taken before the dialog opens, to compare with after the save.
    const auto dimmerBefore = job.pDimmer->m_aLoadProperties;
    const auto relaysBefore = job.pRelays->m_aLoadProperties;
    const auto breakersBefore = job.pBreakers->m_aLoadProperties;
    job.Open();
    job.Choose(P::IdPanelList, u"<ID #9-10> Dimmer Panel - STAGE"_s);
    EXPECT_EQ(EntriesOf(job.List(P::IdLoadList)), Loads(8));
    job.Choose(P::IdLoadList, u"Load 4"_s);
    EXPECT_EQ(job.Shown(P::IdHornTwoSeconds), u"3"_s);
    job.Choose(P::IdHornMode, u"Enable Horn"_s);
    job.Choose(P::IdHornTwoSeconds, u"59"_s);
    job.Press(P::IdOk);
    for (std::size_t i = 0; i < CDimmerDoc::kMaxOutputs; ++i) {
        Words expected = dimmerBefore[i].anWord;
        // Building on the defaults is right here, because this record differed from them just in
        // HornTwoSeconds, and that word is replaced.
        if (i == 3)
            expected = With({{W::Horn, 1}, {W::HornTwoSeconds, 59}});
        EXPECT_EQ(job.pDimmer->m_aLoadProperties[i].anWord, expected) << i;
    }
    EXPECT_EQ(job.pRelays->m_aLoadProperties, relaysBefore);
    EXPECT_EQ(job.pBreakers->m_aLoadProperties, breakersBefore);
}

TEST(RelayPropertySave, AStoredValueTheListLacksStaysUntilItsListIsUsed) {
    SPropertyJob job;
    // Mode 7, 12 hours and 75 minutes have no entry in their lists, which then show their first
    // one.
    job.pRelays->m_aLoadProperties[0].anWord = {7, 12, 75, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    job.Open();
    EXPECT_EQ(job.Shown(P::IdTimerMode), u"Disable Timer"_s);
    EXPECT_EQ(job.Shown(P::IdHours), u"0"_s);
    EXPECT_EQ(job.Shown(P::IdMinutes), u"0"_s);
    // The lists follow the stored mode, not the entry shown for it.
    EXPECT_TRUE(job.List(P::IdHours)->isEnabled());
    job.Choose(P::IdHornMode, u"Enable Horn"_s);
    job.Choose(P::IdMinutes, u"20"_s);
    job.Press(P::IdOk);
    // Minutes went from 75 to 20 and horn from 0 to 1, because those lists were used. Mode 7 and
    // 12 hours stay as stored, although the dialog showed other entries for them.
    EXPECT_EQ(job.pRelays->m_aLoadProperties[0].anWord, (Words{7, 12, 20, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
}

// The entry shown for a stored value the list lacks is a real choice once the user picks it.
TEST(RelayPropertySave, PickingTheEntryShownForAStoredValueTheListLacksStoresIt) {
    SPropertyJob job;
    job.pRelays->m_aLoadProperties[0].anWord = {7, 12, 75, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    job.Open();
    ASSERT_EQ(job.Shown(P::IdTimerMode), u"Disable Timer"_s);
    ASSERT_EQ(job.Shown(P::IdHours), u"0"_s);
    // The entry does not change, but it is picked, and that must be enough to replace the stored 7
    // with 0. The hours list is then disabled.
    job.Choose(P::IdTimerMode, u"Disable Timer"_s);
    EXPECT_FALSE(job.List(P::IdHours)->isEnabled());
    job.Choose(P::IdHours, u"0"_s);
    job.Choose(P::IdLoadList, u"Load 2"_s);
    // Mode and hours were picked and are now 0; the minutes list was left alone, so 75 remains.
    EXPECT_EQ(job.pRelays->m_aLoadProperties[0].anWord, (Words{0, 0, 75, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(job.TakeMarks(), 1);
    // Picking the entry a load already holds is no change.
    job.Choose(P::IdHours, u"2"_s);
    // Load 2 already held 2 hours, so picking 2 again leaves nothing to save.
    job.Choose(P::IdLoadList, u"Load 3"_s);
    EXPECT_EQ(job.TakeMarks(), 0);
}

TEST(RelayPropertySave, UndoTakesASavedEditBack) {
    SPropertyJob job;
    job.Open();
    job.Choose(P::IdTimerMode, u"Enable Timer"_s);
    job.Choose(P::IdHours, u"8"_s);
    job.Press(P::IdOk);
    // Both edits went in with one OK, so one undo must take them back together and one redo
    // restore them.
    const Words edited = With({{W::TimerMode, 1}, {W::TimerHours, 8}});
    ASSERT_EQ(job.pRelays->m_aLoadProperties[0].anWord, edited);
    ASSERT_TRUE(job.bus.Undo(true));
    // pRelays was taken before the undo and is read again, which relies on the bus restoring the
    // same device object.
    EXPECT_EQ(job.pRelays->m_aLoadProperties[0].anWord, kDefaults);
    ASSERT_TRUE(job.bus.Redo(true));
    EXPECT_EQ(job.pRelays->m_aLoadProperties[0].anWord, edited);
}

} // namespace
