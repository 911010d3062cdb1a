/*
 * Checks what the relay form shows once it is opened on a panel: how many rows, lines and zones
 * appear, what the fields read, and how the mounting list and the enclosure size follow later
 * choices. The usual pattern is to write the panel's fields directly, call Open, then read the
 * controls by id. Row and Zone turn a zero-based relay or zone plus a column into such an id.
 * Direct writes go past the form, so the modified flag tells whether the form itself changed the
 * job.
 */
#include "RelayFormFixture.h"

#include "views/CMyButton.h"
#include "views/CMyEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// One panel setup and what the form must show for it. storedMode is written to the panel while
// modeShown is what the mode list reads, and the two may disagree. A zones value of 0 means that
// the rows show zone text in place of the zone control.
struct SLayoutCase {
    const char* label;
    int model;
    int storedMode;
    int relays;
    int lines;
    const char* modeShown;
    bool modeEnabled;
    int zones;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its label
// and not as a dump of bytes.
void PrintTo(const SLayoutCase& c, std::ostream* os) {
    *os << c.label;
}

using RelayFormFill = RelayFormFixture;

class RelayFormLayout : public RelayFormFixture, public ::testing::WithParamInterface<SLayoutCase> {};

TEST_P(RelayFormLayout, ShowsTheRowsAndZonesOfTheModelAndMode) {
    const SLayoutCase& c = GetParam();
    // Room for the largest panel.
    ASSERT_EQ(bus.ResizeItem(1, 6), 1);
    CRelayDoc* doc = Panel(1);
    doc->m_nModel = c.model;
    // The model is written past the form, so the relay count has to be set to match it by hand.
    doc->m_nRelayCount = CRelayDoc::GetModelRelayCount(c.model);
    doc->m_nPanelMode = c.storedMode;
    Open(1);

    // Relays that share a line have the same top, so the set keeps one entry per line: 48 relays
    // in two columns leave 24 tops.
    QSet<int> lineTops;
    // Runs to the largest panel and not to the case's own count, so that rows past the last relay
    // are checked to be hidden too.
    for (int i = 0; i < CRelayDoc::kMaxRelays; ++i) {
        QWidget* button = Control(Row(i, CRelayView::ColState));
        // A control that was not found counts as hidden, and isVisibleTo ignores whether the form
        // itself is on the screen.
        const bool shown = button && button->isVisibleTo(form.get());
        EXPECT_EQ(shown, i < c.relays) << "relay " << i + 1;
        if (shown)
            lineTops.insert(button->y());
        if (i < c.relays) {
            QWidget* zone = Control(Row(i, CRelayView::ColZone));
            QWidget* zoneText = Control(Row(i, CRelayView::ColZoneText));
            // Exactly one of the two zone controls may show in a row: the zone when the mode has
            // zones, the text when it has none.
            EXPECT_EQ(zone && zone->isVisibleTo(form.get()), c.zones > 0);
            EXPECT_EQ(zoneText && zoneText->isVisibleTo(form.get()), c.zones == 0);
        }
    }
    EXPECT_EQ(lineTops.size(), c.lines);
    auto* mode = Control<QComboBox>(CRelayView::IdPanelMode);
    EXPECT_EQ(mode->currentText(), QString::fromLatin1(c.modeShown));
    EXPECT_EQ(mode->isEnabled(), c.modeEnabled);
    // Zones are set at once only while the form shows them.
    EXPECT_EQ(Control(CRelayView::IdSetZones)->isEnabled(), c.zones > 0);
    // Models 1 and 2 must not offer sixteen zones, while models 3 and up must, even when a case
    // shows another mode. Model 0 is left out here because its list is disabled.
    if (c.model == 1 || c.model == 2) {
        EXPECT_LT(mode->findText(u"16 Zone"_s), 0);
    } else if (c.model >= 3) {
        EXPECT_GE(mode->findText(u"16 Zone"_s), 0);
    }
    for (int j = 0; j < CRelayDoc::kMaxZones; ++j) {
        QWidget* zone = Control(Zone(j, CRelayView::ZoneColName));
        EXPECT_EQ(zone && zone->isVisibleTo(form.get()), j < c.zones) << "zone " << j + 1;
    }
    // Opening must not correct the panel. In the model 1 case the list reads "8 Zone" for a stored
    // mode of 2, and the 2 has to survive.
    EXPECT_EQ(doc->m_nPanelMode, c.storedMode);
    EXPECT_FALSE(bus.IsModified());
}

// The model 0 and model 1 cases pair a stored mode with a different shown one. Models 5 and 6 put
// one relay on a line, so their line count equals the relay count, where the others show two
// relays to a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelayFormLayout,
    ::testing::Values(SLayoutCase{"Model0AlwaysDiscrete", 0, 2, 4, 2, "Discrete", false, 0},
                      SLayoutCase{"Model5OnePerLine", 5, 0, 4, 4, "Discrete", true, 0},
                      SLayoutCase{"Model6EightZones", 6, 1, 8, 8, "8 Zone", true, 8},
                      SLayoutCase{"Model1HoldsEightZones", 1, 2, 8, 4, "8 Zone", true, 8},
                      SLayoutCase{"Model2Discrete", 2, 0, 16, 8, "Discrete", true, 0},
                      SLayoutCase{"Model3EightZones", 3, 1, 32, 16, "8 Zone", true, 8},
                      SLayoutCase{"Model4SixteenZones", 4, 2, 48, 24, "16 Zone", true, 16},
                      SLayoutCase{"Model7SixteenZones", 7, 2, 16, 8, "16 Zone", true, 16}),
    [](const auto& info) { return std::string(info.param.label); });

// Seven relays fill three pairs and leave relay 7, index 6, alone on a fourth line. Rounding the
// line count down would hide or clip that row.
TEST_F(RelayFormFill, AnOddRelayCountShowsItsLastRow) {
    CRelayDoc* doc = Panel(1);
    doc->m_nRelayCount = 7;
    Open(1);
    QWidget* last = Control(Row(6, CRelayView::ColLoadName));
    ASSERT_TRUE(last->isVisibleTo(form.get()));
    // The row is placed relative to its parent, so its bottom edge is held against the parent's
    // height to show that it is not cut off.
    EXPECT_LE(last->geometry().bottom(), last->parentWidget()->height());
}

TEST_F(RelayFormFill, LongLoadNamesAndTheLongestEnclosureSizeShowWhole) {
    ASSERT_EQ(bus.ResizeItem(1, 2), 1);
    CRelayDoc* doc = Panel(1);
    doc->m_nModel = 7;
    doc->m_nRelayCount = 16;
    // The size text does not follow a model that is written directly, so it is worked out again
    // before the form reads it.
    doc->UpdateStandardDimensions();
    for (int i : {0, 1})
        doc->m_astrLoadName[static_cast<std::size_t>(i)] = u"PARKING LOT WEST"_s;
    Open(1);
    auto* dimensions = Control<CMyEdit>(CRelayView::IdDimensions);
    EXPECT_EQ(dimensions->text(), u"17.1\"H x 10.6\"W x 3.125\"D"_s);
    EXPECT_GE(dimensions->width(), dimensions->WidthFor(dimensions->text()));
    // Relays 1 and 2 are the first rows of the left and right columns, so both column widths are
    // tested.
    for (int i : {0, 1}) {
        auto* name = Control<CMyEdit>(Row(i, CRelayView::ColLoadName));
        EXPECT_GE(name->width(), name->WidthFor(name->text())) << i;
    }
    // The right-hand column starts after the left one ends.
    EXPECT_LT(Control(Row(0, CRelayView::ColLoadName))->geometry().right(),
              Control(Row(1, CRelayView::ColState))->x());
}

TEST_F(RelayFormFill, FillsTheFieldsFromThePanel) {
    CRelayDoc* doc = Panel(1);
    doc->m_strName = u"Lobby"_s;
    doc->m_strLocation = u"Room 12"_s;
    doc->m_strComments = u"first\r\nsecond"_s;
    doc->m_anRelayType[0] = CRelayDoc::RelaySpace;
    doc->m_astrLoadName[1] = u"SPARE"_s;
    doc->m_astrLoadName[2] = u"Corridor"_s;
    doc->m_nPolarity = CRelayDoc::PolarityNO;
    Open(1);
    EXPECT_EQ(Control<QLineEdit>(CRelayView::IdName)->text(), u"Lobby"_s);
    EXPECT_EQ(Control<QLineEdit>(CRelayView::IdLocation)->text(), u"Room 12"_s);
    // The panel keeps a zero-based index, and the form shows it counted from one.
    EXPECT_EQ(Control<QLineEdit>(CRelayView::IdLcpNumber)->text(), QString::number(doc->m_nLcpIndex + 1));
    EXPECT_EQ(Control<QLineEdit>(CRelayView::IdAddress)->text(), u"1"_s);
    EXPECT_EQ(Control<QComboBox>(CRelayView::IdModel)->currentText(), u"TK 3108"_s);
    EXPECT_EQ(Control<QLabel>(CRelayView::IdStandardLabel)->text(), u"NO:"_s);
    EXPECT_EQ(Control<QLabel>(CRelayView::IdSpaces)->text(), u"1"_s);
    EXPECT_EQ(Control<QLabel>(CRelayView::IdSpare)->text(), u"1"_s);
    // The total leaves out the space but not the spare: 8 positions less 1 space give 7, and the
    // label beside it shows the same number with two digits.
    EXPECT_EQ(Control<QLabel>(CRelayView::IdTotal)->text(), u"7"_s);
    EXPECT_EQ(Control<QLabel>(CRelayView::IdRelayTotal)->text(), u"/07"_s);
    EXPECT_EQ(Control<QComboBox>(Row(0, CRelayView::ColType))->currentText(), u"Space"_s);
    EXPECT_EQ(Control<QLineEdit>(Row(2, CRelayView::ColLoadName))->text(), u"Corridor"_s);
    // The panel's text uses CR LF, whereas the edit control hands its lines back with a bare LF.
    EXPECT_EQ(Control<QPlainTextEdit>(CRelayView::IdComments)->toPlainText(), u"first\nsecond"_s);
    // Models 1 and 2 have a hinged door only.
    EXPECT_EQ(Control<QComboBox>(CRelayView::IdDoor)->currentText(), u"HD"_s);
    EXPECT_FALSE(Control(CRelayView::IdDoor)->isEnabled());
    EXPECT_TRUE(Control(CRelayView::IdSetRelayTypes)->isEnabled());
    EXPECT_TRUE(Control(CRelayView::IdSetVoltage)->isEnabled());
}

TEST_F(RelayFormFill, APairedPositionShowsItsPartnerDisabled) {
    CRelayDoc* doc = Panel(1);
    doc->m_anRelayType[0] = CRelayDoc::RelayTwoPoleNC;
    doc->m_anVoltage[0] = 1;
    doc->m_astrLoadName[0] = u"Pump"_s;
    // This name is stored on the second pole itself. It must stay out of sight, because the row
    // shows the name of the relay that owns the pair.
    doc->m_astrLoadName[2] = u"hidden"_s;
    doc->m_astrLineFeedPanel[2] = u"LP2"_s;
    Open(1);
    // Relay 3 sits below relay 1 and is the second pole.
    auto* type = Control<QComboBox>(Row(2, CRelayView::ColType));
    EXPECT_EQ(type->currentData().toInt(), CRelayDoc::RelayTwoPoleNC);
    EXPECT_FALSE(type->isEnabled());
    auto* volts = Control<QComboBox>(Row(2, CRelayView::ColVolts));
    EXPECT_EQ(volts->currentText(), u"480V-N"_s);
    EXPECT_FALSE(volts->isEnabled());
    auto* load = Control<QLineEdit>(Row(2, CRelayView::ColLoadName));
    EXPECT_EQ(load->text(), u"Pump"_s);
    EXPECT_FALSE(load->isEnabled());
    // The feed panel is the exception among the paired row's fields: it stays the row's own value
    // and can still be edited.
    auto* feed = Control<QLineEdit>(Row(2, CRelayView::ColFeedPanel));
    EXPECT_EQ(feed->text(), u"LP2"_s);
    EXPECT_TRUE(feed->isEnabled());
}

// Relies on the two mounting lists parsed in SetUpTestSuite. The first has Flush and Surface, so a
// stored 1 reads "Surface"; the list after the change holds a single entry.
TEST_F(RelayFormFill, NemaRatingRefillsTheMountingListAndKeepsThePosition) {
    CRelayDoc* doc = Panel(1);
    doc->m_nModel = 3;
    doc->m_nRelayCount = 32;
    ASSERT_EQ(bus.ResizeItem(1, 4), 1);
    doc->m_nMounting = 1;
    Open(1);
    auto* mounting = Control<QComboBox>(CRelayView::IdMounting);
    EXPECT_EQ(mounting->currentText(), u"Surface"_s);
    EXPECT_TRUE(Control(CRelayView::IdNoKnockouts)->isEnabled());
    Choose(CRelayView::IdNema, 3);
    EXPECT_EQ(doc->m_nNemaRating, 3);
    EXPECT_TRUE(bus.IsModified());
    EXPECT_EQ(mounting->count(), 1);
    // The stored 1 has no match in the one-entry list, so nothing is selected. The panel keeps its
    // 1 rather than being moved to the entry that is left.
    EXPECT_EQ(mounting->currentIndex(), -1);
    EXPECT_EQ(doc->m_nMounting, 1);
    EXPECT_FALSE(Control(CRelayView::IdNoKnockouts)->isEnabled());
}

// The add stores the model's enclosure, and each model chosen its own, until the user types
// one; showing the form writes none.
TEST_F(RelayFormFill, TheEnclosureSizeIsProposedUntilTheUserTypesOne) {
    CRelayDoc* doc = Panel(1);
    EXPECT_EQ(doc->m_strDimensions, u"18\"H x 12\"W x 6\"D"_s);
    // Model 4 has 48 relays, so the panel is given its six addresses before the form can offer
    // that choice.
    ASSERT_EQ(bus.ResizeItem(1, 6), 1);
    Open(1);
    EXPECT_EQ(Control<QLineEdit>(CRelayView::IdDimensions)->text(), u"18\"H x 12\"W x 6\"D"_s);
    // The size is still the proposed one here, so choosing a model replaces it. The choice goes
    // through the list because a direct write would not run the form's own update.
    Choose(CRelayView::IdModel, 4);
    EXPECT_EQ(doc->m_strDimensions, u"37.5\"H x 20\"W x 6\"D"_s);

    Type(CRelayView::IdDimensions, u"40\"H x 20\"W x 8\"D"_s);
    EXPECT_EQ(doc->m_strDimensions, u"40\"H x 20\"W x 8\"D"_s);
    // With a typed size in place, another model must leave both the panel and the field alone.
    Choose(CRelayView::IdModel, 3);
    EXPECT_EQ(doc->m_strDimensions, u"40\"H x 20\"W x 8\"D"_s);
    EXPECT_EQ(Control<QLineEdit>(CRelayView::IdDimensions)->text(), u"40\"H x 20\"W x 8\"D"_s);
}

} // namespace
