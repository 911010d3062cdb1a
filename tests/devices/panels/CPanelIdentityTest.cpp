/*
 * Tests the rules for a panel's name, LCP number and address. A CPanelIdentity is made for one
 * panel, and each Commit call takes the typed text and returns the text to show, whether the panel
 * changed and what to select. A refused entry raises a message that must be expected beforehand,
 * leaves the stored value as it was and gives that value back as text. Alongside the answer, the
 * tests look at the panel itself and at the modified flag of the bus, which the fixture clears
 * after its setup.
 */
#include "devices/panels/CPanelIdentity.h"

#include "CScriptedPrompt.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"

#include <gtest/gtest.h>

namespace {

using ESelect = CPanelIdentity::ESelect;

// A relay panel at ID#1, a breaker panel at ID#3 and a dimmer panel at ID#10, named A, B, C.
class CPanelIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.AddRelayPanel(1, 8));
        ASSERT_TRUE(bus.AddBreakerPanel(3, 42));
        ASSERT_TRUE(bus.AddDimmerPanel(10, 8));
        Panel(1).m_strName = QStringLiteral("Panel A");
        Panel(3).m_strName = QStringLiteral("Panel B");
        Panel(10).m_strName = QStringLiteral("Panel C");
        // Adding and naming the panels are changes too; the flag must be down before a test can
        // read it as the result of its own commit.
        bus.SetModifiedFlag(false);
    }
    // Needs a device at that address. A test that moves a panel keeps the reference it got before,
    // since the old address is empty afterwards.
    CBusItemDoc& Panel(int a) { return *bus.GetItem(a); }

    // Declared before bus, because members are built in this order and bus is constructed with it.
    CScriptedPrompt prompt;
    CBolvarDoc bus{prompt};
};

// One typed name for Panel B: the text to show, the name to store afterwards and whether that is a
// change.
struct SNameCase {
    const char* label;
    const char* typed;
    const char* message; // empty: none
    const char* shown;
    const char* stored;
    bool changed;
};

class NameRule : public CPanelIdentityTest, public ::testing::WithParamInterface<SNameCase> {};

TEST_P(NameRule, CleansChecksAndStores) {
    const SNameCase& c = GetParam();
    // An empty message means the name is accepted, so no prompt is announced.
    if (*c.message)
        prompt.Expect(QString::fromLatin1(c.message));
    CPanelIdentity identity(Panel(3));
    const CPanelIdentity::SAnswer answer = identity.CommitName(QString::fromLatin1(c.typed));
    EXPECT_EQ(answer.text, QString::fromLatin1(c.shown));
    EXPECT_EQ(Panel(3).m_strName, QString::fromLatin1(c.stored));
    EXPECT_EQ(answer.bChanged, c.changed);
    EXPECT_EQ(bus.IsModified(), c.changed);
    // A refused name is selected but does not ask for the focus, unlike a refused address.
    EXPECT_EQ(answer.select, *c.message ? ESelect::Select : ESelect::None);
    for (const auto& shown : prompt.Messages())
        EXPECT_EQ(shown.icon, CPrompt::Icon::Stop);
}

// Colons and semicolons turn into blanks and the ends are trimmed, so "Hall:East;2" becomes "Hall
// East 2" and " :; " ends up blank. Names of other panels are compared without regard to case:
// "panel a" is taken. A panel's own name in other case, "PANEL b", is no clash and counts as a
// change.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameRule,
    ::testing::Values(SNameCase{"New", "  Main Hall ", "", "Main Hall", "Main Hall", true},
                      SNameCase{"Separators", "Hall:East;2", "", "Hall East 2", "Hall East 2", true},
                      SNameCase{"SameWithBlanks", "  Panel B  ", "", "Panel B", "Panel B", false},
                      SNameCase{"CaseOnly", "PANEL b", "", "PANEL b", "PANEL b", true},
                      SNameCase{"Blank", "   ", "This field cannot be blank.", "Panel B", "Panel B", false},
                      SNameCase{"OnlySeparators", " :; ", "This field cannot be blank.", "Panel B", "Panel B",
                                false},
                      SNameCase{"TakenInOtherCase", "panel a", "This name is already used in this system.",
                                "Panel B", "Panel B", false},
                      SNameCase{"TakenByDimmer", "Panel C", "This name is already used in this system.",
                                "Panel B", "Panel B", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CPanelIdentityTest, LcpNumberMovesTheDefaultNameAlong) {
    CBusItemDoc& relay = Panel(1);
    // SetUp gave the panel a name of its own; the default one is put back because this test is
    // about a name that still follows the number.
    relay.m_strName = relay.GetDefaultName();
    const int before = relay.m_nLcpIndex;
    // If the panel already had index 9, the commit would change nothing and the checks below would
    // prove nothing.
    ASSERT_NE(before, 9);
    CPanelIdentity identity(relay);
    // The leading blank and the trailing x are dropped, which leaves 10. The index counts from 0,
    // so 9 is stored, while the name and the text show 10.
    const CPanelIdentity::SAnswer answer = identity.CommitLcpNumber(QStringLiteral(" 10x"));
    EXPECT_TRUE(answer.bChanged);
    EXPECT_EQ(answer.text, QStringLiteral("10"));
    EXPECT_EQ(relay.m_nLcpIndex, 9);
    EXPECT_EQ(relay.m_strName, QStringLiteral("LCP 10"));
    EXPECT_TRUE(bus.IsModified());
    // The old number becomes free for another panel.
    EXPECT_FALSE(bus.IsLcpTaken(before));
}

TEST_F(CPanelIdentityTest, TheSameLcpNumberChangesNothing) {
    CBusItemDoc& relay = Panel(1);
    CPanelIdentity identity(relay);
    // Feeds back the text the panel itself shows, so this holds whatever number the panel was
    // given.
    const CPanelIdentity::SAnswer answer = identity.CommitLcpNumber(identity.LcpText());
    EXPECT_FALSE(answer.bChanged);
    EXPECT_FALSE(bus.IsModified());
}

struct SLcpRefusal {
    const char* label;
    // Empty stands for the number that Panel B holds, which is known just when the test runs.
    const char* typed;
    const char* message;
};

class LcpRefusal : public CPanelIdentityTest, public ::testing::WithParamInterface<SLcpRefusal> {};

TEST_P(LcpRefusal, ShowsTheStoredNumberAgain) {
    CBusItemDoc& relay = Panel(1);
    const int before = relay.m_nLcpIndex;
    // One more than the stored index, since the user types numbers that count from 1.
    const QString taken = QString::number(Panel(3).m_nLcpIndex + 1);
    const QString typed = *GetParam().typed ? QString::fromLatin1(GetParam().typed) : taken;
    prompt.Expect(QString::fromLatin1(GetParam().message));
    const CPanelIdentity::SAnswer answer = CPanelIdentity(relay).CommitLcpNumber(typed);
    // The stored number is shown again, not the refused text.
    EXPECT_EQ(answer.text, QString::number(before + 1));
    EXPECT_FALSE(answer.bChanged);
    EXPECT_EQ(relay.m_nLcpIndex, before);
    EXPECT_FALSE(bus.IsModified());
}

// Text without digits is treated like zero and gets the same message. 65 is one past the highest
// number, 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, LcpRefusal,
    ::testing::Values(SLcpRefusal{"Zero", "0", "LCP number must be greater than zero."},
                      SLcpRefusal{"Negative", "-3", "LCP number must be greater than zero."},
                      SLcpRefusal{"NoDigits", "abc", "LCP number must be greater than zero."},
                      SLcpRefusal{"AboveTheLast", "65", "LCP number must be between 1 and 64."},
                      SLcpRefusal{"HeldByAnother", "", "This LCP number is already assigned."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CPanelIdentityTest, AddressMovesThePanel) {
    CBusItemDoc& relay = Panel(1);
    const CPanelIdentity::SAnswer answer = CPanelIdentity(relay).CommitAddress(QStringLiteral("40"));
    EXPECT_TRUE(answer.bChanged);
    EXPECT_EQ(answer.text, QStringLiteral("40"));
    // The same object now answers at 40, so references to it stay valid, and address 1 is left
    // empty.
    EXPECT_EQ(bus.GetItem(40), &relay);
    EXPECT_EQ(bus.GetItem(1), nullptr);
    EXPECT_TRUE(bus.IsModified());
}

TEST_F(CPanelIdentityTest, TheCurrentAddressLeavesTheTypedText) {
    const CPanelIdentity::SAnswer answer = CPanelIdentity(Panel(3)).CommitAddress(QStringLiteral(" 3 "));
    // The typed blanks stay, because the text is handed back as it came. The name rule differs:
    // there an unchanged name comes back trimmed.
    EXPECT_EQ(answer.text, QStringLiteral(" 3 "));
    EXPECT_FALSE(answer.bChanged);
    EXPECT_FALSE(bus.IsModified());
}

TEST_F(CPanelIdentityTest, AnAddressOffTheBusIsRefusedAndSelected) {
    // The bus runs from 1 to 127, so 0 and 128 lie just outside it; text that is no number is
    // refused in the same way.
    for (const char* typed : {"0", "128", "x"}) {
        prompt.Expect(QStringLiteral("Invalid Address"));
        const CPanelIdentity::SAnswer answer =
            CPanelIdentity(Panel(3)).CommitAddress(QString::fromLatin1(typed));
        EXPECT_EQ(answer.text, QStringLiteral("3")) << typed;
        EXPECT_EQ(answer.select, ESelect::SelectAndFocus) << typed;
    }
    EXPECT_EQ(bus.GetItem(3), &Panel(3));
    EXPECT_FALSE(bus.IsModified());
}

TEST_F(CPanelIdentityTest, AMoveThatDoesNotFitKeepsTheAddress) {
    // Six addresses from ID#125 would end past ID#127.
    CBusItemDoc& relay = Panel(1);
    ASSERT_EQ(bus.ResizeItem(1, 6), 1);
    // The resize is part of the setup and must not count as a change made by the commit.
    bus.SetModifiedFlag(false);
    prompt.Expect(QStringLiteral("Address limit is exceeded!"));
    const CPanelIdentity::SAnswer answer = CPanelIdentity(relay).CommitAddress(QStringLiteral("125"));
    // Compared with the panel's own address and not a fixed 1, since six addresses from 1 would
    // reach over the panel at 3.
    EXPECT_EQ(answer.text, QString::number(relay.m_nFirstAddress));
    EXPECT_FALSE(answer.bChanged);
    EXPECT_FALSE(bus.IsModified());
}

} // namespace
