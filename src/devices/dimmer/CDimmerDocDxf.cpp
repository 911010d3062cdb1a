// The dimmer panel in the job's DXF drawing: schedule table, riser block and its extent.
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/panels/CPanelDxf.h"
#include "document/COptionLists.h"
#include "output/CDxfFile.h"

#include <QPoint>

#include <array>

namespace {

// Relay types as stored in m_anRelayType; WriteDxfRows passes true to VoltageNumber for either of
// them.
constexpr int kTwoPoleNC = 6;
constexpr int kTwoPoleNO = 7;

} // namespace

// Fills text and returns its packed size, which DxfTextWidth and DxfTextHeight take apart.
// GetPartNumber recounts the parts on the way, so even this const call refreshes the counters and
// the barrier flags.
quint32 CDimmerDoc::GetDxfLabel(QString& text) const {
    text = CPanelDxf::Label(m_strName, m_strLocation, GetPartNumber());
    return GetDxfTextExtent(text);
}

quint32 CDimmerDoc::GetMicroPanelLabel(QString& text) const {
    text = CPanelDxf::MicroPanelLabel(m_strName, m_strLocation, GetPartNumber());
    return GetDxfTextExtent(text);
}

bool CDimmerDoc::GetDxfExtent(CDxfRect& extent) const {
    QString label;
    if (m_nBoardType == BoardDimmer4 && m_nClockOption >= ClockRemote) {
        const quint32 size = GetMicroPanelLabel(label);
        // The outline runs from -22 to 68 and a long label widens it: a text width of 120 gives a
        // right edge of 98, while a width of 80 would give 58, so the edge stays at 68.
        extent = {-22, 0, std::max(68, DxfTextWidth(size) - 22), -55 - DxfTextHeight(size)};
    } else {
        extent = CPanelDxf::StandardExtent(GetDxfLabel(label), m_nClockOption == ClockDtcModem);
    }
    return true;
}

bool CDimmerDoc::DrawDxf(CDxfFile& file, int x, int y) {
    QString label;
    if (m_nClockOption == ClockDtc || m_nClockOption == ClockDtcModem) {
        // The clock's outline is 150 wide and 200 high, centred on x. The chain stops at the first
        // failed step, and the modem is drawn just for ClockDtcModem.
        if (!DxfRectangle(file, x - 75, y, x + 75, y - 200, 0) || !CPanelDxf::DrawClock(*this, file, x, y) ||
            (m_nClockOption == ClockDtcModem && !CPanelDxf::DrawModem(*this, file, x, y)))
            return false;
        // GetDxfLabel fills label as well as measuring it, so it has to run before DxfMText takes
        // the text.
        const int width = DxfTextWidth(GetDxfLabel(label));
        return DxfMText(file, x - 75, y - 205, width, label, 0, CPanelDxf::kTextHeight, 0);
    }
    // A board outside the clock's panel is a micro panel, 55 high with 4 outputs, 90 with 8.
    if (!HasFourOutputBoard() && !HasEightOutputBoard())
        return true;
    const int height = HasFourOutputBoard() ? 55 : 90;
    const int width = DxfTextWidth(GetMicroPanelLabel(label));
    return DxfRectangle(file, x - 22, y, x + 68, y - height, 0) &&
           DxfMText(file, x - 22, y - height - 5, width, label, 0, CPanelDxf::kTextHeight, 0);
}

bool CDimmerDoc::WriteDxfRows(CDxfFile& file, int px, int& y) {
    const int count = std::clamp(m_nOutputCount, 0, kMaxOutputs);
    for (int i = 0; i < count; ++i) {
        // An even index opens a new line and an odd one fills the right half of the same line, so
        // 5 outputs move y down three times. With no outputs y stays where it was.
        if (i % 2 == 0)
            y -= CPanelDxf::kLineStep;
        const int base = i % 2 == 0 ? px : px + CPanelDxf::kHalfWidth;
        // Zone, type, voltage and load name come from the owner output, while the number and the
        // line feed belong to output i itself.
        const auto o = std::size_t(GetOwnerOutput(i));
        const int type = m_anRelayType[o];
        QString typeText;
        if (type == 0)
            typeText = m_nPolarity == PolarityNO ? QStringLiteral("NO") : QStringLiteral("NC");
        else
            typeText = theOptionLists.GetListText(QStringLiteral("RELAY_TYPE_NC"), type);
        const int voltage = m_anVoltage[o];
        const std::array<QString, 7> cells = {
            QString::number(i + 1),
            m_astrLineFeedPanel[std::size_t(i)] + u'-' + m_astrLineFeedCircuit[std::size_t(i)],
            m_astrZoneText[o],
            typeText,
            CPanelDxf::VoltageNumber(voltage, type == kTwoPoleNC || type == kTwoPoleNO),
            CPanelDxf::SourceText(voltage),
            m_astrLoadName[o],
        };
        if (!CPanelDxf::WriteRow(*this, file, base, y, CPanelDxf::kOutputColumns, cells))
            return false;
    }
    return true;
}

bool CDimmerDoc::WriteDxfSchedule(CDxfFile& file, QPoint& position) {
    // The part number recounts the parts, and with them the barrier flags drawn below.
    const QString partNumber = GetPartNumber();
    const int px = position.x();
    int y0 = 0;
    if (!CPanelDxf::WriteHeading(*this, file, position, m_strPowerSupplyCircuit, GetSupplyVoltageText(),
                                 m_strComments, y0))
        return false;
    const int top = y0 - CPanelDxf::kLineStep;
    // 8 outputs give 6 lines, two more than the four rows WriteDxfRows fills.
    const int lines = std::clamp(m_nOutputCount, 0, kMaxOutputs) / 2 + 2;
    if (!CPanelDxf::WriteGrid(*this, file, px, top, lines, m_abBarrier, CPanelDxf::kOutputColumnLines))
        return false;
    int y = top - 12;
    if (!CPanelDxf::WriteHeads(*this, file, px, y, CPanelDxf::kOutputColumns, CPanelDxf::kOutputColumnLines,
                               CPanelDxf::OutputHeads(QStringLiteral("Dimmer"))) ||
        !WriteDxfRows(file, px, y))
        return false;
    y -= 30;
    if (!CPanelDxf::WriteFooter(*this, file, px, y, partNumber, m_strDimensions, GetNemaText()))
        return false;
    // The caller's position takes the new y once the steps above have succeeded, and WriteTitle
    // then works from it.
    position.setY(y);
    return CPanelDxf::WriteTitle(*this, file, position, QStringLiteral("PANEL SCHEDULE"), m_strName);
}
