/*
 * Drives the interface card form through its controls and checks what reaches the card. Add puts a
 * card of a given type on the bus, OpenCard shows its form, and the tests then pick or type values
 * and compare the card's fields, the texts shown and counter.nMarks, the number of changes marked.
 * A message has to be announced with prompt.Expect before the action that raises it. Opening the
 * form can itself change the card, so some tests count marks before anything is entered.
 */
#include "devices/interface/CInterfaceView.h"
#include "controls/ControlFormTest.h"
#include "devices/interface/CInterfaceDoc.h"
#include "views/CMyComboBox.h"
#include "views/CMyEdit.h"

using namespace Qt::StringLiterals;

namespace {

class CInterfaceViewTest : public ControlFormTest {
protected:
    // The card is placed at the address given even when its type wants another one; the move is
    // left to the form.
    CInterfaceDoc* Add(int address, int type) {
        EXPECT_TRUE(bus.AddInterfaceCard(address));
        auto* card = dynamic_cast<CInterfaceDoc*>(bus.GetItem(address));
        card->SetCardType(type, false, true);
        // Cleared last, so that marks made by the setup do not count in the test.
        counter.nMarks = 0;
        return card;
    }
    CInterfaceView* OpenCard(CInterfaceDoc* card) {
        auto* view = Open<CInterfaceView>(card);
        Settle();
        return view;
    }
};

// A card of type 1 placed at 40 is moved to 126 when its form opens, which is one mark. On the
// second opening it is already there, so the count stays at 1.
TEST_F(CInterfaceViewTest, OpeningMovesTheCardWhereItsTypeWantsIt) {
    CInterfaceDoc* card = Add(40, 1);
    OpenCard(card);
    EXPECT_EQ(bus.GetItem(126), card);
    EXPECT_EQ(Field<CMyEdit>(1051)->text(), u"126");
    EXPECT_EQ(counter.nMarks, 1);
    OpenCard(card);
    EXPECT_EQ(counter.nMarks, 1);
}

TEST_F(CInterfaceViewTest, ACardThatCannotMoveIsToldEachTimeTheFormOpens) {
    // The relay panel starts at 122 and its 48 relays reach over 126, so the address the card
    // needs is taken.
    ASSERT_TRUE(bus.AddRelayPanel(122, 48));
    CInterfaceDoc* card = Add(40, 1);
    for (int open = 0; open < 2; ++open) {
        // Expected anew in each round, because the message comes at each opening and not just the
        // first.
        prompt.Expect(u"INTERFACE_KATO_BA_N2 card must use address 126"_s);
        OpenCard(card);
        EXPECT_EQ(card->m_nFirstAddress, 40);
    }
    // The card stayed at 40, so neither opening counts as a change.
    EXPECT_EQ(counter.nMarks, 0);
}

TEST_F(CInterfaceViewTest, TypeChangeMovesOnceMarkedThenWarns) {
    CInterfaceDoc* card = Add(30, 0);
    OpenCard(card);
    EXPECT_FALSE(Shown(1248));
    prompt.Expect(u"KTPC-RS232-USB is obsolete.  Please choose either KTPC-RS232 or KTPC-USB"_s);
    ChooseText(Field<CMyComboBox>(1034), u"KTPC-RS232-USB"_s);
    EXPECT_EQ(card->m_nCardType, 8);
    // The form picks the address itself, so the test asks for 120 or higher and for a field that
    // shows the same number.
    EXPECT_GE(card->m_nFirstAddress, 120);
    EXPECT_EQ(Field<CMyEdit>(1051)->text(), QString::number(card->m_nFirstAddress));
    // The new type and the move it causes share one mark.
    EXPECT_EQ(counter.nMarks, 1);
    ChooseText(Field<CMyComboBox>(1034), u"KTPC-USB"_s);
    EXPECT_TRUE(Shown(1248));
    EXPECT_TRUE(Shown(1293));
    ChooseText(Field<CMyComboBox>(1248), u"9600"_s);
    // The card stores a code and not the speed: 9600 is 1.
    EXPECT_EQ(card->m_nBaudRate, 1);
    EXPECT_EQ(counter.nMarks, 3);
    // Three marks, three undos: the baud rate, the change to KTPC-USB, then the first type change
    // together with its move, which puts the card back at 30.
    ASSERT_TRUE(bus.Undo(true));
    ASSERT_TRUE(bus.Undo(true));
    ASSERT_TRUE(bus.Undo(true));
    EXPECT_NE(bus.GetItem(30), nullptr);
}

TEST_F(CInterfaceViewTest, FlushMountingTakesNemaOne) {
    CInterfaceDoc* card = Add(30, 0);
    // Mounting 0 is Flush, and the stored rating 1 does not go with it. The form has to correct
    // this pair as it opens.
    card->m_nMounting = 0;
    card->m_nNema = 1;
    const QString message =
        u"NEMA Rating must be NE1 when Mounting = Flush. NEMA rating will be set to NE1"_s;
    prompt.Expect(message);
    OpenCard(card);
    EXPECT_EQ(card->m_nNema, 0);
    // The rating list is locked while the mounting is Flush and opens again with Surface.
    EXPECT_FALSE(Field(1252)->isEnabled());
    EXPECT_EQ(counter.nMarks, 1);
    ChooseText(Field<CMyComboBox>(1038), u"Surface"_s);
    EXPECT_TRUE(Field(1252)->isEnabled());
    ChooseText(Field<CMyComboBox>(1252), u"4"_s);
    prompt.Expect(message);
    ChooseText(Field<CMyComboBox>(1038), u"Flush"_s);
    // The stored rating is a code: 0 is the entry "1".
    EXPECT_EQ(card->m_nNema, 0);
    EXPECT_EQ(Field<CMyComboBox>(1252)->currentText(), u"1");
    // One mark each for the correction at opening, Surface, rating 4, and Flush. The rating reset
    // that comes with Flush adds none.
    EXPECT_EQ(counter.nMarks, 4);
}

TEST_F(CInterfaceViewTest, AFieldRefusedShowsTheAddressAgain) {
    CInterfaceDoc* card = Add(30, 0);
    OpenCard(card);
    // One value below the range, one above it and one that is no number; all three get the same
    // answer.
    for (const QString& typed : {u"0"_s, u"128"_s, u"word"_s}) {
        prompt.Expect(u"Invalid Address"_s);
        TypeAndEnter(Field<CMyEdit>(1051), typed);
        EXPECT_EQ(Field<CMyEdit>(1051)->text(), u"30");
        // The old address is selected and keeps the focus, so the next typing replaces it.
        EXPECT_EQ(Field<CMyEdit>(1051)->selectedText(), u"30");
        EXPECT_TRUE(Field(1051)->hasFocus());
    }
    TypeAndEnter(Field<CMyEdit>(1051), u"31"_s);
    EXPECT_EQ(card->m_nFirstAddress, 31);
    // The three refusals left no mark; this one belongs to the move to 31.
    EXPECT_EQ(counter.nMarks, 1);
}

TEST_F(CInterfaceViewTest, BoardLocationAndSupplyAreStored) {
    ASSERT_TRUE(bus.AddRelayPanel(1, 8));
    // The name is set before the form opens, so that the location list can offer it.
    bus.GetItem(1)->m_strName = u"MAIN"_s;
    CInterfaceDoc* card = Add(30, 0);
    OpenCard(card);
    ChooseText(Field<CMyComboBox>(1093), u"MAIN"_s);
    EXPECT_EQ(card->m_strBoardLocation, u"MAIN");
    ChooseText(Field<CMyComboBox>(1093), u"External Mounting"_s);
    // External Mounting is stored as an empty location, not as its own text.
    EXPECT_TRUE(card->m_strBoardLocation.isEmpty());
    ChooseText(Field<CMyComboBox>(1238), u"347V"_s);
    EXPECT_EQ(card->m_nSupplyVoltage, 2);
    TypeAndEnter(Field<CMyEdit>(1033), u"BMS"_s);
    EXPECT_EQ(card->m_strName, u"BMS");
    // Two locations, the voltage and the name. The relay panel does not count, because Add cleared
    // the counter after it.
    EXPECT_EQ(counter.nMarks, 4);
}

} // namespace
