/*
 * Feeds CClockScreen whole frames, 16-byte blocks or single status values, renders it into an
 * image and compares the pixels with the glyph and logo tables of ClockGlyphs. Frame builds the
 * packets, Render draws onto a magenta ground, and ExpectCell and ExpectPixels do the comparing. A
 * screen keeps its text, mode, cursor and table choice between calls, so several tests depend on
 * the order of packets and renderings. The last tests check the glyph tables themselves, which the
 * pixel tests take as their reference.
 */
#include "comm/CClockScreen.h"
#include "comm/ClockGlyphs.h"

#include <QPainter>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Pulled out of the class because nearly all pixel checks compare against it.
constexpr QRgb kLit = CClockScreen::kLit;

// A "DD" frame: cursor, mode digit, indicators, then the text padded with blanks.
QByteArray Frame(char mode, QByteArray text, quint32 cursor = CClockScreen::kNoCursor, quint32 indicators = 0) {
    // The header is 2 + 2 + 1 + 4 = 9 bytes, so with 168 or 298 text bytes a frame has 177 or 307
    // bytes, the sizes that the packet cases are named after.
    QByteArray frame = "DD";
    frame.append(char(cursor >> 16)).append(char(cursor & 0xFF)).append(mode);
    // The lowest byte goes first: 0x80000001 is sent as 01 00 00 80.
    for (int i = 0; i < 4; ++i)
        frame.append(char(indicators >> (8 * i)));
    // Only mode '0' has the short text; any other digit gets the long one. The resize also cuts a
    // text that is too long, so a frame has the right size whatever the caller passes.
    text.resize(mode == '0' ? 168 : 298, ' ');
    return frame + text;
}

// The cursor bytes of a frame are single bytes each.
constexpr quint32 Cursor(int first, int last) {
    // The first character goes in the upper half and the last in the low byte, as Frame takes them
    // apart again: Cursor(2, 4) is 0x00020004 and is sent as the bytes 2 and 4.
    return (quint32(first) << 16) | quint32(last);
}

// Some tests call this without using the image, to settle the changes so far before they ask
// whether the next call is a change.
QImage Render(CClockScreen& screen, QSize size = QSize(128, 64)) {
    QImage target(size, QImage::Format_RGB32);
    // Magenta is a colour the checks expect only where nothing was drawn, so an area left out by
    // the screen can be told from its background.
    target.fill(Qt::magenta);
    QPainter painter(&target);
    screen.Render(QRect(QPoint(0, 0), size), painter);
    return target;
}

// The cell at (x, y) shows code's glyph of table (columns x columns, rows rows), lit on back.
void ExpectCell(const QImage& image, int x, int y, const ClockGlyphs::CGlyph& glyph, QRgb back, int columns = 6,
                int rows = 8) {
    for (int k = 0; k < columns; ++k) {
        for (int n = 0; n < rows; ++n) {
            // A glyph holds one byte for each column, with bit 0 as the top row. The first column
            // of 'A' is 0x7E, so rows 1 to 6 are lit and rows 0 and 7 show the background.
            const QRgb expected = (glyph[size_t(k)] & (1 << n)) ? kLit : back;
            // The assertion leaves only this helper at the first wrong pixel. The calling test
            // goes on with its next check.
            ASSERT_EQ(image.pixel(x + k, y + n), expected) << "pixel " << x + k << "," << y + n;
        }
    }
}

// Every pixel of area is what expected says for it.
void ExpectPixels(const QImage& image, const QRect& area, const std::function<QRgb(int, int)>& expected) {
    // bottom() and right() of a QRect are the last row and column inside it, hence the <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ASSERT_EQ(image.pixel(x, y), expected(x, y)) << "pixel " << x << "," << y;
    }
}

QRgb Logo(int logo, int x, int y) {
    return ClockGlyphs::LogoPixel(logo, x, y) ? kLit : CClockScreen::kNormal;
}

// For codes at which both tables agree, table A also serves as the reference after a logo has
// switched the screen to table B.
const ClockGlyphs::CGlyph& A(quint8 code) {
    return ClockGlyphs::TableA()[code];
}

TEST(CClockScreen, StartsShowingNotConnectedOnTheDimBackground) {
    CClockScreen screen;
    const QImage image = Render(screen);
    // The corner pixel is the last column and bottom row of the last character cell. It shows the
    // plain background as long as that cell is blank, so the tests read the dim state from it.
    EXPECT_EQ(image.pixel(127, 63), CClockScreen::kDim);
    const QByteArray text = "Not Connected.";
    // The 14 characters are centred in a row of 21: (21 - 14) / 2 gives 3 blank cells on the left
    // and 4 on the right. Cells are 6 pixels wide and start at x = 2, and y = 24 is the fourth row
    // of 8 pixels.
    for (int i = 0; i < text.size(); ++i)
        ExpectCell(image, 2 + 6 * (3 + i), 24, A(quint8(text[i])), CClockScreen::kDim);
    ExpectCell(image, 2 + 6 * 2, 24, A(' '), CClockScreen::kDim);
}

TEST(CClockScreen, AMessageIsCutToOneRow) {
    CClockScreen screen;
    screen.ShowMessage("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QImage image = Render(screen);
    ExpectCell(image, 2, 24, A('A'), CClockScreen::kDim);
    // 'U' is the 21st letter and fills the last column, 20. The check at y = 32 makes sure that
    // 'V' does not wrap to the next row.
    ExpectCell(image, 2 + 6 * 20, 24, A('U'), CClockScreen::kDim);
    ExpectCell(image, 2, 32, A(' '), CClockScreen::kDim);
}

struct CPacketCase {
    const char* name;
    char mode;
    // Counted from the end, so the mode digit survives unless nearly the whole frame is cut.
    int cut; // bytes left off the frame's end
    int result;
};

class PacketCases : public ::testing::TestWithParam<CPacketCase> {};

TEST_P(PacketCases, ChangeTheDisplayOnlyWhenWhole) {
    CClockScreen screen;
    // Rendering first settles the new screen, so that IsDirty below speaks for the packet alone.
    Render(screen);
    const QByteArray frame = Frame(GetParam().mode, "12:00");
    EXPECT_EQ(screen.ParseScreenPacket(frame.left(frame.size() - GetParam().cut)), GetParam().result);
    EXPECT_EQ(screen.IsDirty(), GetParam().result == 1);
    if (GetParam().result) {
        EXPECT_EQ(screen.Mode(), GetParam().mode - '0');
        EXPECT_EQ(screen.TextLength(), GetParam().mode == '0' ? 168 : 298);
        // The second result is 0 because nothing differs from the first frame, not because the
        // frame is malformed.
        EXPECT_EQ(screen.ParseScreenPacket(frame), 0) << "the same frame again";
    }
}

// Each size is tried whole and one byte short. NoModeDigit cuts 173 of 177 bytes, which leaves the
// two letters and the two cursor bytes, so the length needed cannot be chosen.
INSTANTIATE_TEST_SUITE_P(Frames, PacketCases,
                         ::testing::Values(CPacketCase{"Short177", '0', 0, 1}, CPacketCase{"Short176", '0', 1, 0},
                                           CPacketCase{"Long307", '1', 0, 1}, CPacketCase{"Long306", '1', 1, 0},
                                           CPacketCase{"AnyOtherDigitIsLong", '7', 0, 1},
                                           CPacketCase{"NoModeDigit", '0', 173, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CClockScreen, ADimRequestComparesWithTheTextAsReceived) {
    CClockScreen screen;
    QByteArray dim = "12:00";
    // The request byte takes the place of the colon, where the undimmed frames have a blank. The
    // frames differ in this one byte only.
    dim[2] = char(CClockScreen::kDimRequest);
    ASSERT_EQ(screen.ParseScreenPacket(Frame('0', "12 00")), 1);
    Render(screen);
    EXPECT_EQ(screen.ParseScreenPacket(Frame('0', dim)), 1) << "a dim request over a blank is a change";
    EXPECT_EQ(Render(screen).pixel(127, 63), CClockScreen::kDim);
    // The byte has to be kept as it was received. If a blank were stored in its place, this
    // repeated frame would count as a change again.
    EXPECT_EQ(screen.ParseScreenPacket(Frame('0', dim)), 0) << "the same dim frame again";
    EXPECT_EQ(Render(screen).pixel(127, 63), CClockScreen::kDim);
    // The dimming ends with the first frame that no longer carries the request byte.
    EXPECT_EQ(screen.ParseScreenPacket(Frame('0', "12 00")), 1);
    const QImage normal = Render(screen);
    EXPECT_EQ(normal.pixel(127, 63), CClockScreen::kNormal);
    ExpectCell(normal, 2 + 12, 0, A(' '), CClockScreen::kNormal);
}

TEST(CClockScreen, IndicatorBitsLightTheLeftColumn) {
    CClockScreen screen;
    // Bit n lights pixel (0, n), so the two outermost bits should light rows 0 and 31. Row 1 has a
    // cleared bit and row 32 lies past the 32 bits.
    screen.ParseScreenPacket(Frame('0', "", CClockScreen::kNoCursor, 0x80000001));
    const QImage image = Render(screen);
    EXPECT_EQ(image.pixel(0, 0), kLit);
    EXPECT_EQ(image.pixel(0, 31), kLit);
    EXPECT_EQ(image.pixel(0, 1), CClockScreen::kNormal);
    EXPECT_EQ(image.pixel(0, 32), CClockScreen::kNormal);
}

TEST(CClockScreen, TheCursorBoxInvertsItsCharacters) {
    CClockScreen screen;
    screen.ParseScreenPacket(Frame('0', "ABCDE", Cursor(2, 4)));
    const QImage image = Render(screen);
    // Characters 2 to 4 cover x = 14 to 31, and the box begins one pixel further left, which gives
    // x = 13 and a width of 19. Inside it glyph pixels take the background colour and the rest is
    // lit. Column 13 belongs to no boxed character and is lit throughout.
    ExpectPixels(image, QRect(13, 0, 19, 8), [](int x, int y) {
        const bool glyphLit = x >= 14 && (A(quint8("ABCDE"[(x - 2) / 6]))[size_t((x - 2) % 6)] & (1 << y));
        return glyphLit ? CClockScreen::kNormal : kLit;
    });
    // One pixel beyond the left, right and lower edges still has the normal background.
    EXPECT_EQ(image.pixel(12, 0), CClockScreen::kNormal);
    EXPECT_EQ(image.pixel(32, 0), CClockScreen::kNormal);
    EXPECT_EQ(image.pixel(13, 8), CClockScreen::kNormal);
}

TEST(CClockScreen, ACursorOutsideTheTextDrawsNoBox) {
    CClockScreen screen;
    // Mode 0 has characters 0 to 167, so a cursor starting at 200 lies wholly outside.
    screen.ParseScreenPacket(Frame('0', "", Cursor(200, 210)));
    ExpectPixels(Render(screen), QRect(0, 0, 128, 64), [](int, int) { return CClockScreen::kNormal; });
}

// Mode 1: two large rows, then six small rows unless a small glyph would show in the last
// two of eight.
TEST(CClockScreen, SmallRowsAreSixUnlessTheLastTwoShowSomething) {
    QByteArray text(298, ' ');
    // Index 42 is the first small cell, as the two large rows take 2 x 21 characters. The other
    // 256 bytes are eight rows of 32 cells, each 4 pixels wide.
    text[42] = '0';
    CClockScreen six;
    six.ParseScreenPacket(Frame('1', text));
    // The large rows end at y = 15 and leave 48 lines. Six small rows have 8 lines each, with the
    // glyph 2 lines down at y = 18; eight rows have 6 lines each and start at y = 16.
    ExpectCell(Render(six), 0, 18, ClockGlyphs::TableA()[144], CClockScreen::kNormal, 4, 6);

    text[297] = 'x'; // no small form: still six rows
    CClockScreen stillSix;
    stillSix.ParseScreenPacket(Frame('1', text));
    ExpectCell(Render(stillSix), 0, 18, ClockGlyphs::TableA()[144], CClockScreen::kNormal, 4, 6);

    text[297] = '9';
    CClockScreen eight;
    eight.ParseScreenPacket(Frame('1', text));
    const QImage image = Render(eight);
    ExpectCell(image, 0, 16, ClockGlyphs::TableA()[144], CClockScreen::kNormal, 4, 6);
    // Index 297 is small cell 255, which is row 7, column 31: x = 31 x 4 = 124 and y = 16 + 7 x 6
    // = 58.
    ExpectCell(image, 124, 58, ClockGlyphs::TableA()[153], CClockScreen::kNormal, 4, 6);
}

TEST(CClockScreen, BytesBeyondTheTextLengthRenderBlank) {
    QByteArray text(298, ' ');
    // Cell 250 lies in the last two small rows, past the 234 characters that mode 1 has with six
    // rows (42 + 6 x 32). After the change of mode this leftover must neither show nor bring back
    // eight rows.
    text[250] = '8';
    CClockScreen screen;
    screen.ParseScreenPacket(Frame('2', text));
    screen.SetMode(1);
    EXPECT_TRUE(screen.WriteBlock(2, "          0")); // index 42, the first small cell
    EXPECT_EQ(screen.TextLength(), 234);
    const QImage image = Render(screen);
    ExpectCell(image, 0, 18, ClockGlyphs::TableA()[144], CClockScreen::kNormal, 4, 6);
    // All small cells but the first are checked, so a leftover '8' would be found wherever it was
    // drawn.
    ExpectPixels(image, QRect(4, 16, 124, 48), [](int, int) { return CClockScreen::kNormal; });
}

struct CBlockCase {
    const char* name;
    int mode;
    int block;
    bool changes;
};

class BlockCases : public ::testing::TestWithParam<CBlockCase> {};

TEST_P(BlockCases, WriteOnlyInsideTheModesText) {
    CClockScreen screen;
    screen.SetMode(GetParam().mode);
    Render(screen);
    // A block counts when its first byte, block x 16, is inside the text, even if its end is not.
    // In mode 0 block 10 starts at 160 of 168 and is taken, while block 11 starts at 176 and is
    // dropped. In mode 2 block 18 starts at 288 of 298 and block 19 at 304.
    EXPECT_EQ(screen.WriteBlock(GetParam().block, "0123456789ABCDEF"), GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockCases,
                         ::testing::Values(CBlockCase{"Mode0Block10", 0, 10, true},
                                           CBlockCase{"Mode0Block11", 0, 11, false},
                                           CBlockCase{"Mode1Block14", 1, 14, true},
                                           CBlockCase{"Mode2Block18", 2, 18, true},
                                           CBlockCase{"Mode2Block19", 2, 19, false},
                                           CBlockCase{"OtherModeDropsAll", 3, 0, false},
                                           CBlockCase{"NegativeBlock", 0, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CClockScreen, ABlockWithADimByteDimsTheDisplay) {
    CClockScreen screen;
    screen.SetMode(0);
    screen.WriteBlock(0, "AB");
    EXPECT_EQ(Render(screen).pixel(127, 63), CClockScreen::kNormal);
    // The request byte lands at index 16, outside the "AB" already written. One such byte anywhere
    // in the text is enough, here written as a block and not as a frame.
    screen.WriteBlock(1, QByteArray(1, char(CClockScreen::kDimRequest)));
    EXPECT_EQ(Render(screen).pixel(127, 63), CClockScreen::kDim);
}

TEST(CClockScreen, StatusValuesMarkAChangeOnlyWhenTheyDiffer) {
    CClockScreen screen;
    screen.SetMode(0);
    Render(screen);
    EXPECT_FALSE(screen.SetMode(0));
    EXPECT_FALSE(screen.SetCursor(CClockScreen::kNoCursor));
    EXPECT_TRUE(screen.SetIndicators(4));
    Render(screen);
    // Cursor(0, 0) has the value 0 but is a real cursor on the first character, so it differs from
    // kNoCursor.
    EXPECT_TRUE(screen.SetCursor(Cursor(0, 0)));
}

TEST(CClockScreen, ALogoScreenDrawsTheLogoAndSwitchesToTableBForGood) {
    QByteArray text(168, ' ');
    // Code 217 in the first cell asks for the logo. Code 128 is one of those that differ between
    // the tables, so the cell at index 100 shows which table is in use.
    text[0] = char(217);
    text[100] = char(128);
    CClockScreen screen;
    EXPECT_FALSE(screen.UsesAltFont());
    screen.ParseScreenPacket(Frame('0', text));
    QImage image = Render(screen);
    EXPECT_TRUE(screen.UsesAltFont());
    // The logo takes the upper 32 lines, which are the first four text rows or characters 0 to 83.
    ExpectPixels(image, QRect(0, 0, 128, 32), [](int x, int y) { return Logo(ClockGlyphs::kLogo186, x, y); });
    // Character 100 is row 4, column 16, below the logo, drawn from table B.
    ExpectCell(image, 2 + 6 * 16, 32, ClockGlyphs::TableB()[128], CClockScreen::kNormal);

    // The logo code is taken away but the table stays switched. Cell 0 is ordinary text again.
    text[0] = ' ';
    screen.ParseScreenPacket(Frame('0', text));
    image = Render(screen);
    EXPECT_TRUE(screen.UsesAltFont());
    ExpectCell(image, 2 + 6 * 16, 32, ClockGlyphs::TableB()[128], CClockScreen::kNormal);
    ExpectCell(image, 2, 0, A(' '), CClockScreen::kNormal);
}

TEST(CClockScreen, WithoutALogoTableAIsUsed) {
    QByteArray text(168, ' ');
    text[100] = char(128);
    CClockScreen screen;
    screen.ParseScreenPacket(Frame('0', text));
    ExpectCell(Render(screen), 2 + 6 * 16, 32, A(128), CClockScreen::kNormal);
}

TEST(CClockScreen, TheOtherLogoHasItsOwnPicture) {
    QByteArray text(168, ' ');
    text[0] = char(218);
    CClockScreen screen;
    screen.ParseScreenPacket(Frame('0', text));
    const QImage image = Render(screen);
    ExpectPixels(image, QRect(0, 0, 128, 32), [](int x, int y) { return Logo(ClockGlyphs::kLogo187, x, y); });
    // The two pictures have to differ somewhere, or the comparison above would also pass with the
    // wrong logo drawn.
    bool differs = false;
    for (int y = 0; y < 32 && !differs; ++y) {
        for (int x = 0; x < 128 && !differs; ++x)
            differs = Logo(ClockGlyphs::kLogo187, x, y) != Logo(ClockGlyphs::kLogo186, x, y);
    }
    EXPECT_TRUE(differs);
}

// Each display pixel becomes a 2 x 2 block in a 256 x 128 target; a taller target is not
// drawn below the fitted rectangle, and an unchanged model shows the same picture again.
TEST(CClockScreen, RenderingStretchesAtTwoToOneWithoutSmoothing) {
    CClockScreen screen;
    screen.ParseScreenPacket(Frame('0', "A", Cursor(0, 0), 1));
    const QImage small = Render(screen);
    const QImage large = Render(screen, QSize(256, 200));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                ASSERT_EQ(large.pixel(2 * x + d.x(), 2 * y + d.y()), small.pixel(x, y)) << x << "," << y;
        }
    }
    // A 256 x 200 target allows a factor of 2 by its width, so the picture ends at y = 127 and row
    // 128 is still magenta.
    EXPECT_EQ(large.pixel(0, 128), QColor(Qt::magenta).rgb());
    // Here the height allows only a factor of 1. The picture is 128 wide and stands at the left
    // edge, so x = 128 is the first column left alone.
    const QImage wide = Render(screen, QSize(300, 64));
    EXPECT_EQ(wide.pixel(128, 0), QColor(Qt::magenta).rgb());
    EXPECT_EQ(Render(screen), small);
}

TEST(ClockGlyphs, TheTellingRowsStandInBothTables) {
    // Fixed bytes that do not come from the tables, so a shifted or mirrored table is noticed even
    // though the screen tests would agree with it.
    const std::vector<std::pair<quint8, ClockGlyphs::CGlyph>> telling = {
        {1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},   {48, {0x3E, 0x51, 0x49, 0x45, 0x3E, 0x00}},
        {65, {0x7E, 0x09, 0x09, 0x09, 0x7E, 0x00}},  {127, {0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0}},
        {144, {0x1F, 0x11, 0x1F, 0x00, 0x00, 0x00}}, {145, {0x00, 0x1F, 0x00, 0x00, 0x00, 0x00}}};
    for (const auto& [code, glyph] : telling) {
        EXPECT_EQ(ClockGlyphs::TableA()[code], glyph) << int(code);
        EXPECT_EQ(ClockGlyphs::TableB()[code], glyph) << int(code);
    }
}

TEST(ClockGlyphs, BlankCodesAndTheCodesWhereTheTablesDiffer) {
    const ClockGlyphs::CGlyph blank{};
    for (int code : {0, 14, 15, 16, 32, 95})
        EXPECT_EQ(A(quint8(code)), blank) << code;
    for (int code = 221; code < 256; ++code)
        EXPECT_EQ(A(quint8(code)), blank) << code;
    for (int code = 33; code <= 126; ++code) {
        if (code == 95)
            continue;
        EXPECT_NE(A(quint8(code)), blank) << code;
        // The sixth column stays empty in the printable codes and makes the gap between
        // neighbouring characters.
        EXPECT_EQ(A(quint8(code))[5], 0) << code;
    }
    const auto differs = [](int code) {
        return (code >= 128 && code <= 131) || (code >= 197 && code <= 212) || (code >= 214 && code <= 216) ||
               code == 219 || code == 220;
    };
    for (int code = 0; code < 256; ++code) {
        const bool same = ClockGlyphs::TableA()[size_t(code)] == ClockGlyphs::TableB()[size_t(code)];
        // Checked in both directions: the listed codes must differ and all others must be equal.
        EXPECT_EQ(same, !differs(code)) << code;
        // From 197 up a differing code is blank in table A, so its picture exists in table B only.
        if (differs(code) && code >= 197) {
            EXPECT_EQ(A(quint8(code)), blank) << code;
        }
    }
}

TEST(ClockGlyphs, SmallGlyphsFitTheirCell) {
    for (int code = 0; code < 256; ++code) {
        const quint8 small = ClockGlyphs::MapSmallGlyph(quint8(code));
        // 32, the blank, is the answer for a code that has no small form.
        if (small == 32)
            continue;
        const ClockGlyphs::CGlyph& glyph = A(small);
        EXPECT_NE(glyph, ClockGlyphs::CGlyph{}) << code;
        // A small cell is 4 x 6. The mask 0xC0 forbids rows 6 and 7 in the first four columns, and
        // 0xFF forbids the last two columns altogether.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(glyph[size_t(k)] & (k < 4 ? 0xC0 : 0xFF), 0) << code << " column " << k;
    }
    EXPECT_EQ(ClockGlyphs::MapSmallGlyph('7'), 151);
    EXPECT_EQ(ClockGlyphs::MapSmallGlyph('z'), 164);
    EXPECT_EQ(ClockGlyphs::MapSmallGlyph('A'), 32);
}

} // namespace
