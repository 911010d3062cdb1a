/*
 * Checks the clock form in two settings: as a panel created directly over the clock's document
 * item and resized by hand, and as the form the frame shows after its node is selected. The
 * fixture registers the clock form and adds one clock, which both settings reach as item 0. Keys
 * are looked up by control id, so their texts, geometry and enabled state can be read from outside
 * the form. Notifications arrive either through the frame's event queue or by a direct OnNotify
 * call, depending on whether the frame's own handling is part of the test.
 */
#include "CFrameFixture.h"
#include "UiDriver.h"

#include "devices/clock/CDTCDoc.h"
#include "devices/clock/ClockForm.h"
#include "devices/clock/CDTCView.h"
#include "platform/CNotifyEvent.h"
#include "platform/ControlId.h"

#include <QImage>
#include <QPushButton>

namespace {

class CDTCViewTest : public CFrameFixture {
protected:
    void SetUp() override {
        CFrameFixture::SetUp();
        RegisterClockForm(m_forms);
        ASSERT_TRUE(m_doc.AddDTCClock(false));
    }

    CDTCView* Shown() { return dynamic_cast<CDTCView*>(Frame().GetForm()); }
    // The event is queued, so it has to be flushed here; otherwise the checks after a Notify would
    // read the form as it was before the event.
    void Notify(int code, int detail, quint32 lParam) {
        CNotifyEvent::Post(&Frame(), CNotifyEvent::MakeWParam(code, detail), lParam);
        QCoreApplication::sendPostedEvents(&Frame());
    }

    // The clock's form beside the frame, sized as a pane of width x height would size it.
    std::unique_ptr<CDTCView> Panel(int width, int height) {
        auto* clock = dynamic_cast<CDTCDoc*>(m_doc.GetItem(0));
        // EXPECT, not ASSERT, because gtest's ASSERT macros need a function that returns void.
        EXPECT_NE(clock, nullptr);
        auto view = std::make_unique<CDTCView>(clock, Frame().FormLinks());
        view->resize(width, height);
        view->show();
        return view;
    }
    static QPushButton* Button(const CDTCView& view, int id) { return ControlId::Find<QPushButton>(&view, id); }
};

struct CLayoutCase {
    const char* label;
    bool fullSize;
    int width, height;
    QRect display;     // left, top, right, bottom as exclusive edges
    QRect help;        // the HELP key the same way
};

void PrintTo(const CLayoutCase& c, std::ostream* os) {
    *os << c.label;
}

class CDTCViewLayoutTest : public CDTCViewTest, public ::testing::WithParamInterface<CLayoutCase> {};

// QRect's right() is left + width - 1, while the table holds exclusive edges. A display at 98 with
// a width of 200 has right() 297, and this turns it into 298 so that it compares equal to the
// table.
QRect Edges(const QRect& r) {
    return QRect(QPoint(r.left(), r.top()), QPoint(r.left() + r.width(), r.top() + r.height()));
}

TEST_P(CDTCViewLayoutTest, ThePanelScalesWithThePaneFromItsTopLeftCorner) {
    const CLayoutCase& c = GetParam();
    // The command goes out before the panel is built, so the view is created and sized with the
    // setting already changed.
    if (c.fullSize)
        Trigger(32775);
    const auto view = Panel(c.width, c.height);
    EXPECT_EQ(Edges(view->DisplayRect()), c.display);
    EXPECT_EQ(Edges(Button(*view, 1031)->geometry()), c.help);
}

// The 256 x 128 pane is the unscaled base, with a 128 x 64 display. At 512 x 200 the scales are 2
// across and 1.5625 down: full size applies both, giving 256 x 100, while the proportional layout
// uses the smaller for both, giving 200 x 100. Its left edge is then 63 * 1.5625, cut to 98,
// instead of 126.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CDTCViewLayoutTest,
    ::testing::Values(
        CLayoutCase{"Proportional", false, 512, 200, QRect(QPoint(98, 12), QPoint(298, 112)),
                    QRect(QPoint(176, 139), QPoint(223, 185))},
        CLayoutCase{"FullSize", true, 512, 200, QRect(QPoint(126, 12), QPoint(382, 112)),
                    QRect(QPoint(226, 139), QPoint(286, 185))},
        CLayoutCase{"OneDotAPixel", false, 256, 128, QRect(QPoint(63, 8), QPoint(191, 72)),
                    QRect(QPoint(113, 89), QPoint(143, 119))}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CDTCViewTest, WithoutASessionTheKeysAreOffAndTheDisplayIsWhite) {
    const auto view = Panel(512, 256);
    for (int id = CDTCView::kFirstKey; id < CDTCView::kFirstKey + CDTCView::kKeys; ++id) {
        // A missing key has to end the test here, since the next line dereferences it.
        ASSERT_NE(Button(*view, id), nullptr) << id;
        EXPECT_FALSE(Button(*view, id)->isEnabled()) << id;
    }
    EXPECT_EQ(Button(*view, 1024)->text(), QStringLiteral("SCROLL UP"));
    EXPECT_EQ(Button(*view, 1031)->text(), QStringLiteral("HELP"));
    const QImage shown = view->grab().toImage();
    const QRect display = view->DisplayRect();
    for (const QPoint& p : {display.topLeft(), display.center(), display.bottomRight()})
        EXPECT_EQ(shown.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
}

// The frame marks the session open or closed before it hands 1004 and 1005 to the clock's
// node, which lays its keys out again.
TEST_F(CDTCViewTest, TheKeysFollowTheSession) {
    Select(0);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_FALSE(Button(*Shown(), 1024)->isEnabled());
    Notify(1004, 0, 0x00FFFFFF);
    for (int id = CDTCView::kFirstKey; id < CDTCView::kFirstKey + CDTCView::kKeys; ++id)
        EXPECT_TRUE(Button(*Shown(), id)->isEnabled()) << id;
    Notify(1005, 1, 0x00FFFFFF);
    EXPECT_FALSE(Button(*Shown(), 1031)->isEnabled());
}

TEST_F(CDTCViewTest, ADisplayReportWithADetailTakesTheKeyOfTheDisplayThatChanged) {
    const auto view = Panel(512, 256);
    // After detail 0 the key reads 0x0000FFFF. With detail 1 the same lParam gives its upper 16
    // bits, left in place with the lower ones cleared: 0x0102FFFF becomes 0x01020000.
    view->OnNotify(CNotifyEvent::MakeWParam(1008, 0), 0x0102FFFF);
    EXPECT_EQ(view->DeviceKey(), 0x0000FFFFu);
    view->OnNotify(CNotifyEvent::MakeWParam(1008, 1), 0x0102FFFF);
    EXPECT_EQ(view->DeviceKey(), 0x01020000u);
}

} // namespace
