/*
 * Tests adding devices through the tree's menu, keys and commands, and copying settings between
 * them with the item clipboard. A dialog or popup holds up the call that opens it, so its answer
 * and the expected messages are queued before the key or click. Each test then checks the document
 * itself, and often the tree's selection or nodes as well. Addresses run from 1 for devices, with
 * 0 kept for the clock.
 */
#include "CFrameFixture.h"
#include "UiDriver.h"

#include "devices/contact/CContaktDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBusItemDoc.h"
#include "platform/ControlId.h"
#include "views/CAddItemDlg.h"
#include "views/CBolvarView.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QTest>

namespace {

using CAddItemTest = CFrameFixture;

// A right click as the window system reports it: the press, then the request for the menu.
void RightClick(QWidget* viewport, const QPoint& pos) {
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, pos);
    QContextMenuEvent request(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
    // Delivered directly, so the menu has been dealt with by the time this returns.
    QApplication::sendEvent(viewport, &request);
}

// What the add dialog showed when it came up.
struct CShown {
    // An index no combo box reports, so a dialog that never came up cannot pass for one with
    // nothing chosen, which is -1.
    int type = -2;
    QString address;
    QString count;
    int focus = 0;
};

// Answers the next add dialog: records it, then types count (when given), picks type (when
// not -1) and presses Enter, or cancels.
void AnswerAddDialog(CShown& shown, int type = -1, const QString& count = QString(), bool accept = true) {
    // The caller's record is held by reference and must live until the dialog has been answered.
    WhenModal([&shown, type, count, accept](QWidget* dialog) {
        auto* combo = ControlId::Find<QComboBox>(dialog, CAddItemDlg::IdType);
        auto* address = ControlId::Find<QLineEdit>(dialog, CAddItemDlg::IdAddress);
        auto* edit = ControlId::Find<QLineEdit>(dialog, CAddItemDlg::IdCount);
        // Recorded before anything is changed, so these are the dialog's own proposals and its
        // first focus.
        shown = {combo->currentIndex(), address->text(), edit->text(),
                 ControlId::Of(QApplication::focusWidget())};
        if (type >= 0)
            combo->setCurrentIndex(type);
        // A null string leaves the proposed count in place. Otherwise the whole text is selected
        // first, so that typing 3 over a proposed 6 gives 3 and not both digits. The count follows
        // the type, so that a change of type cannot replace it.
        if (!count.isNull()) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, count);
        }
        if (accept)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

TEST_F(CAddItemTest, TheRightButtonSelectsTheNodeAndItsMenuAddsAndDeletes) {
    m_doc.AddSwitch(1, 1);
    m_doc.AddSwitch(2, 2);
    Tree().Refresh(CBolvarView::kBusNode, false);
    // Taken while ID#2 still has its node; the same point is clicked again after the delete.
    const QPoint second = Tree().visualItemRect(Tree().FindNode(2)).center();
    m_prompt.Expect(QStringLiteral("Delete \"<ID#2> 2 Button Switch\" from the bus?"), CPrompt::Answer::Yes);
    WhenPopup(QStringLiteral("Delete Item"));
    RightClick(Tree().viewport(), second);
    EXPECT_EQ(m_doc.GetItem(2), nullptr);

    CShown shown;
    AnswerAddDialog(shown, -1, QStringLiteral("3"));
    WhenPopup(QStringLiteral("Add &Switch"));
    RightClick(Tree().viewport(), second);
    // The delete freed ID#2, and with ID#1 taken it is the first room again.
    EXPECT_EQ(shown.address, QStringLiteral("2"));
    ASSERT_NE(m_doc.GetItem(2), nullptr);
    EXPECT_EQ(static_cast<const CSwitchDoc*>(m_doc.GetItem(2))->m_nButtonCount, 3);
}

// F4 opens the dialog with the relay panel chosen, and Enter accepts what it proposes. The 32
// loads take four addresses, ID#1 to 4, and the clock appears at ID#0 without being asked for.
TEST_F(CAddItemTest, ARelayPanelOnAnEmptyBusGoesToIdOneWithAClockFirst) {
    CShown shown;
    AnswerAddDialog(shown);
    Key(Qt::Key_F4);
    EXPECT_EQ(shown.type, 1);
    EXPECT_EQ(shown.address, QStringLiteral("1"));
    EXPECT_EQ(shown.count, QStringLiteral("32"));
    EXPECT_EQ(shown.focus, CAddItemDlg::IdCount);
    ASSERT_NE(m_doc.GetItem(0), nullptr);
    ASSERT_NE(m_doc.GetItem(1), nullptr);
    EXPECT_EQ(m_doc.GetItem(1)->m_nAddressCount, 4);
    EXPECT_EQ(Tree().SelectedAddress(), 1);
}

// One device type with what its dialog should propose. The type counts from 1, while the combo box
// counts from 0, so type 3 is expected at index 2. A key of 0 means the type is opened by a
// command.
struct CPresetCase {
    const char* label;
    int type;
    int key;
    const char* address;
    const char* count;
    int focus;
};

// Found by GoogleTest when it prints a parameter, so that a failure shows the label and not the
// bytes of the struct.
void PrintTo(const CPresetCase& c, std::ostream* os) {
    *os << c.label;
}

class CAddPresetTest : public CFrameFixture, public ::testing::WithParamInterface<CPresetCase> {};

TEST_P(CAddPresetTest, ProposesTheFirstRoomAndTheUsualCount) {
    const CPresetCase& c = GetParam();
    // Takes ID#1, so the first room is ID#2.
    m_doc.AddSwitch(1, 1);
    CShown shown;
    AnswerAddDialog(shown, -1, QString(), false);
    // Types 6 and 9 have no key in the table and go through the tree's command handler.
    if (c.key)
        Key(Qt::Key(c.key));
    else
        Tree().OnCommand(c.type == 6 ? 32794 : 32813);
    EXPECT_EQ(shown.type, c.type - 1);
    EXPECT_EQ(shown.address.toStdString(), c.address);
    EXPECT_EQ(shown.count.toStdString(), c.count);
    EXPECT_EQ(shown.focus, c.focus);
    // The dialog was cancelled, so the proposed address must still be empty.
    EXPECT_EQ(m_doc.GetItem(2), nullptr);
}

// Thermostats are the exception in address: they are proposed at 120 though ID#2 is free. The
// photocell and the interface card start with the focus on the address, the others on the count.
INSTANTIATE_TEST_SUITE_P(
    Types, CAddPresetTest,
    ::testing::Values(CPresetCase{"Switch", 3, Qt::Key_F5, "2", "6", CAddItemDlg::IdCount},
                      CPresetCase{"Contakt", 4, Qt::Key_F6, "2", "14", CAddItemDlg::IdCount},
                      CPresetCase{"Photocell", 5, Qt::Key_F7, "2", "14", CAddItemDlg::IdAddress},
                      CPresetCase{"InterfaceCard", 6, 0, "2", "1", CAddItemDlg::IdAddress},
                      CPresetCase{"BreakerPanel", 7, Qt::Key_F8, "2", "42", CAddItemDlg::IdCount},
                      CPresetCase{"DimmerPanel", 8, Qt::Key_F9, "2", "8", CAddItemDlg::IdCount},
                      CPresetCase{"Thermostats", 9, 0, "120", "32", CAddItemDlg::IdCount}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CAddItemTest, AFullBusRefusesBeforeTheDialog) {
    // Fills the addresses from 1 up and leaves 0 empty, so that a clock brought along by a refused
    // panel would be seen.
    for (int a = 1; a < CBolvarDoc::kAddressCount; ++a)
        m_doc.AddSwitch(a, 1);
    // No dialog answer is queued here: the refusal has to come before a dialog opens.
    for (int key : {Qt::Key_F4, Qt::Key_F5, Qt::Key_F8}) {
        m_prompt.Expect(QStringLiteral("There is no room on the bus to add this item."));
        Key(Qt::Key(key));
        EXPECT_EQ(m_prompt.Messages().last().icon, CPrompt::Icon::Stop);
    }
    EXPECT_EQ(m_doc.GetItem(0), nullptr);
}

TEST_F(CAddItemTest, TheChosenTypeAndCountAreWhatIsAdded) {
    CShown shown;
    // Index 2 is the switch, picked in a dialog that F4 opened for a relay panel; the choice
    // counts, not the key.
    AnswerAddDialog(shown, 2, QStringLiteral("4"));
    Key(Qt::Key_F4);
    const auto* sw = dynamic_cast<const CSwitchDoc*>(m_doc.GetItem(1));
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->m_nButtonCount, 4);
    // Only the panels bring a clock along.
    EXPECT_EQ(m_doc.GetItem(0), nullptr);
}

class CContaktCountTest : public CFrameFixture,
                          public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(CContaktCountTest, EightOrFewerInputsMakeAnEightInputDevice) {
    CShown shown;
    AnswerAddDialog(shown, -1, QString::fromLatin1(GetParam().first));
    Key(Qt::Key_F6);
    const auto* contakt = dynamic_cast<const CContaktDoc*>(m_doc.GetItem(1));
    ASSERT_NE(contakt, nullptr);
    EXPECT_EQ(contakt->m_nInputCount, GetParam().second);
}

// The pairs 8 and 9 lie on either side of the limit: 8 stays an eight-input device, and 9 becomes
// one of 14.
INSTANTIATE_TEST_SUITE_P(Counts, CContaktCountTest,
                         ::testing::Values(std::pair{"8", 8}, std::pair{"3", 8}, std::pair{"9", 14},
                                           std::pair{"14", 14}));

TEST_F(CAddItemTest, CancelAndTheAddersRefusalsLeaveTheBusAlone) {
    CShown shown;
    AnswerAddDialog(shown, -1, QString(), false);
    Key(Qt::Key_F5);
    EXPECT_TRUE(m_doc.IsBusEmpty());

    // This time the dialog is accepted, and the refusal comes afterwards from the document as a
    // message.
    m_prompt.Expect(
        QStringLiteral("Invalid button number (9).\nValid possible values are 1, 2, 3, 4, 5 and 6."));
    AnswerAddDialog(shown, -1, QStringLiteral("9"));
    Key(Qt::Key_F5);
    EXPECT_TRUE(m_doc.IsBusEmpty());
}

// The clock a panel brings along stays when the panel itself is refused, and the tree shows it.
TEST_F(CAddItemTest, ARefusedPanelLeavesItsClockShownInTheTree) {
    CShown shown;
    m_prompt.Expect(
        QStringLiteral("Invalid load number (99).\nValid possible values are 4, 8, 16, 32 and 48."));
    AnswerAddDialog(shown, -1, QStringLiteral("99"));
    Key(Qt::Key_F4);
    EXPECT_EQ(m_doc.GetItem(1), nullptr);
    ASSERT_NE(m_doc.GetItem(0), nullptr);
    EXPECT_NE(Tree().FindNode(0), nullptr);
    // One child means the clock alone, with no node left over from the refused panel.
    EXPECT_EQ(Tree().BusNode()->childCount(), 1);
}

TEST_F(CAddItemTest, TheClockGoesToIdZeroOnlyOnce) {
    // The clock needs no dialog, so no answer is queued for it.
    Key(Qt::Key_F3);
    ASSERT_NE(m_doc.GetItem(0), nullptr);
    EXPECT_EQ(Tree().SelectedAddress(), 0);
    m_prompt.Expect(QStringLiteral("A DTC Clock is already present on the bus."));
    Key(Qt::Key_F3);

    // Chosen in the dialog at another address: a word that it belongs at ID#0.
    m_doc.DeleteItem(0);
    CShown shown;
    // Turns the switch dialog into one for the clock and leaves the proposed address as it is. The
    // clock is still added, but at ID#0, and the message only informs.
    WhenModal([](QWidget* dialog) {
        ControlId::Find<QComboBox>(dialog, CAddItemDlg::IdType)->setCurrentIndex(0);
        QTest::keyClick(ControlId::Find<QLineEdit>(dialog, CAddItemDlg::IdAddress), Qt::Key_Return);
    });
    m_prompt.Expect(QStringLiteral("The DTC Clock must always be at <ID#0>."));
    Key(Qt::Key_F5);
    EXPECT_NE(m_doc.GetItem(0), nullptr);
    EXPECT_EQ(m_prompt.Messages().last().icon, CPrompt::Icon::Information);
}

TEST_F(CAddItemTest, ASystemReportedRelayPanelTakesItsModelModeAndAFreeName) {
    m_doc.AddBreakerPanel(20, 42);
    // Takes the name that the reported panel would get from its number, so that it needs a suffix.
    m_doc.GetItem(20)->m_strName = QStringLiteral("LCP 3");
    // Address 5, 8 loads, model 1, LCP number 3, panel mode 1.
    const quint32 parameter = 5u | (8u << 8) | (1u << 16) | (2u << 19) | (1u << 24);
    // The fields pack into one number, 0x01110805. The LCP number is stored less one, so 3 goes in
    // as 2.
    Tree().OnCommand(32790, parameter);
    const auto* panel = dynamic_cast<const CRelayDoc*>(m_doc.GetItem(5));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_nModel, 1);
    EXPECT_EQ(panel->m_nPanelMode, 1);
    // In this mode eight loads fit one address, whereas a panel added with AddRelayPanel(10, 8)
    // takes two.
    EXPECT_EQ(panel->m_nAddressCount, 1);
    EXPECT_TRUE(m_doc.IsAddressFree(6));
    EXPECT_EQ(panel->m_strName, QStringLiteral("LCP 3-1"));
}

TEST_F(CAddItemTest, ASystemReportedPanelModeKeepsTheCountWhereTheBusHasNoRoom) {
    // Address 127, 4 loads (one address), panel mode 2: two addresses would run off the bus.
    Tree().OnCommand(32790, 127u | (4u << 8) | (2u << 24));
    const auto* panel = dynamic_cast<const CRelayDoc*>(m_doc.GetItem(127));
    ASSERT_NE(panel, nullptr);
    // The mode is kept though its second address would be 128, past the last one; the count stays
    // at one instead.
    EXPECT_EQ(panel->m_nPanelMode, 2);
    EXPECT_EQ(panel->m_nAddressCount, 1);
    // The number field is 0, which stands for LCP 1, and no other device holds that name.
    EXPECT_EQ(panel->m_strName, QStringLiteral("LCP 1"));
}

// The address is in the low byte and the button count in the next, so 9 and 5 make 1289. The
// four-button switch is the contrast: it gets the other family.
TEST_F(CAddItemTest, ASystemReportedFiveButtonSwitchIsOfTheFamilyThatHasFive) {
    Tree().OnCommand(32791, 9u | (5u << 8));
    Tree().OnCommand(32791, 10u | (4u << 8));
    const auto* five = dynamic_cast<const CSwitchDoc*>(m_doc.GetItem(9));
    const auto* four = dynamic_cast<const CSwitchDoc*>(m_doc.GetItem(10));
    ASSERT_TRUE(five && four);
    EXPECT_EQ(five->m_nButtonCount, 5);
    EXPECT_EQ(five->m_nSwitchType, CSwitchDoc::TypeXj);
    EXPECT_EQ(four->m_nSwitchType, CSwitchDoc::TypeVq);
}

// ---- The item clipboard

TEST_F(CAddItemTest, PasteCopiesSettingsOntoAPanelOfTheSameTypeOnly) {
    m_doc.AddRelayPanel(1, 8);
    m_doc.AddRelayPanel(5, 8);
    m_doc.AddBreakerPanel(10, 42);
    auto* source = static_cast<CRelayDoc*>(m_doc.GetItem(1));
    source->m_nPolarity = CRelayDoc::PolarityNO;
    source->m_strLocation = QStringLiteral("Basement");
    // Leaves ID#1 selected as the source for the copy that follows.
    Tree().Refresh(1, false);
    Trigger(57634);
    Select(5);
    Trigger(57637);
    const auto* target = static_cast<const CRelayDoc*>(m_doc.GetItem(5));
    EXPECT_EQ(target->m_nPolarity, CRelayDoc::PolarityNO);
    // The name, the LCP index and the location belong to the target and are not pasted; index 1
    // goes with the name LCP 2.
    EXPECT_EQ(target->m_strName, QStringLiteral("LCP 2"));
    EXPECT_EQ(target->m_nLcpIndex, 1);
    EXPECT_TRUE(target->m_strLocation.isEmpty());
    EXPECT_EQ(Tree().SelectedAddress(), 5);

    // The clipboard holds a relay panel and the target is a breaker panel, so nothing fits. The
    // command must still be enabled here, as Trigger asserts it.
    Select(10);
    m_prompt.Expect(QStringLiteral("There is no item of selected type."));
    Trigger(57637);
    EXPECT_EQ(m_prompt.Messages().last().icon, CPrompt::Icon::Question);
}

TEST_F(CAddItemTest, TheClipboardHoldsTheLastCopyOfEachType) {
    m_doc.AddRelayPanel(1, 8);
    m_doc.AddRelayPanel(5, 16);
    m_doc.AddSwitch(9, 3);
    for (int a : {1, 5, 9}) {
        Select(a);
        Tree().OnEditCopy();
    }
    // Three copies leave two entries: the 16-relay panel replaced the 8-relay one, and the switch
    // has its own.
    EXPECT_EQ(Tree().GetClipList().GetCount(), 2);
    int index = 0;
    const CClipItem* relay = Tree().GetClipList().FindNext(index, 2);
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(static_cast<const CRelayDoc*>(relay->GetData())->m_nRelayCount, 16);
}

TEST_F(CAddItemTest, APastedMultiAddressPanelKeepsItsSizeOrIsRefused) {
    m_doc.AddRelayPanel(1, 32); // ID#1-4
    m_doc.AddRelayPanel(10, 8); // ID#10-11
    m_doc.AddSwitch(12, 1);
    m_doc.AddRelayPanel(125, 8); // ID#125-126
    Select(1);
    Tree().OnEditCopy();

    Select(125);
    // The copied panel needs four addresses, and from 125 they would reach 128, past the last at
    // 127. The target must keep its eight relays and two addresses.
    m_prompt.Expect(QStringLiteral("Can not paste item."));
    Tree().OnEditPaste();
    EXPECT_EQ(static_cast<const CRelayDoc*>(m_doc.GetItem(125))->m_nRelayCount, 8);
    EXPECT_EQ(m_doc.GetItem(125)->m_nAddressCount, 2);

    // The device in the way moves up behind the grown panel.
    Select(10);
    Tree().OnEditPaste();
    // The panel grows from ID#10-11 to ID#10-13, so the switch at 12 has to move to 14, the first
    // address behind it.
    EXPECT_EQ(m_doc.GetItem(10)->m_nAddressCount, 4);
    EXPECT_EQ(static_cast<const CRelayDoc*>(m_doc.GetItem(10))->m_nRelayCount, 32);
    EXPECT_FALSE(m_doc.IsAddressFree(13));
    ASSERT_NE(m_doc.GetItem(14), nullptr);
    EXPECT_EQ(m_doc.GetItem(14)->m_nType, 3);
}

TEST_F(CAddItemTest, CopyAndPasteNeedASelectedDevice) {
    Tree().setCurrentItem(nullptr);
    m_prompt.Expect(QStringLiteral("Please select an item to copy."));
    Tree().OnEditCopy();
    m_prompt.Expect(QStringLiteral("Please select an item to paste into."));
    Tree().OnEditPaste();
    // The bus node: nothing at all.
    Select(CBolvarView::kBusNode);
    // No message is expected for the bus node, so one shown here would fail the test.
    Tree().OnEditCopy();
    Tree().OnEditPaste();
    EXPECT_EQ(Tree().GetClipList().GetCount(), 0);
}

} // namespace
