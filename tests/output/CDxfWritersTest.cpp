/*
 * Checks the drawing methods that CBusItemDoc offers its devices, pair by pair, without a reader.
 * The fixture holds a document, a switch bound to it and an empty CDxfFile; a writer takes its
 * handles from the document's counter, which starts at 0xC2 for each test, and appends its pairs
 * to the file. Head and Line build the expected pairs, and DxfPairs turns the bytes into "code
 * value" strings to compare with them. Further tests cover failing writes, a device without a
 * document and the packed text extent.
 */
#include "CScriptedPrompt.h"
#include "DxfTestSupport.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/CBolvarDoc.h"
#include "output/CDxfFile.h"
#include "output/CDxfRect.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The four pairs that open an entity: type, handle, subclass marker and layer. A layer other than
// "0" has to be passed in.
QStringList Head(const char* entity, const char* handle, const char* layer = "0") {
    return {QStringLiteral("0 ") + entity, QStringLiteral("5 ") + handle, QStringLiteral("100 AcDbEntity"),
            QStringLiteral("8 ") + layer};
}

// Together with Head this makes 4 + 7 = 11 pairs, a count the failure test below relies on. The z
// values are the fixed text "0.0", not a formatted number with four decimals.
QStringList Line(const char* handle, const char* x1, const char* y1, const char* x2, const char* y2) {
    return Head("LINE", handle) + QStringList{QStringLiteral("100 AcDbLine"), QStringLiteral("10 ") + x1,
                                              QStringLiteral("20 ") + y1,     QStringLiteral("30 0.0"),
                                              QStringLiteral("11 ") + x2,     QStringLiteral("21 ") + y2,
                                              QStringLiteral("31 0.0")};
}

class CDxfWritersTest : public testing::Test {
protected:
    // The device gets the document's address, so m_doc has to be declared before m_device. It is
    // bound only and never entered as an item, so the fixture keeps ownership.
    CDxfWritersTest() : m_doc(m_prompt), m_device(&m_doc) {}

    CScriptedPrompt m_prompt;
    CBolvarDoc m_doc;
    CSwitchDoc m_device;
    CDxfFile m_file;
};

// The writer is called through the base class, so a case can use any public drawing method of
// CBusItemDoc.
struct SWriterCase {
    const char* name;
    std::function<bool(CBusItemDoc&, CDxfFile&)> write;
    QStringList pairs;
};

class CDxfWriterPairs : public CDxfWritersTest, public testing::WithParamInterface<SWriterCase> {};

TEST_P(CDxfWriterPairs, WritesThePairsInOrder) {
    ASSERT_TRUE(GetParam().write(m_device, m_file));
    bool wellFormed = false;
    EXPECT_EQ(DxfPairs(m_file.Data(), &wellFormed), GetParam().pairs);
    // Checked apart from the pairs, as the list alone does not show whether the bytes were well
    // formed.
    EXPECT_TRUE(wellFormed);
}

// The longest text that still fits into one MTEXT group; the cases below stand on both sides of
// this limit.
const QString k250 = QString(250, u'A');

INSTANTIATE_TEST_SUITE_P(Entities, CDxfWriterPairs,
                         testing::Values(SWriterCase{"line",
                                                     [](CBusItemDoc& d, CDxfFile& f) {
                                                         // Coordinates are whole hundredths: 150 is written
                                                         // as 1.5000 and -5 as -0.0500. The last argument is
                                                         // the layer.
                                                         return d.DxfLine(f, 150, -5, 0, 1234, 0);
                                                     },
                                                     Line("C2", "1.5000", "-0.0500", "0.0000", "12.3400")},
                                         SWriterCase{"rectangleTakesFourHandles",
                                                     [](CBusItemDoc& d, CDxfFile& f) {
                                                         // The two corners (0, 0) and (100, 200) become four
                                                         // lines, each starting where the one before ended,
                                                         // and the last returns to the first corner.
                                                         return d.DxfRectangle(f, 0, 0, 100, 200, 0);
                                                     },
                                                     Line("C2", "0.0000", "0.0000", "1.0000", "0.0000") +
                                                         Line("C3", "1.0000", "0.0000", "1.0000", "2.0000") +
                                                         Line("C4", "1.0000", "2.0000", "0.0000", "2.0000") +
                                                         Line("C5", "0.0000", "2.0000", "0.0000", "0.0000")},
                                         SWriterCase{"triangle",
                                                     [](CBusItemDoc& d, CDxfFile& f) {
                                                         // Three corners give three joined lines in the order
                                                         // of the arguments, closed back to the first one.
                                                         return d.DxfTriangle(f, 0, 0, 100, 0, 0, 100, 0);
                                                     },
                                                     Line("C2", "0.0000", "0.0000", "1.0000", "0.0000") +
                                                         Line("C3", "1.0000", "0.0000", "0.0000", "1.0000") +
                                                         Line("C4", "0.0000", "1.0000", "0.0000", "0.0000")},
                                         SWriterCase{"circle",
                                                     [](CBusItemDoc& d, CDxfFile& f) {
                                                         // After the centre come the radius, 40 as 0.4000,
                                                         // and the layer, 3.
                                                         return d.DxfCircle(f, 40, -20, 40, 3);
                                                     },
                                                     Head("CIRCLE", "C2", "3") +
                                                         QStringList{"100 AcDbCircle", "10 0.4000",
                                                                     "20 -0.2000", "30 0.0", "40 0.4000"}},
                                         SWriterCase{"polylineThenLineNumberWithoutGaps",
                                                     [](CBusItemDoc& d, CDxfFile& f) {
                                                         // The polyline uses four handles, C2 to C5, for its
                                                         // head, two vertices and the SEQEND. The line after
                                                         // it must get C6: a skipped or repeated handle would
                                                         // show here. The width 1 is written as both start
                                                         // and end width, 0.0100.
                                                         return d.DxfPolyline(f, 0, -10, 545, -10, 1, 0) &&
                                                                d.DxfLine(f, 1, 2, 3, 4, 0);
                                                     },
                                                     Head("POLYLINE", "C2") +
                                                         QStringList{"100 AcDb2dPolyline", "66 1", "10 0.0",
                                                                     "20 0.0", "30 0.0", "40 0.0100",
                                                                     "41 0.0100"} +
                                                         Head("VERTEX", "C3") +
                                                         QStringList{"100 AcDbVertex", "100 AcDb2dVertex",
                                                                     "10 0.0000", "20 -0.1000", "30 0.0"} +
                                                         Head("VERTEX", "C4") +
                                                         QStringList{"100 AcDbVertex", "100 AcDb2dVertex",
                                                                     "10 5.4500", "20 -0.1000", "30 0.0"} +
                                                         Head("SEQEND", "C5") +
                                                         Line("C6", "0.0100", "0.0200", "0.0300", "0.0400")},
                                         SWriterCase{
                                             "mtextLineBreaksBecomeParagraphs",
                                             [](CBusItemDoc& d, CDxfFile& f) {
                                                 // The alignment counts from 0 and group 71 from 1,
                                                 // so 4 is written as 5. CR LF becomes one \P, while
                                                 // the \P already in the text passes through
                                                 // unchanged.
                                                 return d.DxfMText(f, -75, -205, 200,
                                                                   QStringLiteral("NORTH\r\nWING\\PTK"), 4, 8,
                                                                   0);
                                             },
                                             Head("MTEXT", "C2") +
                                                 QStringList{"100 AcDbMText", "10 -0.7500", "20 -2.0500",
                                                             "30 0.0", "40 0.0800", "41 2.0000", "71 5",
                                                             "72 1", "1 NORTH\\PWING\\PTK"}},
                                         SWriterCase{"mtextOf250IsOneGroup",
                                                     [](CBusItemDoc& d, CDxfFile& f) {
                                                         // Exactly 250 characters still go out whole in group
                                                         // 1, with no group 3 before it.
                                                         return d.DxfMText(f, 0, 0, 0, k250, 0, 8, 0);
                                                     },
                                                     Head("MTEXT", "C2") +
                                                         QStringList{"100 AcDbMText", "10 0.0000",
                                                                     "20 0.0000", "30 0.0", "40 0.0800",
                                                                     "41 0.0000", "71 1", "72 1",
                                                                     "1 " + k250}},
                                         SWriterCase{"mtextOf251IsTwoChunks",
                                                     [](CBusItemDoc& d, CDxfFile& f) {
                                                         // One character more splits the text: the first 250
                                                         // go into group 3 and the rest, "B", into the
                                                         // closing group 1.
                                                         return d.DxfMText(f, 0, 0, 0, k250 + u'B', 0, 8, 0);
                                                     },
                                                     Head("MTEXT", "C2") + QStringList{"100 AcDbMText",
                                                                                       "10 0.0000",
                                                                                       "20 0.0000", "30 0.0",
                                                                                       "40 0.0800", "41 0.0000", "71 1", "72 1", "3 " + k250, "1 B"}},
                                         SWriterCase{"mtextEmpty",
                                                     [](CBusItemDoc& d,
                                                        CDxfFile&
                                                            f) { return d.DxfMText(f, 0, 0, 0, {}, 0, 8, 0); },
                                                     Head("MTEXT", "C2") + QStringList{"100 AcDbMText",
                                                                                       "10 0.0000",
                                                                                       "20 0.0000", "30 0.0",
                                                                                       "40 0.0800", "41 0.0000", "71 1", "72 1", "1 "}},
                                         SWriterCase{"textInThousandthsCentred",
                                                     [](CBusItemDoc& d, CDxfFile& f) {
                                                         // This writer counts in thousandths, unlike its
                                                         // neighbours: -500 is -0.5000. The text height is
                                                         // the difference of the rectangle's y values, 1375 -
                                                         // 1250 = 125, or 0.1250. The first point takes the
                                                         // values -500 and 1375, the alignment point 0 and
                                                         // 1250. The line feed becomes a space, as a TEXT
                                                         // holds one line.
                                                         return d.DxfText(f, CDxfRect{-500, 1250, 0, 1375},
                                                                          0.85, 1, QStringLiteral("ON\nOFF"),
                                                                          QStringLiteral("ROMANS"));
                                                     },
                                                     Head("TEXT", "C2", "1") +
                                                         QStringList{"100 AcDbText", "7 ROMANS", "10 -0.5000",
                                                                     "20 1.3750", "30 0.0", "40 0.1250",
                                                                     "41 0.8500", "72 1", "73 2", "11 0.0000",
                                                                     "21 1.2500", "31 0.0", "1 ON OFF",
                                                                     "100 AcDbText"}},
                                         SWriterCase{"alignedTextLeftHasNoAlignmentPoint",
                                                     [](CBusItemDoc& d, CDxfFile& f) {
                                                         // Alignment 0 writes neither group 72 nor a second
                                                         // point. The CR LF turns into two spaces, one for
                                                         // each character, so the value stays on one line.
                                                         return d.DxfAlignedText(f, 100, -20,
                                                                                 QStringLiteral("ID: A\r\nB"),
                                                                                 0, 8, 0);
                                                     },
                                                     Head("TEXT", "C2") +
                                                         QStringList{"100 AcDbText", "10 1.0000",
                                                                     "20 -0.2000", "30 0.0", "40 0.0800",
                                                                     "1 ID: A  B", "100 AcDbText"}},
                                         SWriterCase{"alignedTextCentredStartsLeftOfThePoint",
                                                     [](CBusItemDoc& d, CDxfFile& f) {
                                                         // With alignment 1 the given point goes into groups
                                                         // 11 and 21, and the start lies to its left by half
                                                         // an estimated text width: 1.0000 - 0.1467 = 0.8533.
                                                         // That is no whole number of hundredths, so it needs
                                                         // the finer real format.
                                                         return d.DxfAlignedText(
                                                             f, 100, -20, QStringLiteral("Z1"), 1, 16, 0);
                                                     },
                                                     Head("TEXT", "C2") +
                                                         QStringList{"100 AcDbText", "10 0.8533",
                                                                     "20 -0.2000", "30 0.0", "40 0.1600",
                                                                     "1 Z1", "72 1", "11 1.0000",
                                                                     "21 -0.2000", "31 0.0", "100 AcDbText"}},
                                         SWriterCase{"terminalTakesThreeHandles",
                                                     [](CBusItemDoc& d, CDxfFile& f) {
                                                         // One call draws circle, line and text, with three
                                                         // handles in that order. For the point (40, -895)
                                                         // the line runs from 0 to 1090 at the same height,
                                                         // and the text starts 70 to the right of the point
                                                         // and 15 above it, at (110, -880).
                                                         return d.DxfTerminal(f, 40, -895,
                                                                              QStringLiteral("T"), 0);
                                                     },
                                                     Head("CIRCLE", "C2") +
                                                         QStringList{"100 AcDbCircle", "10 0.4000",
                                                                     "20 -8.9500", "30 0.0", "40 0.4000"} +
                                                         Line("C3", "0.0000", "-8.9500", "10.9000",
                                                              "-8.9500") +
                                                         Head("TEXT", "C4") +
                                                         QStringList{"100 AcDbText", "10 1.1000",
                                                                     "20 -8.8000", "30 0.0", "40 0.1600",
                                                                     "1 T", "100 AcDbText"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDxfWritersTest, CompositeStopsAtTheFirstFailedPart) {
    // A LINE is 11 pairs; the second fails at its fourth: one whole LINE and three pairs stay.
    m_file.FailFromWrite(11 + 4);
    // The first line uses 11 of the 14 pairs let through. The second gets its type, handle and
    // subclass marker out and fails at the layer, and the rectangle must then give up.
    EXPECT_FALSE(m_device.DxfRectangle(m_file, 0, 0, 100, 200, 0));
    const QStringList expected =
        Line("C2", "0.0000", "0.0000", "1.0000", "0.0000") + QStringList{"0 LINE", "5 C3", "100 AcDbEntity"};
    EXPECT_EQ(DxfPairs(m_file.Data()), expected);
    // Handles taken are not given back.
    EXPECT_EQ(m_doc.m_nDxfHandle, 0xC4);
}

TEST_F(CDxfWritersTest, WritersWithoutABusDocumentFail) {
    // Without a document there is no handle counter to draw from, so the writer has to return
    // false instead of reaching through the null pointer.
    CSwitchDoc loose(nullptr);
    EXPECT_FALSE(loose.DxfLine(m_file, 0, 0, 1, 1, 0));
}

// Width and height are those of the whole text: its widest line and the sum of its lines.
struct SExtentCase {
    const char16_t* text;
    int width;
    int height;
};

class CDxfTextExtent : public testing::TestWithParam<SExtentCase> {};

TEST_P(CDxfTextExtent, PacksWidthLowAndHeightHigh) {
    // Both sizes travel in one 32-bit value, the width in the low 16 bits and the height in the
    // high 16, and are taken apart by the two helpers.
    const quint32 extent = CBusItemDoc::GetDxfTextExtent(QString::fromUtf16(GetParam().text));
    EXPECT_EQ(CBusItemDoc::DxfTextWidth(extent), GetParam().width);
    EXPECT_EQ(CBusItemDoc::DxfTextHeight(extent), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CDxfTextExtent,
                         testing::Values(SExtentCase{u"", 0, 0}, SExtentCase{u"AB\\PABCD", 36, 24},
                                         SExtentCase{u"ABC\\P", 27, 12},
                                         SExtentCase{u"AB\r\nCD\rE\nFGHIJ", 45, 48},
                                         SExtentCase{u"NAME\r\n", 36, 12}));

TEST(CDxfTextExtentTest, EachHalfStopsAtItsLimit) {
    // Both sizes pass 65535: 8000 characters are 8000 * 9 = 72000 wide, and 6000 breaks after the
    // text make 6000 lines, 6000 * 12 = 72000 high.
    const QString lines = QString(8000, u'x') + QString(QStringLiteral("\\P")).repeated(6000);
    const quint32 extent = CBusItemDoc::GetDxfTextExtent(lines);
    EXPECT_EQ(extent, 0xFFFFFFFFu);
    // Only the width is over its limit here. Unclamped, 72000 is 0x11940, and its top bit would
    // spill into the height half; held at 0xFFFF, it leaves the single line's 12 intact.
    EXPECT_EQ(CBusItemDoc::GetDxfTextExtent(QString(8000, u'x')), 12u << 16 | 0xFFFFu);
}

} // namespace
