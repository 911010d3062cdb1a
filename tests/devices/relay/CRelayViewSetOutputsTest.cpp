/*
 * Runs the dialog behind the form's three "Set" buttons and checks that what it applies reaches
 * both the panel and the open form. RunFromButton prepares the dialog's answers, clicks the button
 * and returns what was seen while the dialog was still open. The tests then compare that with the
 * panel, the form after closing and the number of marks the job received. The panel starts in
 * eight-zone mode because the zones button is enabled only while the form shows zones.
 */
#include "RelayFormFixture.h"

#include "CMarkCounter.h"
#include "UiDriver.h"
#include "devices/relay/CSetRelayOutputsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <array>
#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;
using Dlg = CSetOutputsBase;

namespace {

// The relay form of an eight-relay panel in eight-zone mode, its job's marks counted.
class RelayFormSetOutputs : public RelayFormFixture {
protected:
    // The mode is set before Open so that the form is built with zones. The mark count is cleared
    // last, so it covers nothing but the test's own steps.
    void SetUp() override {
        RelayFormFixture::SetUp();
        Panel(1)->m_nPanelMode = CRelayDoc::ModeEightZones;
        bus.SetHost(&marks);
        Open(1);
        marks.nMarks = 0;
    }
    // The host must be detached here: marks belongs to this class and is destroyed before the
    // base's bus, which would otherwise keep a pointer to it.
    void TearDown() override {
        RelayFormFixture::TearDown();
        bus.SetHost(nullptr);
    }

    // What the dialog showed and what the form showed while it was still open.
    struct SSeen {
        QString caption;
        // Stays at -1 when the window that opened is not the outputs dialog, so the mode check
        // fails instead of passing by chance.
        int mode = -1;
        QStringList formTexts;
    };

    // Clicks the button; in the dialog it opens, picks entry, ticks the relays, applies, notes
    // the form's column for those relays, and closes with OK.
    SSeen RunFromButton(int button, const QString& entry, const std::vector<int>& ticks, int column) {
        SSeen seen;
        // The handler is set up before the click that opens the dialog, and it fills seen by
        // reference, so seen is complete once Click has returned.
        WhenModal([&](QWidget* window) {
            auto* dialog = qobject_cast<CSetRelayOutputsDlg*>(window);
            seen.caption = window->windowTitle();
            // Any other window is just closed with OK, which lets the test end with failed checks
            // and not hang on an open dialog.
            if (dialog) {
                seen.mode = dialog->GetMode();
                auto* list = ControlId::Find<QComboBox>(dialog, Dlg::IdValueList);
                Pick(list, list->findText(entry));
                for (int i : ticks)
                    QTest::mouseClick(
                        ControlId::Find<QCheckBox>(dialog, Dlg::IdFirstRow + Dlg::kRowStride * i),
                        Qt::LeftButton);
                QTest::mouseClick(ControlId::Find(dialog, Dlg::IdApply), Qt::LeftButton);
                // Read between Apply and OK, so these texts show that the form follows at Apply
                // and does not wait for the dialog to close.
                for (int i : ticks)
                    seen.formTexts << Control<QComboBox>(Row(i, column))->currentText();
            }
            QTest::mouseClick(ControlId::Find(window, Dlg::IdOk), Qt::LeftButton);
        });
        Click(button);
        EXPECT_TRUE(AllModalAnswersUsed());
        return seen;
    }

    CMarkCounter marks;
};

struct SButtonCase {
    const char* name;
    int button;
    int mode;
    const char16_t* caption;
    const char16_t* entry;
    int column;
    const char16_t* shown;
    // A pointer to the panel's array that the button edits, which lets one test body check types,
    // voltages and zones alike.
    std::array<int, CRelayDoc::kMaxRelays> CRelayDoc::*field;
    int stored;
};

void PrintTo(const SButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class RelayFormSetButtons : public RelayFormSetOutputs, public ::testing::WithParamInterface<SButtonCase> {};

TEST_P(RelayFormSetButtons, OpenTheirModeAndTheFormShowsWhatWasApplied) {
    const SButtonCase& c = GetParam();
    CRelayDoc* doc = Panel(1);
    const SSeen seen = RunFromButton(c.button, QString::fromUtf16(c.entry), {1, 4}, c.column);
    EXPECT_EQ(seen.caption, QString::fromUtf16(c.caption));
    EXPECT_EQ(seen.mode, c.mode);
    EXPECT_EQ(seen.formTexts, QStringList(2, QString::fromUtf16(c.shown)));
    // Relays 2 and 5 were ticked; the others must keep the 0 they started with.
    for (int i = 0; i < doc->m_nRelayCount; ++i)
        EXPECT_EQ((doc->*c.field)[static_cast<std::size_t>(i)], i == 1 || i == 4 ? c.stored : 0) << i;
    // Two relays changed and OK followed Apply, yet the job is marked once.
    EXPECT_EQ(marks.nMarks, 1);
}

// The dialog and the form may word one value differently: "277V Emergency" in the dialog reads
// "277V-E" in the row and is stored as 3. "Zone 6" is stored as 6, so stored zones count from one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelayFormSetButtons,
    ::testing::Values(SButtonCase{"RelayTypes", CRelayView::IdSetRelayTypes, Dlg::ModeRelayType,
                                  u"Set Relay Types", u"SPDT", CRelayView::ColType, u"SPDT",
                                  &CRelayDoc::m_anRelayType, CRelayDoc::RelayDoubleThrow},
                      SButtonCase{"Voltage", CRelayView::IdSetVoltage, Dlg::ModeVoltage, u"Set Voltage",
                                  u"277V Emergency", CRelayView::ColVolts, u"277V-E", &CRelayDoc::m_anVoltage,
                                  3},
                      SButtonCase{"Zones", CRelayView::IdSetZones, Dlg::ModeZone, u"Set Zones", u"Zone 6",
                                  CRelayView::ColZone, u"Z6", &CRelayDoc::m_anZone, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// Two-pole relays take the position below them: the form shows those as their partners'
// and counts them, as soon as they are applied and again once the dialog closes.
TEST_F(RelayFormSetOutputs, TwoPoleRelaysShowTheirPartnersAndAreCounted) {
    const SSeen seen = RunFromButton(CRelayView::IdSetRelayTypes, u"DPNC"_s, {0, 1}, CRelayView::ColType);
    EXPECT_EQ(seen.formTexts, QStringList(2, u"DPNC"_s));
    // Relays at index 0 and 1 take the positions two further on, index 2 and 3, which show the
    // type but cannot be edited.
    for (int paired : {2, 3}) {
        auto* type = Control<QComboBox>(Row(paired, CRelayView::ColType));
        EXPECT_EQ(type->currentText(), u"DPNC"_s) << paired;
        EXPECT_FALSE(type->isEnabled()) << paired;
    }
    EXPECT_EQ(Control<QLabel>(CRelayView::IdTwoPole)->text(), u"2"_s);
    // The two second poles are not counted as relays: 8 positions less 2 give 6.
    EXPECT_EQ(Control<QLabel>(CRelayView::IdTotal)->text(), u"6"_s);
    EXPECT_EQ(marks.nMarks, 1);
}

TEST_F(RelayFormSetOutputs, AnObsoleteTypePickedInTheDialogWarnsAsTheFormDoes) {
    // The expected message has to be queued before the dialog runs, because the warning comes up
    // while the type is being applied or chosen.
    prompt.Expect(u"Relay type @Z/NC is obsolete. Please choose a supported relay type."_s);
    RunFromButton(CRelayView::IdSetRelayTypes, u"@Z/NC"_s, {5}, CRelayView::ColType);
    EXPECT_TRUE(prompt.AllAnswered());
    EXPECT_EQ(prompt.Messages().value(0).icon, CPrompt::Icon::Warning);
    // The warning does not refuse the choice: the obsolete type is stored all the same.
    EXPECT_EQ(Panel(1)->m_anRelayType[5], CRelayDoc::RelayZeroCross);
}

} // namespace
