// The relay panel in the job's DXF drawing: schedule table, riser block and its extent.
#include "devices/panels/CPanelDxf.h"
#include "devices/relay/CRelayDoc.h"
#include "output/CDxfFile.h"

#include <QPoint>

#include <array>

namespace {

// Offsets from px of the zone table's vertical rules. They make two halves of 215 each, 660 to 875
// and 875 to 1090, with 40 for the number and 175 for the name. WriteDxfZoneTable repeats 660 and
// 1090 and sets its texts by literals that fit these columns, so the numbers have to change
// together.
constexpr std::array<int, 5> kZoneColumnLines = {660, 700, 875, 915, 1090};

} // namespace

// Fills text and returns its width and height in one value, which DxfTextWidth and DxfTextHeight
// take apart. Extent and drawing both measure the label here, so they agree on its size.
quint32 CRelayDoc::GetDxfLabel(QString& text) const {
    text = CPanelDxf::Label(m_strName, m_strLocation, GetPartNumber());
    return GetDxfTextExtent(text);
}

quint32 CRelayDoc::GetMicroPanelLabel(QString& text) const {
    text = CPanelDxf::MicroPanelLabel(m_strName, m_strLocation, GetPartNumber());
    return GetDxfTextExtent(text);
}

// The rectangle is relative to the insertion point, with y falling down the drawing. For a micro
// panel it has to cover what DrawDxf draws: a box from -22 to 68 and a label that starts at -22. A
// label 100 wide ends at 78 and widens the extent; one 60 wide ends at 38 and leaves it at 68.
bool CRelayDoc::GetDxfExtent(CDxfRect& extent) const {
    QString label;
    if (IsMicroPanel()) {
        const quint32 size = GetMicroPanelLabel(label);
        extent = {-22, 0, std::max(68, DxfTextWidth(size) - 22), -55 - DxfTextHeight(size)};
    } else {
        extent = CPanelDxf::StandardExtent(GetDxfLabel(label), m_nClockOption == ClockDtcModem);
    }
    return true;
}

bool CRelayDoc::DrawDxf(CDxfFile& file, int x, int y) {
    QString label;
    if (IsMicroPanel()) {
        // Measuring also fills label, so it has to come before DxfMText uses the text.
        const int width = DxfTextWidth(GetMicroPanelLabel(label));
        return DxfRectangle(file, x - 22, y, x + 68, y - 50, 0) &&
               DxfMText(file, x - 22, y - 55, width, label, 0, CPanelDxf::kTextHeight, 0);
    }
    // Half the enclosure's width by model; models 0, 5, 6 and 7 draw no enclosure and no label.
    int half = 0;
    int height = 0;
    if (m_nModel == 1 || m_nModel == 2) {
        half = 55;
        height = 140;
    } else if (m_nModel == 3) {
        half = 65;
        height = 170;
    } else if (m_nModel == 4) {
        half = 75;
        height = 200;
    }
    if (half > 0 && !DxfRectangle(file, x - half, y, x + half, y - height, 0))
        return false;
    // Clock and modem are drawn before the test for half == 0, so a model without an enclosure
    // still gets them.
    if (IsMasterPanel() && !CPanelDxf::DrawClock(*this, file, x, y))
        return false;
    if (m_nClockOption == ClockDtcModem && !CPanelDxf::DrawModem(*this, file, x, y + 60))
        return false;
    if (half == 0)
        return true;
    const int width = DxfTextWidth(GetDxfLabel(label));
    return DxfMText(file, x - half, y - height - 5, width, label, 0, CPanelDxf::kTextHeight, 0);
}

// position indexes the arrays unchecked, so it must be a valid one. In mode 0 the user's own text
// is returned, otherwise the zone number: zone 12 reads N/A with eight zones and Z12 with sixteen.
QString CRelayDoc::GetDxfZoneText(int position) const {
    const auto o = std::size_t(position);
    if (m_nZoneMode == 0)
        return m_astrZoneText[o];
    const int zone = m_anZone[o];
    if (zone == 0 || (m_nZoneMode == ModeEightZones && zone > 8))
        return QStringLiteral("N/A");
    return QStringLiteral("Z%1").arg(zone);
}

// Two positions share a line: an even p steps y down and writes the left half, the odd p after it
// writes the right half at the same y. On return y is the last row's height, from which the caller
// goes on.
bool CRelayDoc::WriteDxfRows(CDxfFile& file, int px, int& y) {
    for (int p = 0; p < GetUsedPositions(); ++p) {
        if (p % 2 == 0)
            y -= CPanelDxf::kLineStep;
        const int base = p % 2 == 0 ? px : px + CPanelDxf::kHalfWidth;
        // Number and line feed belong to the position itself; zone, type, voltage and load name
        // are read from its owner, so positions with one owner show the same values there.
        const int owner = GetOwnerPosition(p);
        const auto o = std::size_t(owner);
        const int type = GetRelayType(owner);
        const int voltage = m_anVoltage[o];
        const std::array<QString, 7> cells = {
            QString::number(p + 1),
            m_astrLineFeedPanel[std::size_t(p)] + u'-' + m_astrLineFeedCircuit[std::size_t(p)],
            GetDxfZoneText(owner),
            GetRelayTypeText(type),
            CPanelDxf::VoltageNumber(voltage, type == RelayTwoPoleNC || type == RelayTwoPoleNO),
            CPanelDxf::SourceText(voltage),
            m_astrLoadName[o],
        };
        if (!CPanelDxf::WriteRow(*this, file, base, y, CPanelDxf::kOutputColumns, cells))
            return false;
    }
    return true;
}

bool CRelayDoc::WriteDxfZoneTable(CDxfFile& file, int px, int& y) {
    const int zones = GetZoneCount();
    if (zones == 0)
        return true;
    const int a = y;
    // One rule more than there are rows, heading included: eight zones make four rows and a
    // heading, hence six rules.
    const int lines = zones / 2 + 2;
    const int top = a + 12;
    const int bottom = top - CPanelDxf::kLineStep * (lines - 1);
    for (int k = 0; k < lines; ++k) {
        const int ruleY = top - CPanelDxf::kLineStep * k;
        if (!DxfLine(file, px + 660, ruleY, px + 1090, ruleY, 0))
            return false;
    }
    if (!CPanelDxf::WriteColumnLines(*this, file, px, top, bottom, kZoneColumnLines) ||
        !CPanelDxf::Text(*this, file, px + 680, a, QStringLiteral("Zone"), true) ||
        !CPanelDxf::Text(*this, file, px + 705, a, QStringLiteral("Zone Name")) ||
        !CPanelDxf::Text(*this, file, px + 895, a, QStringLiteral("Zone"), true) ||
        !CPanelDxf::Text(*this, file, px + 920, a, QStringLiteral("Zone Name")))
        return false;
    for (int j = 1; j <= zones; ++j) {
        if (j % 2 == 1)
            y -= CPanelDxf::kLineStep;
        const int base = j % 2 == 1 ? px + 680 : px + 895;
        if (!CPanelDxf::Text(*this, file, base, y, QStringLiteral("Z%1").arg(j), true) ||
            !CPanelDxf::Text(*this, file, base + 25, y, m_astrZoneName[std::size_t(j - 1)]))
            return false;
    }
    return true;
}

bool CRelayDoc::WriteDxfSchedule(CDxfFile& file, QPoint& position) {
    UpdateZoneMode();
    // The barrier marks follow the relays as they are now, not as they were last counted.
    ComputeRelayStatistics();
    const int px = position.x();
    int y0 = 0;
    if (!CPanelDxf::WriteHeading(*this, file, position, m_strPowerSupplyCircuit,
                                 CPanelDxf::SupplyVoltageText(m_nSupplyVoltage), m_strComments, y0))
        return false;
    const int top = y0 - CPanelDxf::kLineStep;
    // Same count as in the zone table: 24 positions fill 12 rows, and with the heads they need 14
    // rules.
    const int lines = GetUsedPositions() / 2 + 2;
    if (!CPanelDxf::WriteGrid(*this, file, px, top, lines, m_abBarrier, CPanelDxf::kOutputColumnLines))
        return false;
    int y = top - 12;
    if (!CPanelDxf::WriteHeads(*this, file, px, y, CPanelDxf::kOutputColumns, CPanelDxf::kOutputColumnLines,
                               CPanelDxf::OutputHeads(QStringLiteral("Relay"))) ||
        !WriteDxfRows(file, px, y))
        return false;
    y -= 30;
    const int footer = y;
    if (!CPanelDxf::WriteFooter(*this, file, px, y, GetPartNumber(), m_strDimensions, GetNemaText()))
        return false;
    // The zone table starts at the footer's height, to the right from px + 660, so y goes back to
    // where the footer began. With zones, the table's last row then sets the height passed on to
    // the title and the caller.
    if (GetZoneCount() > 0) {
        y = footer;
        if (!WriteDxfZoneTable(file, px, y))
            return false;
    }
    position.setY(y);
    return CPanelDxf::WriteTitle(*this, file, position, QStringLiteral("PANEL SCHEDULE"), m_strName);
}
