#pragma once

#include <QtGlobal>

#include <array>

// The clock display's character shapes and logos. A glyph is 6 bytes: byte k is pixel column
// k from the left, bit n of it pixel row n from the top. Table B is table A with frame pieces
// at the cell's edge instead of its middle and a set of pictographs that A leaves blank; the
// clock switches to B for good once it has shown a logo.
namespace ClockGlyphs {

constexpr int kColumns = 6;
constexpr int kLogoWidth = 128;
constexpr int kLogoHeight = 32;
constexpr int kLogo186 = 186;
constexpr int kLogo187 = 187;

using CGlyph = std::array<quint8, kColumns>;
using CTable = std::array<CGlyph, 256>;

const CTable& TableA();
const CTable& TableB();
// The glyph a small character draws for code; every code without a small form maps to 32.
quint8 MapSmallGlyph(quint8 code);
// Pixel (x, y) of logo 186 or 187 is lit; an unknown logo is blank.
bool LogoPixel(int logo, int x, int y);

} // namespace ClockGlyphs
