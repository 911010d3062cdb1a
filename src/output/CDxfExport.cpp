/*
 * Builds a DXF drawing of the job: a riser diagram of the devices joined by a bus line, then
 * notes, a title and one schedule per device. GatherRiser picks and sorts the drawable devices,
 * DrawRiser lays them out in rows that run alternately right and left, and WriteEntities places
 * the rest below the lowest point reached. Build draws into a separate buffer first, since the
 * file head needs results of the drawing. Y grows upwards, so the layout works its way into
 * negative values.
 */
#include "output/CDxfExport.h"

#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "output/CDxfFile.h"
#include "output/CDxfNotes.h"
#include "output/CDxfTemplate.h"
#include "platform/CAnsiCodec.h"
#include "platform/TextRules.h"

#include <QPoint>

#include <algorithm>

namespace {

using SBlock = CDxfExport::SBlock;

// A run of neighbouring blocks in the sorted list, starting at index nFirst, that share a floor
// and are drawn on one baseline.
struct SRow {
    int nFirst = 0;
    int nCount = 0;
    int nWidth = 0; // blocks only
    int nTop = 0;   // highest extent top above the origin, 0 if none rises
};

// Lowers only the letters A to Z of the encoded text; other bytes keep their value in the
// comparison.
QByteArray FloorKey(const QString& floor) {
    QByteArray key = CAnsiCodec::Encode(floor);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

std::vector<SRow> CutRows(const std::vector<SBlock>& blocks) {
    std::vector<SRow> rows;
    for (int i = 0; i < int(blocks.size()); ++i) {
        const SBlock& block = blocks[std::size_t(i)];
        // A floor with more blocks than the row limit continues in a further row. Comparing with
        // the row's first block is enough, because that block set the row's floor.
        if (rows.empty() || rows.back().nCount == CDxfExport::kRowLimit ||
            !TextRules::EqualsNoCase(block.pDoc->m_strFloor,
                                     blocks[std::size_t(rows.back().nFirst)].pDoc->m_strFloor))
            rows.push_back({i, 0, 0, 0});
        SRow& row = rows.back();
        ++row.nCount;
        row.nWidth += block.extent.Width();
        row.nTop = std::max(row.nTop, block.extent.top);
    }
    return rows;
}

int RowSpan(const SRow& row) {
    return row.nWidth + CDxfExport::kBlockGap * (row.nCount - 1);
}

// The bus line from the previous block's origin to this one's, 20 above the origins; a row
// change turns outside the rows at turnX.
bool DrawBusLine(CBusItemDoc& writer, CDxfFile& file, QPoint from, QPoint to, bool leftToRight, int turnX) {
    // From (0, 0) to (300, 0), left to right, the line climbs to (0, 20), runs to (280, 20) and
    // slants down to (300, 0).
    const int over = to.y() + 20;
    int x = from.x();
    if (!writer.DxfLine(file, x, from.y(), x, from.y() + 20, 0))
        return false;
    if (from.y() != to.y()) {
        if (!writer.DxfLine(file, x, from.y() + 20, turnX, from.y() + 20, 0) ||
            !writer.DxfLine(file, turnX, from.y() + 20, turnX, over, 0))
            return false;
        x = turnX;
    }
    const int bend = leftToRight ? to.x() - 20 : to.x() + 20;
    return writer.DxfLine(file, x, over, bend, over, 0) &&
           writer.DxfLine(file, bend, over, to.x(), to.y(), 0);
}

} // namespace

std::vector<SBlock> CDxfExport::GatherRiser(const CBolvarDoc& doc) {
    std::vector<SBlock> blocks;
    for (int a = 0; a < CBolvarDoc::kAddressCount; ++a) {
        SBlock block{doc.GetItem(a), {}};
        if (block.pDoc && block.pDoc->GetDxfExtent(block.extent))
            blocks.push_back(block);
    }
    // Floors sort descending as text, not as numbers: "3" comes before "2", and "2" before "10".
    // The stable sort keeps devices of one floor in address order.
    std::stable_sort(blocks.begin(), blocks.end(), [](const SBlock& x, const SBlock& y) {
        return FloorKey(x.pDoc->m_strFloor) > FloorKey(y.pDoc->m_strFloor);
    });
    return blocks;
}

bool CDxfExport::DrawRiser(CDxfFile& file, const std::vector<SBlock>& blocks, int& y) {
    y = 0;
    if (blocks.empty())
        return true;
    // The last block's device writes the bus lines, so the empty list has to be dealt with before
    // this.
    CBusItemDoc& writer = *blocks.back().pDoc;
    const std::vector<SRow> rows = CutRows(blocks);
    int widest = 0;
    for (const SRow& row : rows)
        widest = std::max(widest, RowSpan(row));
    // The bus line turns on the left only when entering the third row. Shifting the rows by one
    // gap then puts that turn at x = 0 instead of left of the drawing.
    const int margin = rows.size() > 2 ? kBlockGap : 0;
    y = blocks.size() >= 2 ? -20 : 0;

    bool first = true;
    QPoint previous;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const SRow& row = rows[r];
        const bool leftToRight = r % 2 == 0;
        // The widest row's span includes its gaps, so the slack left after the bare blocks is at
        // least the normal gaps of this row.
        int slack = widest - row.nWidth;
        const int halfSlack = slack / 2;
        // From the second row on, y holds the lowest bottom so far. With y at -300 and a row
        // rising 100, the baseline is -420, which leaves 20 between the rows.
        if (r == 0)
            y = row.nTop > 0 ? y - row.nTop + 20 : y;
        else
            y = row.nTop > 0 ? y - row.nTop - 20 : y - 40;
        // Kept apart because y sinks with the block bottoms while the row is still being drawn.
        const int baseline = y;
        const int turnX = leftToRight ? margin - kBlockGap : margin + widest + kBlockGap;
        int x = leftToRight ? margin : margin + widest;
        for (int i = 0; i < row.nCount; ++i) {
            const SBlock& block = blocks[std::size_t(row.nFirst + i)];
            const CDxfRect& e = block.extent;
            // Puts the block's left edge, or its right edge in a row running left, exactly at x;
            // the origin itself may lie inside the block.
            int originX = leftToRight ? x - e.left : x - e.right;
            // A single block has no gaps to take up the slack, so it is centred by half of it.
            if (row.nCount == 1)
                originX += leftToRight ? halfSlack : -halfSlack;
            const QPoint origin(originX, baseline);
            if (!block.pDoc->DrawDxf(file, originX, baseline))
                return false;
            if (!first && !DrawBusLine(writer, file, previous, origin, leftToRight, turnX))
                return false;
            const int toCome = row.nCount - 1 - i;
            // Dividing what is left by the gaps still to come spreads the rounding: a slack of 100
            // over three gaps gives 33, 33 and 34, so the row ends flush with the widest one.
            const int gap = toCome > 0 ? slack / toCome : 0;
            slack -= gap;
            x = leftToRight ? originX + e.right + gap : originX + e.left - gap;
            y = std::min(y, baseline + e.bottom);
            previous = origin;
            first = false;
        }
    }
    return true;
}

bool CDxfExport::WriteEntities(CDxfFile& file, const std::vector<SBlock>& blocks,
                               const QString& makerContact) {
    int y = 0;
    if (!DrawRiser(file, blocks, y))
        return false;
    // Without drawable devices there are no notes or title either, and the result still counts as
    // success.
    if (blocks.empty())
        return true;
    CBusItemDoc& writer = *blocks.back().pDoc;
    if (!writer.DxfMText(file, 0, y - 20, 1150, CDxfNotes::Text(makerContact), 0, 8, 0) ||
        !writer.DxfTerminal(file, 40, y - 670, QStringLiteral("LIGHTING CONTROLS - LOW VOLTAGE SINGLE LINE"),
                            0))
        return false;
    // The same position object is passed to the schedules one after another, in riser order.
    QPoint position(0, y - 765);
    for (const SBlock& block : blocks) {
        if (!block.pDoc->WriteDxfSchedule(file, position))
            return false;
    }
    return true;
}

bool CDxfExport::Build(CBolvarDoc& doc, CDxfFile& file, const QString& makerContact) {
    doc.m_nDxfHandle = kFirstHandle;
    const std::vector<SBlock> blocks = GatherRiser(doc);
    // The head takes the handle value and the extent as they stand after drawing, yet comes first
    // in the file. A failure while drawing leaves the caller's file untouched.
    CDxfFile entities;
    // A panel's block and table take some 20 to 30 kB.
    entities.Reserve(qsizetype(blocks.size()) * 32 * 1024);
    if (!WriteEntities(entities, blocks, makerContact))
        return false;
    file.Reserve(entities.Size() + 16 * 1024);
    return CDxfTemplate::WriteHead(file, static_cast<quint32>(doc.m_nDxfHandle), entities.Extent()) &&
           file.Append(entities) &&
           CDxfTemplate::WriteTail(file);
}
