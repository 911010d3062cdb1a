// A new user's round: add one of each control device, set them up on their forms, save,
// reopen and find everything, then undo step by step.

#include "controls/ControlFormTest.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/contact/CContaktView.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/interface/CInterfaceView.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/photocell/CPhotoView.h"
#include "devices/switch/CSwitchDoc.h"
#include "devices/switch/CSwitchView.h"
#include "devices/thermostat/CTavoDoc.h"
#include "devices/thermostat/CTavoView.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using R = CLoadRow;

class ControlFormsJobTest : public ControlFormTest {
protected:
    template <typename T = QWidget> T* Id(int id) const { return Field<T>(id); }
};

TEST_F(ControlFormsJobTest, SetUpSavedReopenedAndUndoneStepByStep) {
    ASSERT_TRUE(bus.AddRelayPanel(1, 16));
    ASSERT_TRUE(bus.AddSwitch(20, 4));
    ASSERT_TRUE(bus.AddContactInput(21, 14));
    ASSERT_TRUE(bus.AddPhotocell(22));
    ASSERT_TRUE(bus.AddInterfaceCard(23));
    bus.AddThermostatInterface(30, 8);
    // Adding the devices may have marked the document, so the count starts afresh and covers just
    // the edits made on the forms.
    counter.nMarks = 0;

    Open<CSwitchView>(dynamic_cast<CSwitchDoc*>(bus.GetItem(20)));
    // Nine loads are one too many for a button, so the form asks before it makes a group. The
    // answer must be waiting before the click that raises the question.
    prompt.Expect(u"More than 8 loads assigned. Create Group 9?"_s, CPrompt::Answer::Yes);
    PickLoads(Id(CSwitchView::RowId(0, R::ColOnButton)), {0, 1, 2, 3, 4, 5, 6, 7, 8});
    ChooseText(Id<CMyComboBox>(CSwitchView::RowId(1, R::ColFunction)), u"Mix Mode"_s);
    // Typed out of order on purpose: the list is sorted and joined, and comes back from the file
    // as LCP 1:2-3.
    TypeAndEnter(Id<CMyEdit>(CSwitchView::RowId(1, R::ColOnList)), u"LCP 1:3,2"_s);
    TypeAndEnter(Id<CMyEdit>(CSwitchView::RowId(1, R::ColOffList)), u"LCP 1:5"_s);
    TypeAndEnter(Id<CMyEdit>(CSwitchView::RowId(1, CSwitchView::ColEngraving1)), u"EVENT"_s);

    Open<CContaktView>(dynamic_cast<CContaktDoc*>(bus.GetItem(21)));
    ChooseText(Id<CMyComboBox>(CContaktView::RowId(0, R::ColFunction)), u"Toggle"_s);
    TypeAndEnter(Id<CMyEdit>(CContaktView::RowId(0, R::ColOnList)), u"LCP 1:7"_s);
    TypeAndEnter(Id<CMyEdit>(CContaktView::RowId(0, CContaktView::ColName)), u"DOOR"_s);

    Open<CPhotoView>(dynamic_cast<CPhotoDoc*>(bus.GetItem(22)));
    QTest::mouseClick(Id(1112), Qt::LeftButton);
    TypeAndEnter(Id<CMyEdit>(CPhotoView::RowId(1, CPhotoView::ColLevel)), u"120"_s);

    Open<CInterfaceView>(dynamic_cast<CInterfaceDoc*>(bus.GetItem(23)));
    // The form finishes part of its set-up from the event loop, so that work is let through before
    // the choice is made.
    Settle();
    ChooseText(Id<CMyComboBox>(1034), u"Kato-BA-N2"_s);
    // Choosing this card type moves the card from 23 to 126, so it has to be looked up under the
    // new number from here on.
    EXPECT_NE(bus.GetItem(126), nullptr);

    Open<CTavoView>(dynamic_cast<CTavoDoc*>(bus.GetItem(30)));
    TypeAndEnter(Id<CMyEdit>(1035), u"12"_s);
    // Index 11 is the last of the twelve thermostats just entered.
    TypeAndEnter(Id<CMyEdit>(CTavoView::kFirstLocation + 11), u"Room 112"_s);
    form.reset();
    // One mark for each edit, in the order of the forms: switch, contact inputs, photocell card,
    // interface card, thermostats. The form is closed first, so a mark made on closing would show
    // up here.
    EXPECT_EQ(counter.nMarks, 5 + 3 + 2 + 1 + 2);

    QTemporaryDir dir;
    // The folder is deleted along with dir, which therefore has to outlive the reopening.
    const QString path = dir.filePath(u"job.bus2"_s);
    ASSERT_TRUE(bus.OnSaveDocument(path));
    CScriptedPrompt otherPrompt;
    CBolvarDoc reopened(otherPrompt);
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const auto* sw = dynamic_cast<CSwitchDoc*>(reopened.GetItem(20));
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->m_nFunction[0], 13);
    // Group 9 has index 8, and its nine ticked loads are stored as one range.
    EXPECT_EQ(reopened.GetGroup(8)->m_strOnLoads, u"LCP 1:1-9");
    EXPECT_EQ(sw->m_nFunction[1], CSwitchDoc::MixMode);
    EXPECT_EQ(sw->m_strOnLoads[1], u"LCP 1:2-3");
    EXPECT_EQ(sw->m_strOffLoads[1], u"LCP 1:5");
    EXPECT_EQ(sw->m_strEngraving1[1], u"EVENT");
    const auto* inputs = dynamic_cast<CContaktDoc*>(reopened.GetItem(21));
    ASSERT_NE(inputs, nullptr);
    EXPECT_EQ(inputs->m_nInputMode[0], CContaktDoc::Toggle);
    EXPECT_EQ(inputs->m_strOnLoads[0], u"LCP 1:7");
    EXPECT_EQ(inputs->m_strInputName[0], u"DOOR");
    const auto* card = dynamic_cast<CPhotoDoc*>(reopened.GetItem(22));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->m_nTriggersUsed, 2);
    EXPECT_EQ(card->m_nLevel[1], 120);
    const auto* link = dynamic_cast<CInterfaceDoc*>(reopened.GetItem(126));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->m_nCardType, 1);
    const auto* tstats = dynamic_cast<CTavoDoc*>(reopened.GetItem(30));
    ASSERT_NE(tstats, nullptr);
    EXPECT_EQ(tstats->m_nTstatCount, 12);
    // Eight thermostats fit on one address, so twelve take two; undoing the count below brings it
    // back to one.
    EXPECT_EQ(tstats->m_nAddressCount, 2);
    EXPECT_EQ(tstats->m_strTstatLocation[11], u"Room 112");

    // Undo walks back one change at a time; the ring holds the last five.
    const auto tavo = [&] { return dynamic_cast<CTavoDoc*>(bus.GetItem(30)); };
    ASSERT_TRUE(bus.Undo(true));
    EXPECT_TRUE(tavo()->m_strTstatLocation[11].isEmpty());
    ASSERT_TRUE(bus.Undo(true));
    EXPECT_EQ(tavo()->m_nTstatCount, 8);
    EXPECT_EQ(tavo()->m_nAddressCount, 1);
    ASSERT_TRUE(bus.Undo(true));
    // Undoing the choice of card type also moves the card back to its old number.
    EXPECT_EQ(bus.GetItem(126), nullptr);
    EXPECT_NE(bus.GetItem(23), nullptr);
    ASSERT_TRUE(bus.Undo(true));
    EXPECT_NE(dynamic_cast<CPhotoDoc*>(bus.GetItem(22))->m_nLevel[1], 120);
    // The trigger click came one step before the level and is out of reach, so its result stays.
    EXPECT_EQ(dynamic_cast<CPhotoDoc*>(bus.GetItem(22))->m_nTriggersUsed, 2);
    // Thirteen marks were made but four steps back are all there are; the level is the oldest edit
    // that can be undone.
    EXPECT_FALSE(bus.Undo(false));
}

} // namespace
