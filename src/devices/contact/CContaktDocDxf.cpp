// The contact-input device in the job's DXF drawing: schedule table, riser block and its extent.
#include "devices/contact/CContaktDoc.h"
#include "devices/controls/CControlDxf.h"
#include "output/CDxfRect.h"

#include <QPoint>

#include <algorithm>

namespace {

// Offsets from the table's left edge, giving four columns 60, 120, 80 and 540 wide. The texts are
// placed by CControlDxf::kColumns, so the two sets have to agree.
constexpr std::array<int, 5> kColumnLines = {0, 60, 180, 260, 800};

} // namespace

quint32 CContaktDoc::FormatDxfLabel(QString& text) const {
    text = CControlDxf::Label(GetPartNumber(), m_strName, CControlDxf::Place(*this, m_strBoardLocation));
    return GetDxfTextExtent(text);
}

bool CContaktDoc::GetDxfExtent(CDxfRect& extent) const {
    QString label;
    // DrawDxf starts the label at x - 55, so a label 120 wide ends at 65. One 60 wide would end at
    // 5, and the right edge then stays at 35.
    extent = {-165, 0, std::max(DxfTextWidth(FormatDxfLabel(label)) - 55, 35), -188};
    return true;
}

bool CContaktDoc::DrawDxf(CDxfFile& file, int x, int y) {
    QString label;
    FormatDxfLabel(label);
    // The parts are drawn in turn and the first failure stops the rest. The label's offset of -55
    // is also built into GetDxfExtent, so change both together.
    return CControlDxf::DrawInputCard(*this, file, x, y) &&
           DxfMText(file, x - 150, y - 140, 150,
                    QStringLiteral("TO CONTACT CLOSURES\\P1 # 18 PER CLOSURE\\P& 1 # 18 COMMON\\PIN 1/2 CONDUIT"), 0,
                    CControlDxf::kTextHeight, 0) &&
           CControlDxf::DrawLabel(*this, file, x - 55, y - 55, label);
}

bool CContaktDoc::WriteDxfSchedule(CDxfFile& file, QPoint& position) {
    const int x = position.x();
    // Every model goes by the one part number of the input board.
    if (!CControlDxf::WriteScheduleHead(*this, file, position, QStringLiteral("QJ-5100")))
        return false;
    // Keeps the row index inside the 14-entry arrays whatever the count holds.
    const int rows = std::clamp(m_nInputCount, 0, kInputs);
    const int top = position.y() - 2 * CPanelDxf::kLineStep;
    if (!CControlDxf::WriteGrid(*this, file, x, top, rows, kColumnLines))
        return false;
    // The loop steps down before it writes, so input 1 comes one kLineStep below the heads.
    int y = top - 12;
    const std::array<QString, 4> heads = {QStringLiteral("Button"), QStringLiteral("Name"),
                                          QStringLiteral("Function"), QStringLiteral("Zones Controlled")};
    if (!CPanelDxf::WriteRow(*this, file, x, y, CControlDxf::kColumns, heads))
        return false;
    for (int i = 0; i < rows; ++i) {
        y -= CPanelDxf::kLineStep;
        std::array<QString, 4> cells = {QString::number(i + 1), m_strInputName[static_cast<std::size_t>(i)]};
        GetModeName(i, cells[2]);
        FormatTargets(i, cells[3]);
        if (!CPanelDxf::WriteRow(*this, file, x, y, CControlDxf::kColumns, cells))
            return false;
    }
    // WriteTitle works from position, which now stands at the last row, or at the heads when there
    // are no rows.
    position.setY(y);
    return CPanelDxf::WriteTitle(*this, file, position, QStringLiteral("CONTAKT SCHEDULE"), m_strName);
}
