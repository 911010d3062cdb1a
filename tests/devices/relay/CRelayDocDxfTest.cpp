/*
 * Draws one relay panel into DXF files and compares what ezdxf reads back, as text lines with
 * exact coordinates. The fixture's helpers cover three paths: the schedule table, the block on the
 * riser and the extent of that block. A test changes fields of the shared panel, calls a helper
 * and checks the entities or texts it returns. Each helper call draws into a new file or
 * rectangle, so between two calls in one test just the panel's fields carry over. In the schedule,
 * lines of relays are 15 units apart and the right half repeats the left one 545 units further
 * right.
 */
#include "CScriptedPrompt.h"
#include "DxfTestSupport.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "output/CDxfFile.h"
#include "output/CDxfRect.h"

#include <QPoint>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class CRelayDocDxfTest : public testing::Test {
protected:
    // Model 2 with eight relays gives four table lines, the base from which the expected
    // coordinates below are worked out. Fields not set here keep the panel's defaults.
    CRelayDocDxfTest() : m_doc(m_prompt), m_panel(&m_doc) {
        m_panel.m_strName = QStringLiteral("North");
        m_panel.m_strLocation = QStringLiteral("Level 2");
        m_panel.m_nModel = 2;
        m_panel.m_nRelayCount = 8;
    }

    // The position is taken by reference because writing the schedule moves it down, and a test
    // can check where it ends. A failed write is reported without stopping, so the entities are
    // still read back.
    SEzdxfReport Schedule(QPoint& at) {
        CDxfFile file;
        EXPECT_TRUE(m_panel.WriteDxfSchedule(file, at));
        return ReadEntitiesWithEzdxf(file);
    }
    SEzdxfReport Schedule() {
        QPoint at(0, 0);
        return Schedule(at);
    }
    SEzdxfReport Block() {
        CDxfFile file;
        EXPECT_TRUE(m_panel.DrawDxf(file, 0, 0));
        return ReadEntitiesWithEzdxf(file);
    }
    // The rectangle holds left, top, right and bottom in that order, with y falling downwards, so
    // bottom is negative.
    CDxfRect Extent() {
        CDxfRect extent;
        EXPECT_TRUE(m_panel.GetDxfExtent(extent));
        return extent;
    }

    // The order of these three members matters: the document is built on the prompt and the panel
    // on the document, and members are built in the order of declaration and destroyed in reverse.
    CScriptedPrompt m_prompt;
    CBolvarDoc m_doc;
    CRelayDoc m_panel;
};

// The full-width rules of a table at x 0.
QStringList Rules(const SEzdxfReport& report) {
    // The back reference \3 demands the same y at both ends, so just level lines from 0 to 1090
    // match. A line split at 545 by a barrier, or a zone table rule starting at 660, does not.
    static const QRegularExpression rule(QStringLiteral("^(LINE|POLYLINE) 0 (w1 )?0,(-?\\d+) 1090,\\3$"));
    QStringList rules;
    // The schedule's heading symbol below the table has a rule of the same width.
    for (const QString& entity : report.entities) {
        // The symbol's first entity is a circle, which marks the end of the table.
        if (entity.startsWith(QStringLiteral("CIRCLE")))
            break;
        if (rule.match(entity).hasMatch())
            rules << entity;
    }
    return rules;
}

// Four lines of relays need six rules: one above the heading, one below it and one under each
// line. Odd relays stand in the left half, even ones in the right: relay 8 is on the fourth line,
// at y -72 - 3 * 15 = -117, and its load name at x 375 + 545 = 920. The supply circuit loses its
// outer blanks, and an empty line feed shows as a dash.
TEST_F(CRelayDocDxfTest, EightRelaysTwoToALineUnderTheHeading) {
    m_panel.m_strPowerSupplyCircuit = QStringLiteral("  LP-1 #3 ");
    m_panel.m_nSupplyVoltage = 3;
    for (int p = 0; p < 8; ++p)
        m_panel.m_astrLoadName[std::size_t(p)] = QStringLiteral("Load %1").arg(p + 1);
    QPoint at(0, 0);
    // The first five texts are compared in order, ending with the comment text, which is drawn
    // even when empty.
    const SEzdxfReport report = Schedule(at);
    EXPECT_EQ(Rules(report).size(), 6);
    const QStringList texts = report.texts;
    ASSERT_GE(texts.size(), 6);
    EXPECT_EQ(texts.mid(0, 5), (QStringList{"0,0 ID: North", "0,-15 Location: Level 2",
                                            "0,-30 Supply Circuit: LP-1 #3  Voltage: 277V Emergency",
                                            "450,30 Comments:", "525,30 "}));
    for (const char* expected :
         {"20,-57 Relay", "375,-57 Description", "565,-57 Relay", "920,-57 Description", "20,-72 1",
          "565,-72 2", "20,-117 7", "565,-117 8", "375,-72 Load 1", "920,-117 Load 8", "83,-72 -",
          "198,-72 NC", "255,-72 120V", "330,-72 Normal",
          "0,-162 Enclosure Dimensions: ", "0,-177 NEMA Rating: 1", "110,-232 PANEL SCHEDULE - NORTH"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    // The part number is asked from the panel, so this checks where it is drawn and not how it is
    // composed.
    EXPECT_TRUE(texts.contains(QStringLiteral("0,-147 Part #: ") + m_panel.GetPartNumber()));
    // Only y moves, past the table, the notes under it and the heading symbol.
    EXPECT_EQ(at, QPoint(0, -317));
}

// 48 relays fill 24 lines, and two more rules frame the heading, giving 26. Model 6 pairs relays
// down a single column, yet its schedule still puts relay 2 to the right of relay 1 and relay 3 on
// the next line.
TEST_F(CRelayDocDxfTest, FullPanelDrawsTwentySixLinesAndSingleColumnModelsStillTwoHalves) {
    m_panel.m_nModel = 4;
    m_panel.m_nRelayCount = 48;
    EXPECT_EQ(Rules(Schedule()).size(), 26);
    m_panel.m_nModel = 6;
    m_panel.m_nRelayCount = 8;
    const QStringList texts = Schedule().texts;
    EXPECT_TRUE(texts.contains(QStringLiteral("565,-72 2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("20,-87 3")));
}

// Relay 7 gets 277 V as well, so relays 5 and 7 match and the left column has one barrier. The
// flags filled with true must be worked out anew by the schedule, or every line would show one.
TEST_F(CRelayDocDxfTest, BarriersFollowTheRelaysAsTheyAreNow) {
    // Relay 3 at 120 V above relay 5 at 277 V: a barrier under the line of relays 3 and 4.
    for (int p : {4, 6})
        m_panel.m_anVoltage[std::size_t(p)] = 1;
    m_panel.m_abBarrier.fill(true); // left from an earlier count
    const SEzdxfReport report = Schedule();
    // The rule at -90 is missing from this list because the barrier splits it into two halves.
    EXPECT_EQ(Rules(report),
              (QStringList{"LINE 0 0,-45 1090,-45", "LINE 0 0,-60 1090,-60", "LINE 0 0,-75 1090,-75",
                           "LINE 0 0,-105 1090,-105", "LINE 0 0,-120 1090,-120"}));
    // indexOf gives -1 when the entity is missing, so the check stops the test before that is used
    // as a start. The six entities are the arrow's shaft, the three sides of its head, the thick
    // left half and the plain right half.
    const qsizetype marks = report.entities.indexOf(QStringLiteral("LINE 0 -40,-90 -5,-90"));
    ASSERT_GE(marks, 0);
    EXPECT_EQ(
        report.entities.mid(marks, 6),
        (QStringList{"LINE 0 -40,-90 -5,-90", "LINE 0 -5,-90 -20,-95", "LINE 0 -20,-95 -20,-85",
                     "LINE 0 -20,-85 -5,-90", "POLYLINE 0 w1 0,-90 545,-90", "LINE 0 545,-90 1090,-90"}));
    EXPECT_TRUE(report.texts.contains(QStringLiteral("-94,-94 BARRIER")));
    EXPECT_FALSE(report.texts.contains(QStringLiteral("1133,-94 BARRIER")));
}

// Relay 1 is a two-pole relay and takes position 3 as its second half. That line keeps its own
// number and line feed LP-7, but takes voltage, source and load name from relay 1, so the name
// stored at position 3 is not drawn. Voltage index 1 reads 480V on a two-pole relay.
TEST_F(CRelayDocDxfTest, APairedPositionShowsTheRelayAboveItWithItsOwnLineFeed) {
    m_panel.m_anRelayType[0] = CRelayDoc::RelayTwoPoleNO;
    m_panel.m_anVoltage[0] = 1;
    m_panel.m_astrLoadName[0] = QStringLiteral("Parking");
    m_panel.m_astrLoadName[2] = QStringLiteral("Hidden");
    m_panel.m_astrLineFeedPanel[2] = QStringLiteral("LP");
    m_panel.m_astrLineFeedCircuit[2] = QStringLiteral("7");
    const QStringList texts = Schedule().texts;
    for (const char* expected :
         {"20,-87 3", "83,-87 LP-7", "255,-87 480V", "330,-87 Normal", "375,-87 Parking"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(texts.contains(QStringLiteral("375,-87 Hidden")));
}

struct SVoltageCase {
    int type;
    int voltage;
    // The schedule splits a label such as 347V-N into two columns, the number 347V and the source
    // written out as Normal.
    const char* number;
    const char* source;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in testing::Test a second
// time, next to the one the fixture already has.
class CRelayDxfVoltage : public CRelayDocDxfTest, public testing::WithParamInterface<SVoltageCase> {};

TEST_P(CRelayDxfVoltage, ShowsTheVoltageWithoutItsKindAndTheSource) {
    m_panel.m_anRelayType[0] = GetParam().type;
    m_panel.m_anVoltage[0] = GetParam().voltage;
    const QStringList texts = Schedule().texts;
    // The list is searched for whole strings, so a voltage still carrying its -N or -E would not
    // match.
    EXPECT_TRUE(texts.contains(QStringLiteral("255,-72 ") + GetParam().number));
    EXPECT_TRUE(texts.contains(QStringLiteral("330,-72 ") + GetParam().source));
}

INSTANTIATE_TEST_SUITE_P(
    Voltages, CRelayDxfVoltage,
    testing::Values(SVoltageCase{0, 4, "347V", "Normal"}, SVoltageCase{0, 5, "347V", "Emergency"},
                    SVoltageCase{7, 0, "208V", "Normal"}, SVoltageCase{7, 3, "480V", "Emergency"},
                    SVoltageCase{7, 4, "347V", "Normal"}, SVoltageCase{6, 5, "347V", "Emergency"}),
    [](const auto& info) {
        // Test names must be unique and made of letters, digits and underscores; the first case
        // becomes type0index4.
        return "type" + std::to_string(info.param.type) + "index" + std::to_string(info.param.voltage);
    });

// CR LF, a lone CR and a lone LF each end one line. The empty line counts as the fifth, so "six"
// is the sixth and is left out.
TEST_F(CRelayDocDxfTest, CommentsShowTheirFirstFiveLines) {
    m_panel.m_strComments = QStringLiteral("one\r\ntwo\rthree\nfour\r\n\r\nsix");
    const QStringList texts = Schedule().texts;
    EXPECT_EQ(texts.mid(3, 6), (QStringList{"450,30 Comments:", "525,30 one", "525,15 two", "525,0 three",
                                            "525,-15 four", "525,-30 "}));
    EXPECT_FALSE(texts.contains(QStringLiteral("525,-45 six")));
}

// With eight zones, zone 9 is out of range and shows N/A, as does relay 3 with zone 0. The zone
// table has a heading and four lines of two zones, so it runs from -135 down 5 * 15 to -210, and
// the heading symbol's title moves from -232 to -262.
TEST_F(CRelayDocDxfTest, ZoneModesNumberTheZonesAndAddTheZoneTable) {
    m_panel.m_nPanelMode = CRelayDoc::ModeEightZones;
    m_panel.m_anZone[0] = 3;
    m_panel.m_anZone[1] = 9;
    m_panel.m_astrZoneName[0] = QStringLiteral("Lobby");
    const SEzdxfReport report = Schedule();
    for (const char* expected :
         {"150,-72 Z3", "695,-72 N/A", "150,-87 N/A", "680,-147 Zone", "705,-147 Zone Name", "680,-162 Z1",
          "705,-162 Lobby", "895,-162 Z2", "895,-207 Z8", "110,-262 PANEL SCHEDULE - NORTH"})
        EXPECT_TRUE(report.texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(report.entities.contains(QStringLiteral("LINE 0 660,-135 1090,-135")));
    EXPECT_TRUE(report.entities.contains(QStringLiteral("LINE 0 660,-210 1090,-210")));
}

TEST_F(CRelayDocDxfTest, MicroPanelAndMasterModelZero) {
    m_panel.m_nModel = 0;
    m_panel.m_nClockOption = CRelayDoc::ClockRemote;
    QString label;
    // The returned number packs the label's size, with the height in its upper 16 bits. Three
    // lines of 12 give 36.
    const quint32 size = m_panel.GetMicroPanelLabel(label);
    EXPECT_EQ(label, QStringLiteral("MICRO PANEL - NORTH\\PLOCATION: LEVEL 2\\P") + m_panel.GetPartNumber());
    const int width = CBusItemDoc::DxfTextWidth(size);
    EXPECT_EQ(CBusItemDoc::DxfTextHeight(size), 36);
    // The right edge is whichever reaches further, the box at 68 or the label that starts at -22.
    EXPECT_EQ(Extent(), (CDxfRect{-22, 0, std::max(68, width - 22), -55 - 36}));
    EXPECT_EQ(Block().entities,
              (QStringList{"LINE 0 -22,0 68,0", "LINE 0 68,0 68,-50", "LINE 0 68,-50 -22,-50",
                           "LINE 0 -22,-50 -22,0",
                           QStringLiteral("MTEXT 0 -22,-55 w%1 h8 a1 ").arg(width) + label}));

    // Changing the clock alone switches the drawing to the clock's two nested boxes and its
    // caption, while the extent is now measured from the standard label, which starts 205 below
    // the top.
    m_panel.m_nClockOption = CRelayDoc::ClockDtc;
    EXPECT_EQ(Block().entities,
              (QStringList{"LINE 0 -20,-20 20,-20", "LINE 0 20,-20 20,-45", "LINE 0 20,-45 -20,-45",
                           "LINE 0 -20,-45 -20,-20", "LINE 0 -10,-25 10,-25", "LINE 0 10,-25 10,-35",
                           "LINE 0 10,-35 -10,-35", "LINE 0 -10,-35 -10,-25",
                           "TEXT 0 -29,-60 h8 j1/0 at 0,-60 s=Standard f=1.0000 DTC 5100"}));
    QString standard;
    const quint32 standardSize = m_panel.GetDxfLabel(standard);
    EXPECT_EQ(Extent(), (CDxfRect{-75, 0, std::max(75, CBusItemDoc::DxfTextWidth(standardSize) - 75),
                                  -205 - CBusItemDoc::DxfTextHeight(standardSize)}));
}

// The note about the telephone board starts at x -260 and decides the left edge. The line at y
// -103 ends at -20, the left side of the modem's box.
TEST_F(CRelayDocDxfTest, ModemPanelDrawsTheTelephoneLineAndReachesLeft) {
    m_panel.m_nModel = 3;
    m_panel.m_nClockOption = CRelayDoc::ClockDtcModem;
    EXPECT_EQ(Extent().left, -260);
    const SEzdxfReport report = Block();
    EXPECT_EQ(report.entities.first(), QStringLiteral("LINE 0 -65,0 65,0"));
    for (const char* expected :
         {"LINE 0 -20,-90 20,-90", "LINE 0 -165,-103 -20,-103", "LINE 0 -160,-103 -145,-98",
          "LINE 0 -95,-73 -95,-113", "LINE 0 -100,-98 -93,-91",
          "MTEXT 0 -260,-40 w200 h8 a1 4 # 24 AWG\\PTO TELEPHONE BACK BOARD\\PCONTRACTOR TO MOUNT "
          "A\\PTELEPHONE RECPT."})
        EXPECT_TRUE(report.entities.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(report.texts.contains(QStringLiteral("0,-85 MODEM")));
    EXPECT_TRUE(report.entities.last().startsWith(QStringLiteral("MTEXT 0 -65,-175 ")));
}

// A missing name or location leaves no empty line behind, and the schedule's title drops its dash
// along with the name. The line break inside the name stays as it is in the label but is drawn as
// \P, the paragraph mark of MTEXT, and it counts towards the height: two name lines, location and
// part number make 4 * 12.
TEST_F(CRelayDocDxfTest, LabelsWithoutNameOrLocation) {
    QString label;
    m_panel.m_strName = QStringLiteral("East\r\nWing");
    const QString part = m_panel.GetPartNumber();
    const quint32 size = m_panel.GetDxfLabel(label);
    EXPECT_EQ(label, QStringLiteral("EAST\r\nWING\\PLOCATION: LEVEL 2\\P") + part);
    EXPECT_EQ(size >> 16, 4u * 12);
    EXPECT_TRUE(
        Block().entities.last().endsWith(QStringLiteral(" EAST\\PWING\\PLOCATION: LEVEL 2\\P") + part));
    m_panel.m_strName.clear();
    m_panel.GetDxfLabel(label);
    EXPECT_EQ(label, QStringLiteral("LOCATION: LEVEL 2\\P") + part);
    m_panel.m_strLocation.clear();
    m_panel.GetDxfLabel(label);
    EXPECT_EQ(label, part);
    EXPECT_TRUE(Schedule().texts.contains(QStringLiteral("110,-232 PANEL SCHEDULE")));
}

} // namespace
