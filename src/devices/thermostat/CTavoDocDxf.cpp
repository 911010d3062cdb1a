// The thermostat interface in the riser drawing: a box with its label.
#include "devices/controls/CControlDxf.h"
#include "devices/thermostat/CTavoDoc.h"
#include "output/CDxfRect.h"

#include <algorithm>

namespace {

const QString kLabel = QStringLiteral("TSTAT");

} // namespace

bool CTavoDoc::GetDxfExtent(CDxfRect& extent) const {
    const quint32 size = GetDxfTextExtent(kLabel);
    extent = {-45, 0, std::max(45, DxfTextWidth(size) - 45), -95 - DxfTextHeight(size)};
    return true;
}

bool CTavoDoc::DrawDxf(CDxfFile& file, int x, int y) {
    return DxfRectangle(file, x - 45, y, x + 45, y - 90, 0) && CControlDxf::DrawLabel(*this, file, x - 45, y - 95, kLabel);
}
