// The breaker panel in the job's DXF drawing: schedule table, riser block and its extent.
#include "devices/breaker/CBreakerDoc.h"
#include "devices/panels/CPanelDxf.h"
#include "output/CDxfFile.h"

#include <QPoint>

#include <array>

namespace {

using SColumn = CPanelDxf::SColumn;

// Each x lies midway between its column's lines, as 30 does between 0 and 60, but the load name
// starts 5 to the right of the line at 310.
constexpr std::array<SColumn, 6> kColumns = {{
    {30, true},
    {103, true},
    {170, true},
    {218, true},
    {275, true},
    {315, false},
}};
// The right half repeats the left one 545 further on: 605 is 60 + 545. A line must be moved in
// both halves.
constexpr std::array<int, 13> kColumnLines = {0, 60, 145, 195, 240, 310, 545, 605, 690, 740, 785, 855, 1090};

} // namespace

// Builds the text and measures it in one go, so the extent and the drawing work from the same
// label.
quint32 CBreakerDoc::GetDxfLabel(QString& text) const {
    QString partNumber;
    BuildPartNumber(partNumber);
    text = CPanelDxf::Label(m_strName, m_strLocation, partNumber);
    return GetDxfTextExtent(text);
}

bool CBreakerDoc::GetDxfExtent(CDxfRect& extent) const {
    QString label;
    extent = CPanelDxf::StandardExtent(GetDxfLabel(label), m_nClockOption == 1);
    return true;
}

// Draws downwards from (x, y), the middle of the top edge: a box 150 wide and 200 high, with the
// label 5 below it. The first failed write ends the drawing.
bool CBreakerDoc::DrawDxf(CDxfFile& file, int x, int y) {
    if (!DxfRectangle(file, x - 75, y, x + 75, y - 200, 0))
        return false;
    // Options 0 and 1 put the clock into the panel; 1 adds the modem.
    if ((m_nClockOption == 0 || m_nClockOption == 1) && !CPanelDxf::DrawClock(*this, file, x, y))
        return false;
    if (m_nClockOption == 1 && !CPanelDxf::DrawModem(*this, file, x, y))
        return false;
    QString label;
    const int width = DxfTextWidth(GetDxfLabel(label));
    return DxfMText(file, x - 75, y - 205, width, label, 0, CPanelDxf::kTextHeight, 0);
}

// Writes two positions per line and leaves y at the last one, where the caller goes on. A covered
// position repeats its owner's values, so a three-pole breaker at 1 also fills 3 and 5.
bool CBreakerDoc::WriteDxfRows(CDxfFile& file, int px, int& y) {
    for (int i = 0; i < GetPositionCount(); ++i) {
        if (i % 2 == 0)
            y -= CPanelDxf::kLineStep;
        const int base = i % 2 == 0 ? px : px + CPanelDxf::kHalfWidth;
        // The clamp keeps the index inside the arrays whatever the owner table holds.
        const auto o = std::size_t(std::clamp(m_anOwner[std::size_t(i)], 0, kPositions - 1));
        const std::array<QString, 6> cells = {
            QString::number(i + 1),
            m_anRemote[o] ? QStringLiteral("Yes") : QStringLiteral("No"),
            m_anAmps[o] == 0 ? QStringLiteral("Spc") : QString::number(m_anAmps[o]),
            QString::number(m_anPoles[o]),
            m_astrZone[o],
            m_astrLoadName[o],
        };
        if (!CPanelDxf::WriteRow(*this, file, base, y, kColumns, cells))
            return false;
    }
    return true;
}

bool CBreakerDoc::WriteDxfSchedule(CDxfFile& file, QPoint& position) {
    const int px = position.x();
    int y0 = 0;
    if (!CPanelDxf::WriteHeading(*this, file, position, m_strPowerSupplyCircuit, GetVoltageText(),
                                 m_strComments, y0))
        return false;
    const int top = y0 - CPanelDxf::kLineStep;
    // 42 positions make 21 rows and give 23; 30 positions make 15 rows and give 17.
    const int lines = GetPositionCount() / 2 + 2;
    if (!CPanelDxf::WriteGrid(*this, file, px, top, lines, {}, kColumnLines))
        return false;
    // WriteDxfRows steps down before its first row, so the rows start below the heads.
    int y = top - 12;
    const std::array<QString, 6> heads = {
        QStringLiteral("Breaker"), QStringLiteral("AutoSwitch"), QStringLiteral("Amps"),
        QStringLiteral("Pole"),    QStringLiteral("Zone"),       QStringLiteral("Load Name"),
    };
    if (!CPanelDxf::WriteHeads(*this, file, px, y, kColumns, kColumnLines, heads) || !WriteDxfRows(file, px, y))
        return false;
    y -= 30;
    QString partNumber;
    BuildPartNumber(partNumber);
    if (!CPanelDxf::WriteFooter(*this, file, px, y, partNumber, m_strDimensions, GetEnclosureText()))
        return false;
    // The title gets the position already moved down to y, and the caller sees that move through
    // the reference.
    position.setY(y);
    return CPanelDxf::WriteTitle(*this, file, position, QStringLiteral("BREAKER PANEL SCHEDULE"), m_strName);
}
