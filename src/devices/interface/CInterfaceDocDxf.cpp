// The interface card in the riser drawing.
#include "devices/controls/CControlDxf.h"
#include "devices/interface/CInterfaceDoc.h"
#include "output/CDxfRect.h"

#include <algorithm>

quint32 CInterfaceDoc::FormatDxfLabel(QString& text) const {
    text = CControlDxf::Label(QStringLiteral("NETVANE 5100"), m_strName, CControlDxf::Place(*this, m_strBoardLocation)) +
           QStringLiteral("\\PNV-5100 - ") + GetTypeName(m_nCardType).toUpper();
    return GetDxfTextExtent(text);
}

bool CInterfaceDoc::GetDxfExtent(CDxfRect& extent) const {
    QString label;
    // DrawDxf starts the label 55 left of the origin, so its right end lies at its width less 55:
    // a width of 120 gives 65. Labels narrower than 90 leave the edge at 35.
    extent = {-165, 0, std::max(DxfTextWidth(FormatDxfLabel(label)) - 55, 35), -164};
    return true;
}

bool CInterfaceDoc::DrawDxf(CDxfFile& file, int x, int y) {
    QString label;
    FormatDxfLabel(label);
    // The parts are drawn in this order, and the first that fails ends the drawing and returns
    // FALSE.
    return CControlDxf::DrawInputCard(*this, file, x, y) &&
           DxfMText(file, x - 125, y - 140, 125, QStringLiteral("2 TWISTED PAIR\\PIN 1/2\" CONDUIT"), 0,
                    CControlDxf::kTextHeight, 0) &&
           CControlDxf::DrawLabel(*this, file, x - 55, y - 55, label);
}
