/*
 * Checks what a dimmer panel draws: the schedule table, the enclosure block and the extent
 * reserved for that block. The fixture holds one eight-output panel; a test changes some of its
 * fields, draws into a fresh DXF file and compares the entities and texts that come back as plain
 * strings. Those strings carry exact coordinates, so a shift of one unit in the drawing code shows
 * up here.
 */
#include "CScriptedPrompt.h"
#include "DxfTestSupport.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "document/CBolvarDoc.h"
#include "output/CDxfFile.h"
#include "output/CDxfRect.h"

#include <QPoint>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class CDimmerDocDxfTest : public testing::Test {
protected:
    CDimmerDocDxfTest() : m_doc(m_prompt), m_panel(&m_doc) {
        m_panel.m_strName = QStringLiteral("Ballroom");
        m_panel.m_strLocation = QStringLiteral("Level 1");
        m_panel.m_nBoardType = CDimmerDoc::BoardDimmer8;
        m_panel.m_nOutputCount = 8;
    }

    // Drawing the schedule moves the insertion point that is passed in. With eight outputs it must
    // end 317 below the start, whatever the voltages and barriers are, because the tests below all
    // draw the same number of rows.
    SEzdxfReport Schedule() {
        QPoint at(0, 0);
        CDxfFile file;
        EXPECT_TRUE(m_panel.WriteDxfSchedule(file, at));
        EXPECT_EQ(at, QPoint(0, -317));
        return ReadEntitiesWithEzdxf(file);
    }
    SEzdxfReport Block() {
        CDxfFile file;
        EXPECT_TRUE(m_panel.DrawDxf(file, 0, 0));
        return ReadEntitiesWithEzdxf(file);
    }
    CDxfRect Extent() {
        CDxfRect extent;
        EXPECT_TRUE(m_panel.GetDxfExtent(extent));
        return extent;
    }
    // Works out the expected rectangle from the label's size. The label starts at x = -75, so one
    // 200 wide pushes the right edge to 125, while one 100 wide leaves it at the enclosure's own
    // 75. The label hangs below y = -205, and clock option 1 moves the left edge out to -260.
    CDxfRect StandardExtent() {
        QString label;
        const quint32 size = m_panel.GetDxfLabel(label);
        return {m_panel.m_nClockOption == 1 ? -260 : -75, 0,
                std::max(75, CBusItemDoc::DxfTextWidth(size) - 75), -205 - CBusItemDoc::DxfTextHeight(size)};
    }

    // The order of these members matters: the document is built on the prompt and the panel keeps
    // company with the document's address, so each must exist before the next one is constructed.
    CScriptedPrompt m_prompt;
    CBolvarDoc m_doc;
    CDimmerDoc m_panel;
};

QStringList Rules(const SEzdxfReport& report) {
    static const QRegularExpression rule(
        QStringLiteral("^(LINE|POLYLINE) 0 (w1 )?0,(-?\\d+) (545|1090),\\3$"));
    QStringList rules;
    // The schedule's heading symbol below the table has a rule of the same width.
    for (const QString& entity : report.entities) {
        if (entity.startsWith(QStringLiteral("CIRCLE")))
            break;
        if (rule.match(entity).hasMatch())
            rules << entity;
    }
    return rules;
}

// Odd outputs stand in the left half and even ones 545 further right, with rows 15 apart. Output 8
// is therefore in the fourth row, at -72 - 3 * 15 = -117.
TEST_F(CDimmerDocDxfTest, EightOutputsInTwoHalvesWithVoltagesAndSources) {
    m_panel.m_anVoltage = {4, 5, 0, 0, 0, 0, 0, 0};
    // The relay type changes what a voltage index reads: index 1 must come out as 480V for type 7.
    m_panel.m_anRelayType[2] = 7;
    m_panel.m_anVoltage[2] = 1;
    const SEzdxfReport report = Schedule();
    EXPECT_EQ(Rules(report).size(), 6);
    for (const char* expected :
         {"20,-57 Dimmer", "565,-57 Dimmer", "920,-57 Description", "20,-72 1", "565,-72 2", "20,-87 3",
          "565,-117 8", "255,-72 347V", "330,-72 Normal", "800,-72 347V", "875,-72 Emergency", "255,-87 480V",
          "198,-72 NC", "525,30 ", "0,-30 Supply Circuit:   Voltage: 120V Normal",
          "110,-232 PANEL SCHEDULE - BALLROOM"})
        EXPECT_TRUE(report.texts.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(CDimmerDocDxfTest, BarrierFlagsMakeAHalfOfTheirLineHeavy) {
    // 120 V normal next to 120 V emergency power: a barrier after output 1 (flag 0).
    m_panel.m_anVoltage = {0, 2, 2, 2, 2, 2, 2, 2};
    m_panel.m_abBarrier = {true, false, false, false, false, false, false, false};
    SEzdxfReport report = Schedule();
    EXPECT_TRUE(report.entities.contains(QStringLiteral("POLYLINE 0 w1 0,-75 545,-75")));
    EXPECT_TRUE(report.texts.contains(QStringLiteral("-94,-79 BARRIER")));
    // Between outputs 2 and 3 (flag 1): the right half of the same line.
    m_panel.m_anVoltage = {0, 0, 2, 2, 2, 2, 2, 2};
    m_panel.m_abBarrier = {false, true, false, false, false, false, false, false};
    report = Schedule();
    EXPECT_TRUE(report.entities.contains(QStringLiteral("LINE 0 0,-75 545,-75")));
    EXPECT_TRUE(report.entities.contains(QStringLiteral("POLYLINE 0 w1 545,-75 1090,-75")));
    EXPECT_TRUE(report.entities.contains(QStringLiteral("LINE 0 1130,-75 1095,-75")));
    EXPECT_TRUE(report.texts.contains(QStringLiteral("1133,-79 BARRIER")));
    // Both: one heavy line across the table, marked at both ends.
    m_panel.m_anVoltage = {0, 2, 0, 2, 2, 2, 2, 2};
    // Flags 0 and 1 share the line at -75, and flag 2 starts the next line, 15 lower, so its mark
    // stands at -94 instead of -79.
    m_panel.m_abBarrier = {true, true, true, false, false, false, false, false};
    report = Schedule();
    EXPECT_TRUE(report.entities.contains(QStringLiteral("POLYLINE 0 w1 0,-75 1090,-75")));
    EXPECT_EQ(report.texts.filter(QStringLiteral(" BARRIER")),
              (QStringList{"-94,-79 BARRIER", "1133,-79 BARRIER", "-94,-94 BARRIER"}));
}

TEST_F(CDimmerDocDxfTest, RemoteBoardsAreMicroPanels) {
    m_panel.m_nClockOption = CDimmerDoc::ClockRemote;
    QString label;
    m_panel.GetMicroPanelLabel(label);
    // \P is the paragraph break of DXF multiline text. The panel's name and location are stored in
    // mixed case and must appear in capitals.
    EXPECT_TRUE(label.startsWith(QStringLiteral("MICRO PANEL - BALLROOM\\PLOCATION: LEVEL 1\\P")));
    // The 8-output board is drawn 90 high but reserves the clock-style extent.
    EXPECT_EQ(Block().entities.mid(0, 2), (QStringList{"LINE 0 -22,0 68,0", "LINE 0 68,0 68,-90"}));
    EXPECT_TRUE(Block().entities.last().startsWith(QStringLiteral("MTEXT 0 -22,-95 ")));
    EXPECT_EQ(Extent(), StandardExtent());

    m_panel.m_nBoardType = CDimmerDoc::BoardDimmer4;
    const quint32 size = m_panel.GetMicroPanelLabel(label);
    // This board's extent follows its real size. The label starts at -22, so one 100 wide would
    // end at 78, beyond the board's edge at 68.
    EXPECT_EQ(Extent(), (CDxfRect{-22, 0, std::max(68, CBusItemDoc::DxfTextWidth(size) - 22),
                                  -55 - CBusItemDoc::DxfTextHeight(size)}));
    EXPECT_EQ(Block().entities.mid(1, 1), QStringList{"LINE 0 68,0 68,-55"});

    // Board type 4 has no micro panel drawing: the call still succeeds but writes nothing, and the
    // standard extent is reported.
    m_panel.m_nBoardType = 4;
    CDxfFile file;
    EXPECT_TRUE(m_panel.DrawDxf(file, 0, 0));
    EXPECT_TRUE(file.Data().isEmpty());
    EXPECT_EQ(Extent(), StandardExtent());
}

TEST_F(CDimmerDocDxfTest, PanelsHoldingTheClockDrawTheEnclosure) {
    m_panel.m_nClockOption = CDimmerDoc::ClockDtcModem;
    EXPECT_EQ(Extent(), StandardExtent());
    // The number is stated on its own because StandardExtent chooses its left edge from the same
    // clock option.
    EXPECT_EQ(Extent().left, -260);
    const SEzdxfReport report = Block();
    EXPECT_EQ(report.entities.first(), QStringLiteral("LINE 0 -75,0 75,0"));
    EXPECT_TRUE(report.texts.contains(QStringLiteral("0,-145 MODEM")));
    EXPECT_TRUE(report.entities.last().startsWith(QStringLiteral("MTEXT 0 -75,-205 ")));
}

} // namespace
