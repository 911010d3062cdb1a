/*
 * Draws riser pieces as DXF entities and builds the label texts that go with them. The drawing
 * methods chain their writes with && or return early, so the first failed write ends the piece and
 * the caller gets false. Coordinates grow upwards, so lower lines have smaller y values.
 */
#include "devices/controls/CControlDxf.h"

#include "devices/controls/ControlRecords.h"
#include "document/CBusItemDoc.h"

#include <QPoint>

bool CControlDxf::WriteScheduleHead(CBusItemDoc& doc, CDxfFile& file, const QPoint& at,
                                    const QString& partNumber) {
    return CPanelDxf::Text(doc, file, at.x(), at.y(), QStringLiteral("ID: ") + doc.m_strName) &&
           CPanelDxf::Text(doc, file, at.x() + 550, at.y(), QStringLiteral("Location: ") + doc.m_strLocation) &&
           CPanelDxf::Text(doc, file, at.x(), at.y() - CPanelDxf::kLineStep, QStringLiteral("Part #: ") + partNumber);
}

bool CControlDxf::WriteGrid(CBusItemDoc& doc, CDxfFile& file, int x, int top, int rows,
                            std::span<const int> columnLines) {
    // One step for the head row and one per data row, so a table of 3 rows from top 100 ends at 40
    // and gets five rules: 100, 85, 70, 55 and 40.
    const int bottom = top - CPanelDxf::kLineStep * (rows + 1);
    for (int y = top; y >= bottom; y -= CPanelDxf::kLineStep) {
        if (!doc.DxfLine(file, x, y, x + kTableWidth, y, 0))
            return false;
    }
    return CPanelDxf::WriteColumnLines(doc, file, x, top, bottom, columnLines);
}

QString CControlDxf::Label(const QString& head, const QString& name, const QString& place) {
    QString label = head;
    if (!name.isEmpty())
        label += QStringLiteral(" - ") + name.toUpper();
    // \P is the paragraph break of DXF multiline text, so the place starts a second line; the
    // backslash is doubled only for C++.
    if (!place.isEmpty())
        label += QStringLiteral("\\PLOCATION: ") + place.toUpper();
    return label;
}

QString CControlDxf::Place(const CBusItemDoc& device, const QString& boardLocation) {
    return ControlRecords::IsInPanel(boardLocation) ? boardLocation : device.m_strLocation;
}

bool CControlDxf::DrawLabel(CBusItemDoc& doc, CDxfFile& file, int x, int y, const QString& label) {
    const int width = CBusItemDoc::DxfTextWidth(CBusItemDoc::GetDxfTextExtent(label));
    return doc.DxfMText(file, x, y, width, label, 0, kTextHeight, 0);
}

// The box is 90 wide and 50 high, and the feed meets its left edge at half height, y - 25.
bool CControlDxf::DrawInputCard(CBusItemDoc& doc, CDxfFile& file, int x, int y) {
    return doc.DxfRectangle(file, x - 55, y, x + 35, y - 50, 0) &&
           doc.DxfLine(file, x - 165, y - 25, x - 55, y - 25, 0) &&
           doc.DxfTriangle(file, x - 160, y - 25, x - 145, y - 20, x - 145, y - 30, 0) &&
           doc.DxfLine(file, x - 75, y - 135, x - 75, y - 15, 0) &&
           doc.DxfLine(file, x - 75, y - 15, x - 80, y - 20, 0) &&
           doc.DxfLine(file, x - 80, y - 20, x - 80, y - 30, 0) &&
           doc.DxfLine(file, x - 80, y - 30, x - 73, y - 37, 0);
}
