/*
 * Draws the shared parts of schedule pages on a CPrintDC: texts on baselines, column lines, panel
 * and table heads, and comments. The constructor builds the fonts and pens and selects its own,
 * and the destructor puts the old ones back, so the context must outlive the object. Put sets the
 * alignment anew and leaves the position at the end of a left aligned text, where Append can carry
 * on.
 */
#include "output/CSchedulePage.h"

#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "output/CPrintDC.h"
#include "platform/TextRules.h"

#include <QPoint>

#include <algorithm>

const std::array<QString, 7> CSchedulePage::kRelayKindLabels = {
    QStringLiteral("Single Pole (NC):"),
    QStringLiteral("Single Pole (NO):"),
    QStringLiteral("Two Poles (NC):"),
    QStringLiteral("Two Poles (NO):"),
    QStringLiteral("Reed (NO):"),
    QStringLiteral("Single Pole Double Throw:"),
    QStringLiteral("Single Pole Dbl Throw Contact:"),
};

// Members are initialised in their declared order, which the old font and pen rely on: the new
// ones must exist before they are selected, and each selection returns the context's old one to
// keep.
CSchedulePage::CSchedulePage(CPrintDC& dc)
    : m_dc(dc), m_aFont{dc.MakeFont(145, CPrintDC::kBold), dc.MakeFont(135, CPrintDC::kNormal),
                        dc.MakeFont(135, CPrintDC::kBold)},
      m_thick(dc.MakePen(25)), m_thin(dc.MakePen(5)), m_oldFont(dc.SelectFont(m_aFont[TextFont])),
      m_oldPen(dc.SelectPen(m_thick)), m_nOldAlign(dc.GetTextAlign()) {}

CSchedulePage::~CSchedulePage() {
    m_dc.SelectFont(m_oldFont);
    m_dc.SelectPen(m_oldPen);
    m_dc.SetTextAlign(m_nOldAlign);
}

void CSchedulePage::SelectFont(EFont font) {
    m_eFont = font;
    m_dc.SelectFont(m_aFont[font]);
}

void CSchedulePage::SelectThick() {
    m_dc.SelectPen(m_thick);
}

void CSchedulePage::SelectThin() {
    m_dc.SelectPen(m_thin);
}

void CSchedulePage::Put(int x, int y, EAlign align, const QString& text) {
    // Indexed by EAlign, so the order must follow that enum.
    static constexpr int kFlags[] = {CPrintDC::AlignLeft, CPrintDC::AlignCenter, CPrintDC::AlignRight};
    m_dc.SetTextAlign(kFlags[align] | CPrintDC::AlignBaseline | CPrintDC::AlignUpdateCP);
    m_dc.MoveTo(x, y);
    m_dc.TextOut(text);
}

void CSchedulePage::PutInCell(int left, int right, int y, const QString& text) {
    // Clear of the lines on both sides.
    constexpr int kPadding = 15;
    const int room = right - left - 2 * kPadding;
    const int width = m_dc.GetTextExtent(text).width();
    // In a column from 0 to 350 the room is 320; a text 400 wide in a 72 pixel font is drawn at 72
    // * 320 / 400 = 57 pixels. A cell with no room left after the padding keeps the full size.
    if (width > room && room > 0) {
        QFont smaller = m_aFont[m_eFont];
        smaller.setPixelSize(std::max(1, smaller.pixelSize() * room / width));
        m_dc.SelectFont(smaller);
    }
    Put((left + right) / 2, y, Centre, text);
    m_dc.SelectFont(m_aFont[m_eFont]);
}

void CSchedulePage::Append(const QString& text) {
    m_dc.SetTextAlign(CPrintDC::AlignLeft | CPrintDC::AlignBaseline | CPrintDC::AlignUpdateCP);
    m_dc.TextOut(text);
}

void CSchedulePage::Line(int x1, int y1, int x2, int y2) {
    m_dc.MoveTo(x1, y1);
    m_dc.LineTo(x2, y2);
}

void CSchedulePage::Box(int x1, int y1, int x2, int y2) {
    m_dc.Rectangle(x1, y1, x2, y2);
}

void CSchedulePage::PutPanelHead(const CBusItemDoc& panel, int x, int y0, const QString& title,
                                 const QString& partNumber, const QString& circuit, const QString& voltage) {
    SelectFont(TitleFont);
    Put(x + 3800, y0 - 500, Centre, title);
    Put(x + 3800, y0 - 700, Centre, QStringLiteral("By Quorvel"));

    SelectFont(LabelFont);
    const char* const labels[] = {"Job Name:", "LCP Location:", "Model #:", "LCP Name:", "Supply Circuit:"};
    // Rows are 200 apart, from 1000 below the top to 1800, where the voltage shares the row of the
    // supply circuit. Labels end at x + 1150 and the values, in matching order, start 50 further
    // right.
    for (int k = 0; k < 5; ++k)
        Put(x + 1150, y0 - 1000 - 200 * k, Right, QString::fromLatin1(labels[k]));
    Put(x + 2300, y0 - 1800, Right, QStringLiteral("Voltage:"));

    SelectFont(TextFont);
    const QString values[] = {JobName(panel), LocationLine(panel), partNumber, LcpNameLine(panel), circuit};
    for (int k = 0; k < 5; ++k)
        Put(x + 1200, y0 - 1000 - 200 * k, Left, values[k]);
    Put(x + 2350, y0 - 1800, Left, voltage);
}

void CSchedulePage::PutTableHeads(int x, int y, int halves, std::span<const int> columnLines,
                                  std::span<const SColumnHead> heads) {
    for (int half = 0; half < halves; ++half) {
        const int left = x + half * kRightHalf;
        SelectThick();
        Box(left, y, left + kHalfWidth, y - 240);
        // The lines stop 15 above the box's bottom edge; the thick pen's square ends close the
        // gap.
        for (const int line : columnLines)
            Line(left + line, y, left + line, y - 225);
        SelectFont(LabelFont);
        for (const SColumnHead& head : heads)
            Put(left + head.x, y - 170, Centre, head.text.toString());
    }
    SelectThin();
}

// Each head centred between its column's lines, smaller where it is wider than its column
// ("Dimmer" is wider than the first one).
void CSchedulePage::PutOutputHeads(int x, int y, int halves, QStringView output) {
    const QStringView heads[] = {output, u"Line Feed", u"Zone", u"Type", u"Voltage", u"Load Name"};
    for (int half = 0; half < halves; ++half) {
        const int left = x + half * kRightHalf;
        // Only the box and lines are wanted here, so no heads are passed; PutInCell below places
        // them, fitted to each cell.
        PutTableHeads(left, y, 1, kOutputColumnLines, {});
        SelectFont(LabelFont);
        int cellLeft = 0;
        for (std::size_t k = 0; k < std::size(heads); ++k) {
            // Six heads share five lines, so the last cell runs from 2366 to the half's right edge
            // at 3776.
            const int cellRight = k < std::size(kOutputColumnLines) ? kOutputColumnLines[k] : kHalfWidth;
            PutInCell(left + cellLeft, left + cellRight, y - 170, heads[k].toString());
            cellLeft = cellRight;
        }
    }
    SelectThin();
}

void CSchedulePage::PutComment(QPoint& point, const QString& text, int width, qsizetype maxLines) {
    const QList<QString> lines = CommentLines(text, width);
    // Lines past maxLines are dropped. Three lines from y -2000 leave the point at -2600, ready
    // for what follows.
    for (qsizetype k = 0; k < lines.size() && k < maxLines; ++k) {
        Put(point.x(), point.y(), Left, lines[k]);
        point.ry() -= 200;
    }
}

QString CSchedulePage::JobName(const CBusItemDoc& device) {
    const CBolvarDoc* bus = device.GetBusDoc();
    return bus ? bus->m_astrCover[CBolvarDoc::CoverJobName] : QString();
}

QString CSchedulePage::LocationLine(const CBusItemDoc& device) {
    return LocationLine(device.m_strLocation, device.m_strFloor);
}

QString CSchedulePage::LocationLine(const QString& place, const QString& floor) {
    QString line = place;
    // "Hall" with floor "2" gives "Hall - Floor:2", and a floor alone gives "- Floor:2" with no
    // blank in front.
    if (!floor.isEmpty())
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("- Floor:") + floor;
    return line;
}

QString CSchedulePage::LcpNameLine(const CBusItemDoc& device) {
    QString label = device.GetDefaultName();
    if (!label.isEmpty())
        label = QStringLiteral(" (") + label + QStringLiteral(")");
    if (!device.m_strName.isEmpty())
        label = device.m_strName + QStringLiteral(" ") + label;
    return label;
}

QList<QString> CSchedulePage::AccessoryLines(const CBusItemDoc& panel, int clockOption) {
    // Each entry ends in a carriage return, which the split below cuts at; a clock option other
    // than 0 or 1 adds nothing.
    QString text = clockOption == 0   ? QStringLiteral("DTC Clock\r")
                   : clockOption == 1 ? QStringLiteral("Modem\r")
                                      : QString();
    if (const CBolvarDoc* bus = panel.GetBusDoc())
        bus->GetInputDevicesFor(panel.m_strName, text);
    if (text.isEmpty())
        text = QStringLiteral("None\r");
    QList<QString> lines;
    for (const QString& piece : text.split(u'\r', Qt::SkipEmptyParts))
        lines.append(piece);
    return lines;
}

QString CSchedulePage::AddressText(const CBusItemDoc& device) {
    // A count of 0 or 1 prints the first address alone; first address 5 with a count of 3 prints
    // 5-7.
    if (device.m_nAddressCount < 2)
        return QString::number(device.m_nFirstAddress);
    return QStringLiteral("%1-%2")
        .arg(device.m_nFirstAddress)
        .arg(device.m_nFirstAddress + device.m_nAddressCount - 1);
}

QList<QString> CSchedulePage::CommentLines(const QString& text, int width) {
    QList<QString> lines;
    for (const QStringView line : TextRules::SplitLines(text)) {
        // The width must be above 0, or start would never move on. A line of 100 characters at
        // width 40 gives pieces of 40, 40 and 20, and an empty line gives none.
        for (qsizetype start = 0; start < line.size(); start += width)
            lines.append(line.mid(start, width).toString());
    }
    return lines;
}
