/*
 * Drives the relay outputs dialog and the load settings dialog as a user would, saves the job,
 * opens it in a second job and compares what the dialogs then show. Small helpers each open one
 * dialog, act on it and let it go. The writing helpers press OK, while the reading helpers leave
 * without it. Setup has to come first and its marks be taken off, because the edits are checked by
 * how many marks each dialog leaves.
 */
#include "devices/breaker/CBreakerDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/loads/CRelayProperty.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/relay/CSetRelayOutputsDlg.h"

#include "PanelDialogJob.h"
#include "platform/ControlId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using P = CRelayProperty;
using S = CSetOutputsBase;

namespace {

// What a user does in one dialog: open it, act, press a button.
void SetOutputs(PanelDialogJob& job, CRelayDoc& relays, int mode, const QString& value,
                const std::vector<int>& relayNumbers) {
    // mode selects the property being edited: this test uses 0 for relay types, 1 for voltages and
    // 2 for zones.
    CSetRelayOutputsDlg dialog(relays, nullptr, mode);
    ShowAndWait(&dialog);
    // The value must be chosen before the rows are clicked, since a click gives its relay the
    // value then current in the list.
    ChooseText(ControlId::Find<QComboBox>(&dialog, S::IdValueList), value);
    for (int number : relayNumbers)
        Click(ControlId::Find(&dialog, S::IdFirstRow + S::kRowStride * (number - 1)));
    Click(ControlId::Find(&dialog, S::IdOk));
    // One OK counts as one mark however many relays were clicked; ten relays in the first call
    // below still give 1.
    EXPECT_EQ(job.TakeMarks(), 1) << value.toStdString();
}

// The texts the rows show, relay by relay.
QStringList RowValues(CRelayDoc& relays, int mode) {
    CSetRelayOutputsDlg dialog(relays, nullptr, mode);
    ShowAndWait(&dialog);
    QStringList values;
    // Row i starts at IdFirstRow + kRowStride * i, and the label with its value has the next id.
    // Index 0 is relay 1.
    for (int i = 0; i < relays.GetUsedPositions(); ++i)
        values << ControlId::Find<QLabel>(&dialog, S::IdFirstRow + S::kRowStride * i + 1)->text();
    return values;
}

// The choices are pairs of control id and entry text, applied in the order given, so a mode is
// chosen before the times that go with it.
struct SLoadEdit {
    QString panel;
    QString load;
    std::vector<std::pair<int, QString>> choices;
};

// Edits several loads in one showing of the dialog and presses OK once. Moving on to another panel
// or load must therefore keep what was set for the previous one.
void EditLoads(CBolvarDoc& bus, const std::vector<SLoadEdit>& edits) {
    CRelayProperty dialog(&bus);
    ShowAndWait(&dialog);
    for (const SLoadEdit& edit : edits) {
        ChooseText(ControlId::Find<QComboBox>(&dialog, P::IdPanelList), edit.panel);
        ChooseText(ControlId::Find<QComboBox>(&dialog, P::IdLoadList), edit.load);
        for (const auto& [id, text] : edit.choices)
            ChooseText(ControlId::Find<QComboBox>(&dialog, id), text);
    }
    Click(ControlId::Find(&dialog, P::IdOk));
}

// Returns the texts in the order of kSettingIds: timer mode, hours, minutes, seconds, five blink
// settings, horn mode and the two horn times.
QStringList ShownSettings(CBolvarDoc& bus, const QString& panel, const QString& load) {
    CRelayProperty dialog(&bus);
    ShowAndWait(&dialog);
    ChooseText(ControlId::Find<QComboBox>(&dialog, P::IdPanelList), panel);
    auto* loads = ControlId::Find<QComboBox>(&dialog, P::IdLoadList);
    // Choosing the panel may already bring up the wanted load, and then the choice is skipped.
    if (loads->currentText() != load)
        ChooseText(loads, load);
    QStringList shown;
    for (int id : P::kSettingIds)
        shown << ControlId::Find<QComboBox>(&dialog, id)->currentText();
    return shown;
}

// The ID range follows from address and size: 48 relays from address 1 take 1-6, 42 breakers from
// 7 take 7-12 and 8 dimmer outputs from 13 take 13-14.
const QString kRelayPanel = u"<ID #1-6> Relay Panel - EAST"_s;
const QString kBreakerPanel = u"<ID #7-12> Breaker Panel - MAIN"_s;
const QString kDimmerPanel = u"<ID #13-14> Dimmer Panel - STAGE"_s;

TEST(PanelDialogsJob, OutputsAndLoadSettingsSurviveASaveAndAReopen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"JOB.bus2"_s);
    {
        PanelDialogJob job;
        CRelayDoc* relays = job.AddRelays(1, 48, u"EAST"_s);
        job.AddBreakers(7, 42, u"MAIN"_s);
        job.AddDimmer(13, 8, u"STAGE"_s);
        relays->m_nPanelMode = CRelayDoc::ModeSixteenZones;
        // Drops the marks made by adding the panels, so that the first SetOutputs call can expect
        // exactly 1.
        job.TakeMarks();

        SetOutputs(job, *relays, 0, u"SCR/NC"_s, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
        // A two-pole relay also takes the relay two numbers further on: 1 takes 3, 2 takes 4 and
        // 21 takes 23.
        SetOutputs(job, *relays, 0, u"DPNC"_s, {1, 2, 21});
        // Relay 4 is the second half of the pair 2 and 4, so this click is expected to change
        // nothing.
        SetOutputs(job, *relays, 1, u"277V Emergency"_s, {1, 4, 11, 12});
        SetOutputs(job, *relays, 2, u"Zone 12"_s, {31, 32, 33});
        EditLoads(job.bus, {
                               {kRelayPanel,
                                u"Load 3"_s,
                                {{P::IdTimerMode, u"Enable Timer"_s},
                                 {P::IdHours, u"1"_s},
                                 {P::IdMinutes, u"30"_s},
                                 {P::IdSeconds, u"15"_s},
                                 {P::IdHornMode, u"Enable Horn"_s},
                                 {P::IdHornOneSeconds, u"10"_s}}},
                               {kBreakerPanel,
                                u"Load 40"_s,
                                {{P::IdTimerMode, u"HiRes Timer"_s},
                                 {P::IdHours, u"0"_s},
                                 {P::IdMinutes, u"5"_s},
                                 {P::IdHornMode, u"Enable Horn"_s},
                                 {P::IdHornOneSeconds, u"20"_s},
                                 {P::IdHornTwoSeconds, u"30"_s}}},
                               {kDimmerPanel,
                                u"Load 8"_s,
                                {{P::IdTimerMode, u"Enable Timer"_s},
                                 {P::IdHours, u"9"_s},
                                 {P::IdMinutes, u"59"_s},
                                 {P::IdSeconds, u"59"_s},
                                 {P::IdHornMode, u"Enable Horn"_s}}},
                           });
        // One mark for each of the three loads edited, although OK was pressed only once.
        EXPECT_EQ(job.TakeMarks(), 3);
        ASSERT_TRUE(job.bus.OnSaveDocument(path));
    }

    // A separate job, filled from the file alone; the first one is already destroyed when its
    // block ends.
    PanelDialogJob reopened;
    ASSERT_TRUE(reopened.bus.OnOpenDocument(path));
    auto* relays = dynamic_cast<CRelayDoc*>(reopened.bus.GetItem(1));
    ASSERT_NE(relays, nullptr);
    QStringList types(48, u"NC"_s);
    for (int r = 11; r <= 20; ++r)
        types[r - 1] = u"SCR/NC"_s;
    for (int r : {1, 2, 3, 4, 21, 23})
        types[r - 1] = u"DPNC"_s; // relays 3, 4 and 23 belong to the two-pole relays above them
    EXPECT_EQ(RowValues(*relays, 0), types);
    const QStringList volts = RowValues(*relays, 1);
    // The pair 1 and 3 shows the chosen 277V Emergency as 480V-E, its two-pole voltage. Relays 2
    // and 4 keep 208V-N.
    EXPECT_EQ(volts.mid(0, 4), (QStringList{u"480V-E"_s, u"208V-N"_s, u"480V-E"_s, u"208V-N"_s}));
    EXPECT_EQ(volts.mid(10, 3), (QStringList{u"277V-E"_s, u"277V-E"_s, u"120V-N"_s}));
    const QStringList zones = RowValues(*relays, 2);
    // Index 29 is relay 30, so the slice holds the three zoned relays 31 to 33 and one untouched
    // neighbour on each side.
    EXPECT_EQ(zones.mid(29, 5), (QStringList{u"N/A"_s, u"Zone 12"_s, u"Zone 12"_s, u"Zone 12"_s, u"N/A"_s}));

    EXPECT_EQ(ShownSettings(reopened.bus, kRelayPanel, u"Load 3"_s),
              (QStringList{u"Enable Timer"_s, u"1"_s, u"30"_s, u"15"_s, u"Disable Blink"_s, u"0"_s, u"0"_s,
                           u"0"_s, u"0"_s, u"Enable Horn"_s, u"10"_s, u"0"_s}));
    EXPECT_EQ(ShownSettings(reopened.bus, kBreakerPanel, u"Load 40"_s),
              (QStringList{u"HiRes Timer"_s, u"0"_s, u"5"_s, u"0"_s, u"Disable Blink"_s, u"0"_s, u"0"_s,
                           u"0"_s, u"0"_s, u"Enable Horn"_s, u"20"_s, u"30"_s}));
    EXPECT_EQ(ShownSettings(reopened.bus, kDimmerPanel, u"Load 8"_s),
              (QStringList{u"Enable Timer"_s, u"9"_s, u"59"_s, u"59"_s, u"Disable Blink"_s, u"0"_s, u"0"_s,
                           u"0"_s, u"0"_s, u"Enable Horn"_s, u"0"_s, u"0"_s}));
    auto* breakers = dynamic_cast<CBreakerDoc*>(reopened.bus.GetItem(7));
    ASSERT_NE(breakers, nullptr);
    // Load 40 is index 39. The words follow the order of the settings shown: 2 is HiRes Timer, 0
    // and 5 the hours and minutes, 1 the enabled horn, 20 and 30 its times.
    EXPECT_EQ(breakers->m_aLoadProperties[39].anWord,
              (std::array<int, 12>{2, 0, 5, 0, 0, 0, 0, 0, 0, 1, 20, 30}));
    // Opening the file and showing its values in six dialogs must leave the job unmarked.
    EXPECT_EQ(reopened.TakeMarks(), 0);
}

} // namespace
