/*
 * Drives the relay form with the notifications a live connection sends and checks the button
 * states and the requests that go back. Post delivers a code, a detail and a key to the form; the
 * form's scans and actions are collected in the fixture's requests. A key packs an address and an
 * output, so most checks compare keys. Tests that expect a state first open the form, since a
 * newly opened one starts with its buttons at state 0.
 */
#include "RelayFormFixture.h"

#include "platform/CNotifyEvent.h"
#include "views/CMyButton.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSessionClosed = 1005;
constexpr int kTimerTick = 1009;
constexpr int kOutputState = 1011;

class RelayFormLive : public RelayFormFixture {
protected:
    CMyButton* RelayButton(int i) const { return Control<CMyButton>(Row(i, CRelayView::ColState)); }
    // The address sits above the low byte that holds the output, so Key(1, 2) is 0x0102.
    quint32 Key(int address, int output) const { return quint32(address) << 8 | quint32(output); }
};

// Polling starts at output 1 and reaches output 0 last. The ninth tick shows that it wraps after
// eight relays.
TEST_F(RelayFormLive, TicksPollEachRelayInTurn) {
    Open(1);
    for (int k = 0; k < 9; ++k)
        Post(kTimerTick, 0, 0);
    const QList<quint32> expected{Key(1, 1), Key(1, 2), Key(1, 3), Key(1, 4), Key(1, 5),
                                  Key(1, 6), Key(1, 7), Key(1, 0), Key(1, 1)};
    EXPECT_EQ(requests.scans, expected);
}

TEST_F(RelayFormLive, RepliesSetTheirRelayAndTheCloseResetsAll) {
    Open(1);
    // A detail of 1 gives state 2 and a detail of 0 gives state 3, while 0 stays the state of a
    // relay with no reply.
    Post(kOutputState, 1, Key(1, 2));
    Post(kOutputState, 0, Key(1, 5));
    EXPECT_EQ(RelayButton(2)->GetState(), 2);
    EXPECT_EQ(RelayButton(5)->GetState(), 3);
    // Replies for another panel or past the relay count change nothing.
    Post(kOutputState, 0, Key(1, 8));
    Post(kOutputState, 0, Key(2, 2));
    EXPECT_EQ(RelayButton(2)->GetState(), 2);
    // A close with detail 0 resets nothing; the one with detail 1 below does.
    Post(kSessionClosed, 0, 0);
    EXPECT_EQ(RelayButton(2)->GetState(), 2);
    Post(kSessionClosed, 1, 0xFFFFFF);
    EXPECT_EQ(RelayButton(2)->GetState(), 0);
    EXPECT_EQ(RelayButton(5)->GetState(), 0);
}

TEST_F(RelayFormLive, AClickSwitchesTheRelayInDiscreteModeOnly) {
    Open(1);
    Post(kOutputState, 1, Key(1, 3));
    Click(Row(3, CRelayView::ColState));
    // The button changes at the click without waiting for a reply. Relay 4 has no known state, so
    // its button stays at 0 although the request is sent.
    EXPECT_EQ(RelayButton(3)->GetState(), 3);
    Click(Row(4, CRelayView::ColState));
    EXPECT_EQ(RelayButton(4)->GetState(), 0);
    EXPECT_EQ(requests.actions, (QList<quint32>{Key(1, 3), Key(1, 4)}));

    requests.actions.clear();
    Choose(CRelayView::IdPanelMode, 1);
    // Zone mode: relays still take replies, yet only zone buttons switch.
    Post(kOutputState, 1, Key(1, 3));
    EXPECT_EQ(RelayButton(3)->GetState(), 2);
    Click(Row(3, CRelayView::ColState));
    EXPECT_EQ(RelayButton(3)->GetState(), 2);
    Click(Zone(6, CRelayView::ZoneColState));
    EXPECT_EQ(requests.actions, QList<quint32>{Key(1, 6)});
}

TEST_F(RelayFormLive, ZoneButtonsOfTheSecondAddressAndReturnToZoneModeReset) {
    ASSERT_TRUE(bus.AddRelayPanel(20, 48));
    CRelayDoc* doc = Panel(20);
    Open(20);
    Post(kOutputState, 1, Key(20, 40));
    EXPECT_EQ(Control<CMyButton>(Row(40, CRelayView::ColState))->GetState(), 2);
    Choose(CRelayView::IdPanelMode, 2);
    ASSERT_EQ(doc->m_nPanelMode, CRelayDoc::ModeSixteenZones);
    // Entering a zone mode forgets the relay states.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Control<CMyButton>(Row(40, CRelayView::ColState))->GetState() == 0; }, 2000));
    Click(Zone(12, CRelayView::ZoneColState));
    // Each address carries eight zones: index 12 is output 4 of the second address, 21.
    EXPECT_EQ(requests.actions, QList<quint32>{Key(21, 4)});
    // Out-of-range states leave the button as it is.
    Post(kOutputState, 1, Key(20, 1));
    Control<CMyButton>(Row(1, CRelayView::ColState))->SetState(9);
    EXPECT_EQ(Control<CMyButton>(Row(1, CRelayView::ColState))->GetState(), 2);
}

TEST_F(RelayFormLive, WithoutASessionNothingIsAsked) {
    Open(1);
    // The last link is the request receiver, left null here, so a tick must pass without asking
    // for a scan.
    CFormLinks links{nullptr, nullptr, &bus, nullptr};
    CRelayView alone(Panel(1), links);
    alone.OnInitialUpdate();
    alone.OnNotify(CNotifyEvent::MakeWParam(kTimerTick, 0), 0);
    EXPECT_TRUE(requests.scans.isEmpty());
}

} // namespace
