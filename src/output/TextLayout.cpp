/*
 * Lays out text in cells hanging down from the current position. The caller's horizontal alignment
 * is read first and each line's x worked out from it; lines are then drawn left and bottom aligned
 * at explicit points. The alignment is put back at the end, so it and the position are unchanged
 * for the caller.
 */
#include "output/TextLayout.h"

#include "output/CPrintDC.h"

#include <QList>

namespace {

// The x at which a line of that extent starts in a cell of that width at x.
int AlignedX(int alignment, int x, int width, int extent) {
    // For a line of 400 in a cell of 1000, right adds 600 and centre 300.
    switch (alignment & CPrintDC::kHorizontalMask) {
    case CPrintDC::AlignRight:
        return x + (width - extent);
    case CPrintDC::AlignCenter:
        return x + (width - extent) / 2;
    default:
        return x;
    }
}

// The lines of a text too wide for its width: each takes as many characters as fit, at
// least one, so that no line passes the cell's edge.
QList<QString> CutToWidth(const CPrintDC& dc, const QString& text, int width) {
    QList<QString> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        // Starting at one character keeps the loop moving even where the width is less than a
        // single letter; cuts fall between characters, not words.
        qsizetype length = 1;
        while (start + length < text.size() && dc.GetTextExtent(text.mid(start, length + 1)).width() <= width)
            ++length;
        lines.append(text.mid(start, length));
        start += length;
    }
    return lines;
}

} // namespace

int DrawTextInWidth(CPrintDC& dc, const QString& text, int width, int height, bool measureOnly) {
    const int alignment = dc.GetTextAlign();
    const QPoint origin = dc.GetCurrentPosition();
    const QSize extent = dc.GetTextExtent(text);
    const int lineHeight = extent.height();
    // With y 0, a line of 150 and a height of 250, the bottom is -200, leaving 50 above and below.
    // Further lines hang below the first, so two of them return 300 as the height used.
    const int firstBottom = origin.y() - lineHeight - (height - lineHeight) / 2;
    const QList<QString> lines = extent.width() <= width ? QList<QString>{text} : CutToWidth(dc, text, width);
    if (!measureOnly) {
        dc.SetTextAlign(CPrintDC::AlignLeft | CPrintDC::AlignBottom);
        int bottom = firstBottom;
        for (const QString& line : lines) {
            dc.TextOut(AlignedX(alignment, origin.x(), width, dc.GetTextExtent(line).width()), bottom, line);
            bottom -= lineHeight;
        }
        dc.SetTextAlign(alignment);
    }
    return std::max(height, lineHeight * static_cast<int>(lines.size()));
}

void DrawHeaderCell(CPrintDC& dc, const QString& text, int width, int height) {
    if (dc.GetTextExtent(text).width() <= width) {
        DrawTextInWidth(dc, text, width, height, false);
        return;
    }
    const int alignment = dc.GetTextAlign();
    const QPoint origin = dc.GetCurrentPosition();
    const qsizetype blank = text.indexOf(u' ');
    const QString first = blank < 0 ? text : text.left(blank);
    const QString rest = blank < 0 ? QString() : text.mid(blank);
    const QSize firstExtent = dc.GetTextExtent(first);
    const int h = firstExtent.height();
    // Where one centred line's bottom would stand.
    const int centre = origin.y() - h - (height - h) / 2;
    dc.SetTextAlign(CPrintDC::AlignLeft | CPrintDC::AlignBottom);
    // The two lines meet at the cell's middle: with y 0, h 150 and a height of 400, centre is
    // -275, the first bottom -200 and the second -350.
    dc.TextOut(AlignedX(alignment, origin.x(), width, firstExtent.width()), centre + h / 2, first);
    if (!rest.isEmpty()) {
        const QSize restExtent = dc.GetTextExtent(rest);
        dc.TextOut(AlignedX(alignment, origin.x(), width, restExtent.width()),
                   centre - restExtent.height() / 2, rest);
    }
    dc.SetTextAlign(alignment);
}
