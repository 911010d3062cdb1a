#pragma once

#include <QString>

class CPrintDC;

// Cell text of printed tables, drawn from the current position (which stays) by the DC's
// horizontal alignment. A text that fits is one line centred in a cell of that height; a
// longer one is cut into lines that each fit the width, one line height apart. Returns the
// height used, at least the cell height. Nothing is drawn when measuring.
int DrawTextInWidth(CPrintDC& dc, const QString& text, int width, int height, bool measureOnly);

// A column heading: a heading wider than its cell is drawn on two lines, the text up to its
// first blank above the cell's centre and the rest, from that blank on, below it.
void DrawHeaderCell(CPrintDC& dc, const QString& text, int width, int height);
