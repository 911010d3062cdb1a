// The photocell card in the riser drawing: the card, its photocells and their wiring note.
#include "devices/controls/CControlDxf.h"
#include "devices/photocell/CPhotoDoc.h"
#include "output/CDxfRect.h"

#include <algorithm>

namespace {

// Photocell k hangs from its drop 30 further right and stands 35 lower than the one before.
int DropX(int x, int k) {
    // Gives x - 40, x - 10 and x + 20, all within the card's top edge, which runs from x - 55 to x
    // + 35.
    return x - 40 + 30 * k;
}
int CellTop(int y, int k) {
    // Each line turns right at its top, above the shorter drops that follow, so the lines do not
    // cross. The step of 35 also leaves a gap of 5 between boxes 30 high.
    return y + 150 - 35 * k;
}

} // namespace

quint32 CPhotoDoc::FormatDxfLabel(QString& text) const {
    text = CControlDxf::Label(GetPartNumber(), m_strName, m_strLocation);
    return GetDxfTextExtent(text);
}

quint32 CPhotoDoc::FormatCellLabel(int k, QString& text) const {
    const auto c = static_cast<std::size_t>(k);
    text = CControlDxf::Label(m_nCellType[c] == CellInterior ? QStringLiteral("PCI") : QStringLiteral("PCO"),
                              m_strCellName[c], m_strCellLocation[c]);
    return GetDxfTextExtent(text);
}

QList<int> CPhotoDoc::GetDrawnCells() const {
    QList<int> cells;
    const int fitted = m_nCardType == CardLqc1 ? 1 : kCells;
    for (int k = 0; k < fitted; ++k) {
        const int kind = m_nCellType[static_cast<std::size_t>(k)];
        // Cells keep their own index: with the first one not fitted the others stay at their
        // places, and nothing moves up.
        if (kind == CellInterior || kind == CellExterior)
            cells.append(k);
    }
    return cells;
}

bool CPhotoDoc::GetDxfExtent(CDxfRect& extent) const {
    QString label;
    const quint32 size = FormatDxfLabel(label);
    const QList<int> cells = GetDrawnCells();
    // The card's label starts at -55, so it ends at its width less 55; the card itself reaches 35.
    // Photocell labels start at 75, hence the 75 added to theirs.
    int right = std::max(DxfTextWidth(size) - 55, 35);
    for (const int k : cells)
        right = std::max(right, DxfTextWidth(FormatCellLabel(k, label)) + 75);
    // The order is left, top, right, bottom, relative to the insertion point. Photocells widen the
    // left side to -165, where the wiring note starts. The first one drawn stands highest, so its
    // box sets the top: 165 for photocell 1. These numbers must follow any change in DrawDxf.
    extent = {cells.isEmpty() ? -55 : -165, cells.isEmpty() ? 0 : CellTop(0, cells.first()) + 15, right,
              -55 - DxfTextHeight(size)};
    return true;
}

bool CPhotoDoc::DrawDxf(CDxfFile& file, int x, int y) {
    QString label;
    FormatDxfLabel(label);
    // Each drawing call can fail, and the first failure ends the drawing with FALSE.
    if (!DxfRectangle(file, x - 55, y, x + 35, y - 50, 0) || !CControlDxf::DrawLabel(*this, file, x - 55, y - 55, label))
        return false;
    const QList<int> cells = GetDrawnCells();
    for (const int k : cells) {
        const int drop = DropX(x, k);
        const int top = CellTop(y, k);
        FormatCellLabel(k, label);
        const bool located = !m_strCellLocation[static_cast<std::size_t>(k)].isEmpty();
        if (!DxfLine(file, drop, y, drop, top, 0) || !DxfLine(file, drop, top, x + 40, top, 0) ||
            !DxfRectangle(file, x + 40, top + 15, x + 70, top - 15, 0) ||
            !CControlDxf::DrawLabel(*this, file, x + 75, top + (located ? 11 : 4), label))
            return false;
    }
    if (cells.isEmpty())
        return true;
    // The leader of the wiring note ends with a hook at the first photocell's drop.
    const int f = x + 30 * cells.first();
    // The drop is at f - 40, so the level piece from f - 35 to f - 45 crosses it at y + 50. With
    // photocell 2 as the first, f is x + 30 and the drop x - 10.
    return DxfLine(file, x - 75, y + 55, f - 30, y + 55, 0) && DxfLine(file, f - 30, y + 55, f - 35, y + 50, 0) &&
           DxfLine(file, f - 35, y + 50, f - 45, y + 50, 0) && DxfLine(file, f - 45, y + 50, f - 52, y + 58, 0) &&
           DxfMText(file, x - 165, y + 70, 100, QStringLiteral("3 # 18 AWG\\P(TYP. FOR ALL\\PPHOTOCELLS)"), 0,
                    CControlDxf::kTextHeight, 0);
}
