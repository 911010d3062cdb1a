/*
 * Drives the relay panel form the way a user does, by typing, choosing, clicking and moving the
 * focus, then checks what reached the CRelayDoc on the bus. Each case opens the form on a panel
 * address, commits a control, and compares three things: the stored field, the text the control
 * shows afterwards, and side effects such as the bus's modified flag and the list of tree
 * refreshes. A message the form is to raise is announced with prompt.Expect before the action that
 * triggers it. Refused input must leave the stored value in place and put it back in the control.
 */
#include "RelayFormFixture.h"

#include "views/CMyButton.h"

#include <QApplication>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using RelayFormCommit = RelayFormFixture;

TEST_F(RelayFormCommit, TheNameIsCleanedStoredAndShownInTheTree) {
    Open(1);
    // The colon turns into a space and the outer blanks are trimmed, so the stored name is "East
    // Wing".
    Type(CRelayView::IdName, u"  East:Wing "_s);
    EXPECT_EQ(Panel(1)->m_strName, u"East Wing"_s);
    EXPECT_EQ(Control<QLineEdit>(CRelayView::IdName)->text(), u"East Wing"_s);
    EXPECT_TRUE(bus.IsModified());
    // The list holds panel addresses, so this demands exactly one refresh, for panel 1.
    EXPECT_EQ(treeRefreshes, QList<int>{1});
}

TEST_F(RelayFormCommit, ABlankOrTakenNameShowsTheStoredOneSelected) {
    ASSERT_TRUE(bus.AddRelayPanel(10, 8));
    Panel(10)->m_strName = u"West"_s;
    Panel(1)->m_strName = u"East"_s;
    // The setup above goes around the form. Clearing the flag here makes the later check report
    // only what the form did.
    bus.SetModifiedFlag(false);
    Open(1);
    auto* name = Control<QLineEdit>(CRelayView::IdName);
    prompt.Expect(u"This field cannot be blank."_s);
    // Cleaning leaves nothing of a semicolon between spaces, so this counts as blank although
    // three characters were typed.
    Type(CRelayView::IdName, u" ; "_s);
    EXPECT_EQ(name->text(), u"East"_s);
    EXPECT_EQ(name->selectedText(), u"East"_s);
    prompt.Expect(u"This name is already used in this system."_s);
    // Panel 10 is stored as "West"; the clash is found without regard to case.
    Type(CRelayView::IdName, u"WEST"_s);
    EXPECT_EQ(name->text(), u"East"_s);
    EXPECT_EQ(Panel(1)->m_strName, u"East"_s);
    EXPECT_FALSE(bus.IsModified());
    // Its own name in other letters is a rename.
    Type(CRelayView::IdName, u"EAST"_s);
    EXPECT_EQ(Panel(1)->m_strName, u"EAST"_s);
}

TEST_F(RelayFormCommit, TextStillBeingTypedWhenTheFormGoesIsDropped) {
    Open(1);
    const QString stored = Panel(1)->m_strName;
    Focus(CRelayView::IdName);
    // The X goes in without Enter or a change of focus, so it is still uncommitted when Close
    // takes the form away.
    QTest::keyClicks(Control(CRelayView::IdName), u"X"_s);
    Close();
    EXPECT_EQ(Panel(1)->m_strName, stored);
    EXPECT_FALSE(bus.IsModified());
}

TEST_F(RelayFormCommit, AnLcpNumberAboveTheLastIsRefused) {
    Open(1);
    // The field shows a number from 1, while the document keeps an index from 0. Hence the + 1
    // here, and 12 typed below is stored as 11.
    const QString stored = QString::number(Panel(1)->m_nLcpIndex + 1);
    prompt.Expect(u"LCP number must be between 1 and 64."_s);
    Type(CRelayView::IdLcpNumber, u"65"_s);
    EXPECT_EQ(Control<QLineEdit>(CRelayView::IdLcpNumber)->text(), stored);
    EXPECT_FALSE(bus.IsModified());

    // With the name equal to the default one, a new LCP number carries the name along: 12 gives
    // "LCP 12".
    Panel(1)->m_strName = Panel(1)->GetDefaultName();
    Type(CRelayView::IdLcpNumber, u"12"_s);
    EXPECT_EQ(Panel(1)->m_nLcpIndex, 11);
    EXPECT_EQ(Control<QLineEdit>(CRelayView::IdName)->text(), u"LCP 12"_s);
    EXPECT_TRUE(bus.IsModified());
    // A single entry also shows that the refused 65 caused no refresh.
    EXPECT_EQ(treeRefreshes, QList<int>{1});
}

TEST_F(RelayFormCommit, AnInvalidAddressIsSelectedWithTheFocusBack) {
    Open(1);
    auto* address = Control<QLineEdit>(CRelayView::IdAddress);
    Focus(CRelayView::IdAddress);
    // The text is set directly and the Tab below does the commit, because the case is about focus
    // that has already started to move on.
    address->setText(u"200"_s);
    prompt.Expect(u"Invalid Address"_s);
    QTest::keyClick(address, Qt::Key_Tab);
    // The focus may come back only after pending events have run, so this processes events for up
    // to two seconds instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return address->hasFocus(); }, 2000));
    EXPECT_EQ(address->text(), u"1"_s);
    EXPECT_EQ(address->selectedText(), u"1"_s);

    Type(CRelayView::IdAddress, u"20"_s);
    // A new address moves the panel to another place on the bus: the same document is now found
    // under 20, and the form follows it there.
    EXPECT_EQ(bus.GetItem(20), Panel(20));
    EXPECT_EQ(Panel(20)->m_nFirstAddress, 20);
    EXPECT_EQ(address->text(), u"20"_s);
    EXPECT_EQ(treeRefreshes, QList<int>{20});
}

TEST_F(RelayFormCommit, AModelThatFitsRebuildsTheRows) {
    Open(1);
    Choose(CRelayView::IdModel, 3);
    CRelayDoc* doc = Panel(1);
    EXPECT_EQ(doc->m_nModel, 3);
    EXPECT_EQ(doc->m_nRelayCount, 32);
    EXPECT_EQ(doc->m_nAddressCount, 4);
    EXPECT_TRUE(bus.IsModified());
    // Rows count from 0, so row 31 is the last of 32. isVisibleTo asks whether the control is
    // hidden within the form, whatever the state of the form's own window.
    EXPECT_TRUE(Control(Row(31, CRelayView::ColState))->isVisibleTo(form.get()));
    EXPECT_TRUE(Control(CRelayView::IdDoor)->isEnabled());
    // Relays past the eight the panel was made with are spaces.
    EXPECT_EQ(Control<QLabel>(CRelayView::IdRelayTotal)->text(), u"/08"_s);
}

TEST_F(RelayFormCommit, AModelThatDoesNotFitSetsTheListBack) {
    // Eight relays take two addresses here, 125 and 126. Model 3 needs four, which from 125 would
    // run to 128, so it is refused.
    ASSERT_TRUE(bus.AddRelayPanel(125, 8));
    bus.SetModifiedFlag(false);
    Open(125);
    prompt.Expect(u"Address limit is exceeded!"_s);
    Choose(CRelayView::IdModel, 3);
    CRelayDoc* doc = Panel(125);
    EXPECT_EQ(doc->m_nModel, 1);
    EXPECT_EQ(doc->m_nRelayCount, 8);
    EXPECT_EQ(doc->m_nAddressCount, 2);
    EXPECT_EQ(Control<QComboBox>(CRelayView::IdModel)->currentIndex(), 1);
    // Rows exist just for the panel's own relays: with eight of them, row 7 is the last and row 8
    // has no control.
    EXPECT_FALSE(Control(Row(8, CRelayView::ColState)));
    EXPECT_FALSE(bus.IsModified());
}

TEST_F(RelayFormCommit, APanelModeThatDoesNotFitSetsTheListBack) {
    ASSERT_TRUE(bus.AddRelayPanel(127, 4));
    CRelayDoc* doc = Panel(127);
    // These fields are written before Open so that the form loads them: 32 relays in eight-zone
    // mode, occupying the single address 127. Leaving that mode would take more addresses than
    // remain.
    doc->m_nModel = 3;
    doc->m_nRelayCount = 32;
    doc->m_nPanelMode = CRelayDoc::ModeEightZones;
    bus.SetModifiedFlag(false);
    Open(127);
    prompt.Expect(u"There is not enough room on the bus for this board in the selected panel mode."_s);
    Choose(CRelayView::IdPanelMode, 0);
    EXPECT_EQ(doc->m_nPanelMode, CRelayDoc::ModeEightZones);
    EXPECT_EQ(doc->m_nAddressCount, 1);
    EXPECT_EQ(Control<QComboBox>(CRelayView::IdPanelMode)->currentText(), u"8 Zone"_s);
    EXPECT_TRUE(Control(CRelayView::IdSetZones)->isEnabled());
    EXPECT_FALSE(bus.IsModified());
}

TEST_F(RelayFormCommit, ASecondMasterPanelIsRefused) {
    ASSERT_TRUE(bus.AddRelayPanel(10, 8));
    // The panel must start as remote, or the values checked at the end would not show that the
    // choice was turned down.
    ASSERT_EQ(Panel(10)->m_nClockOption, CRelayDoc::ClockRemote);
    bus.SetModifiedFlag(false);
    Open(10);
    prompt.Expect(u"Already have a master panel"_s);
    Choose(CRelayView::IdClockOption, 0);
    EXPECT_EQ(Panel(10)->m_nClockOption, CRelayDoc::ClockRemote);
    EXPECT_EQ(Control<QComboBox>(CRelayView::IdClockOption)->currentIndex(), CRelayDoc::ClockRemote);
    EXPECT_FALSE(bus.IsModified());
    EXPECT_EQ(prompt.Messages().at(0).icon, CPrompt::Icon::None);
}

TEST_F(RelayFormCommit, RowFieldsAreStoredAndCounted) {
    Open(1);
    CRelayDoc* doc = Panel(1);
    // The load name itself drives the spare count: a relay named SPARE raises the label to 1.
    Type(Row(0, CRelayView::ColLoadName), u"SPARE"_s);
    EXPECT_EQ(doc->m_astrLoadName[0], u"SPARE"_s);
    EXPECT_EQ(Control<QLabel>(CRelayView::IdSpare)->text(), u"1"_s);
    Type(Row(5, CRelayView::ColFeedPanel), u"LP1"_s);
    Type(Row(5, CRelayView::ColFeedCircuit), u"12"_s);
    Type(Row(5, CRelayView::ColZoneText), u"A1"_s);
    Choose(Row(5, CRelayView::ColVolts), 3);
    EXPECT_EQ(doc->m_astrLineFeedPanel[5], u"LP1"_s);
    EXPECT_EQ(doc->m_astrLineFeedCircuit[5], u"12"_s);
    EXPECT_EQ(doc->m_astrZoneText[5], u"A1"_s);
    EXPECT_EQ(doc->m_anVoltage[5], 3);

    // The first relay becomes a two-pole relay: relay 3 turns into its second pole.
    const int twoPole = Control<QComboBox>(Row(0, CRelayView::ColType))->findData(CRelayDoc::RelayTwoPoleNC);
    // The entry was looked up by its item data, the relay type value, so the case does not depend
    // on its position in the list.
    Choose(Row(0, CRelayView::ColType), twoPole);
    EXPECT_EQ(doc->m_anRelayType[0], CRelayDoc::RelayTwoPoleNC);
    EXPECT_FALSE(Control(Row(2, CRelayView::ColType))->isEnabled());
    // The row's voltage captions follow the relay type, so the first entry now reads as a two-pole
    // voltage.
    EXPECT_EQ(Control<QComboBox>(Row(0, CRelayView::ColVolts))->itemText(0), u"208V-N"_s);
    EXPECT_EQ(Control<QLabel>(CRelayView::IdTwoPole)->text(), u"1"_s);
}

TEST_F(RelayFormCommit, AnObsoleteTypeIsStoredThenWarned) {
    Open(1);
    const int softStart =
        Control<QComboBox>(Row(1, CRelayView::ColType))->findData(CRelayDoc::RelaySoftStart);
    prompt.Expect(u"Relay type SS/NC is obsolete. Please choose a supported relay type."_s);
    Choose(Row(1, CRelayView::ColType), softStart);
    // Unlike the refusals in other cases, this prompt is only a notice: the chosen type stays
    // stored.
    EXPECT_EQ(Panel(1)->m_anRelayType[1], CRelayDoc::RelaySoftStart);
    EXPECT_EQ(prompt.Messages().at(0).icon, CPrompt::Icon::Warning);
}

TEST_F(RelayFormCommit, LeavingFieldsUnchangedChangesNothing) {
    CRelayDoc* doc = Panel(1);
    doc->m_nPanelMode = CRelayDoc::ModeEightZones;
    doc->m_anZone[3] = 12; // beyond the eight zones shown
    Open(1);
    // Zone 12 has no entry in the list, so the row shows N/A. If merely visiting the list
    // committed what it shows, the stored 12 would be lost.
    EXPECT_EQ(Control<QComboBox>(Row(3, CRelayView::ColZone))->currentText(), u"N/A"_s);
    // Walk every control with Tab: focus alone commits nothing.
    Focus(CRelayView::IdName);
    // The focus widget is asked for again on each pass, because the previous Tab has moved it.
    for (int k = 0; k < 120; ++k)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Focus(Row(3, CRelayView::ColZone));
    Focus(CRelayView::IdName);
    EXPECT_EQ(doc->m_anZone[3], 12);
    EXPECT_FALSE(bus.IsModified());
    Choose(Row(3, CRelayView::ColZone), 2);
    EXPECT_EQ(doc->m_anZone[3], 2);
    EXPECT_TRUE(bus.IsModified());
}

TEST_F(RelayFormCommit, CommentsKeepTheirLineBreaks) {
    Open(1);
    Focus(CRelayView::IdComments);
    auto* comments = Control<QPlainTextEdit>(CRelayView::IdComments);
    QTest::keyClicks(comments, u"one"_s);
    QTest::keyClick(comments, Qt::Key_Return);
    QTest::keyClicks(comments, u"two"_s);
    // Return is plain text in this field, so the comments are not committed until the focus leaves
    // for the floor field.
    EXPECT_FALSE(bus.IsModified());
    Focus(CRelayView::IdFloor);
    // The editor separates lines with \n alone; the document stores \r\n.
    EXPECT_EQ(Panel(1)->m_strComments, u"one\r\ntwo"_s);
    EXPECT_TRUE(bus.IsModified());
}

TEST_F(RelayFormCommit, ListsAndTheCheckBoxStoreTheirChoice) {
    Open(1);
    CRelayDoc* doc = Panel(1);
    Choose(CRelayView::IdSupplyVoltage, 4);
    Choose(CRelayView::IdPolarity, 1);
    Type(CRelayView::IdFloor, u"3rd"_s);
    Type(CRelayView::IdLocation, u"Basement"_s);
    EXPECT_EQ(doc->m_nSupplyVoltage, 4);
    EXPECT_EQ(doc->m_nPolarity, CRelayDoc::PolarityNO);
    EXPECT_EQ(Control<QLabel>(CRelayView::IdStandardLabel)->text(), u"NO:"_s);
    // Polarity reaches beyond its own field: the standard label and the type shown in the relay
    // rows change with it.
    EXPECT_EQ(Control<QComboBox>(Row(0, CRelayView::ColType))->currentText(), u"NO"_s);
    EXPECT_EQ(doc->m_strFloor, u"3rd"_s);
    EXPECT_EQ(doc->m_strLocation, u"Basement"_s);
    // Four fields were committed but the tree was refreshed once, so a stored change does not by
    // itself mean a refresh.
    EXPECT_EQ(treeRefreshes, QList<int>{1});

    Choose(CRelayView::IdModel, 3);
    // A click on a disabled box would do nothing, so the case stops here if model 3 has not
    // enabled it.
    ASSERT_TRUE(Control(CRelayView::IdNoKnockouts)->isEnabled());
    Click(CRelayView::IdNoKnockouts);
    EXPECT_EQ(doc->m_nNoKnockouts, 1);
    Click(CRelayView::IdNoKnockouts);
    EXPECT_EQ(doc->m_nNoKnockouts, 0);
}

// A new user's round: two panels filled with the keyboard alone, saved and read back.
TEST_F(RelayFormCommit, TwoPanelsFilledByKeyboardSurviveSaveAndOpen) {
    ASSERT_TRUE(bus.AddRelayPanel(3, 16));
    Open(1);
    Type(CRelayView::IdName, u"North"_s);
    Type(Row(0, CRelayView::ColLoadName), u"Hall"_s); // Enter moves on to relay 3
    // The text goes to whichever control has the focus, which tests the jump: "Stairs" must end up
    // in load name index 2.
    QTest::keyClicks(QApplication::focusWidget(), u"Stairs"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The zone choice and zone name below depend on this mode, so it is set first.
    Choose(CRelayView::IdPanelMode, 1);
    EXPECT_TRUE(Control(CRelayView::IdSetZones)->isEnabled());
    Choose(Row(0, CRelayView::ColZone), 2);
    Type(Zone(1, CRelayView::ZoneColName), u"Lights B"_s);

    Open(3);
    Type(CRelayView::IdName, u"South"_s);
    Type(Row(15, CRelayView::ColLoadName), u"Dock"_s);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"job.bus2"_s);
    // The file is written while the form is still open, so it holds what the fields have already
    // committed.
    ASSERT_TRUE(bus.OnSaveDocument(path));
    Close();

    CScriptedPrompt reopenPrompt;
    // Reading into a second document proves that the values come from the file and not from the
    // bus still in memory.
    CBolvarDoc reopened(reopenPrompt);
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const auto* north = dynamic_cast<const CRelayDoc*>(reopened.GetItem(1));
    const auto* south = dynamic_cast<const CRelayDoc*>(reopened.GetItem(3));
    // The cast gives null for an empty address as well as for another kind of device, so this must
    // pass before either pointer is used.
    ASSERT_TRUE(north && south);
    EXPECT_EQ(north->m_strName, u"North"_s);
    EXPECT_EQ(north->m_astrLoadName[0], u"Hall"_s);
    EXPECT_EQ(north->m_astrLoadName[2], u"Stairs"_s);
    EXPECT_EQ(north->m_nPanelMode, CRelayDoc::ModeEightZones);
    EXPECT_EQ(north->m_anZone[0], 2);
    EXPECT_EQ(north->m_astrZoneName[1], u"Lights B"_s);
    EXPECT_EQ(south->m_strName, u"South"_s);
    EXPECT_EQ(south->m_astrLoadName[15], u"Dock"_s);
}

} // namespace
