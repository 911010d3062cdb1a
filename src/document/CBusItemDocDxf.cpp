// The DXF entity writers every drawing is made of.
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "output/CDxfFile.h"
#include "output/CDxfRect.h"

#include <algorithm>

namespace {

// MTEXT values go out in pieces of at most this many characters.
constexpr qsizetype kMTextChunk = 250;
// The centred start of a text: this fraction of its height per character left of the point.
constexpr double kCharWidthPerHeight = 0.458333333;
// Width and height share one 32-bit result, 16 bits each, so this is the largest value either half
// can hold.
constexpr quint32 kExtentLimit = 0xFFFF;

} // namespace

// Starts an entity with the next free handle of the bus document, which its items share, so that
// entities of different devices in one drawing do not get the same handle. Without a bus there is
// no counter, and nothing is written.
bool CBusItemDoc::DxfEntityHead(CDxfFile& file, const char* entity, int layer) {
    if (!m_pBusDoc)
        return false;
    // The counter moves on before the first write, so a failed write still uses up its handle and
    // no later entity repeats it.
    const auto handle = static_cast<quint32>(m_pBusDoc->m_nDxfHandle);
    m_pBusDoc->m_nDxfHandle = static_cast<int>(handle + 1);
    return file.WriteBytes(0, entity) && file.WriteHandle(5, handle) && file.WriteBytes(100, "AcDbEntity") &&
           file.WriteInt(8, layer);
}

// Coordinates are whole hundredths of a drawing unit: an x of 1050 stands for 10.5. The chain of
// && stops at the first write that fails, here and in the writers below.
bool CBusItemDoc::DxfLine(CDxfFile& file, int x1, int y1, int x2, int y2, int layer) {
    return DxfEntityHead(file, "LINE", layer) && file.WriteBytes(100, "AcDbLine") &&
           file.WriteHundredths(10, x1) && file.WriteHundredths(20, y1) && file.WriteBytes(30, "0.0") &&
           file.WriteHundredths(11, x2) && file.WriteHundredths(21, y2) && file.WriteBytes(31, "0.0");
}

// Four separate LINE entities walk round the corners and end where they began, so a rectangle
// takes four handles. If a side fails, those before it are already in the file.
bool CBusItemDoc::DxfRectangle(CDxfFile& file, int x1, int y1, int x2, int y2, int layer) {
    return DxfLine(file, x1, y1, x2, y1, layer) && DxfLine(file, x2, y1, x2, y2, layer) &&
           DxfLine(file, x2, y2, x1, y2, layer) && DxfLine(file, x1, y2, x1, y1, layer);
}

bool CBusItemDoc::DxfTriangle(CDxfFile& file, int x1, int y1, int x2, int y2, int x3, int y3, int layer) {
    return DxfLine(file, x1, y1, x2, y2, layer) && DxfLine(file, x2, y2, x3, y3, layer) &&
           DxfLine(file, x3, y3, x1, y1, layer);
}

bool CBusItemDoc::DxfCircle(CDxfFile& file, int cx, int cy, int radius, int layer) {
    if (!(DxfEntityHead(file, "CIRCLE", layer) && file.WriteBytes(100, "AcDbCircle") &&
          file.WriteHundredths(10, cx) && file.WriteHundredths(20, cy) && file.WriteBytes(30, "0.0") &&
          file.WriteHundredths(40, radius)))
        return false;
    // The centre alone does not tell how far the circle reaches, so two opposite corners of its
    // bounding square go into the extent. Centre (500, 300) with radius 40 gives (4.6, 2.6) and
    // (5.4, 3.4).
    file.IncludeInExtent((cx - radius) / 100.0, (cy - radius) / 100.0);
    file.IncludeInExtent((cx + radius) / 100.0, (cy + radius) / 100.0);
    return true;
}

// Writes one thick segment as a POLYLINE, two VERTEX entities and a SEQEND, four handles in all.
// The flag 66 announces that vertices follow, the zero point is only a placeholder that the format
// expects, and codes 40 and 41 give the same width at both ends.
bool CBusItemDoc::DxfPolyline(CDxfFile& file, int x1, int y1, int x2, int y2, int width, int layer) {
    if (!(DxfEntityHead(file, "POLYLINE", layer) && file.WriteBytes(100, "AcDb2dPolyline") &&
          file.WriteBytes(66, "1") && file.WriteBytes(10, "0.0") && file.WriteBytes(20, "0.0") &&
          file.WriteBytes(30, "0.0") && file.WriteHundredths(40, width) && file.WriteHundredths(41, width)))
        return false;
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        if (!(DxfEntityHead(file, "VERTEX", layer) && file.WriteBytes(100, "AcDbVertex") &&
              file.WriteBytes(100, "AcDb2dVertex") && file.WriteHundredths(10, x) &&
              file.WriteHundredths(20, y) && file.WriteBytes(30, "0.0")))
            return false;
    }
    // Because of flag 66 a DXF reader goes on collecting vertices until it meets this entity, so
    // it must follow the last one directly.
    return DxfEntityHead(file, "SEQEND", layer);
}

// The attachment counts from 0 here and from 1 in DXF, hence the + 1 on code 71. Its remainder by
// 3 is the column: 0 has the text start at x, 1 centres it on x, 2 ends it there.
bool CBusItemDoc::DxfMText(CDxfFile& file, int x, int y, int width, const QString& text, int attachment,
                           int height, int layer) {
    if (!(DxfEntityHead(file, "MTEXT", layer) && file.WriteBytes(100, "AcDbMText") &&
          file.WriteHundredths(10, x) && file.WriteHundredths(20, y) && file.WriteBytes(30, "0.0") &&
          file.WriteHundredths(40, height) && file.WriteHundredths(41, width) &&
          file.WriteUInt(71, static_cast<quint32>(attachment + 1)) && file.WriteBytes(72, "1")))
        return false;
    // The text wraps inside its width, left of, around or right of x by the attachment's
    // column: both sides belong to the drawing's extent.
    const double left = (x - width * (attachment % 3) / 2.0) / 100;
    // With x 1000, width 400 and attachment 4 the column is 1, so left is (1000 - 200) / 100 = 8
    // and the right side is 12.
    file.IncludeInExtent(left, y / 100.0);
    file.IncludeInExtent(left + width / 100.0, y / 100.0);
    const QByteArray value = CDxfFile::MTextValue(text);
    QByteArrayView rest(value);
    // Full pieces go out under code 3 and the remainder under code 1, which has to come last. 600
    // bytes give 250, 250 and then 100; exactly 250 bytes skip the loop, and an empty text still
    // gets its code 1.
    for (; rest.size() > kMTextChunk; rest = rest.sliced(kMTextChunk)) {
        if (!file.WriteBytes(3, rest.first(kMTextChunk)))
            return false;
    }
    return file.WriteBytes(1, rest);
}

// The frame is in thousandths, not hundredths. Left and bottom become the first point, right and
// top the alignment point, and bottom less top the text height, so bottom must be the larger: 2500
// and 2300 give a height of 200. Codes 72 and 73 centre the text both ways.
bool CBusItemDoc::DxfText(CDxfFile& file, const CDxfRect& frame, double widthFactor, int layer,
                          const QString& text, const QString& style) {
    return DxfEntityHead(file, "TEXT", layer) && file.WriteBytes(100, "AcDbText") &&
           file.WriteBytes(7, CDxfFile::TextValue(style)) && file.WriteThousandths(10, frame.left) &&
           file.WriteThousandths(20, frame.bottom) && file.WriteBytes(30, "0.0") &&
           file.WriteThousandths(40, frame.bottom - frame.top) && file.WriteReal(41, widthFactor) &&
           file.WriteBytes(72, "1") && file.WriteBytes(73, "2") && file.WriteThousandths(11, frame.right) &&
           file.WriteThousandths(21, frame.top) && file.WriteBytes(31, "0.0") &&
           file.WriteBytes(1, CDxfFile::TextValue(text)) && file.WriteBytes(100, "AcDbText");
}

bool CBusItemDoc::DxfAlignedText(CDxfFile& file, int x, int y, const QString& text, int justification,
                                 int height, int layer) {
    const QByteArray value = CDxfFile::TextValue(text);
    // Only justification 1 needs an estimated start. Ten characters of height 16 at x 1000 move it
    // left by about 73, to 9.27 units. The count is taken from the encoded value, not from the
    // text passed in.
    const auto writeStart = [&] {
        if (justification != 1)
            return file.WriteHundredths(10, x);
        return file.WriteReal(10, (x - kCharWidthPerHeight * height * double(value.size())) / 100);
    };
    if (!(DxfEntityHead(file, "TEXT", layer) && file.WriteBytes(100, "AcDbText") && writeStart() &&
          file.WriteHundredths(20, y) && file.WriteBytes(30, "0.0") && file.WriteHundredths(40, height) &&
          file.WriteBytes(1, value)))
        return false;
    // Any justification but 0 is measured from a second point, so the given x and y are repeated
    // there unshifted; with 0 the start point is enough.
    if (justification != 0 && !(file.WriteInt(72, justification) && file.WriteHundredths(11, x) &&
                                file.WriteHundredths(21, y) && file.WriteBytes(31, "0.0")))
        return false;
    return file.WriteBytes(100, "AcDbText");
}

// The line starts at the left edge of the circle, x - 40, and so crosses it before running on to x
// + 1050. The label starts at x + 70, clear of the circle, and 15 above the line.
bool CBusItemDoc::DxfTerminal(CDxfFile& file, int x, int y, const QString& text, int layer) {
    return DxfCircle(file, x, y, 40, layer) && DxfLine(file, x - 40, y, x + 1050, y, layer) &&
           DxfAlignedText(file, x + 70, y + 15, text, 0, 16, layer);
}

// Estimates the room a text takes at 9 per character of its longest line and 12 per line, with the
// height in the upper 16 bits and the width in the lower. "AB\PCDEF" has two lines, the longest of
// 4 characters: width 36, height 24. An empty text gives 0.
quint32 CBusItemDoc::GetDxfTextExtent(QStringView text) {
    if (text.isEmpty())
        return 0;
    quint32 lines = 1;
    quint32 longest = 0;
    quint32 length = 0;
    bool endsWithBreak = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool paragraph = c == u'\\' && i + 1 < text.size() && text[i + 1] == u'P';
        if (paragraph || c == u'\r' || c == u'\n') {
            // The two-character breaks, \P and CR LF, count once, so their second character is
            // stepped over here; a lone CR or LF is a break by itself.
            if (paragraph || (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n'))
                ++i;
            longest = std::max(longest, length);
            length = 0;
            ++lines;
            endsWithBreak = true;
            continue;
        }
        ++length;
        endsWithBreak = false;
    }
    // The last line has no break after it to record its length, so it is compared here.
    longest = std::max(longest, length);
    // A break at the very end opens no visible line. Only one is taken off: a text ending in two
    // breaks keeps one blank line.
    if (endsWithBreak)
        --lines;
    const quint32 width = std::min(9 * longest, kExtentLimit);
    const quint32 height = std::min(12 * lines, kExtentLimit);
    return height << 16 | width;
}
