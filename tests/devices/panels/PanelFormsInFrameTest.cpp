// The panel forms in the main window: the tree shows each panel on its own form, and the
// connection's posted reports reach the form shown.

#include "CFrameFixture.h"
#include "devices/DeviceForms.h"
#include "devices/breaker/CBreakerView.h"
#include "devices/dimmer/CDimmerView.h"
#include "devices/relay/CRelayView.h"
#include "document/COptionLists.h"
#include "platform/CNotifyEvent.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"

#include <QTest>

namespace {

// Selecting a panel in the tree replaces the frame's form, so Button and List look the control up
// in the current form on each call. A pointer obtained before another Select must not be used
// after it.
class PanelFormsInFrameTest : public CFrameFixture {
protected:
    void SetUp() override {
        CFrameFixture::SetUp();
        RegisterDeviceForms(m_forms);
    }
    // Posts a report as the connection would and delivers it at once, so the caller can check the
    // form on the next line.
    void Post(int code, int detail, quint32 lParam) {
        CNotifyEvent::Post(&Frame(), CNotifyEvent::MakeWParam(code, detail), lParam);
        QCoreApplication::sendPostedEvents(&Frame());
    }
    CMyButton* Button(int id) { return ControlId::Find<CMyButton>(Frame().GetForm(), id); }
    QComboBox* List(int id) { return ControlId::Find<QComboBox>(Frame().GetForm(), id); }
};

// With the option file that ships beside the program, a new panel's lists hold the
// installation's choices and show each stored value by its name.
TEST_F(PanelFormsInFrameTest, NewPanelsShowTheShippedChoices) {
    // Replaces whatever lists are loaded with those of the shipped option file. This comes before
    // the panels are added and their forms filled.
    theOptionLists.Clear();
    theOptionLists.Load();
    ASSERT_TRUE(m_doc.AddRelayPanel(1, 8));
    ASSERT_TRUE(m_doc.AddBreakerPanel(7, 42));
    ASSERT_TRUE(m_doc.AddDimmerPanel(13, 8));

    Select(1);
    ASSERT_NE(List(CRelayView::IdMounting), nullptr);
    EXPECT_EQ(List(CRelayView::IdMounting)->count(), 2);
    EXPECT_EQ(List(CRelayView::IdMounting)->currentText(), u"Surface");

    Select(7);
    QComboBox* amps = List(CBreakerView::RowId(0, CBreakerView::ColAmps));
    ASSERT_NE(amps, nullptr);
    EXPECT_EQ(amps->count(), 15);
    EXPECT_EQ(amps->currentText(), u"15");
    EXPECT_EQ(List(CBreakerView::RowId(0, CBreakerView::ColPoles))->count(), 3);

    Select(13);
    // The four input lists have consecutive ids, 1179 to 1182.
    for (int input = 0; input < 4; ++input) {
        QComboBox* type = List(1179 + input);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->count(), 4);
        EXPECT_EQ(type->currentText(), u"None");
    }
    // The lists are shared between tests, so the shipped choices are taken out again.
    theOptionLists.Clear();
}

TEST_F(PanelFormsInFrameTest, PostedStatesReachTheFormOfTheSelectedPanel) {
    ASSERT_TRUE(m_doc.AddBreakerPanel(7, 42));
    ASSERT_TRUE(m_doc.AddDimmerPanel(13, 8));
    Post(1004, 0, 0x00FFFFFF);

    Select(7);
    ASSERT_NE(dynamic_cast<CBreakerView*>(Frame().GetForm()), nullptr);
    // The value holds the panel address in the high byte and the zero-based output in the low
    // byte: (7 << 8) | 4 is 0x0704, row 4 of the panel at 7.
    Post(1011, 1, (7u << 8) | 4);
    EXPECT_EQ(Button(CBreakerView::RowId(4, CBreakerView::ColState))->GetState(), 2);
    Post(1011, 1, (13u << 8) | 4); // the dimmer panel's output
    // A report for address 13 must leave the breaker form alone while that form is shown.
    EXPECT_EQ(Button(CBreakerView::RowId(0, CBreakerView::ColState))->GetState(), 0);
    Post(1005, 1, 0);
    // The button returns to 0 only after a delay, so the test waits up to two seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Button(CBreakerView::RowId(4, CBreakerView::ColState))->GetState() == 0; }, 2000));

    Select(13);
    ASSERT_NE(dynamic_cast<CDimmerView*>(Frame().GetForm()), nullptr);
    // Sent again because the dimmer form has only now been created.
    Post(1004, 0, 0x00FFFFFF);
    Post(1011, 1, (13u << 8) | 2);
    EXPECT_EQ(Button(CDimmerView::RowId(2, CDimmerView::ColState))->GetState(), 2);
    Post(1005, 1, 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Button(CDimmerView::RowId(2, CDimmerView::ColState))->GetState() == 0; }, 2000));
}

} // namespace
