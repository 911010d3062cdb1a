/*
 * Checks the bus tree in the main frame against the document behind it: node texts and images,
 * selection and the form beside it, deletion, dragging, and the frame's sort, compact, undo and
 * redo commands. Tests change m_doc directly and then call Tree().Refresh, whose first argument
 * can name the address to select. Nodes are looked up by address again after a change, because a
 * rebuild replaces them. Questions the tree will ask are queued in m_prompt beforehand, with their
 * exact text and the answer to give.
 */
#include "CFrameFixture.h"

#include "devices/dimmer/CDimmerDoc.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBusItemDoc.h"
#include "platform/CNotifyEvent.h"
#include "views/CBolvarView.h"
#include "views/CTreeIcons.h"

#include <QMenu>
#include <QTest>

#include <functional>

namespace {

using CTreeTest = CFrameFixture;

// Takes the direct children in display order, so comparing the result checks the order of the
// devices as well as their texts.
QStringList NodeTexts(const QTreeWidgetItem* parent) {
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i)
        texts << parent->child(i)->text(0);
    return texts;
}

// ---- Node texts and images

struct CNodeCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // characters GoogleTest allows there.
    const char* label;
    // Runs inside the test on the fixture's own document, so no case sees the devices of another.
    std::function<void(CBolvarDoc&)> build;
    // Goes into m_nLabelMode. For a switch or contact input, 1 puts the name behind the dash and 2
    // the location.
    int labelMode;
    // The first address of the device: a panel shown as ID#20-21 is found under 20.
    int address;
    const char* text;
    int image;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CNodeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CNodeCase& c, std::ostream* os) {
    *os << c.label;
}

// The parameter comes in through WithParamInterface because CFrameFixture already is a GoogleTest
// fixture; TestWithParam would bring in a second Test base.
class CNodeTextTest : public CFrameFixture, public ::testing::WithParamInterface<CNodeCase> {};

// The device must already have been added at this address. Both fields are overwritten, including
// a name such as "LCP 1" that a panel gets when it is added.
void Describe(CBolvarDoc& doc, int a, const char* name, const char* location) {
    doc.GetItem(a)->m_strName = QString::fromLatin1(name);
    doc.GetItem(a)->m_strLocation = QString::fromLatin1(location);
}

TEST_P(CNodeTextTest, ShowsTheDeviceAsTheTreeNamesIt) {
    const CNodeCase& c = GetParam();
    c.build(m_doc);
    // Has to come before Refresh, which puts the texts into the nodes.
    m_doc.m_nLabelMode = c.labelMode;
    Tree().Refresh(-1, false);
    const QTreeWidgetItem* node = Tree().FindNode(c.address);
    // Stops the test here, since the next checks dereference the node.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0).toStdString(), c.text);
    EXPECT_EQ(node->parent(), Tree().BusNode());
    // NodeText works from the document item alone and must agree with what the rebuilt node shows.
    EXPECT_EQ(Tree().NodeText(*m_doc.GetItem(c.address)).toStdString(), c.text);
    // QIcon has no comparison, so both icons are rendered at 16 pixels and compared as images.
    EXPECT_EQ(node->icon(0).pixmap(16).toImage(), CTreeIcons::Image(c.image).pixmap(16).toImage());
}

// The lambda at the end names each test after its label, which gives
// Devices/CNodeTextTest.ShowsTheDeviceAsTheTreeNamesIt/Clock for the first one.
INSTANTIATE_TEST_SUITE_P(
    Devices, CNodeTextTest,
    ::testing::Values(CNodeCase{"Clock", [](CBolvarDoc& d) { d.AddDTCClock(false); }, 1, 0,
                                "<ID#0> DTC Clock", 1},
                      CNodeCase{"RelayPanel",
                                [](CBolvarDoc& d) {
                                    // A size of 32 spans four addresses, while 8 spans two and 4
                                    // just one, so the span does not grow in proportion to the
                                    // size.
                                    d.AddRelayPanel(1, 32);
                                    // A relay panel shows both name and location, even in mode 2.
                                    // The "(LCP 1)" between them comes from neither field.
                                    Describe(d, 1, "North", "Room 5");
                                },
                                2, 1, "<ID#1-4> Relay Panel - North (LCP 1) (Room 5)", 2},
                      CNodeCase{"SwitchByName",
                                [](CBolvarDoc& d) {
                                    // In mode 1 only the name follows the dash; "Hall" must not
                                    // appear.
                                    d.AddSwitch(3, 4);
                                    Describe(d, 3, "Lobby", "Hall");
                                },
                                1, 3, "<ID#3> 4 Button Switch - Lobby", 6},
                      CNodeCase{"SwitchByLocationWithoutOne",
                                [](CBolvarDoc& d) {
                                    // Mode 2 does not fall back to the name: without a location
                                    // the text ends after the kind of switch, and the dash goes
                                    // too.
                                    d.AddSwitch(3, 2);
                                    Describe(d, 3, "Lobby", "");
                                },
                                2, 3, "<ID#3> 2 Button Switch", 4},
                      CNodeCase{"SwitchOfAFamilyWithTwoPositions",
                                [](CBolvarDoc& d) {
                                    d.AddSwitch(3, 5);
                                    // The switch was added with 5, yet as TypeGp it reads "2
                                    // Button Switch" with image 4, just like one added with 2.
                                    // Text and image therefore depend on the type as well.
                                    static_cast<CSwitchDoc*>(d.GetItem(3))->m_nSwitchType =
                                        CSwitchDoc::TypeGp;
                                    Describe(d, 3, "", "");
                                },
                                1, 3, "<ID#3> 2 Button Switch", 4},
                      CNodeCase{"ContactInputByLocation",
                                [](CBolvarDoc& d) {
                                    d.AddContactInput(9, 8);
                                    // "Doors" is left out here, since mode 2 puts the location in
                                    // the name's place.
                                    Describe(d, 9, "Doors", "Basement");
                                },
                                2, 9, "<ID#9> Contakt - Basement", 9},
                      CNodeCase{"UnnamedInterfaceCard", [](CBolvarDoc& d) { d.AddInterfaceCard(7); }, 1, 7,
                                "<ID#7> Interface TBD", 11},
                      CNodeCase{"NamedInterfaceCard",
                                [](CBolvarDoc& d) {
                                    d.AddInterfaceCard(7);
                                    // The name takes the place of "Interface TBD", and the
                                    // location follows in brackets although the mode is 1.
                                    Describe(d, 7, "BMS", "LCP 1");
                                },
                                1, 7, "<ID#7> BMS (LCP 1)", 11},
                      CNodeCase{"BreakerPanel", [](CBolvarDoc& d) { d.AddBreakerPanel(10, 42); }, 1, 10,
                                "<ID#10-15> Breaker Panel - LCP 1 (LCP 1)", 12},
                      CNodeCase{"DimmerPanel", [](CBolvarDoc& d) { d.AddDimmerPanel(20, 8); }, 1, 20,
                                "<ID#20-21> Dim/LX Panel - LCP 1 (LCP 1)", 13},
                      CNodeCase{"RelayBoardDimmerPanel",
                                [](CBolvarDoc& d) {
                                    d.AddDimmerPanel(20, 8);
                                    // The board type changes the wording from "Dim/LX Panel" to
                                    // "LX Panel" but leaves the image at 13. The unchecked cast
                                    // relies on the dimmer panel added just before.
                                    static_cast<CDimmerDoc*>(d.GetItem(20))->m_nBoardType =
                                        CDimmerDoc::BoardRelay8;
                                    Describe(d, 20, "", "");
                                },
                                1, 20, "<ID#20-21> LX Panel (LCP 1)", 13},
                      CNodeCase{"Thermostats",
                                [](CBolvarDoc& d) {
                                    // With 9 the interface takes two addresses, 120 and 121. The
                                    // two spaces after TSTAT belong to the expected text, and name
                                    // and location each get their own brackets.
                                    d.AddThermostatInterface(120, 9);
                                    Describe(d, 120, "Offices", "Roof");
                                },
                                1, 120, "<ID#120-121> TSTAT  (Offices) (Roof)", 15}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CTreeTest, ATarvilCardStandsAboveTheBusAndCannotBeDragged) {
    m_doc.AddRelayPanel(1, 8);
    m_doc.AddInterfaceCard(9);
    // Card type 6 is what lifts the node out of the bus: a card left as it was added is a child of
    // the bus node.
    static_cast<CInterfaceDoc*>(m_doc.GetItem(9))->m_nCardType = 6;
    Tree().Refresh(-1, false);
    // The top-level items are dereferenced next, so a wrong count ends the test.
    ASSERT_EQ(Tree().topLevelItemCount(), 2);
    EXPECT_EQ(Tree().topLevelItem(0)->text(0), QStringLiteral("<ID#9>TARVIL"));
    EXPECT_EQ(Tree().topLevelItem(1)->text(0), QStringLiteral("5100 Series Bus"));
    // Only the relay panel is left under the bus.
    EXPECT_EQ(Tree().BusNode()->childCount(), 1);

    // The card stays where it is; a device dropped on it goes to ID#1.
    Tree().OnDrop(Tree().topLevelItem(0), Tree().FindNode(1));
    EXPECT_NE(m_doc.GetItem(9), nullptr);
    // Moves the panel away from ID#1 first, as its arrival there could not be seen otherwise.
    // MoveItem works on the document, so the tree needs a Refresh before node 20 can be found.
    m_doc.MoveItem(1, 20, true);
    Tree().Refresh(-1, false);
    Tree().OnDrop(Tree().FindNode(20), Tree().topLevelItem(0));
    EXPECT_NE(m_doc.GetItem(1), nullptr);
    EXPECT_EQ(Tree().SelectedAddress(), 1);
}

TEST_F(CTreeTest, TheBusCannotBeCollapsed) {
    m_doc.AddSwitch(1, 1);
    Tree().Refresh(-1, false);
    // No events run between this call and the check, so the tree must have the bus node open again
    // by the time collapseItem returns.
    Tree().collapseItem(Tree().BusNode());
    EXPECT_TRUE(Tree().BusNode()->isExpanded());
}

// ---- Selection and the right pane

TEST_F(CTreeTest, SelectingANodeShowsItsFormAndTheBusNodeTheCoverPage) {
    // Type 2 is the relay panel. The switch, type 3, gets no probe form here, which is why Probe()
    // is null once it is selected.
    UseProbeForm(2);
    m_doc.AddRelayPanel(1, 8);
    m_doc.AddSwitch(5, 2);
    Tree().Refresh(-1, false);
    Select(1);
    ASSERT_NE(Probe(), nullptr);
    EXPECT_EQ(Probe()->GetDocument(), m_doc.GetItem(1));
    EXPECT_EQ(Probe()->GetBusTree(), &Tree());
    Select(5);
    EXPECT_EQ(Probe(), nullptr);
    EXPECT_EQ(Frame().GetForm()->GetDocument(), nullptr);
    // Goes back to a form with a document, so that the check after selecting the bus node sees a
    // real change.
    Select(1);
    Select(CBolvarView::kBusNode);
    EXPECT_EQ(Frame().GetForm()->GetDocument(), nullptr);
}

TEST_F(CTreeTest, ARenameRefreshKeepsTheFormAndChangesTheNode) {
    UseProbeForm(2);
    m_doc.AddRelayPanel(1, 8);
    Tree().Refresh(1, false);
    // Kept to compare pointers: the same form object has to survive the refresh, not just an equal
    // one.
    CBusItemView* form = Frame().GetForm();
    m_doc.GetItem(1)->m_strName = QStringLiteral("East");
    // With true as the second argument the node takes the new name while the form beside it is
    // left standing.
    Tree().Refresh(1, true);
    EXPECT_EQ(Frame().GetForm(), form);
    EXPECT_EQ(Tree().FindNode(1)->text(0), QStringLiteral("<ID#1-2> Relay Panel - East (LCP 1)"));
    EXPECT_EQ(Tree().SelectedAddress(), 1);
}

// ---- Delete

TEST_F(CTreeTest, DeleteAsksAboutTheNodeAndOnlyYesDeletes) {
    m_doc.AddSwitch(3, 2);
    Tree().Refresh(3, false);
    // Queued before the key press because the question is asked, and must be answered, while
    // keyClick is still running.
    m_prompt.Expect(QStringLiteral("Delete \"<ID#3> 2 Button Switch\" from the bus?"), CPrompt::Answer::No);
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    EXPECT_NE(m_doc.GetItem(3), nullptr);
    m_prompt.Expect(QStringLiteral("Delete \"<ID#3> 2 Button Switch\" from the bus?"), CPrompt::Answer::Yes);
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    EXPECT_EQ(m_doc.GetItem(3), nullptr);
    EXPECT_EQ(Tree().FindNode(3), nullptr);
    EXPECT_EQ(m_prompt.Messages().last().icon, CPrompt::Icon::Question);

    // The bus node is not deleted, and nothing is asked.
    Select(CBolvarView::kBusNode);
    QTest::keyClick(&Tree(), Qt::Key_Delete);
}

// The questions let events through: a tree rebuilt meanwhile leaves the delete its node by
// address, not the node it asked about.
TEST_F(CTreeTest, ATreeRebuiltWhileTheQuestionIsUpStillLosesOnlyTheDeletedNode) {
    m_doc.AddSwitch(3, 2);
    m_doc.AddSwitch(4, 1);
    Tree().Refresh(3, false);
    m_prompt.Expect(QStringLiteral("Delete \"<ID#3> 2 Button Switch\" from the bus?"), CPrompt::Answer::Yes);
    // Runs while the question is up, so the tree is rebuilt before the Yes gets back to the code
    // that deletes.
    m_prompt.WhileNextShown([this] {
        CNotifyEvent::Post(&Frame(), CNotifyEvent::MakeWParam(2001, 0), 0);
        // Delivers the posted notification at once. Left in the queue, it would be handled only
        // after the delete and the test would prove nothing.
        QCoreApplication::sendPostedEvents(&Frame());
    });
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    EXPECT_EQ(m_doc.GetItem(3), nullptr);
    EXPECT_EQ(Tree().FindNode(3), nullptr);
    EXPECT_NE(Tree().FindNode(4), nullptr);
    // One child means that neither the deleted node nor a second copy of switch 4 is left from the
    // rebuild.
    EXPECT_EQ(Tree().BusNode()->childCount(), 1);
}

TEST_F(CTreeTest, AMasterPanelIsAskedAboutTwiceAndItsFormComesBackOnNo) {
    UseProbeForm(2);
    m_doc.AddRelayPanel(1, 8);
    // Set for the second question: the panel now counts as the master panel.
    static_cast<CRelayDoc*>(m_doc.GetItem(1))->m_nClockOption = CRelayDoc::ClockDtcModem;
    Tree().Refresh(1, false);
    m_prompt.Expect(QStringLiteral("Delete \"<ID#1-2> Relay Panel - LCP 1 (LCP 1)\" from the bus?"),
                    CPrompt::Answer::Yes);
    // The two answers are used in the order they were queued, so this No comes after the first Yes
    // and must still keep the panel.
    m_prompt.Expect(QStringLiteral("Do you want to delete master panel?"), CPrompt::Answer::No);
    // This command deletes the selected item and asks the same question as the Del key.
    Tree().OnCommand(32796);
    ASSERT_NE(m_doc.GetItem(1), nullptr);
    ASSERT_NE(Probe(), nullptr);
    EXPECT_EQ(Probe()->GetDocument(), m_doc.GetItem(1));

    // The first pair of answers is used up, so both are queued again. The panel is still selected
    // and needs no new selection.
    m_prompt.Expect(QStringLiteral("Delete \"<ID#1-2> Relay Panel - LCP 1 (LCP 1)\" from the bus?"),
                    CPrompt::Answer::Yes);
    m_prompt.Expect(QStringLiteral("Do you want to delete master panel?"), CPrompt::Answer::Yes);
    Tree().OnCommand(32796);
    EXPECT_EQ(m_doc.GetItem(1), nullptr);
    EXPECT_EQ(Probe(), nullptr);
}

TEST_F(CTreeTest, TheContextMenuGraysWhatCannotBeDone) {
    // One clock on the bus is enough to gray the command that adds another; the selected bus node
    // grays the delete.
    m_doc.AddDTCClock(false);
    Tree().Refresh(CBolvarView::kBusNode, false);
    // The caller owns the menu, so it is held in a unique_ptr.
    std::unique_ptr<QMenu> menu(Tree().CreateContextMenu(nullptr));
    QStringList disabled;
    for (QAction* action : menu->actions()) {
        // Separators are actions too and are skipped here, but they do count in the 11 below.
        if (!action->isSeparator() && !action->isEnabled())
            disabled << action->text();
    }
    EXPECT_EQ(disabled,
              (QStringList{QStringLiteral("Add DTC &Clock\tF3"), QStringLiteral("Delete Item\tDel")}));
    EXPECT_EQ(menu->actions().size(), 11);
}

// ---- Drag and drop

class CDropTest : public CFrameFixture {
protected:
    // The devices leave gaps at 3-9 and 11-19, and the breaker panel ends at 25. Anything put
    // behind the last device therefore lands on 26.
    void SetUp() override {
        CFrameFixture::SetUp();
        m_doc.AddDTCClock(false);
        m_doc.AddRelayPanel(1, 8);     // ID#1-2
        m_doc.AddSwitch(10, 2);        // ID#10
        m_doc.AddBreakerPanel(20, 42); // ID#20-25
        Tree().Refresh(-1, false);
    }

    // visualItemRect answers in viewport coordinates, which is why the mouse events below go to
    // the viewport and not to the tree itself.
    QPoint Centre(int address) { return Tree().visualItemRect(Tree().FindNode(address)).center(); }
};

TEST_F(CDropTest, DraggingWithTheMouseMovesTheDeviceBehindTheTarget) {
    QWidget* viewport = Tree().viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, Centre(10));
    // The pointer moves in two steps, 8 pixels down and then onto the target, so the tree sees
    // movement with the button held before the target is reached.
    QTest::mouseMove(viewport, Centre(10) + QPoint(0, 8));
    QTest::mouseMove(viewport, Centre(20));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, Centre(20));
    EXPECT_EQ(m_doc.GetItem(10), nullptr);
    // Behind the target means behind its whole span: the panel covers 20 to 25, so the switch goes
    // to 26 and not to 21.
    ASSERT_NE(m_doc.GetItem(26), nullptr);
    EXPECT_EQ(m_doc.GetItem(26)->m_nType, 3);
    EXPECT_EQ(Tree().SelectedAddress(), 26);
}

// A rebuild of the tree while a device is being dragged (a report from the system, an undo
// key) ends the drag: the nodes it held are gone.
TEST_F(CDropTest, ATreeRebuiltDuringADragEndsTheDrag) {
    QWidget* viewport = Tree().viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, Centre(10));
    QTest::mouseMove(viewport, Centre(10) + QPoint(0, 8));
    QTest::mouseMove(viewport, Centre(20));
    // Falls between the last move and the release, when the tree still holds the dragged node and
    // its target.
    CNotifyEvent::Post(&Frame(), CNotifyEvent::MakeWParam(2001, 0), 0);
    QCoreApplication::sendPostedEvents(&Frame());
    // This release would have moved the switch to 26. With the drag over it has to do nothing.
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, Centre(20));
    ASSERT_NE(m_doc.GetItem(10), nullptr);
    EXPECT_EQ(m_doc.GetItem(10)->m_nType, 3);
    EXPECT_EQ(m_doc.GetItem(26), nullptr);
    // A grab left behind would keep sending the mouse to the tree after the drag had ended.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(CDropTest, EachTargetHasItsAddress) {
    // Below every node: behind the device with the highest address.
    Tree().OnDrop(Tree().FindNode(1), nullptr);
    // Type 2 is the relay panel, which has gone from 1 to 26, right behind the breaker panel's 25.
    EXPECT_EQ(m_doc.GetItem(26)->m_nType, 2);
    // Onto the clock or the bus node: ID#1.
    Tree().OnDrop(Tree().FindNode(26), Tree().FindNode(0));
    EXPECT_EQ(m_doc.GetItem(1)->m_nType, 2);
    // ID#1 is taken by the relay panel at this point, and the switch still gets it.
    Tree().OnDrop(Tree().FindNode(10), Tree().BusNode());
    EXPECT_EQ(m_doc.GetItem(1)->m_nType, 3);
    EXPECT_EQ(Tree().SelectedAddress(), 1);
}

TEST_F(CDropTest, TheClockAndTheBusStayAndAMoveBeyondTheBusIsRefused) {
    Tree().OnDrop(Tree().FindNode(0), Tree().FindNode(20));
    Tree().OnDrop(Tree().BusNode(), Tree().FindNode(20));
    // Neither drop may touch the clock, type 1, at address 0.
    EXPECT_EQ(m_doc.GetItem(0)->m_nType, 1);

    // Puts the switch near the end of the bus. The breaker panel needs six addresses, so behind
    // 125 it would cover 126 to 131, which is beyond the limit.
    m_doc.MoveItem(10, 125, true);
    Tree().Refresh(-1, false);
    m_prompt.Expect(QStringLiteral("Address limit is exceeded!"));
    Tree().OnDrop(Tree().FindNode(20), Tree().FindNode(125));
    // A refused move leaves the breaker panel, type 7, where it was.
    EXPECT_EQ(m_doc.GetItem(20)->m_nType, 7);
    EXPECT_EQ(m_prompt.Messages().last().icon, CPrompt::Icon::Stop);
}

// ---- Sorting, compaction, undo and redo through the frame's commands

TEST_F(CTreeTest, SortByTypeThenByAddressChecksOneAndOrdersTheTree) {
    // The addresses run against the types: the switch, type 3, is at 1 and the relay panel, type
    // 2, at 2. Sorting by type has to swap them.
    m_doc.AddSwitch(1, 2);
    m_doc.AddRelayPanel(2, 4);
    m_doc.AddContactInput(3, 8);
    Tree().Refresh(-1, false);
    Trigger(32815);
    // The two sort commands exclude each other, so checking one must clear the other.
    EXPECT_TRUE(Frame().Command(32815)->isChecked());
    EXPECT_FALSE(Frame().Command(32814)->isChecked());
    // Sorting only reorders the nodes; each device keeps its address.
    EXPECT_EQ(NodeTexts(Tree().BusNode()),
              (QStringList{QStringLiteral("<ID#2> Relay Panel - LCP 1 (LCP 1)"),
                           QStringLiteral("<ID#1> 2 Button Switch"), QStringLiteral("<ID#3> Contakt")}));
    Trigger(32814);
    EXPECT_TRUE(Frame().Command(32814)->isChecked());
    EXPECT_FALSE(Frame().Command(32815)->isChecked());
    EXPECT_EQ(NodeTexts(Tree().BusNode()), (QStringList{QStringLiteral("<ID#1> 2 Button Switch"),
                                                        QStringLiteral("<ID#2> Relay Panel - LCP 1 (LCP 1)"),
                                                        QStringLiteral("<ID#3> Contakt")}));
}

TEST_F(CTreeTest, CompactAddressClosesTheGaps) {
    m_doc.AddSwitch(5, 2);
    m_doc.AddRelayPanel(30, 8);
    Tree().Refresh(-1, false);
    Trigger(32816);
    // The order on the bus is kept: the switch goes from 5 to 1, and the panel with its two
    // addresses from 30 to 2-3.
    EXPECT_EQ(NodeTexts(Tree().BusNode()),
              (QStringList{QStringLiteral("<ID#1> 2 Button Switch"),
                           QStringLiteral("<ID#2-3> Relay Panel - LCP 1 (LCP 1)")}));
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(CTreeTest, UndoThatRemovesTheSelectedDeviceSelectsTheHighestAndRedoBringsItBack) {
    // Added out of address order, so undoing the last step takes out 7 while 9, the highest,
    // stays.
    m_doc.AddSwitch(5, 2);
    m_doc.AddSwitch(9, 1);
    m_doc.AddSwitch(7, 3);
    Tree().Refresh(7, false);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_doc.GetItem(7), nullptr);
    EXPECT_EQ(Tree().SelectedAddress(), 9);
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_NE(m_doc.GetItem(7), nullptr);
    // Redo brings the device back but leaves the selection where the undo had put it.
    EXPECT_EQ(Tree().SelectedAddress(), 9);
    // The same undo as Ctrl+Z, once for each of the three added switches. With nothing left to
    // select, the selection falls to the bus node.
    Trigger(32807);
    Trigger(32807);
    Trigger(32807);
    EXPECT_TRUE(m_doc.IsBusEmpty());
    EXPECT_EQ(Tree().SelectedAddress(), CBolvarView::kBusNode);
    // Brings the commands' enabled state up to date before it is checked.
    Frame().UpdateCommandUI();
    EXPECT_FALSE(Frame().Command(32807)->isEnabled());
}

// The form of a device that an undo replaces by one of another type goes before the device
// does: the form reads its document as it goes (run under AddressSanitizer to see a stale one).
TEST_F(CTreeTest, UndoAcrossATypeChangeNeverLeavesAFormOnAFreedDevice) {
    // Both types get the probe form, so one stands on the device before and after each change of
    // type.
    UseProbeForm(2);
    UseProbeForm(3);
    m_doc.AddSwitch(1, 2);
    m_doc.GetItem(1)->m_strName = QStringLiteral("Lobby");
    // Marking the job takes a snapshot that holds the new name. Without it the undo could not
    // bring back "Lobby".
    m_doc.SetModifiedFlag(true);
    ASSERT_TRUE(m_doc.DeleteItem(1));
    m_doc.AddRelayPanel(1, 8);
    Tree().Refresh(1, false);
    ASSERT_NE(Probe(), nullptr);
    ASSERT_EQ(Probe()->GetDocument()->m_nType, 2);

    // Two steps back, over the added panel and the deletion, so that ID#1 is the switch again.
    Trigger(32807);
    Trigger(32807);
    ASSERT_NE(Probe(), nullptr);
    // The form must be on the item the document holds now, not on the panel that was there before
    // the undo.
    EXPECT_EQ(Probe()->GetDocument(), m_doc.GetItem(1));
    EXPECT_EQ(Probe()->shownName, QStringLiteral("Lobby"));
    // Redoes the deletion and the added panel, which changes the type in the other direction.
    Trigger(32808);
    Trigger(32808);
    ASSERT_NE(Probe(), nullptr);
    EXPECT_EQ(Probe()->GetDocument(), m_doc.GetItem(1));
    EXPECT_EQ(Probe()->GetDocument()->m_nType, 2);
}

} // namespace
