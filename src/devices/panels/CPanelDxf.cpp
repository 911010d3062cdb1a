/*
 * Draws the parts that panel riser blocks and schedule tables have in common, passing each text
 * and line to the document's DXF writers, and composes the labels and voltage texts that go with
 * them. It keeps no state: positions come in as arguments, and y falls as the drawing goes down.
 * For a table, WriteGrid rules the rows and columns through WriteRule and WriteColumnLines, while
 * WriteHeads measures the same column lines to size its heads. A false result ends a drawing
 * function at that point, and nothing here takes back what was already written.
 */
#include "devices/panels/CPanelDxf.h"

#include "document/CBusItemDoc.h"
#include "output/CDxfFile.h"
#include "platform/TextRules.h"

#include <QPoint>

#include <algorithm>

namespace {

// Five lines at a step of 15 run from y0 + 60 down to y0, so the last comment line stands level
// with the supply line. A sixth would fall below the heading.
constexpr int kCommentLines = 5;

} // namespace

bool CPanelDxf::Text(CBusItemDoc& doc, CDxfFile& file, int x, int y, const QString& text, bool centred) {
    return doc.DxfAlignedText(file, x, y, text, centred ? 1 : 0, kTextHeight, 0);
}

bool CPanelDxf::WriteHeading(CBusItemDoc& doc, CDxfFile& file, const QPoint& at, const QString& circuit,
                             const QString& voltage, const QString& comments, int& y0) {
    const int px = at.x();
    // Set before anything is written, so the caller has the supply line's level even when a writer
    // fails. With at.y() = 100 it is 70, and "Comments:" stands at 130, above the ID line.
    y0 = at.y() - 2 * kLineStep;
    if (!Text(doc, file, px, at.y(), QStringLiteral("ID: ") + doc.m_strName) ||
        !Text(doc, file, px, at.y() - kLineStep, QStringLiteral("Location: ") + doc.m_strLocation) ||
        !Text(doc, file, px, y0,
              QStringLiteral("Supply Circuit: ") + TextRules::TrimBlanks(circuit).toString() +
                  QStringLiteral("  Voltage: ") + voltage) ||
        !Text(doc, file, px + 450, y0 + 60, QStringLiteral("Comments:")))
        return false;
    // Further lines are dropped without notice. An empty comment still leaves the "Comments:"
    // caption in place.
    const QList<QStringView> lines = TextRules::SplitLines(comments);
    const int count = std::min<int>(int(lines.size()), kCommentLines);
    for (int i = 0; i < count; ++i) {
        if (!Text(doc, file, px + 525, y0 + 60 - kLineStep * i, lines[i].toString()))
            return false;
    }
    return true;
}

bool CPanelDxf::WriteRule(CBusItemDoc& doc, CDxfFile& file, int px, int y, bool leftBarrier,
                          bool rightBarrier) {
    // The left mark lies wholly outside the table: the word, a shaft, and an arrowhead whose tip
    // stops 5 short of the edge at px. The right mark below mirrors it, with its tip at px + 1095,
    // 5 beyond the edge at px + 1090.
    if (leftBarrier && !(Text(doc, file, px - 94, y - 4, QStringLiteral("BARRIER")) &&
                         doc.DxfLine(file, px - 40, y, px - 5, y, 0) &&
                         doc.DxfTriangle(file, px - 5, y, px - 20, y - 5, px - 20, y + 5, 0)))
        return false;
    const int middle = px + kHalfWidth;
    const int end = px + kTableWidth;
    bool drawn = false;
    // A heavy stretch is a polyline of width 1, a plain one an ordinary line. Two barriers make
    // one polyline over the full width; a single barrier splits the rule at the middle, px + 545.
    if (leftBarrier && rightBarrier)
        drawn = doc.DxfPolyline(file, px, y, end, y, 1, 0);
    else if (leftBarrier)
        drawn = doc.DxfPolyline(file, px, y, middle, y, 1, 0) && doc.DxfLine(file, middle, y, end, y, 0);
    else if (rightBarrier)
        drawn = doc.DxfLine(file, px, y, middle, y, 0) && doc.DxfPolyline(file, middle, y, end, y, 1, 0);
    else
        drawn = doc.DxfLine(file, px, y, end, y, 0);
    if (!drawn)
        return false;
    return !rightBarrier || (Text(doc, file, px + 1133, y - 4, QStringLiteral("BARRIER")) &&
                             doc.DxfLine(file, px + 1130, y, px + 1095, y, 0) &&
                             doc.DxfTriangle(file, px + 1095, y, px + 1110, y - 5, px + 1110, y + 5, 0));
}

// Offsets count from the table's left edge, not from a half's. An empty list draws nothing and
// counts as success.
bool CPanelDxf::WriteColumnLines(CBusItemDoc& doc, CDxfFile& file, int px, int top, int bottom,
                                 std::span<const int> offsets) {
    return std::all_of(offsets.begin(), offsets.end(), [&](int offset) {
        return doc.DxfLine(file, px + offset, top, px + offset, bottom, 0);
    });
}

std::array<QString, 7> CPanelDxf::OutputHeads(const QString& output) {
    return {output,
            QStringLiteral("Line Feed"),
            QStringLiteral("Zone"),
            QStringLiteral("Type"),
            QStringLiteral("Voltage"),
            QStringLiteral("Source"),
            QStringLiteral("Description")};
}

bool CPanelDxf::WriteGrid(CBusItemDoc& doc, CDxfFile& file, int px, int top, int lines,
                          std::span<const bool> barriers, std::span<const int> columnLines) {
    const auto barrier = [&](int k, int side) {
        // Rules 0 and 1 enclose the heads, so rule 2 is the first with positions above it. Rule 2
        // takes flags 0 and 1, rule 5 takes 6 and 7. For k below 2 the position is negative, so
        // the k test must come before the flags are read; positions past the end of the list count
        // as having no barrier.
        const int position = 2 * (k - 2) + side;
        return k >= 2 && position < static_cast<int>(barriers.size()) &&
               barriers[static_cast<std::size_t>(position)];
    };
    for (int k = 0; k < lines; ++k) {
        if (!WriteRule(doc, file, px, top - kLineStep * k, barrier(k, 0), barrier(k, 1)))
            return false;
    }
    return WriteColumnLines(doc, file, px, top, top - kLineStep * (lines - 1), columnLines);
}

int CPanelDxf::FittingHeight(qsizetype letters, int room) {
    // Keeps the division below from meeting zero.
    if (letters <= 0)
        return kTextHeight;
    // The whole-number division rounds down, so the text never exceeds its room unless the lower
    // limit of 1 applies. Seven letters in a room of 40 get height 5; four letters in 50 would get
    // 12 and are held at 8.
    return std::clamp(static_cast<int>(room / letters), 1, kTextHeight);
}

bool CPanelDxf::WriteHeads(CBusItemDoc& doc, CDxfFile& file, int px, int y, std::span<const SColumn> columns,
                           std::span<const int> columnLines, std::span<const QString> heads) {
    // The same heads are drawn in both halves, at heights measured in the left half alone. The
    // column lines of the right half must therefore repeat those of the left, shifted by 545, as
    // kOutputColumnLines does (40 and 585, 125 and 670).
    for (const int base : {px, px + kHalfWidth}) {
        for (std::size_t i = 0; i < columns.size() && i < heads.size(); ++i) {
            const int x = columns[i].nOffset;
            const int height = FittingHeight(heads[i].size(), HeadRoom(columns[i], columnLines));
            if (!doc.DxfAlignedText(file, base + x, y, heads[i], columns[i].bCentred ? 1 : 0, height, 0))
                return false;
        }
    }
    return true;
}

// The room between the lines either side of a centred head, or from a left-aligned head's
// start to the next line, within the left half.
int CPanelDxf::HeadRoom(const SColumn& column, std::span<const int> columnLines) {
    const int x = column.nOffset;
    int left = 0;
    int right = kHalfWidth;
    for (const int line : columnLines) {
        if (line < x)
            left = std::max(left, line);
        else if (line > x && line <= kHalfWidth)
            right = std::min(right, line);
    }
    return column.bCentred ? right - left : right - x;
}

// Writes one half of the table only: the caller passes px or px + kHalfWidth as base. Unlike the
// heads, cells keep the full text height however long they are. The shorter of the two lists sets
// how many are written.
bool CPanelDxf::WriteRow(CBusItemDoc& doc, CDxfFile& file, int base, int y, std::span<const SColumn> columns,
                         std::span<const QString> cells) {
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
        if (!Text(doc, file, base + columns[i].nOffset, y, cells[i], columns[i].bCentred))
            return false;
    }
    return true;
}

// y moves down only after a line has been written, so on failure it stays at the line that failed;
// on success it ends 30 lower.
bool CPanelDxf::WriteFooter(CBusItemDoc& doc, CDxfFile& file, int px, int& y, const QString& partNumber,
                            const QString& dimensions, const QString& nema) {
    if (!Text(doc, file, px, y, QStringLiteral("Part #: ") + partNumber))
        return false;
    y -= kLineStep;
    if (!Text(doc, file, px, y, QStringLiteral("Enclosure Dimensions: ") + dimensions))
        return false;
    y -= kLineStep;
    return Text(doc, file, px, y, QStringLiteral("NEMA Rating: ") + nema);
}

bool CPanelDxf::WriteTitle(CBusItemDoc& doc, CDxfFile& file, QPoint& at, const QString& title,
                           const QString& name) {
    const QString text = name.isEmpty() ? title : title + QStringLiteral(" - ") + name.toUpper();
    const int y = at.y() - 70;
    if (!doc.DxfTerminal(file, at.x() + 40, y, text, 0))
        return false;
    // The point moves only once the symbol is written, 140 down in all, and its x stays. What is
    // drawn next can start from it directly.
    at.setY(y - 70);
    return true;
}

// The offsets hang from the origin: an outer box from 20 to 45 below it, a smaller one inside, and
// the centred caption 60 below.
bool CPanelDxf::DrawClock(CBusItemDoc& doc, CDxfFile& file, int x, int y) {
    return doc.DxfRectangle(file, x - 20, y - 20, x + 20, y - 45, 0) &&
           doc.DxfRectangle(file, x - 10, y - 25, x + 10, y - 35, 0) &&
           Text(doc, file, x, y - 60, QStringLiteral("DTC 5100"), true);
}

// The telephone line enters the box from the left at 163 below base and has its arrowhead at the
// far end. The short strokes lead from that line up towards the note. The note starts at x - 260,
// the left limit that StandardExtent gives a block with a modem, so the two must change together.
bool CPanelDxf::DrawModem(CBusItemDoc& doc, CDxfFile& file, int x, int base) {
    const int b = base;
    return doc.DxfRectangle(file, x - 20, b - 150, x + 20, b - 175, 0) &&
           Text(doc, file, x, b - 145, QStringLiteral("MODEM"), true) &&
           doc.DxfLine(file, x - 165, b - 163, x - 20, b - 163, 0) &&
           doc.DxfTriangle(file, x - 160, b - 163, x - 145, b - 158, x - 145, b - 168, 0) &&
           doc.DxfLine(file, x - 95, b - 133, x - 95, b - 173, 0) &&
           doc.DxfLine(file, x - 95, b - 173, x - 100, b - 168, 0) &&
           doc.DxfLine(file, x - 100, b - 168, x - 100, b - 158, 0) &&
           doc.DxfLine(file, x - 100, b - 158, x - 93, b - 151, 0) &&
           doc.DxfMText(file, x - 260, b - 100, 200,
                        QStringLiteral("4 # 24 AWG\\PTO TELEPHONE BACK BOARD\\PCONTRACTOR TO MOUNT "
                                       "A\\PTELEPHONE RECPT."),
                        0, kTextHeight, 0);
}

QString CPanelDxf::Label(const QString& name, const QString& location, const QString& partNumber) {
    QString label = name.toUpper();
    // A paragraph code goes in only when something already stands before the piece, so a label
    // without a name does not open with an empty line. "lcp 1" in "room 5" with part "Ab" becomes
    // "LCP 1\PLOCATION: ROOM 5\PAb"; the part number keeps its case.
    const auto add = [&label](const QString& piece) {
        if (!label.isEmpty())
            label += QStringLiteral("\\P");
        label += piece;
    };
    if (!location.isEmpty())
        add(QStringLiteral("LOCATION: ") + location.toUpper());
    add(partNumber);
    return label;
}

QString CPanelDxf::MicroPanelLabel(const QString& name, const QString& location, const QString& partNumber) {
    QString label = QStringLiteral("MICRO PANEL");
    if (!name.isEmpty())
        label += QStringLiteral(" - ") + name.toUpper();
    if (!location.isEmpty())
        label += QStringLiteral("\\PLOCATION: ") + location.toUpper();
    return label + QStringLiteral("\\P") + partNumber;
}

// The label is taken to start at the enclosure's left edge, -75, so a label 300 wide reaches 225,
// while one up to 150 wide leaves the right side at 75. Its height is added below the level of
// -205.
CDxfRect CPanelDxf::StandardExtent(quint32 labelSize, bool modem) {
    return {modem ? -260 : -75, 0, std::max(75, CBusItemDoc::DxfTextWidth(labelSize) - 75),
            -205 - CBusItemDoc::DxfTextHeight(labelSize)};
}

// The index carries both voltage and source, so 0 and 2 give the same number and differ only in
// SourceText. Index 3 with two poles gives "480V", and SourceText(3) gives "Emergency". Both 347V
// entries read the same for one pole and two.
QString CPanelDxf::VoltageNumber(int index, bool twoPole) {
    static const char* const kSinglePole[] = {"120V", "277V", "120V", "277V", "347V", "347V"};
    static const char* const kTwoPoles[] = {"208V", "480V", "208V", "480V", "347V", "347V"};
    if (index < 0 || index > 5)
        return {};
    return QString::fromLatin1(twoPole ? kTwoPoles[index] : kSinglePole[index]);
}

QString CPanelDxf::SourceText(int index) {
    if (index == 0 || index == 1 || index == 4)
        return QStringLiteral("Normal");
    if (index == 2 || index == 3 || index == 5)
        return QStringLiteral("Emergency");
    return {};
}

// The order must stay in step with VoltageNumber and SourceText, which split the same index into
// its two parts.
QString CPanelDxf::SupplyVoltageText(int index) {
    static const char* const kTexts[] = {"120V Normal",    "277V Normal", "120V Emergency",
                                         "277V Emergency", "347V Normal", "347V Emergency"};
    return index >= 0 && index <= 5 ? QString::fromLatin1(kTexts[index]) : QString();
}
