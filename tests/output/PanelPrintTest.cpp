/*
 * Checks what relay, breaker, dimmer and clock schedules put on paper: part numbers, the texts and
 * their order, word positions and page counts. A test sets a device's fields directly, prints it
 * with PrintDevice into a CPdfPages and reads the words back from there. Positions are in page
 * units, with dBottom growing more negative down the page. Tests on the fixture refill the shared
 * theOptionLists before they run and clear it afterwards, so none can count on entries left by
 * another. The last two tests print several kinds of device and compare the word boxes with each
 * other and with the table's column lines.
 */
#include "PrintTestJob.h"
#include "devices/breaker/CBreakerDoc.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/groups/CGroup.h"
#include "devices/relay/CRelayDoc.h"
#include "document/COptionLists.h"

#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture object for each TEST_F, so the job starts anew every time, while
// theOptionLists is global and has to be reset by hand.
class PanelPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing comes first so that the built-in lists are not added on top of entries another
        // test left in the same process.
        theOptionLists.Clear();
        theOptionLists.AddBuiltInLists();
        // Page heads are matched against this name, on a second page as well as on the first.
        job.doc.m_astrCover[CBolvarDoc::CoverJobName] = QStringLiteral("Harbour Hall");
    }
    void TearDown() override { theOptionLists.Clear(); }

    // A panel without the standard enclosure the add gives it: the pages below lay out the
    // enclosure block's other lines.
    CRelayDoc* AddRelay(int a, int loads) {
        // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand
        // in a function that returns a pointer. After a failed add the test goes on, and the
        // result may be null.
        EXPECT_TRUE(job.doc.AddRelayPanel(a, loads));
        CRelayDoc* panel = job.At<CRelayDoc>(a);
        if (panel)
            panel->m_strDimensions.clear();
        return panel;
    }

    // The page's text with blanks squeezed, line after line.
    static QString Flat(const CPdfPages& pdf, int page = 1) {
        // The line breaks matter to the callers: a wrapped comment is expected as "A\nB\n", and a
        // search text without a break can match only within one printed line.
        return SimpleLines(pdf.PageText(page)).join(u'\n');
    }

    PrintTestJob job;
};

// ---- Relay panels

TEST_F(PanelPrintTest, RelayPartNumbers) {
    struct Case {
        const char* what;
        // Runs after the common settings in the loop, so a case can override them, as the
        // discontinued model does with m_nModel.
        std::function<void(CRelayDoc&)> change;
        const char* partNumber;
    };
    const Case cases[] = {
        {"fresh panel", [](CRelayDoc&) {}, "TK3116 INT 8NCL REMOTE DV SM NE1"},
        {"discontinued model", [](CRelayDoc& r) { r.m_nModel = 0; }, "Discontinued"},
        {"master, 347 V, flush, no knockouts",
         [](CRelayDoc& r) {
             // The numbers are choices that become words in the part number: clock 1 gives DTCMOD,
             // supply 5 gives 347V and mounting 0 gives FM. The indexes are per device class: a
             // dimmer panel reaches 347V with supply 4.
             r.m_nClockOption = 1;
             r.m_nSupplyVoltage = 5;
             r.m_nMounting = 0;
             r.m_nNoKnockouts = 1;
         },
         "TK3116 INT 8NCL DTCMOD 347V FM NE1 NKO"},
        {"kinds and a barrier",
         [](CRelayDoc& r) {
             // Eight positions are shared out as follows: 0 and 2 make one DPNC, 1 is the NOL, 3
             // and 5 make one RRNO, and 4, 6 and 7 remain as 3NCL. A pair is counted once, under
             // its owner's kind.
             r.m_anRelayType[0] = CRelayDoc::RelayTwoPoleNC; // pairs position 2
             r.m_anRelayType[1] = CRelayDoc::RelayNormallyOpen;
             r.m_anRelayType[3] = CRelayDoc::RelayReed; // pairs position 5
             // Pairs lie two positions apart, so position 4 has 2 and 6 as its neighbours. Both
             // differ from it in voltage, which agrees with the two barriers in "2VB".
             r.m_anVoltage[4] = 2;                      // emergency next to normal power
             r.m_nNemaRating = 3;
         },
         "TK3116 INT 3NCL 1NOL 1DPNC 1RRNO REMOTE DV SM NE4X 2VB"},
    };
    for (const Case& c : cases) {
        // Each case gets its own job, so that one case's changes cannot reach the next.
        PrintTestJob fresh;
        ASSERT_TRUE(fresh.doc.AddRelayPanel(1, 8));
        CRelayDoc& relay = *fresh.At<CRelayDoc>(1);
        // The shared base for the expected numbers: model 2 reads TK3116, whereas the page test
        // below uses model 1 and gets TK3108.
        relay.m_nModel = 2;
        relay.m_nRelayCount = 8;
        relay.m_nClockOption = CRelayDoc::ClockRemote;
        c.change(relay);
        EXPECT_EQ(relay.GetPartNumber().toStdString(), c.partNumber) << c.what;
    }
}

TEST_F(PanelPrintTest, RelayPartNumberNamesTheInputBoardMountedInIt) {
    CRelayDoc* relay = AddRelay(1, 8);
    relay->m_strName = QStringLiteral("North");
    relay->m_nClockOption = CRelayDoc::ClockRemote;
    ASSERT_TRUE(job.doc.AddContactInput(20, 8));
    auto* board = job.At<CContaktDoc>(20);
    // What ties the board to the panel is this text, equal to the panel's m_strName; their
    // addresses, 20 and 1, have nothing in common.
    board->m_strBoardLocation = QStringLiteral("North");
    board->m_nModel = 5;
    // The blanks on both sides pin D14 as a word of its own, and its place between the supply and
    // the mounting.
    EXPECT_TRUE(relay->GetPartNumber().contains(QStringLiteral(" REMOTE DV D14 SM ")));
    // The page lists the board under the accessories.
    CPdfPages pdf;
    ASSERT_EQ(PrintTestJob::PrintDevice(*relay, pdf), 1);
    const CPdfPages::SWord* listed = pdf.Find(QStringLiteral("Contakt"));
    const CPdfPages::SWord* accessories = pdf.Find(QStringLiteral("Accessories:"));
    ASSERT_TRUE(listed && accessories);
    // The entry begins at the accessories column, 2300 units right of the page's left margin at
    // 400.
    EXPECT_NEAR(listed->dLeft, 400 + 2300, 10);
    // Heights fall down the page, so a positive difference means that the entry stands below its
    // head, here by one line of 200.
    EXPECT_NEAR(accessories->dBottom - listed->dBottom, 200, 5);
    EXPECT_NE(pdf.Find(QStringLiteral("ID#20")), nullptr);
}

TEST_F(PanelPrintTest, RelayPageHoldsItsTextsInOrder) {
    CRelayDoc* relay = AddRelay(1, 8);
    relay->m_nModel = 1;
    relay->m_nDoor = 0;
    relay->m_nClockOption = CRelayDoc::ClockRemote;
    relay->m_strName = QStringLiteral("North");
    relay->m_strLocation = QStringLiteral("Basement");
    relay->m_strFloor = QStringLiteral("B1");
    relay->m_strPowerSupplyCircuit = QStringLiteral("PP-7");
    relay->m_nSupplyVoltage = 2;
    // Position 0 takes position 2 as its second pole, so R1 and R3 are one relay. The summary
    // follows from that: eight positions give 7 active relays, namely 5 single pole NC, 1 NO and
    // this double pole.
    relay->m_anRelayType[0] = CRelayDoc::RelayTwoPoleNC;
    // The printed voltage depends on the kind as well as on this index: the two-pole relay reads
    // 480V-N here, while R2, left at its default, reads 120V-N.
    relay->m_anVoltage[0] = 1;
    relay->m_astrLoadName[0] = QStringLiteral("CORRIDOR");
    // Index 2 is the paired position printed as R3. Line feeds belong to each position, so this
    // one must show up even though the rest of the row comes from R1.
    relay->m_astrLineFeedPanel[2] = QStringLiteral("LP1");
    relay->m_astrLineFeedCircuit[2] = QStringLiteral("12");
    relay->m_anRelayType[1] = CRelayDoc::RelayNormallyOpen;
    // Covers the empty line between two breaks and a line that is too long: 75 characters print as
    // 70 and then 5.
    relay->m_strComments = QStringLiteral("A\r\n\r\nB\r\n") + QString(75, u'x');
    relay->m_strSerialNumber = QStringLiteral("SN-42");

    CPdfPages pdf;
    ASSERT_EQ(PrintTestJob::PrintDevice(*relay, pdf), 1);
    const QString text = Flat(pdf);
    QString missing;
    // InOrder reports through "missing" the text it did not find; both that and the whole page are
    // streamed out on failure, which is usually enough to see what moved.
    EXPECT_TRUE(InOrder(text,
                        {
                            QStringLiteral("Relay Panel Schedule"),
                            QStringLiteral("By Quorvel"),
                            QStringLiteral("Job Name: Harbour Hall"),
                            QStringLiteral("LCP Location: Basement - Floor:B1"),
                            QStringLiteral("Model #: TK3108 INT"),
                            QStringLiteral("LCP Name: North (LCP 1)"),
                            QStringLiteral("Supply Circuit: PP-7 Voltage: 120V Emergency"),
                            QStringLiteral("Relay Line Feed Zone Type Voltage Load Name"),
                            QStringLiteral("R1 DPNC 480V-N CORRIDOR R2 NOL 120V-N"),
                            // The paired position shows its own line feed and its owner's values.
                            QStringLiteral("R3 LP1 12 DPNC 480V-N CORRIDOR"),
                            QStringLiteral("Enclosure: Accessories: Relay Summary: Relay Types:"),
                            QStringLiteral("Dimensions: None Active Relays: 7 Single Pole (NC): 5"),
                            QStringLiteral("Mounting: Surface Spare Relays: 0 Single Pole (NO): 1"),
                            QStringLiteral("Door Type: Hinged Spaces: 0"),
                            QStringLiteral("Comments:"),
                            QStringLiteral("A\nB\n"),
                            QStringLiteral("Card Mode: Discrete Serial #: SN-42"),
                            QStringLiteral("Control Card Address: 1-2"),
                        },
                        missing))
        << missing.toStdString() << "\n"
        << text.toStdString();
    // Two line breaks leave no gap; a long comment line goes on after 70 characters.
    const CPdfPages::SWord* first = pdf.Find(QStringLiteral("A"));
    const CPdfPages::SWord* second = pdf.Find(QStringLiteral("B"));
    const CPdfPages::SWord* cut = pdf.Find(QString(70, u'x'));
    // Find has to match whole words for this to work: as a part of a word, the five letters would
    // also be found in the 70-character line above.
    const CPdfPages::SWord* rest = pdf.Find(QStringLiteral("xxxxx"));
    ASSERT_TRUE(first && second && cut && rest);
    EXPECT_NEAR(first->dBottom - second->dBottom, 200, 5);
    EXPECT_NEAR(cut->dBottom - rest->dBottom, 200, 5);
    EXPECT_NEAR(rest->dLeft, 400, 10);
    // Titles are centred on the page's middle; labels end at their column.
    const CPdfPages::SWord* title = pdf.Find(QStringLiteral("Relay"));
    const CPdfPages::SWord* label = pdf.Find(QStringLiteral("Name:"));
    ASSERT_TRUE(title && label);
    // Only the first word of the title is measured, so its left edge lies about half the title's
    // width left of the middle at 4200. The wide tolerance allows for the font's actual widths.
    EXPECT_NEAR(title->dLeft, 4200 - 700, 400);
    // Labels are aligned on the right, so their right edge is the fixed one: 400 for the margin
    // plus 1150 for the column.
    EXPECT_NEAR(label->dRight, 400 + 1150, 10);
    EXPECT_NEAR(label->dBottom, -1000 - 30, 20);
}

TEST_F(PanelPrintTest, RelayZonesNamesAndTheLegendStartingWithTheKindPresent) {
    CRelayDoc* relay = AddRelay(1, 16);
    relay->m_nModel = 3;
    // Eight-zone mode changes the page: rows gain a zone, the zone names are listed, and the card
    // mode reads "8 Zone" instead of "Discrete".
    relay->m_nPanelMode = CRelayDoc::ModeEightZones;
    // No relay kind is set in this test, yet the rows read NO and all 16 relays count as normally
    // open, so in this mode the polarity decides the kind.
    relay->m_nPolarity = CRelayDoc::PolarityNO;
    relay->m_nClockOption = 0;
    // Zones are stored as printed, 3 as Z3, and 9 lies beyond the eight zones and prints as N/A.
    // The names are indexed from 0, so the name of Z3 is at index 2.
    relay->m_anZone[0] = 3;
    relay->m_anZone[1] = 9;
    relay->m_astrZoneName[2] = QStringLiteral("Hall");
    CPdfPages pdf;
    ASSERT_EQ(PrintTestJob::PrintDevice(*relay, pdf), 1);
    const QString text = Flat(pdf);
    QString missing;
    EXPECT_TRUE(InOrder(text,
                        {QStringLiteral("R1 Z3 NO 120V-N R2 N/A NO"), QStringLiteral("Dimensions: DTC Clock"),
                         QStringLiteral("Single Pole (NO): 16"), QStringLiteral("Card Mode: 8 Zone"),
                         QStringLiteral("Name of Z1: Name of Z2: Name of Z3: Hall Name of Z4:"),
                         QStringLiteral("Name of Z8:")},
                        missing))
        << missing.toStdString() << "\n"
        << text.toStdString();
    // A kind with no relays gets no legend line, so the legend must open with the NO count rather
    // than an NC count of zero.
    EXPECT_FALSE(text.contains(QStringLiteral("Single Pole (NC)")));
}

// ---- Breaker panels

TEST_F(PanelPrintTest, BreakerPartNumbers) {
    // The part number needs only the breaker's own fields, so the device is made without a
    // document.
    CBreakerDoc breaker(nullptr);
    QString text;
    breaker.BuildPartNumber(text);
    EXPECT_EQ(text, QStringLiteral("TK5100ZQV CHASSIS 120V240 225AMP MAIN 14K REMOTE SM NE1 BOTTOM"));
    // No list has a choice 9, so each of the eight fields must fall back to dashes instead of
    // reading past its list; the model and CHASSIS do not depend on them.
    for (int* field :
         {&breaker.m_nVoltage, &breaker.m_nFeedCurrent, &breaker.m_nFeedType, &breaker.m_nAic,
          &breaker.m_nClockOption, &breaker.m_nMounting, &breaker.m_nNemaRating, &breaker.m_nFeedOrientation})
        *field = 9;
    // The text still holds the first number, so the exact match also shows that building replaces
    // the string and does not append to it.
    breaker.BuildPartNumber(text);
    EXPECT_EQ(text, QStringLiteral("TK5100ZQV CHASSIS ------- ------ --- --- --- -- --- ---"));
}

TEST_F(PanelPrintTest, BreakerPageShowsOwnersSpacesTypesAndComments) {
    ASSERT_TRUE(job.doc.AddBreakerPanel(1, 30));
    CBreakerDoc* breaker = job.At<CBreakerDoc>(1);
    breaker->m_nSizeIndex = CBreakerDoc::kSize30;
    // Two poles from index 2 cover positions 3 and 5. Row 5 therefore repeats the owner's 30 amps
    // and PUMP, and the name stored at index 4 must stay off the page.
    breaker->m_anPoles[2] = 2;
    breaker->m_anAmps[2] = 30;
    breaker->m_astrLoadName[2] = QStringLiteral("PUMP");
    breaker->m_astrLoadName[4] = QStringLiteral("HIDDEN");
    // Zero amps marks a space, printed as "Spc". With three poles it covers three positions but
    // counts once, so the legend adds up: 30 positions less 2 for the pump and 3 for the space
    // leave 25 of 1P15ARB.
    breaker->m_anAmps[6] = 0;
    breaker->m_anPoles[6] = 3;
    // Wraps at 70 characters into lines of 70, 70 and 10.
    breaker->m_strComments = QString(150, u'c');
    CPdfPages pdf;
    ASSERT_EQ(PrintTestJob::PrintDevice(*breaker, pdf), 1);
    const QString text = Flat(pdf);
    QString missing;
    EXPECT_TRUE(InOrder(
        text,
        {QStringLiteral("Breaker Panel Schedule"), QStringLiteral("Model #: TK5100ZQV CHASSIS"),
         QStringLiteral("Breaker AutoSwitch Amps Pole Zone Load Name"), QStringLiteral("3 Yes 30 2 PUMP"),
         QStringLiteral("5 Yes 30 2 PUMP"), QStringLiteral("7 Yes Spc 3"), QStringLiteral("29 Yes"),
         QStringLiteral("Enclosure: Accessories: Breaker Types:"), QStringLiteral("None 1P15ARB=25"),
         QStringLiteral("2P30ARB=1"), QStringLiteral("Space=1"), QStringLiteral("Control Card Address: 1-6"),
         QStringLiteral("Comments:"),
         QString(70, u'c') + u'\n' + QString(70, u'c') + u'\n' + QString(10, u'c')},
        missing))
        << missing.toStdString() << "\n"
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("HIDDEN")));
    // The panel has 30 positions, so no row 31 may follow.
    EXPECT_FALSE(text.contains(QStringLiteral("31 ")));
}

TEST_F(PanelPrintTest, BreakerLegendStopsAtTwentyOneTypes) {
    ASSERT_TRUE(job.doc.AddBreakerPanel(1, 42));
    CBreakerDoc* breaker = job.At<CBreakerDoc>(1);
    // Gives 25 breakers ratings of their own, 100 to 124 amps. The other 17 of the 42 positions
    // keep the default, which makes 26 types for a legend that holds 21.
    for (int i = 0; i < 25; ++i)
        breaker->m_anAmps[static_cast<std::size_t>(i)] = 100 + i;
    CPdfPages pdf;
    ASSERT_EQ(PrintTestJob::PrintDevice(*breaker, pdf), 1);
    int entries = 0;
    // Each legend entry is a single word such as "1P100ARB=1", so counting the words with an
    // equals sign counts the entries.
    for (const CPdfPages::SWord& w : pdf.Words())
        entries += w.strText.contains(u'=') ? 1 : 0;
    EXPECT_EQ(entries, 21);
    EXPECT_NE(pdf.Find(QStringLiteral("1P100ARB=1")), nullptr);
    EXPECT_EQ(pdf.Find(QStringLiteral("Space=1")), nullptr);
}

// ---- Dimmer panels

class DimmerPrintTest : public PanelPrintTest {
protected:
    // Sets the board type by plain assignment, without going through SetBoardType. As in AddRelay,
    // a failed add is only recorded, since the function returns a pointer.
    CDimmerDoc* AddDimmer(int a, int board, const QString& name) {
        EXPECT_TRUE(job.doc.AddDimmerPanel(a, 8));
        CDimmerDoc* dimmer = job.At<CDimmerDoc>(a);
        dimmer->m_nBoardType = board;
        dimmer->m_strName = name;
        return dimmer;
    }
};

TEST_F(DimmerPrintTest, CountersOfSparesSpacesPolesAndBarriers) {
    CDimmerDoc fourSpares(nullptr);
    CDimmerDoc* d = &fourSpares;
    for (int i = 0; i < 3; ++i)
        d->m_astrLoadName[static_cast<std::size_t>(i)] = QStringLiteral("spare");
    d->m_astrLoadName[3] = QStringLiteral("SPARE");
    // The kind wins over the name: this output is called SPARE but is a space, so it adds to the
    // spaces, not to the three spares, and drops out of the total, 8 - 1 = 7.
    d->m_anRelayType[3] = CDimmerDoc::kSpaceType;
    // The counters and barrier flags are plain fields filled in by this call, so they are read
    // only after it, once the names, kinds and voltages are set.
    d->RecountParts();
    EXPECT_EQ(d->m_anPartCounter[CDimmerDoc::CountSpare], 3);
    EXPECT_EQ(d->m_anPartCounter[CDimmerDoc::CountSpaces], 1);
    EXPECT_EQ(d->m_anPartCounter[CDimmerDoc::CountTotal], 7);
    EXPECT_EQ(d->m_anPartCounter[CDimmerDoc::CountActiveDimmers], 5);

    struct Case {
        int type1;
        int voltage0;
        int voltage1;
        bool barrier;
    };
    // In the first case, output 1 has two poles but the same voltage index as output 0, so no
    // barrier is needed although its label reads differently. In the second, the voltage changes
    // from 0 to 2.
    for (const Case& c : {Case{CRelayDoc::RelayTwoPoleNC, 0, 0, false}, Case{0, 0, 2, true}}) {
        CDimmerDoc fresh(nullptr);
        fresh.m_anRelayType[1] = c.type1;
        fresh.m_anVoltage[0] = c.voltage0;
        // All later outputs get the same voltage, so it can change only between outputs 0 and 1
        // and the barrier count is exactly one.
        for (int k = 1; k < CDimmerDoc::kMaxOutputs; ++k)
            fresh.m_anVoltage[static_cast<std::size_t>(k)] = c.voltage1;
        fresh.RecountParts();
        EXPECT_EQ(fresh.m_abBarrier[0], c.barrier) << c.type1;
        EXPECT_EQ(fresh.m_anPartCounter[CDimmerDoc::CountBarriers], c.barrier ? 1 : 0) << c.type1;
    }
    // A two-pole output pairs the next one, which is not counted and shares its label.
    CDimmerDoc poles(nullptr);
    // On a dimmer panel the second pole is the very next output, 2 here, unlike a relay panel,
    // where it lies two positions on. Eight outputs thus give a total of 7.
    poles.m_anRelayType[1] = CRelayDoc::RelayTwoPoleNC;
    poles.RecountParts();
    EXPECT_EQ(poles.GetVoltageLabel(1), QStringLiteral("208V-N"));
    EXPECT_FALSE(poles.m_abBarrier[1]);
    EXPECT_EQ(poles.m_anPartCounter[CDimmerDoc::CountTwoPolesNC], 1);
    EXPECT_EQ(poles.m_anPartCounter[CDimmerDoc::CountTotal], 7);
}

TEST_F(DimmerPrintTest, PartNumbers) {
    struct Case {
        int board;
        int emergency;
        int supply;
        const char* partNumber;
    };
    // Emergency 1 adds a suffix that follows the board family, EMSMLU for LUMO and EMSMLX for
    // LUMEX, and 2 adds none. The unknown board 7 and supply 9 turn into dashes, while the relay
    // count and mounting stay readable.
    for (const Case& c :
         {Case{0, 0, 0, "TK5104 INT 8NCL LUMO4 DV SM"}, Case{0, 1, 0, "TK5104 INT 8NCL LUMO4 DV SM EMSMLU"},
          Case{0, 2, 0, "TK5104 INT 8NCL LUMO4 DV SM"},
          Case{3, 1, 4, "TK5108 INT 8NCL LUMEX8 347V SM EMSMLX"},
          Case{7, 0, 9, "------ --- 8NCL ---- -- SM"}}) {
        CDimmerDoc d(nullptr);
        d.m_nBoardType = c.board;
        d.m_nEmergencyEnclosure = c.emergency;
        d.m_nSupplyVoltage = c.supply;
        EXPECT_EQ(d.GetPartNumber().toStdString(), c.partNumber) << c.board << " " << c.emergency;
    }
}

TEST_F(DimmerPrintTest, PartnerBoardsCountAndPrintTogether) {
    CDimmerDoc* eight = AddDimmer(1, CDimmerDoc::BoardDimmer8, QStringLiteral("A"));
    CDimmerDoc* four = AddDimmer(3, CDimmerDoc::BoardDimmer4, QStringLiteral("B"));
    // Only this side names a partner, and in another case than the board's own name "A"; the match
    // must ignore case and work from both boards.
    four->m_strPartnerName = QStringLiteral("a");
    four->m_anRelayType[0] = CRelayDoc::RelayReed;
    eight->RecountParts();
    // The sum is split by board: 4 from A and 2 from B, whose reed relay is counted apart. A's
    // part number carries the joint figures.
    EXPECT_EQ(eight->m_anPartCounter[CDimmerDoc::CountSinglePoleNC], 4 + 2);
    EXPECT_EQ(eight->m_anPartCounter[CDimmerDoc::CountReed], 1);
    EXPECT_EQ(eight->GetPartNumber(), QStringLiteral("TK5108 INT 6NCL 1RRNO LUMO8 DV SM"));

    CPdfPages eightPdf;
    ASSERT_EQ(PrintTestJob::PrintDevice(*eight, eightPdf), 1);
    const CPdfPages::SWord* mounted = eightPdf.Find(QStringLiteral("MOUNTED"));
    ASSERT_NE(mounted, nullptr);
    EXPECT_NEAR(mounted->dBottom, -2000 - 35, 25);
    EXPECT_TRUE(Flat(eightPdf).contains(QStringLiteral("A MOUNTED IN ENCLOSURE WITH B")));
    EXPECT_TRUE(Flat(eightPdf).contains(QStringLiteral("Model #:")));

    CPdfPages fourPdf;
    ASSERT_EQ(PrintTestJob::PrintDevice(*four, fourPdf), 1);
    const QString text = Flat(fourPdf);
    // The partner's name is printed as typed into this board, so it stays a small "a", whereas A's
    // page shows B's own name.
    EXPECT_TRUE(text.contains(QStringLiteral("B MOUNTED IN ENCLOSURE WITH a")));
    // The shared enclosure is described once, on A's page; the board that names its partner leaves
    // out the model and the enclosure block.
    EXPECT_FALSE(text.contains(QStringLiteral("Model #:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Enclosure:")));
}

TEST_F(DimmerPrintTest, PageWithScenesInTheirOrder) {
    CDimmerDoc* d = AddDimmer(1, CDimmerDoc::BoardRelay4, QStringLiteral("Stage"));
    d->SetBoardType(CDimmerDoc::BoardRelay4);
    d->m_anInputType[1] = 4;
    // Comments on this page wrap at 40 characters, not at 70 as on the relay and breaker pages, so
    // 45 letters split into 40 and 5.
    d->m_strComments = QStringLiteral("Front of house\r\n") + QString(45, u'k');
    // Records start at scene 5, so index 2 is Scene7, index 4 is Scene9 and index 11 is Scene16.
    auto& scene7 = d->m_sceneTable.m_aRecord[2];
    scene7.strName = QStringLiteral("Show");
    scene7.anWord[CSceneTable::SSceneRecord::Timer] = 1;
    scene7.anWord[CSceneTable::SSceneRecord::InputMode] = 0;
    // One word packs the source: the device's ID in the high byte and the number within it in the
    // low byte, so 12 and 2 print as ID#12-2.
    scene7.anWord[CSceneTable::SSceneRecord::Source] = (12 << 8) | 2;
    scene7.aOutput[0].anWord[CSceneTable::SOutputSetting::Mode] = 2;
    scene7.aOutput[0].anWord[CSceneTable::SOutputSetting::Level] = 50;
    // Output 1, with this mode and a source of -4, prints N/A just like the untouched R3.
    scene7.aOutput[1].anWord[CSceneTable::SOutputSetting::Mode] = 1;
    scene7.aOutput[1].anWord[CSceneTable::SOutputSetting::Source] = -4;
    auto& scene9 = d->m_sceneTable.m_aRecord[4];
    // A freeze scene has no outputs set but still gets a line of its own. It therefore breaks up
    // the runs of scenes without loads, leaving 8 alone and 10 to 16 together.
    scene9.anWord[CSceneTable::SSceneRecord::Type] = 4;
    // Holds the scene's printed number, not its index in the table: 7 prints as "Scene 7".
    scene9.anWord[CSceneTable::SSceneRecord::FreezeScene] = 7;

    CPdfPages pdf;
    ASSERT_EQ(PrintTestJob::PrintDevice(*d, pdf), 1);
    const QString text = Flat(pdf);
    QString missing;
    EXPECT_TRUE(InOrder(
        text,
        {QStringLiteral("Relay Panel Schedule"), QStringLiteral("Comments: Front of house"),
         QString(40, u'k'), QStringLiteral("Model #: TK5104 INT 8NCL LUMEX4 DV SM"),
         QStringLiteral("Board Address: 1-2"), QStringLiteral("Relay Line Feed"),
         QStringLiteral("R1 NC 120V-N"), QStringLiteral("Door Type: Screw Cover"),
         QStringLiteral("Summary: Relay Types:"), QStringLiteral("Active Relays: 8 Single Pole (NC): 8"),
         QStringLiteral("Total Outputs: 8"), QStringLiteral("R8 NC 120V-N PCELL SLI ZT: 1"),
         QStringLiteral("Scene 5 to 6 do not have loads."),
         QStringLiteral("Scene7 - Show : Scene, Timer=00:03:00, Fade=00M:03S, Override:ID#12-2, +-25"),
         QStringLiteral("R1 : 50% R2 : N/A R3 : N/A"), QStringLiteral("Scene 8 does not have loads."),
         QStringLiteral("Scene9 : Freeze: Scene 7, Fade=00M:03S"),
         QStringLiteral("Scene 10 to 16 do not have loads.")},
        missing))
        << missing.toStdString() << "\n"
        << text.toStdString();
    EXPECT_FALSE(text.contains(QString(41, u'k')));
}

TEST_F(DimmerPrintTest, TwelveScenesWithLoadsTakeASecondPage) {
    CDimmerDoc* d = AddDimmer(1, CDimmerDoc::BoardDimmer4, QStringLiteral("Hall"));
    // One output switched on is enough for a scene to count as having loads and to take up room on
    // the page.
    for (auto& record : d->m_sceneTable.m_aRecord)
        record.aOutput[0].anWord[CSceneTable::SOutputSetting::Mode] = 5;
    EXPECT_EQ(d->GetPageCount(), 2);
    // Without Scene16's load, eleven scenes remain and fit on one page, so the limit lies between
    // eleven and twelve.
    d->m_sceneTable.m_aRecord[11].aOutput[0].anWord[CSceneTable::SOutputSetting::Mode] = 0;
    EXPECT_EQ(d->GetPageCount(), 1);
    d->m_sceneTable.m_aRecord[11].aOutput[0].anWord[CSceneTable::SOutputSetting::Mode] = 5;

    // This is the only device in the job, so the job's total must equal the device's own page
    // count, and the printing below must produce the same number.
    EXPECT_EQ(job.doc.ComputePageNumbers(), 2);
    CPdfPages pdf;
    ASSERT_EQ(PrintTestJob::PrintDevice(*d, pdf), 2);
    EXPECT_EQ(pdf.PageCount(), 2);
    EXPECT_TRUE(Flat(pdf, 1).contains(QStringLiteral("Scene15 :")));
    EXPECT_FALSE(Flat(pdf, 1).contains(QStringLiteral("Scene16")));
    const QString second = Flat(pdf, 2);
    QString missing;
    EXPECT_TRUE(InOrder(second,
                        {QStringLiteral("Dimmer Panel Schedule"), QStringLiteral("Job Name: Harbour Hall"),
                         QStringLiteral("LCP Name: Hall (LCP 1)"), QStringLiteral("Scene16 : Scene"),
                         QStringLiteral("D1 : On")},
                        missing))
        << missing.toStdString() << "\n"
        << second.toStdString();
    // Heights are negative, so this keeps the words on both pages above the lower limit at -10500.
    for (const CPdfPages::SWord& w : pdf.Words())
        EXPECT_GT(w.dBottom, -10500) << w.strText.toStdString();
}

} // namespace

// No two words of a filled-in schedule page share any ink: a label and its value, a head and
// its neighbour, the last enclosure line and the comments' head all stand apart.
TEST(SchedulePageLayoutTest, NoWordsOverlap) {
    struct Case {
        const char* what;
        // Fills the given job and returns the device to print. The pointer comes from the job's
        // document, so the job has to outlive its use.
        std::function<CBusItemDoc*(PrintTestJob&)> make;
    };
    const Case cases[] = {
        {"relay panel",
         [](PrintTestJob& job) -> CBusItemDoc* {
             job.doc.AddRelayPanel(1, 8);
             auto* relay = job.At<CRelayDoc>(1);
             // Filled in here because the fixture's AddRelay clears it; the enclosure block should
             // be as full as possible when overlaps are looked for.
             relay->m_strDimensions = QStringLiteral("24x36x6");
             relay->m_nPanelMode = CRelayDoc::ModeEightZones;
             relay->m_strComments = QStringLiteral("Emergency circuits on relays 7 and 8.");
             return relay;
         }},
        {"breaker panel",
         [](PrintTestJob& job) -> CBusItemDoc* {
             job.doc.AddBreakerPanel(1, 30);
             auto* breaker = job.At<CBreakerDoc>(1);
             breaker->m_strComments = QStringLiteral("Parking on the clock.");
             return breaker;
         }},
        {"dimmer panel",
         [](PrintTestJob& job) -> CBusItemDoc* {
             job.doc.AddDimmerPanel(1, 8);
             auto* dimmer = job.At<CDimmerDoc>(1);
             dimmer->m_strComments = QStringLiteral("House at half.");
             dimmer->m_sceneTable.m_aRecord[0].aOutput[0].anWord[CSceneTable::SOutputSetting::Mode] = 5;
             return dimmer;
         }},
        {"clock",
         [](PrintTestJob& job) -> CBusItemDoc* {
             job.doc.AddDTCClock(false);
             auto* clock = job.At<CDTCDoc>(0);
             for (int g = 1; g <= 3; ++g) {
                 // Groups and schedules are fetched by an index from 0, but a schedule refers to
                 // its group by the number from 1, so both forms of g are needed.
                 CGroup& group = *job.doc.GetGroup(g - 1);
                 group.m_nType = g == 3 ? 5 : g;
                 group.m_strName = QStringLiteral("Group %1").arg(g);
                 group.m_strOnLoads = QStringLiteral("LCP 1:1-4; LCP 2:1,3");
                 group.m_strOffLoads = QStringLiteral("LCP 3:2");
                 CTimeSchedule& schedule = clock->m_aSchedules[static_cast<std::size_t>(g - 1)];
                 schedule.m_nGroup = g;
                 schedule.m_strName = QStringLiteral("Schedule %1").arg(g);
                 schedule.m_strComment = QStringLiteral("Closed on holidays.");
             }
             return clock;
         }},
    };
    for (const Case& c : cases) {
        PrintTestJob job;
        job.doc.m_astrCover[CBolvarDoc::CoverJobName] = QStringLiteral("Harbour Hall");
        CBusItemDoc* device = c.make(job);
        ASSERT_NE(device, nullptr) << c.what;
        CPdfPages pdf;
        ASSERT_GE(PrintTestJob::PrintDevice(*device, pdf), 1) << c.what;
        // Comparing the joined list with an empty text makes a failure print the words that
        // collide, not just their number.
        EXPECT_EQ(pdf.OverlappingWords(15).join(u'\n').toStdString(), "") << c.what;
    }
}

// The heads of the relay and dimmer tables stand inside their cells, whatever the first
// column's word: a head wider than its cell is drawn smaller, not over the column lines.
TEST(SchedulePageLayoutTest, TableHeadsStayInsideTheirCells) {
    struct Case {
        const char* what;
        // How many copies of the table stand side by side: the relay page prints two, 3824 units
        // apart, and the dimmer page one.
        int halves;
        std::function<CBusItemDoc*(PrintTestJob&)> make;
    };
    const Case cases[] = {
        {"relay panel", 2,
         [](PrintTestJob& job) -> CBusItemDoc* {
             job.doc.AddRelayPanel(1, 8);
             return job.At<CRelayDoc>(1);
         }},
        {"dimmer panel", 1,
         [](PrintTestJob& job) -> CBusItemDoc* {
             job.doc.AddDimmerPanel(1, 8);
             return job.At<CDimmerDoc>(1);
         }},
        {"dimmer panel of relay boards", 1,
         [](PrintTestJob& job) -> CBusItemDoc* {
             job.doc.AddDimmerPanel(1, 8);
             auto* dimmer = job.At<CDimmerDoc>(1);
             dimmer->m_nBoardType = 2;
             return dimmer;
         }},
    };
    // The column lines from the table's left edge (x 400), for each half.
    constexpr int kLines[] = {0, 350, 1122, 1486, 1910, 2366, 3776};
    for (const Case& c : cases) {
        PrintTestJob job;
        CBusItemDoc* device = c.make(job);
        ASSERT_NE(device, nullptr) << c.what;
        CPdfPages pdf;
        ASSERT_GE(PrintTestJob::PrintDevice(*device, pdf), 1) << c.what;
        // The heading word marks the height of the head row; the supply line's "Voltage:" has a
        // colon and is a different word.
        const CPdfPages::SWord* voltage = pdf.Find(QStringLiteral("Voltage"));
        ASSERT_NE(voltage, nullptr) << c.what;
        int heads = 0;
        for (const CPdfPages::SWord& w : pdf.Words()) {
            // Keeps only page 1, the row of heads and what lies within the table, up to 4176 for
            // one half and 8000 for two. Other words on the same height to the right are no heads.
            if (w.nPage != 1 || std::abs(w.dBottom - voltage->dBottom) > 20 ||
                w.Centre() > 400 + 3824 * (c.halves - 1) + 3776)
                continue;
            ++heads;
            // Folds the second half onto the first so that one set of lines serves both. A centre
            // at 5100 gives 4700, then 876, which falls between 350 and 1122.
            const double x = w.Centre() - 400 >= 3824 ? w.Centre() - 400 - 3824 : w.Centre() - 400;
            const auto right = std::upper_bound(std::begin(kLines), std::end(kLines), static_cast<int>(x));
            // Both ends must be ruled out before the bounds are read: a centre left of the table
            // has no line before it, and one past the last line has none after it.
            ASSERT_NE(right, std::begin(kLines)) << c.what << ": " << w.strText.toStdString();
            ASSERT_NE(right, std::end(kLines)) << c.what << ": " << w.strText.toStdString();
            // Moves the cell's lines back to page positions, 400 for the first half and 4224 for
            // the second; the cell in the example above runs from 4574 to 5346.
            const double offset = w.Centre() - x;
            EXPECT_GE(w.dLeft, offset + *(right - 1)) << c.what << ": " << w.strText.toStdString();
            EXPECT_LE(w.dRight, offset + *right) << c.what << ": " << w.strText.toStdString();
        }
        // Guards against a check that passes because the filter matched too few words.
        EXPECT_EQ(heads, 8 * c.halves) << c.what;
    }
}
