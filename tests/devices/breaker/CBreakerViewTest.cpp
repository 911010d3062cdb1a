/*
 * Drives the breaker panel form as a user and the bus would, and compares three things: what the
 * controls show, what the panel document stores and how many change marks were counted. A test
 * first puts a panel on the fixture's bus and may write raw values into its arrays, then opens the
 * form, so that filling can be told apart from editing. Edits go through the base fixture's
 * helpers, and an expected message is queued in `prompt` before the edit that raises it. Array
 * indexes count from 0, while the positions shown on the form count from 1.
 */
#include "devices/breaker/CBreakerView.h"
#include "devices/breaker/CBreakerDoc.h"
#include "panels/PanelFormTest.h"
#include "platform/ControlId.h"
#include "views/CMyButton.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class CBreakerViewTest : public PanelFormTest {
protected:
    CBreakerDoc* Add(int address, int breakers) {
        EXPECT_TRUE(bus.AddBreakerPanel(address, breakers));
        // Zeroed after the panel is added, so that a test counts only the marks made from here on.
        counter.nMarks = 0;
        return dynamic_cast<CBreakerDoc*>(bus.GetItem(address));
    }
    void Open(CBreakerDoc* panel) {
        form = std::make_unique<CBreakerView>(panel, Links());
        Show(*form);
    }
    template <typename T = QWidget> T* Row(int position, int column) const {
        return ControlId::Find<T>(form.get(), CBreakerView::RowId(position, column));
    }
    template <typename T = QWidget> T* Field(int id) const { return ControlId::Find<T>(form.get(), id); }

    // Row and Field search this form, so neither can be used before it is made. As a member of the
    // derived class it is destroyed before the members of the base fixture.
    std::unique_ptr<CBreakerView> form;
};

TEST_F(CBreakerViewTest, RowsShowCoveredPositionsDisabledWithTheirOwnersBreaker) {
    CBreakerDoc* panel = Add(7, 42);
    // Index 0 is position 1. Odd positions run down the left side, so two poles cover positions 1
    // and 3, which are indexes 0 and 2.
    panel->m_anPoles[0] = 2;
    panel->m_anAmps[0] = 30;
    panel->m_astrZone[0] = u"Z1"_s;
    panel->m_astrLoadName[0] = u"Stage"_s;
    panel->m_anAmps[2] = 99;  // under position 1's second pole: never shown
    panel->m_anPoles[40] = 3; // position 41: its poles would lie beyond the panel
    Open(panel);

    for (int column = 0; column < CBreakerView::kRowStride; ++column)
        EXPECT_FALSE(Row(2, column)->isEnabled()) << column;
    EXPECT_EQ(Row<CMyComboBox>(2, CBreakerView::ColAmps)->currentText(), u"30");
    // The list follows the owner's two poles, and the hidden 99 is not added to it.
    EXPECT_EQ(Entries(Row<CMyComboBox>(2, CBreakerView::ColAmps)), (QStringList{u"20"_s, u"30"_s}));
    EXPECT_EQ(Row<CMyComboBox>(2, CBreakerView::ColPoles)->currentText(), u"2");
    EXPECT_EQ(Row<CMyEdit>(2, CBreakerView::ColZone)->text(), u"Z1");
    EXPECT_EQ(Row<CMyEdit>(2, CBreakerView::ColLoadName)->text(), u"Stage");
    EXPECT_TRUE(Row(4, CBreakerView::ColAmps)->isEnabled());
    // Three poles from position 41 would also need 43 and 45, but the panel ends at 42, so the row
    // stays enabled.
    EXPECT_TRUE(Row(40, CBreakerView::ColAmps)->isEnabled());
    EXPECT_TRUE(Row(41, CBreakerView::ColState)->isVisibleTo(form.get()));
    EXPECT_EQ(Row<CMyButton>(41, CBreakerView::ColState)->text(), u"42");
    // Positions run two to a line, odd on the left.
    EXPECT_EQ(Row(1, 0)->y(), Row(0, 0)->y());
    EXPECT_EQ(Row(2, 0)->y(), Row(0, 0)->y() + 20);
    EXPECT_GT(Row(1, 0)->x(), Row(0, CBreakerView::ColLoadName)->geometry().right());
    EXPECT_EQ(counter.nMarks, 0);
}

TEST_F(CBreakerViewTest, ASpaceIsOnePoleAndLeavesThePolesListDisabled) {
    CBreakerDoc* panel = Add(7, 30);
    Open(panel);
    ChooseText(Row<CMyComboBox>(4, CBreakerView::ColAmps), u"Spc"_s);
    EXPECT_EQ(panel->m_anAmps[4], 0);
    EXPECT_EQ(panel->m_anPoles[4], 1);
    EXPECT_FALSE(Row(4, CBreakerView::ColPoles)->isEnabled());
    EXPECT_EQ(counter.nMarks, 1);

    // Poles move the owners: a 2-pole breaker at position 3 covers position 5.
    ChooseText(Row<CMyComboBox>(2, CBreakerView::ColPoles), u"2"_s);
    EXPECT_EQ(panel->m_anPoles[2], 2);
    EXPECT_FALSE(Row(4, CBreakerView::ColAmps)->isEnabled());
    EXPECT_EQ(Row<CMyComboBox>(4, CBreakerView::ColAmps)->currentText(), u"15");
    EXPECT_EQ(counter.nMarks, 2);
}

// Filling never writes into the panel: a value the list lacks shows as an entry of its own.
TEST_F(CBreakerViewTest, StoredValuesMissingFromTheirListsStayUntouched) {
    CBreakerDoc* panel = Add(7, 30);
    panel->m_anAmps[0] = 45;  // not in 1P_REMOTE_BREAKER_AMPS
    panel->m_anRemote[1] = 0; // branch breaker
    panel->m_anPoles[1] = 5;  // not in BRANCH_BREAKERS_POLES
    panel->m_anPoles[6] = 3;  // 3P_REMOTE_BREAKER_AMPS: no such list
    panel->m_anAmps[6] = 60;
    Open(panel);
    EXPECT_EQ(Row<CMyComboBox>(0, CBreakerView::ColAmps)->currentText(), u"45");
    EXPECT_EQ(Row<CMyComboBox>(1, CBreakerView::ColPoles)->currentText(), u"5");
    // With no list for three poles, the stored 60 is the only entry.
    EXPECT_EQ(Entries(Row<CMyComboBox>(6, CBreakerView::ColAmps)), QStringList{u"60"_s});
    EXPECT_EQ(Row<CMyComboBox>(6, CBreakerView::ColPoles)->currentText(), u"3");
    EXPECT_EQ(panel->m_anAmps[0], 45);
    EXPECT_EQ(panel->m_anPoles[1], 5);
    EXPECT_EQ(panel->m_anAmps[6], 60);
    EXPECT_EQ(panel->m_anPoles[6], 3);
    EXPECT_EQ(counter.nMarks, 0);
}

TEST_F(CBreakerViewTest, FeedCurrentTakesThePanelTo30PositionsAndBack) {
    CBreakerDoc* panel = Add(7, 42);
    panel->m_astrLoadName[36] = u"Kept"_s;
    Open(panel);
    // Taken at 42 positions. Going to 30 drops 12 positions, two to a line, so the form must
    // shrink by 6 lines of 20 pixels.
    const int tall = form->minimumHeight();
    auto* feed = Field<CMyComboBox>(1404);

    prompt.Expect(u"When feed current is 100AMPS, number of breakers must be 30.\n"
                  "The number of breakers will be changed to 30"_s);
    ChooseText(feed, u"100AMP"_s);
    EXPECT_EQ(panel->m_nSizeIndex, CBreakerDoc::kSize30);
    EXPECT_EQ(Field<CMyComboBox>(1157)->currentText(), u"30");
    EXPECT_TRUE(Row(29, 0)->isVisibleTo(form.get()));
    EXPECT_FALSE(Row(30, 0)->isVisibleTo(form.get()));
    EXPECT_EQ(form->minimumHeight(), tall - 6 * 20);
    // Thirty positions fill 15 lines, so the lower section starts at 169 + 300 = 469.
    EXPECT_EQ(form->LowerSectionTop(), 169 + 20 * 15);
    EXPECT_EQ(counter.nMarks, 1);

    prompt.Expect(u"When feed current is > 100AMPS, the number of breakers must be 42.\n"
                  "The number of breakers will be changed to 42"_s);
    ChooseText(feed, u"400AMP"_s);
    EXPECT_EQ(panel->m_nSizeIndex, CBreakerDoc::kSize42);
    EXPECT_EQ(Row<CMyEdit>(36, CBreakerView::ColLoadName)->text(), u"Kept");
    EXPECT_TRUE(Row(41, 0)->isVisibleTo(form.get()));
    EXPECT_EQ(counter.nMarks, 2);

    // Another feed above 100 A changes the feed only.
    ChooseText(feed, u"600AMP"_s);
    EXPECT_EQ(panel->m_nFeedCurrent, 3);
    EXPECT_EQ(counter.nMarks, 3);
    EXPECT_TRUE(prompt.AllAnswered());
}

TEST_F(CBreakerViewTest, AStoredFlushPanelIsCorrectedAndToldOnceTheFormStands) {
    CBreakerDoc* panel = Add(7, 42);
    panel->m_nMounting = 0;
    panel->m_nNemaRating = 2;
    // Built by hand rather than with Open, to look at the panel between the initial update and the
    // showing of the form.
    form = std::make_unique<CBreakerView>(panel, Links());
    form->OnInitialUpdate();
    EXPECT_TRUE(prompt.Messages().isEmpty());
    // The value is corrected during the initial update, while the message waits until the form is
    // shown.
    EXPECT_EQ(panel->m_nNemaRating, 0);

    prompt.Expect(u"NEMA Rating must be NE1 when Mounting = Flush. NEMA rating will be set to NE1"_s);
    form->show();
    // The message arrives through the event loop, which qWaitFor keeps running for up to two
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.AllAnswered(); }, 2000));
    EXPECT_EQ(prompt.Messages().first().icon, CPrompt::Icon::Stop);
    EXPECT_FALSE(Field(1401)->isEnabled());
    EXPECT_EQ(Field<CMyComboBox>(1401)->currentText(), u"1");
    // The correction is a change of the job: saved and undone like any other.
    EXPECT_EQ(counter.nMarks, 1);
}

TEST_F(CBreakerViewTest, FlushMountingSetsNemaOneWithinTheOneChange) {
    CBreakerDoc* panel = Add(7, 42);
    Open(panel);
    ChooseText(Field<CMyComboBox>(1401), u"4X"_s);
    EXPECT_EQ(panel->m_nNemaRating, 2);
    EXPECT_EQ(counter.nMarks, 1);

    prompt.Expect(u"NEMA Rating must be NE1 when Mounting = Flush. NEMA rating will be set to NE1"_s);
    ChooseText(Field<CMyComboBox>(1038), u"FM"_s);
    EXPECT_EQ(panel->m_nMounting, 0);
    EXPECT_EQ(panel->m_nNemaRating, 0);
    EXPECT_FALSE(Field(1401)->isEnabled());
    // The forced NEMA rating must not add a mark of its own, or one undo would bring back only
    // half of the change.
    EXPECT_EQ(counter.nMarks, 2);
    // The one mark took both: undo brings back surface mounting with NEMA 4X.
    ASSERT_TRUE(bus.Undo(true));
    // Fetched again from the bus, so the check does not rely on the old pointer surviving the
    // undo.
    auto* restored = dynamic_cast<CBreakerDoc*>(bus.GetItem(7));
    EXPECT_EQ(restored->m_nMounting, 1);
    EXPECT_EQ(restored->m_nNemaRating, 2);
}

// One entry typed into an identity field. The label becomes part of the test name, so it must be
// unique and made of letters and digits.
struct SIdentityCase {
    const char* label;
    int id;
    const char* typed;
    const char* message; // none: accepted
    // For a refused entry this is the earlier text, which the field must take back.
    const char* shown;
};

class BreakerIdentity : public CBreakerViewTest, public ::testing::WithParamInterface<SIdentityCase> {};

TEST_P(BreakerIdentity, FollowsThePanelRules) {
    const SIdentityCase& c = GetParam();
    // Holds LCP number 1, so the breaker panel added next shows 2 and typing 1 is refused as
    // taken. Marks made here are wiped by the reset in Add.
    ASSERT_TRUE(bus.AddRelayPanel(1, 8));
    bus.GetItem(1)->m_strName = u"Lobby"_s;
    CBreakerDoc* panel = Add(7, 42);
    panel->m_strName = u"Main"_s;
    Open(panel);
    if (c.message)
        prompt.Expect(QString::fromUtf8(c.message));
    TypeAndEnter(Field<CMyEdit>(c.id), QString::fromUtf8(c.typed));
    EXPECT_TRUE(prompt.AllAnswered());
    EXPECT_EQ(Field<CMyEdit>(c.id)->text(), QString::fromUtf8(c.shown));
    // The condition groups as (message or address field) ? 0 : 1. Refused entries leave no mark,
    // and neither does 007, which is the address the panel already has.
    EXPECT_EQ(counter.nMarks, c.message || c.id == 1051 ? 0 : 1);
}

// A name is cleaned before it is judged: the entry of spaces, colon and semicolon counts as blank,
// while " East:Wing " loses its outer spaces and has its colon turned into a space. The used name
// differs from Lobby only in its capital, so the comparison ignores case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakerIdentity,
    ::testing::Values(SIdentityCase{"BlankName", 1033, " :; ", "This field cannot be blank.", "Main"},
                      SIdentityCase{"UsedName", 1033, "lobby", "This name is already used in this system.",
                                    "Main"},
                      SIdentityCase{"CleanedName", 1033, " East:Wing ", nullptr, "East Wing"},
                      SIdentityCase{"LcpZero", 1228, "0", "LCP number must be greater than zero.", "2"},
                      SIdentityCase{"LcpAbove64", 1228, "65", "LCP number must be between 1 and 64.", "2"},
                      SIdentityCase{"LcpTaken", 1228, "1", "This LCP number is already assigned.", "2"},
                      SIdentityCase{"LcpFree", 1228, "9", nullptr, "9"},
                      SIdentityCase{"Address128", 1051, "128", "Invalid Address", "7"},
                      SIdentityCase{"AddressText", 1051, "north", "Invalid Address", "7"},
                      SIdentityCase{"SameAddressWithZeros", 1051, "007", nullptr, "7"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CBreakerViewTest, ANewLcpNumberRelabelsTheDefaultName) {
    CBreakerDoc* panel = Add(7, 42);
    Open(panel);
    TypeAndEnter(Field<CMyEdit>(1228), u"12"_s);
    EXPECT_EQ(panel->m_nLcpIndex, 11);
    EXPECT_EQ(Field<CMyEdit>(1033)->text(), panel->m_strName);
    EXPECT_EQ(counter.nMarks, 1);
    TypeAndEnter(Field<CMyEdit>(1051), u"20"_s);
    EXPECT_EQ(bus.GetItem(20), panel);
    EXPECT_EQ(Field<CMyEdit>(1051)->text(), u"20");
}

TEST_F(CBreakerViewTest, PollsEveryAddressPositionAndShowsReplies) {
    CBreakerDoc* panel = Add(7, 30);
    Open(panel);
    // The address sits above the low byte, so address 7 with position 3 makes 1792 + 3 = 1795.
    const quint32 base = 7u << 8;
    // Each notification sends one scan request. The low byte runs from 1 to 47 and then to 0, even
    // though this panel has only 30 positions.
    for (int i = 0; i < 49; ++i)
        form->OnNotify(1009u << 16, 0);
    ASSERT_EQ(requests.scans.size(), 49);
    EXPECT_EQ(requests.scans.first(), base | 1);
    EXPECT_EQ(requests.scans[46], base | 47);
    EXPECT_EQ(requests.scans[47], base | 0);

    auto* button = Row<CMyButton>(3, CBreakerView::ColState);
    form->OnNotify((1011u << 16) | 1, base | 3);
    EXPECT_EQ(button->GetState(), 2);
    form->OnNotify((1011u << 16) | 0, base | 3);
    EXPECT_EQ(button->GetState(), 0);
    form->OnNotify((1011u << 16) | 1, (8u << 8) | 3); // another address
    form->OnNotify((1011u << 16) | 1, base | 44);     // no such position
    EXPECT_EQ(button->GetState(), 0);

    form->OnNotify((1011u << 16) | 1, base | 3);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->GetState(), 3);
    EXPECT_EQ(requests.actions, QList<quint32>{base | 3});

    form->OnNotify((1005u << 16) | 1, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->GetState() == 0; }, 2000));
    EXPECT_EQ(counter.nMarks, 0);
}

TEST_F(CBreakerViewTest, RowEditsAreStoredAndMarkedOnce) {
    CBreakerDoc* panel = Add(7, 30);
    Open(panel);
    TypeAndEnter(Row<CMyEdit>(5, CBreakerView::ColLoadName), u"Corridor"_s);
    TypeAndEnter(Row<CMyEdit>(5, CBreakerView::ColZone), u"Z4"_s);
    // Enter moved on to the same field one line down.
    EXPECT_TRUE(Row(7, CBreakerView::ColZone)->hasFocus());
    // The panel starts with remote breakers, so one click turns this one into a branch breaker.
    QTest::mouseClick(Row(5, CBreakerView::ColRemote), Qt::LeftButton);
    EXPECT_EQ(panel->m_astrLoadName[5], u"Corridor");
    EXPECT_EQ(panel->m_astrZone[5], u"Z4");
    EXPECT_EQ(panel->m_anRemote[5], 0);
    // A branch breaker takes its amps from the branch list.
    EXPECT_EQ(Entries(Row<CMyComboBox>(5, CBreakerView::ColAmps)), (QStringList{u"Spc"_s, u"15"_s, u"20"_s}));
    EXPECT_EQ(counter.nMarks, 3);
}

} // namespace
