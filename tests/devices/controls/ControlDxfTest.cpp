// The control devices in the DXF drawing: riser blocks with their extents, and the schedule
// tables of switches and contact inputs, as an independent reader sees them.
#include "CScriptedPrompt.h"
#include "DxfTestSupport.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/groups/CGroup.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "devices/thermostat/CTavoDoc.h"
#include "document/CBolvarDoc.h"
#include "document/COptionLists.h"
#include "output/CDxfFile.h"
#include "output/CDxfRect.h"

#include <QPoint>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The reader's lines of the entities the writers make.
QString Line(int x1, int y1, int x2, int y2) {
    // Expected and actual entities are compared as whole strings, so this spelling must match the
    // reader's report to the character, spaces and commas included.
    return QStringLiteral("LINE 0 %1,%2 %3,%4").arg(x1).arg(y1).arg(x2).arg(y2);
}
// The sides run along y1, down to y2, back, and up again. The comparisons keep order, so a writer
// that starts at another corner or turns the other way fails them even if the drawing looks the
// same.
QStringList Rect(int x1, int y1, int x2, int y2) {
    return {Line(x1, y1, x2, y1), Line(x2, y1, x2, y2), Line(x2, y2, x1, y2), Line(x1, y2, x1, y1)};
}
// Lines from each point to the next, closed back to the first when asked.
QStringList Path(std::initializer_list<std::pair<int, int>> points, bool closed) {
    QStringList lines;
    const std::vector<std::pair<int, int>> p(points);
    // Written as k + 1 < size because size() - 1 would wrap to a huge unsigned number for an empty
    // list.
    for (std::size_t k = 0; k + 1 < p.size(); ++k)
        lines << Line(p[k].first, p[k].second, p[k + 1].first, p[k + 1].second);
    // The closing side needs a last and a first point, so a closed path must not be empty.
    if (closed)
        lines << Line(p.back().first, p.back().second, p.front().first, p.front().second);
    return lines;
}
// The text is filled in last, so a percent sign and digit inside it cannot be taken for the place
// of a later argument.
QString MText(int x, int y, int width, const QString& text) {
    return QStringLiteral("MTEXT 0 %1,%2 w%3 h8 a1 %4").arg(x).arg(y).arg(width).arg(text);
}
// GetDxfTextExtent packs width and height into one number, and DxfTextWidth takes the width out
// again. The width counts 9 units for each character of the longest line.
QString Label(int x, int y, const QString& text) {
    return MText(x, y, CBusItemDoc::DxfTextWidth(CBusItemDoc::GetDxfTextExtent(text)), text);
}

// With x = 0 the outline spans -14 to 14 across and -20 to -71 down. Its corners are cut by short
// straight lines, so it gives twelve sides, followed by the four of the small rectangle near its
// top.
QStringList Opening(int x) {
    return Path({{x - 11, -20}, {x + 11, -20}, {x + 13, -21}, {x + 14, -23}, {x + 14, -68}, {x + 13, -70},
                 {x + 11, -71}, {x - 11, -71}, {x - 13, -70}, {x - 14, -68}, {x - 14, -23}, {x - 13, -21}},
                true) +
           Rect(x - 2, -22, x + 2, -23);
}
// The open path ends at y -54, which is the lower edge of the circle: centre -46 less radius 8.
QStringList Key(int c) {
    return QStringList{QStringLiteral("CIRCLE 0 %1,-46 r8").arg(c)} +
           Path({{c, -44}, {c - 1, -45}, {c - 1, -47}, {c, -48}, {c, -54}}, false);
}
// t is the top edge of the button itself. For t = -42 the button reaches from -42 to -51, and the
// thin strip above it from -40 to -41.
QStringList Button(int c, int t) {
    return Rect(c - 4, t, c + 4, t - 9) + Rect(c - 2, t + 2, c + 2, t + 1);
}
// t is the top edge. A bar is 4 high and neighbours start 6 apart, which leaves a gap of 2 between
// them.
QStringList Bar(int t) {
    return Path({{-9, t}, {9, t}, {10, t - 1}, {10, t - 3}, {9, t - 4}, {-9, t - 4}, {-10, t - 3}, {-10, t - 1}}, true);
}
// The part that contact and interface cards share; they differ in the note and the label. The
// incoming line starts at -165, which sets the left edge of both extents, while the box itself
// begins at -55. The leader starts at -135, just above the note at -140.
QStringList InputCard() {
    return Rect(-55, 0, 35, -50) + QStringList{Line(-165, -25, -55, -25)} + Path({{-160, -25}, {-145, -20}, {-145, -30}}, true) +
           Path({{-75, -135}, {-75, -15}, {-80, -20}, {-80, -30}, {-73, -37}}, false);
}

class ControlDxfTest : public testing::Test {
protected:
    // The option lists are global, so they are emptied before loading and again after the test;
    // entries left by one test would otherwise reach the next.
    void SetUp() override {
        theOptionLists.Clear();
        theOptionLists.Load();
    }
    void TearDown() override { theOptionLists.Clear(); }

    // The device is drawn at the origin, so the expected coordinates are the block's own offsets.
    SEzdxfReport Block(CBusItemDoc& device) {
        CDxfFile file;
        EXPECT_TRUE(device.DrawDxf(file, 0, 0));
        return ReadEntitiesWithEzdxf(file);
    }
    // The point goes in as the top left corner of the table and comes back as the place for
    // whatever is drawn below it.
    SEzdxfReport Table(CBusItemDoc& device, QPoint& at) {
        CDxfFile file;
        EXPECT_TRUE(device.WriteDxfSchedule(file, at));
        return ReadEntitiesWithEzdxf(file);
    }
    static CDxfRect Extent(const CBusItemDoc& device) {
        CDxfRect extent;
        EXPECT_TRUE(device.GetDxfExtent(extent));
        return extent;
    }

    // Must stay declared before the document, which is constructed with it; members are
    // initialised in the order of declaration.
    CScriptedPrompt m_prompt;
    CBolvarDoc m_doc{m_prompt};
};

struct SSwitchBlockCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    int type;
    int buttons;
    int brindolet;
    // A callable, so the entity list is built inside the running test and not when the parameters
    // are set up.
    std::function<QStringList()> buttonEntities;
    // The plate's right edge: wider for a Brindolet key beside it.
    int right;
};

class SwitchBlock : public ControlDxfTest, public testing::WithParamInterface<SSwitchBlockCase> {};

// The order of drawing is checked along with the shapes: plate, the Brindolet opening with its
// key, the main opening, the buttons, and the label last.
TEST_P(SwitchBlock, DrawsThePlateOpeningAndButtonsOfItsType) {
    const SSwitchBlockCase& c = GetParam();
    CSwitchDoc sw(&m_doc);
    sw.m_nSwitchType = c.type;
    sw.m_nButtonCount = c.buttons;
    sw.m_bBrindolet = c.brindolet;
    QString label;
    sw.GetDxfLabel(label);
    ASSERT_EQ(label, QStringLiteral("$LV\\P") + sw.GetPartNumber());
    QStringList expected = Rect(-28, 0, c.right, -90);
    // The second opening is centred at 42, so it ends at 56 and leaves the same 14 units to the
    // edge at 70 that the first opening, ending at 14, leaves to an edge at 28.
    if (c.right == 70)
        expected += Opening(42) + Key(42);
    expected += Opening(0) + c.buttonEntities() + QStringList{Label(-28, -95, label)};
    EXPECT_EQ(Block(sw).entities, expected);
    const quint32 size = CBusItemDoc::GetDxfTextExtent(label);
    // The label starts at -28, so its right end is its width less 28, and the wider of label and
    // plate wins. Its top is at -95, so two lines of 12 bring the bottom to -119.
    EXPECT_EQ(Extent(sw), (CDxfRect{-28, 0, std::max(CBusItemDoc::DxfTextWidth(size) - 28, c.right),
                                    -95 - CBusItemDoc::DxfTextHeight(size)}));
}

// Bars are centred on y -46: two start at -41 and six at -29, each 6 below the one before. The
// keySwitch case sets the Brindolet flag and still expects the narrow plate, so the flag has no
// effect for that type. The last two types draw an empty opening whatever their button count.
INSTANTIATE_TEST_SUITE_P(
    ControlDxfTest, SwitchBlock,
    testing::Values(
        SSwitchBlockCase{"oneButton", 0, 1, 0, [] { return Button(0, -42); }, 28},
        SSwitchBlockCase{"twoButtons", 0, 2, 0, [] { return Button(0, -29) + Button(0, -55); }, 28},
        SSwitchBlockCase{"threeButtons", 0, 3, 0, [] { return Button(0, -29) + Button(0, -42) + Button(0, -55); }, 28},
        SSwitchBlockCase{"fourButtons", 0, 4, 0,
                         [] { return Button(-5, -29) + Button(5, -29) + Button(-5, -55) + Button(5, -55); }, 28},
        // Five buttons sit on the six positions of the plate.
        SSwitchBlockCase{"fiveButtonsOnSixPositions", 0, 5, 0,
                         [] {
                             // Positions fill row by row, left before right, with rows starting at
                             // -29, -42 and -55.
                             return Button(-5, -29) + Button(5, -29) + Button(-5, -42) + Button(5, -42) +
                                    Button(-5, -55) + Button(5, -55);
                         },
                         28},
        SSwitchBlockCase{"brindolet", 0, 1, 1, [] { return Button(0, -42); }, 70},
        SSwitchBlockCase{"rockerBars", 1, 2, 0, [] { return Bar(-41) + Bar(-47); }, 28},
        SSwitchBlockCase{"rockerBrindolet", 1, 6, 1,
                         [] { return Bar(-29) + Bar(-35) + Bar(-41) + Bar(-47) + Bar(-53) + Bar(-59); }, 70},
        SSwitchBlockCase{"keySwitch", 2, 2, 1, [] { return Key(0); }, 28},
        SSwitchBlockCase{"twoButtonGp", 3, 2, 0, [] { return Key(0); }, 28},
        SSwitchBlockCase{"hoseDown", 4, 3, 0, [] { return QStringList(); }, 28},
        SSwitchBlockCase{"zoneStation", 5, 2, 0, [] { return QStringList(); }, 28}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlDxfTest, SwitchLabelBreaksItsLinesAndCountsThem) {
    CSwitchDoc sw(&m_doc);
    sw.m_strName = QStringLiteral("Main\r\nHall");
    sw.m_strLocation = QStringLiteral("Level 2");
    QString label;
    const quint32 size = sw.GetDxfLabel(label);
    // The label text is upper case but keeps the line break typed in the name; only the breaks
    // added between its parts are DXF ones.
    EXPECT_EQ(label, QStringLiteral("$LV MAIN\r\nHALL\\PLOCATION: LEVEL 2\\P") + sw.GetPartNumber());
    // The break inside the name counts as a line too: MAIN, HALL, the location and the part number
    // make four lines of 12.
    EXPECT_EQ(CBusItemDoc::DxfTextHeight(size), 4 * 12);
    // The longest line sets the width: 17 characters at 9 each give 153.
    EXPECT_EQ(CBusItemDoc::DxfTextWidth(size), 9 * int(QStringLiteral("LOCATION: LEVEL 2").size()));
    // In the drawing the typed break has become a DXF break, so the height counted above fits what
    // a reader shows.
    EXPECT_EQ(Block(sw).entities.last(),
              MText(-28, -95, CBusItemDoc::DxfTextWidth(size),
                    QStringLiteral("$LV MAIN\\PHALL\\PLOCATION: LEVEL 2\\P") + sw.GetPartNumber()));
    EXPECT_EQ(Extent(sw).bottom, -95 - 48);
}

TEST_F(ControlDxfTest, SwitchTableListsPositionsNotRockerButtons) {
    CSwitchDoc sw(&m_doc);
    sw.m_nSwitchType = CSwitchDoc::TypeXj;
    sw.m_nButtonCount = 3;
    sw.m_bRocker = 1;
    sw.m_strName = QStringLiteral("Dock");
    sw.m_strLocation = QStringLiteral("Yard");
    sw.m_nButtonColor.fill(5);
    // A button that controls a group shows the group's type as its function, so this is what puts
    // Mntry Off in the first row.
    m_doc.GetGroup(0)->m_nType = 4;
    sw.m_nFunction[0] = CSwitchDoc::FirstGroupFunction;
    sw.m_strButtonName[1] = QStringLiteral("Bay\r\nDoor");
    sw.m_nFunction[1] = CSwitchDoc::MixMode;
    sw.m_strOnLoads[1] = QStringLiteral("LCP 1:1-4");
    sw.m_strOffLoads[1] = QStringLiteral("LCP 1:5");
    sw.m_strEngraving1[2] = QStringLiteral("UP");
    sw.m_strEngraving2[2] = QStringLiteral("DOWN");
    QPoint at(100, 0);
    const SEzdxfReport report = Table(sw, at);
    QStringList expected;
    // Five rules bound the heading and three rows, 15 apart from -30 to -90. Three rows for three
    // buttons show that the rocker flag does not add any.
    for (int k = 0; k <= 4; ++k)
        expected << Line(100, -30 - 15 * k, 900, -30 - 15 * k);
    // Offsets of the column edges from the left side of the table; the last one is its full width.
    for (int d : {0, 60, 180, 260, 540, 600, 700, 800})
        expected << Line(100 + d, -30, 100 + d, -90);
    // The first three entities are the texts above the table, and the rules follow them at once.
    const QStringList lines = report.entities.mid(3, expected.size());
    EXPECT_EQ(lines, expected);
    // Row 1 takes its zones from the group, row 2 joins its on and off loads in one cell, and row
    // 3 has no loads. A button without a name is called by its number, and a line break in a name
    // turns into two spaces to keep the row one line high.
    EXPECT_EQ(report.texts,
              (QStringList{"100,0 ID: Dock", "650,0 Location: Yard", "100,-15 Part #: " + sw.GetPartNumber(),
                           "130,-42 Button", "165,-42 Name", "320,-42 Function", "365,-42 Zones Controlled",
                           "670,-42 Color", "750,-42 Line 1", "850,-42 Line 2",
                           "130,-57 1", "165,-57 BUTTON 1", "320,-57 Mntry Off", "365,-57 GROUP1", "670,-57 Gray",
                           "750,-57 ", "850,-57 ",
                           "130,-72 2", "165,-72 Bay  Door", "320,-72 Mix Mode", "365,-72 On:LCP 1:1-4   Off:LCP 1:5",
                           "670,-72 Gray", "750,-72 ", "850,-72 ",
                           "130,-87 3", "165,-87 BUTTON 3", "320,-87 Toggle", "365,-87 ", "670,-87 Gray",
                           "750,-87 UP", "850,-87 DOWN",
                           "210,-142 SWITCH SCHEDULE - DOCK"}));
    // The title's circle and rule are drawn just before the last entity. Their y of -157 is 67
    // below the table's bottom edge at -90.
    EXPECT_EQ(report.entities.mid(report.entities.size() - 3, 2),
              (QStringList{"CIRCLE 0 140,-157 r40", Line(100, -157, 1190, -157)}));
    // The circle reaches down to -197, and another 30 are left free before the next table.
    EXPECT_EQ(at, QPoint(100, -227));
}

TEST_F(ControlDxfTest, SwitchTableShowsNoColourBeyondTheFirstTwoFamilies) {
    CSwitchDoc sw(&m_doc);
    sw.m_nSwitchType = CSwitchDoc::TypeGp;
    QPoint at(0, 0);
    const QStringList texts = Table(sw, at).texts;
    EXPECT_TRUE(texts.contains(QStringLiteral("570,-57 N/A")));
    EXPECT_TRUE(texts.contains(QStringLiteral("570,-72 N/A")));
    // Two rows put the bottom edge at -75 and the title 52 below it. Without a name the title also
    // loses its dash.
    EXPECT_TRUE(texts.contains(QStringLiteral("110,-127 SWITCH SCHEDULE")));
}

TEST_F(ControlDxfTest, ContactTableBlockAndLabel) {
    CContaktDoc contact(&m_doc);
    contact.m_nModel = 0;
    // The number of inputs follows from the model, so this must come after each change of model;
    // model 0 gives the eight rows checked below.
    contact.UpdateInputCount();
    contact.m_strName = QStringLiteral("Dock");
    contact.m_strLocation = QStringLiteral("Yard");
    // With this board location the label shows the device's own location; any other board name
    // checked here takes its place.
    contact.m_strBoardLocation = QStringLiteral("External Mounting");
    contact.m_strInputName[0] = QStringLiteral("Gate");
    contact.m_nInputMode[0] = CContaktDoc::FirstGroupMode + 1;
    QPoint at(0, 0);
    const SEzdxfReport table = Table(contact, at);
    // The back reference keeps y the same at both ends, so just level rules of the full table
    // width match, not the column edges or the longer rule at the title.
    static const QRegularExpression rule(QStringLiteral("^LINE 0 0,(-?\\d+) 800,\\1$"));
    // Eight inputs and a heading make nine rows, which need ten rules.
    EXPECT_EQ(table.entities.filter(rule).size(), 10);
    for (const char* expected : {"0,-15 Part #: QJ-5100", "30,-42 Button", "65,-42 Name", "220,-42 Function",
                                 "265,-42 Zones Controlled", "30,-57 1", "65,-57 Gate", "220,-57 Maintain",
                                 "265,-57 GROUP2", "30,-162 8", "110,-217 CONTAKT SCHEDULE - DOCK"})
        EXPECT_TRUE(table.texts.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_EQ(at, QPoint(0, -302));

    QString label;
    contact.FormatDxfLabel(label);
    EXPECT_EQ(label, contact.GetPartNumber() + QStringLiteral(" - DOCK\\PLOCATION: YARD"));
    const QStringList contactBlock =
        InputCard() + QStringList{MText(-150, -140, 150,
                                        QStringLiteral("TO CONTACT CLOSURES\\P1 # 18 PER CLOSURE\\P& 1 # 18 "
                                                       "COMMON\\PIN 1/2 CONDUIT")),
                                  Label(-55, -55, label)};
    EXPECT_EQ(Block(contact).entities, contactBlock);
    // The 7 is the length of the name with its dash. The bottom comes from the note, not the
    // label: four lines of 12 below -140 end at -188.
    EXPECT_EQ(Extent(contact), (CDxfRect{-165, 0, 9 * int(contact.GetPartNumber().size() + 7) - 55, -188}));

    // A nameless device in a panel: the panel is its place; a short label keeps the box's edge.
    contact.m_strName.clear();
    contact.m_strBoardLocation = QStringLiteral("North");
    contact.FormatDxfLabel(label);
    EXPECT_EQ(label, contact.GetPartNumber() + QStringLiteral("\\PLOCATION: NORTH"));
    contact.m_nModel = 3;
    contact.UpdateInputCount();
    contact.m_strBoardLocation.clear();
    contact.m_strLocation.clear();
    // The label starts at -55, so up to ten characters stay within the box: 9 * 10 - 55 is exactly
    // 35.
    EXPECT_EQ(Extent(contact).right, std::max(35, 9 * int(contact.GetPartNumber().size()) - 55));
    at = QPoint(0, 0);
    // Model 3 has fourteen inputs. The last row's text is at -42 - 210 = -252, and the title sits
    // 55 below that, at -307.
    EXPECT_TRUE(Table(contact, at).texts.contains(QStringLiteral("110,") + QString::number(-42 - 15 * 14 - 55) +
                                                  QStringLiteral(" CONTAKT SCHEDULE")));
}

struct SPhotoBlockCase {
    const char* name;
    int cardType;
    std::array<int, 3> kinds;
    // The photocells drawn.
    QList<int> cells;
};

class PhotoBlock : public ControlDxfTest, public testing::WithParamInterface<SPhotoBlockCase> {};

TEST_P(PhotoBlock, DrawsTheCardWithItsFittedPhotocells) {
    const SPhotoBlockCase& c = GetParam();
    CPhotoDoc card(&m_doc);
    card.m_nCardType = c.cardType;
    card.m_nCellType = c.kinds;
    card.m_strName = QStringLiteral("Roof");
    // The three photocells cover the label's forms: name and location, location alone, and name
    // alone.
    card.m_strCellName = {QStringLiteral("East"), QString(), QStringLiteral("Atrium")};
    card.m_strCellLocation = {QStringLiteral("Mast"), QStringLiteral("Wall"), QString()};
    QString label;
    const quint32 size = card.FormatDxfLabel(label);
    EXPECT_EQ(label, card.GetPartNumber() + QStringLiteral(" - ROOF"));
    QStringList expected = Rect(-55, 0, 35, -50) + QStringList{Label(-55, -55, label)};
    const QString cellLabels[] = {QStringLiteral("PC%1 - EAST\\PLOCATION: MAST"), QStringLiteral("PC%1\\PLOCATION: WALL"),
                                  QStringLiteral("PC%1 - ATRIUM")};
    int right = std::max(35, CBusItemDoc::DxfTextWidth(size) - 55);
    for (const int k : c.cells) {
        const QString cell = cellLabels[k].arg(c.kinds[std::size_t(k)] == 0 ? QStringLiteral("I") : QStringLiteral("O"));
        // Each photocell hangs on its own riser, 30 further right and 35 lower than the one
        // before: risers at -40, -10 and 20 rise to 150, 115 and 80.
        const int drop = -40 + 30 * k;
        const int top = 150 - 35 * k;
        expected << Line(drop, 0, drop, top) << Line(drop, top, 40, top);
        expected += Rect(40, top + 15, 70, top - 15);
        // The third label has one line and the others two, so it starts lower to stay level with
        // the middle of its box.
        expected << Label(75, top + (k == 2 ? 4 : 11), cell);
        right = std::max(right, CBusItemDoc::DxfTextWidth(CBusItemDoc::GetDxfTextExtent(cell)) + 75);
    }
    if (!c.cells.isEmpty()) {
        // The note is drawn once, and its leader hooks around the riser of the first photocell
        // drawn. For the third alone f is 60, so the hook spans 25 to 15 around the riser at 20.
        const int f = 30 * c.cells.first();
        expected += Path({{-75, 55}, {f - 30, 55}, {f - 35, 50}, {f - 45, 50}, {f - 52, 58}}, false);
        expected << MText(-165, 70, 100, QStringLiteral("3 # 18 AWG\\P(TYP. FOR ALL\\PPHOTOCELLS)"));
    }
    EXPECT_EQ(Block(card).entities, expected);
    // The first photocell drawn is the highest, so it sets the top: 165, or 95 when only the third
    // is fitted. Without photocells there is no note, and the left and top edges are those of the
    // card.
    EXPECT_EQ(Extent(card), (CDxfRect{c.cells.isEmpty() ? -55 : -165,
                                      c.cells.isEmpty() ? 0 : 165 - 35 * c.cells.first(), right,
                                      -55 - CBusItemDoc::DxfTextHeight(size)}));
}

INSTANTIATE_TEST_SUITE_P(ControlDxfTest, PhotoBlock,
                         testing::Values(SPhotoBlockCase{"none", 3, {2, 2, 3}, {}},
                                         // A one-input card shows no second or third photocell.
                                         SPhotoBlockCase{"oneOnTheSingleCard", 0, {0, 1, 0}, {0}},
                                         SPhotoBlockCase{"threeOutdoors", 1, {0, 1, 1}, {0, 1, 2}},
                                         SPhotoBlockCase{"onlyTheThird", 2, {2, 3, 1}, {2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlDxfTest, PhotocellCardAddsNoTable) {
    CPhotoDoc card(&m_doc);
    CDxfFile file;
    QPoint at(0, 0);
    // Success here means that nothing failed, not that something was drawn: the position stays put
    // and the file stays empty.
    EXPECT_TRUE(card.WriteDxfSchedule(file, at));
    EXPECT_EQ(at, QPoint(0, 0));
    EXPECT_TRUE(file.Data().isEmpty());
}

TEST_F(ControlDxfTest, InterfaceCardBlockAndLabel) {
    CInterfaceDoc card(&m_doc);
    card.m_nCardType = 6;
    card.m_strName = QStringLiteral("Gateway");
    card.m_strLocation = QStringLiteral("Lobby");
    QString label;
    card.FormatDxfLabel(label);
    EXPECT_EQ(label, QStringLiteral("NETVANE 5100 - GATEWAY\\PLOCATION: LOBBY\\PNV-5100 - TARVIL"));
    const QStringList cardBlock =
        InputCard() + QStringList{MText(-125, -140, 125, QStringLiteral("2 TWISTED PAIR\\PIN 1/2\" CONDUIT")),
                                  Label(-55, -55, label)};
    EXPECT_EQ(Block(card).entities, cardBlock);
    // The first label line, 22 characters long, sets the right edge at 143. The two lines of the
    // note end at -164, below the label.
    EXPECT_EQ(Extent(card), (CDxfRect{-165, 0, 9 * 22 - 55, -164}));
    card.m_strName.clear();
    card.m_strLocation.clear();
    card.m_strBoardLocation = QStringLiteral("External Mounting");
    // A card type outside the list leaves the text after the last dash empty, and the label is
    // still made.
    card.m_nCardType = 99;
    card.FormatDxfLabel(label);
    EXPECT_EQ(label, QStringLiteral("NETVANE 5100\\PNV-5100 - "));
    EXPECT_EQ(Extent(card).right, 9 * 12 - 55);
}

TEST_F(ControlDxfTest, ThermostatBlock) {
    CTavoDoc tavo(&m_doc);
    EXPECT_EQ(Block(tavo).entities, Rect(-45, 0, 45, -90) + QStringList{MText(-45, -95, 45, QStringLiteral("TSTAT"))});
    // The five letters of the label are 45 wide and start at -45, so they end at 0 and the plate
    // sets the right edge. One line below -95 ends at -107.
    EXPECT_EQ(Extent(tavo), (CDxfRect{-45, 0, 45, -107}));
}

} // namespace
