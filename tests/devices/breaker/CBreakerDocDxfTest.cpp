/*
 * Draws a breaker panel's schedule and its riser block as DXF, reads the result back through ezdxf
 * and compares it as text. A text entry is its position followed by its content, and other
 * entities are written out with their type and coordinates. The expected positions are absolute,
 * so the schedule has to start at 0,0 and the block is drawn there as well. Each test changes the
 * panel's fields directly before drawing.
 */
#include "CScriptedPrompt.h"
#include "DxfTestSupport.h"
#include "devices/breaker/CBreakerDoc.h"
#include "document/CBolvarDoc.h"
#include "output/CDxfFile.h"
#include "output/CDxfRect.h"

#include <QPoint>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class CBreakerDocDxfTest : public testing::Test {
protected:
    CBreakerDocDxfTest() : m_doc(m_prompt), m_panel(&m_doc) {
        m_panel.m_strName = QStringLiteral("North");
        m_panel.m_strLocation = QStringLiteral("Level 2");
    }

    // The point is both input and output: the schedule starts there and moves it below what was
    // drawn. A caller that draws again has to reset it first.
    SEzdxfReport Schedule(QPoint& at) {
        CDxfFile file;
        EXPECT_TRUE(m_panel.WriteDxfSchedule(file, at));
        return ReadEntitiesWithEzdxf(file);
    }
    SEzdxfReport Block() {
        CDxfFile file;
        EXPECT_TRUE(m_panel.DrawDxf(file, 0, 0));
        return ReadEntitiesWithEzdxf(file);
    }

    // The order matters, since the document is built on the prompt and the panel on the document.
    CScriptedPrompt m_prompt;
    CBolvarDoc m_doc;
    CBreakerDoc m_panel;
};

int CountRules(const SEzdxfReport& report) {
    // The back reference requires both ends to have the same y, so only level lines across the
    // full width of 1090 count.
    static const QRegularExpression rule(QStringLiteral("^LINE 0 0,(-?\\d+) 1090,\\1$"));
    // The heading symbol below the table has a rule of the same width.
    const auto end = std::find_if(report.entities.begin(), report.entities.end(),
                                  [](const QString& e) { return e.startsWith(QStringLiteral("CIRCLE")); });
    return int(std::count_if(report.entities.begin(), end,
                             [](const QString& e) { return rule.match(e).hasMatch(); }));
}

TEST_F(CBreakerDocDxfTest, ACoveredPositionShowsItsBreakersValues) {
    m_panel.m_anAmps[0] = 0; // a space keeps its pole count
    // Index 2 is position 3. Odd positions share the left column, so the second pole of this
    // breaker covers position 5, which is index 4.
    m_panel.m_anPoles[2] = 2;
    m_panel.m_anAmps[2] = 20;
    m_panel.m_anRemote[2] = 0;
    m_panel.m_astrZone[2] = QStringLiteral("Z1");
    m_panel.m_astrLoadName[2] = QStringLiteral("Hall");
    m_panel.m_anAmps[4] = 30;
    m_panel.m_astrLoadName[4] = QStringLiteral("Hidden");
    // Follows the changes to the pole counts, from which the owner of a covered position results.
    m_panel.ComputeSlotOwners();
    QPoint at(0, 0);
    const SEzdxfReport report = Schedule(at);
    // Two positions share a row, so 42 positions make 21 rows, and there are two rules more than
    // rows: 23. The smaller size below has 15 rows and so 17 rules.
    EXPECT_EQ(CountRules(report), 23);
    // Rows are 15 apart, starting at -72, so position 5 is at -102. It shows the amps, poles, zone
    // and load name of position 3 in place of its own 30 and Hidden. Position 1 has 0 amps and
    // reads Spc.
    for (const char* expected : {"0,-30 Supply Circuit:   Voltage: 120V/240V",
                                 "30,-57 Breaker",
                                 "103,-57 AutoSwitch",
                                 "860,-57 Load Name",
                                 "30,-72 1",
                                 "103,-72 Yes",
                                 "170,-72 Spc",
                                 "218,-72 1",
                                 "575,-72 2",
                                 "30,-87 3",
                                 "103,-87 No",
                                 "170,-87 20",
                                 "30,-102 5",
                                 "103,-102 No",
                                 "170,-102 20",
                                 "218,-102 2",
                                 "275,-102 Z1",
                                 "315,-102 Hall",
                                 "575,-372 42",
                                 "0,-417 Enclosure Dimensions: ",
                                 "0,-432 NEMA Rating: 1",
                                 "110,-487 BREAKER PANEL SCHEDULE - NORTH"})
        EXPECT_TRUE(report.texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(report.texts.contains(QStringLiteral("315,-102 Hidden")));
    EXPECT_TRUE(report.texts.contains(
        QStringLiteral("0,-402 Part #: TK5100ZQV CHASSIS 120V240 225AMP MAIN 14K REMOTE SM NE1 BOTTOM")));
    EXPECT_EQ(at, QPoint(0, -572));

    m_panel.m_nSizeIndex = CBreakerDoc::kSize30;
    at = QPoint(0, 0);
    EXPECT_EQ(CountRules(Schedule(at)), 17);
}

TEST_F(CBreakerDocDxfTest, CommentsAreLinesNotWrappedAndAtMostFive) {
    m_panel.m_strComments = QString(150, u'c');
    QPoint at(0, 0);
    EXPECT_TRUE(Schedule(at).texts.contains(QStringLiteral("525,30 ") + QString(150, u'c')));
    m_panel.m_strComments = QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6");
    at = QPoint(0, 0);
    const QStringList texts = Schedule(at).texts;
    // Lines start at y 30 and go down by 15, so the fifth is at 30 - 4 * 15 = -30 and a sixth
    // would be at -45.
    EXPECT_TRUE(texts.contains(QStringLiteral("525,-30 5")));
    EXPECT_FALSE(texts.contains(QStringLiteral("525,-45 6")));
}

TEST_F(CBreakerDocDxfTest, RiserBlockLabelAndExtent) {
    QString label;
    QString part;
    // Built before the name and location change, because the label ends in the same part number in
    // either case.
    m_panel.BuildPartNumber(part);
    m_panel.m_strLocation.clear();
    m_panel.GetDxfLabel(label);
    EXPECT_EQ(label, QStringLiteral("NORTH\\P") + part);
    m_panel.m_strName.clear();
    m_panel.m_strLocation = QStringLiteral("Level 2");
    // The returned value holds the label's width and height together; DxfTextWidth and
    // DxfTextHeight take them out again.
    const quint32 size = m_panel.GetDxfLabel(label);
    EXPECT_EQ(label, QStringLiteral("LOCATION: LEVEL 2\\P") + part);

    CDxfRect extent;
    ASSERT_TRUE(m_panel.GetDxfExtent(extent));
    // The box runs from -75 to 75 and the label starts at its left edge, 205 down. The right side
    // is therefore the wider of the box and the label, and the bottom is the label's height below
    // -205.
    EXPECT_EQ(extent, (CDxfRect{-75, 0, std::max(75, CBusItemDoc::DxfTextWidth(size) - 75),
                                -205 - CBusItemDoc::DxfTextHeight(size)}));
    m_panel.m_nClockOption = 1;
    ASSERT_TRUE(m_panel.GetDxfExtent(extent));
    // The telephone note beside the modem starts at x -260 and pushes the left edge out from -75.
    EXPECT_EQ(extent.left, -260);
    // The modem option changes the part number within the label, so both text and size are fetched
    // anew for the final check.
    const quint32 modemSize = m_panel.GetDxfLabel(label);
    EXPECT_TRUE(label.contains(QStringLiteral(" DTCMOD ")));

    const SEzdxfReport report = Block();
    // The outline comes first, clockwise from the upper left corner, 150 wide and 200 high.
    EXPECT_EQ(report.entities.mid(0, 4), (QStringList{"LINE 0 -75,0 75,0", "LINE 0 75,0 75,-200",
                                                      "LINE 0 75,-200 -75,-200", "LINE 0 -75,-200 -75,0"}));
    for (const char* expected :
         {"LINE 0 -20,-20 20,-20", "LINE 0 -20,-150 20,-150", "LINE 0 -165,-163 -20,-163",
          "LINE 0 -95,-133 -95,-173", "LINE 0 -100,-158 -93,-151"})
        EXPECT_TRUE(report.entities.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(report.texts.contains(QStringLiteral("0,-60 DTC 5100")));
    EXPECT_TRUE(report.texts.contains(QStringLiteral("0,-145 MODEM")));
    EXPECT_TRUE(
        report.entities.contains(QStringLiteral("MTEXT 0 -260,-100 w200 h8 a1 4 # 24 AWG\\PTO TELEPHONE "
                                                "BACK BOARD\\PCONTRACTOR TO MOUNT A\\PTELEPHONE RECPT.")));
    // The label is drawn last. Its width is filled in before the label text is appended, so
    // nothing in that text can be taken for a place marker.
    EXPECT_EQ(report.entities.last(),
              QStringLiteral("MTEXT 0 -75,-205 w%1 h8 a1 ").arg(CBusItemDoc::DxfTextWidth(modemSize)) +
                  label);
}

} // namespace
