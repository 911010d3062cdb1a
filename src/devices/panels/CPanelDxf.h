#pragma once

#include "output/CDxfRect.h"

#include <QString>

#include <array>
#include <span>

class CBusItemDoc;
class CDxfFile;
class QPoint;

// The pieces that the relay, breaker and dimmer panels' riser blocks and schedule tables
// share. Texts are 8 high on layer 0, lines on layer 0; every function stops at the first
// writer that fails.
class CPanelDxf {
public:
    static constexpr int kTextHeight = 8;
    static constexpr int kLineStep = 15;
    static constexpr int kTableWidth = 1090;
    static constexpr int kHalfWidth = 545;

    // One column of a table row: its offset from the half's left edge and its alignment.
    struct SColumn {
        int nOffset;
        bool bCentred;
    };

    // The output table of the relay and dimmer panels: number, line feed, zone, type, voltage,
    // source and description in each half.
    static constexpr std::array<SColumn, 7> kOutputColumns = {{
        {20, true},
        {83, true},
        {150, true},
        {198, true},
        {255, true},
        {330, true},
        {375, false},
    }};
    static constexpr std::array<int, 15> kOutputColumnLines = {0,   40,  125, 175, 220, 290, 370, 545,
                                                               585, 670, 720, 765, 835, 915, 1090};
    // Its heads, the first naming the panel's kind of output.
    static std::array<QString, 7> OutputHeads(const QString& output);

    static bool Text(CBusItemDoc& doc, CDxfFile& file, int x, int y, const QString& text,
                     bool centred = false);
    // "ID:", "Location:" and "Supply Circuit: ... Voltage: ..." down from the point, and the
    // first five comment lines beside them; y0 is the supply line's y.
    static bool WriteHeading(CBusItemDoc& doc, CDxfFile& file, const QPoint& at, const QString& circuit,
                             const QString& voltage, const QString& comments, int& y0);
    // One horizontal rule of a table; a barrier flag of the position above it makes that half
    // heavy and marks it outside the table with "BARRIER" and an arrow.
    static bool WriteRule(CBusItemDoc& doc, CDxfFile& file, int px, int y, bool leftBarrier,
                          bool rightBarrier);
    static bool WriteColumnLines(CBusItemDoc& doc, CDxfFile& file, int px, int top, int bottom,
                                 std::span<const int> offsets);
    // The rules and column lines of a table of lines rows from top down. Positions stand two
    // to a row from the third rule on; the barrier flag of a position marks the rule below it.
    static bool WriteGrid(CBusItemDoc& doc, CDxfFile& file, int px, int top, int lines,
                          std::span<const bool> barriers, std::span<const int> columnLines);
    // The column heads over both halves of the table, each smaller where it is wider than the
    // room its column's lines leave it (columnLines as WriteGrid takes them).
    static bool WriteHeads(CBusItemDoc& doc, CDxfFile& file, int px, int y, std::span<const SColumn> columns,
                           std::span<const int> columnLines, std::span<const QString> heads);
    // The height a text of that many letters may have in that room: the table's text height,
    // or less, as the drawing's font gives every letter a cell as wide as the text is high.
    static int FittingHeight(qsizetype letters, int room);
    // The texts of one row (or the heads), one per column, from the half's left edge.
    static bool WriteRow(CBusItemDoc& doc, CDxfFile& file, int base, int y, std::span<const SColumn> columns,
                         std::span<const QString> cells);
    // "Part #:", "Enclosure Dimensions:" and "NEMA Rating:" from y down; y is left at the last.
    static bool WriteFooter(CBusItemDoc& doc, CDxfFile& file, int px, int& y, const QString& partNumber,
                            const QString& dimensions, const QString& nema);
    // The schedule's heading symbol 70 below the point, with the name in capitals behind the
    // title; the point ends 70 below it.
    static bool WriteTitle(CBusItemDoc& doc, CDxfFile& file, QPoint& at, const QString& title,
                           const QString& name);

    // The clock symbol of a panel that holds the clock, under its origin.
    static bool DrawClock(CBusItemDoc& doc, CDxfFile& file, int x, int y);
    // The modem with the telephone line and its wiring note; base is the level from which
    // the symbols hang (the block's origin on breaker and dimmer panels).
    static bool DrawModem(CBusItemDoc& doc, CDxfFile& file, int x, int base);

    // The riser label: the name and "LOCATION: " + location in capitals and the part number,
    // the pieces present joined by paragraph codes.
    static QString Label(const QString& name, const QString& location, const QString& partNumber);
    // "MICRO PANEL" with the name, the location and the part number.
    static QString MicroPanelLabel(const QString& name, const QString& location, const QString& partNumber);
    // The block of a panel enclosure 150 wide with its label below; a modem's note reaches
    // 260 to the left.
    static CDxfRect StandardExtent(quint32 labelSize, bool modem);

    // The voltage of a load without its kind, and whether it runs on normal or emergency power,
    // by voltage index 0..5; empty outside.
    static QString VoltageNumber(int index, bool twoPole);
    static QString SourceText(int index);
    // "120V Normal" ... "347V Emergency" by supply voltage index 0..5; empty outside.
    static QString SupplyVoltageText(int index);

private:
    static int HeadRoom(const SColumn& column, std::span<const int> columnLines);
};
