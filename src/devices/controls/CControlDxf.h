#pragma once

#include "devices/panels/CPanelDxf.h"

#include <QString>

#include <array>
#include <span>

class CBusItemDoc;
class CDxfFile;
class QPoint;

// The riser pieces that the control devices share; everything on layer 0, texts 8 high.
class CControlDxf {
public:
    static constexpr int kTextHeight = 8;
    static constexpr int kTableWidth = 800;
    // The first four columns of a schedule table: number, name, function and what it switches.
    static constexpr std::array<CPanelDxf::SColumn, 4> kColumns = {{{30, true}, {65, false}, {220, true}, {265, false}}};

    // "ID: " and the name at the point, "Location: " and the location 550 to its right, and
    // "Part #: " with the part number 15 lower.
    static bool WriteScheduleHead(CBusItemDoc& doc, CDxfFile& file, const QPoint& at, const QString& partNumber);
    // The rules of a table of a head row and rows rows from top down, 15 apart, and the
    // column lines at the offsets from x; the table is 800 wide.
    static bool WriteGrid(CBusItemDoc& doc, CDxfFile& file, int x, int top, int rows,
                          std::span<const int> columnLines);

    // The head, then " - " and the name in capitals when there is a name, then a paragraph
    // break, "LOCATION: " and the place in capitals when there is a place.
    static QString Label(const QString& head, const QString& name, const QString& place);
    // Where the label places a device: the panel that houses it, else its own location.
    static QString Place(const CBusItemDoc& device, const QString& boardLocation);
    // A label at the point, as wide as its longest line.
    static bool DrawLabel(CBusItemDoc& doc, CDxfFile& file, int x, int y, const QString& label);
    // The input card's box under the origin, the bus feed coming in from the left with its
    // arrowhead, and the wiring rising from below with its bent end.
    static bool DrawInputCard(CBusItemDoc& doc, CDxfFile& file, int x, int y);
};
