// The switch in the job's DXF drawing: schedule table, riser block and its extent.
#include "devices/controls/CControlDxf.h"
#include "devices/switch/CSwitchDoc.h"
#include "output/CDxfRect.h"

#include <QPoint>

#include <algorithm>
#include <array>

namespace {

// Eight vertical lines bound seven columns. The entries of kColumns have to move with them: those
// with true stand at a column's middle, 220 between 180 and 260, and those with false 5 past its
// left line, 65 after 60.
constexpr std::array<int, 8> kColumnLines = {0, 60, 180, 260, 540, 600, 700, 800};
constexpr std::array<CPanelDxf::SColumn, 7> kColumns = {
    {{30, true}, {65, false}, {220, true}, {265, false}, {570, true}, {650, true}, {750, true}}};

// The opening of a plate: a rounded outline around the buttons, and the locator light above.
constexpr std::array<std::array<int, 2>, 12> kOpening = {{{-11, -20},
                                                          {11, -20},
                                                          {13, -21},
                                                          {14, -23},
                                                          {14, -68},
                                                          {13, -70},
                                                          {11, -71},
                                                          {-11, -71},
                                                          {-13, -70},
                                                          {-14, -68},
                                                          {-14, -23},
                                                          {-13, -21}}};
// One bar of a rocker switch from its top, rounded at both ends.
constexpr std::array<std::array<int, 2>, 8> kBar = {
    {{-9, 0}, {9, 0}, {10, -1}, {10, -3}, {9, -4}, {-9, -4}, {-10, -3}, {-10, -1}}};

// The key switch's lock: its face, and the key's bent outline down from it.
constexpr std::array<std::array<int, 2>, 5> kKey = {{{0, -44}, {-1, -45}, {-1, -47}, {0, -48}, {0, -54}}};

// The columns and tops of a type-0 switch's buttons by position count.
struct SButtonLayout {
    std::array<int, 2> columns;
    // How many entries of columns count; the rest are filler zeros. nTops does the same for tops.
    int nColumns;
    std::array<int, 3> tops;
    int nTops;
};
// Tops are offsets down from the plate's upper edge, 13 apart when there are three rows. Five is
// not listed because PositionsOfType turns it into six; a count without a case gives an empty
// layout, for which the loops draw nothing.
SButtonLayout ButtonLayout(int positions) {
    switch (positions) {
    case 1:
        return {{0, 0}, 1, {-42, 0, 0}, 1};
    case 2:
        return {{0, 0}, 1, {-29, -55, 0}, 2};
    case 3:
        return {{0, 0}, 1, {-29, -42, -55}, 3};
    case 4:
        return {{-5, 5}, 2, {-29, -55, 0}, 2};
    case 6:
        return {{-5, 5}, 2, {-29, -42, -55}, 3};
    default:
        return {{0, 0}, 0, {0, 0, 0}, 0};
    }
}

} // namespace

// \P starts a new line in DXF text. The part number line is always present, the location only when
// there is one, and the returned extent is measured on the finished text, so that call must come
// last.
quint32 CSwitchDoc::GetDxfLabel(QString& text) const {
    text = QStringLiteral("$LV");
    if (!m_strName.isEmpty())
        text += QLatin1Char(' ') + m_strName.toUpper();
    if (!m_strLocation.isEmpty())
        text += QStringLiteral("\\PLOCATION: ") + m_strLocation.toUpper();
    text += QStringLiteral("\\P") + GetPartNumber();
    return GetDxfTextExtent(text);
}

bool CSwitchDoc::GetDxfExtent(CDxfRect& extent) const {
    QString label;
    const quint32 size = GetDxfLabel(label);
    // Must follow DrawDxf. The label starts at -28, so its right end is its width less 28: a width
    // of 120 gives 92, past the plate's edge at 28, or 70 with the key switch. Downwards the label
    // begins at -95 and adds its height.
    extent = {-28, 0, std::max(DxfTextWidth(size) - 28, HasBrindolet() ? 70 : 28), -95 - DxfTextHeight(size)};
    return true;
}

bool CSwitchDoc::DrawOpening(CDxfFile& file, int x, int y) {
    for (std::size_t k = 0; k < kOpening.size(); ++k) {
        const auto& from = kOpening[k];
        const auto& to = kOpening[(k + 1) % kOpening.size()];
        if (!DxfLine(file, x + from[0], y + from[1], x + to[0], y + to[1], 0))
            return false;
    }
    return DxfRectangle(file, x - 2, y - 22, x + 2, y - 23, 0);
}

bool CSwitchDoc::DrawKey(CDxfFile& file, int column, int y) {
    if (!DxfCircle(file, column, y - 46, 8, 0))
        return false;
    // Stops one point short of the end, since the key is an open line and must not be closed like
    // the plate's opening.
    for (std::size_t k = 0; k + 1 < kKey.size(); ++k) {
        if (!DxfLine(file, column + kKey[k][0], y + kKey[k][1], column + kKey[k + 1][0], y + kKey[k + 1][1], 0))
            return false;
    }
    return true;
}

bool CSwitchDoc::DrawButtons(CDxfFile& file, int x, int y) {
    const int positions = PositionsOfType();
    switch (m_nSwitchType) {
    case TypeVq: {
        const SButtonLayout layout = ButtonLayout(positions);
        for (int row = 0; row < layout.nTops; ++row) {
            const int t = y + layout.tops[std::size_t(row)];
            for (int column = 0; column < layout.nColumns; ++column) {
                const int c = x + layout.columns[std::size_t(column)];
                // The button is 8 wide and 9 high, with a small mark just above it. Columns at -5
                // and 5 put a pair at -9 to -1 and 1 to 9, inside the opening's 14 either side.
                if (!DxfRectangle(file, c - 4, t, c + 4, t - 9, 0) ||
                    !DxfRectangle(file, c - 2, t + 2, c + 2, t + 1, 0))
                    return false;
            }
        }
        return true;
    }
    case TypeXj: {
        // Centres the stack in the opening: bars are 4 high and 6 apart, so three of them start at
        // -38 and end at -54, around -46. Each further bar raises the start by 3. Outside one to
        // six the stack starts at the plate's upper edge.
        const int first = positions >= 1 && positions <= 6 ? y - 47 + 3 * positions : y;
        for (int bar = 0; bar < std::clamp(positions, 0, kButtons); ++bar) {
            const int t = first - 6 * bar;
            for (std::size_t k = 0; k < kBar.size(); ++k) {
                const auto& from = kBar[k];
                const auto& to = kBar[(k + 1) % kBar.size()];
                if (!DxfLine(file, x + from[0], t + from[1], x + to[0], t + to[1], 0))
                    return false;
            }
        }
        return true;
    }
    case TypeGpKey:
    case TypeGp:
        return DrawKey(file, x, y);
    default:
        return true;
    }
}

bool CSwitchDoc::DrawDxf(CDxfFile& file, int x, int y) {
    if (HasBrindolet()) {
        // The second opening stands 42 to the right, which leaves 14 between the openings and 14
        // to either side of the wider plate.
        if (!DxfRectangle(file, x - 28, y, x + 70, y - 90, 0) || !DrawOpening(file, x + 42, y) ||
            !DrawKey(file, x + 42, y))
            return false;
    } else if (!DxfRectangle(file, x - 28, y, x + 28, y - 90, 0)) {
        return false;
    }
    QString label;
    GetDxfLabel(label);
    return DrawOpening(file, x, y) && DrawButtons(file, x, y) &&
           CControlDxf::DrawLabel(*this, file, x - 28, y - 95, label);
}

bool CSwitchDoc::WriteDxfRow(CDxfFile& file, int x, int y, int i) {
    // The arrays are indexed unchecked, so i must be below kButtons; WriteDxfSchedule clamps its
    // row count for that.
    const auto k = static_cast<std::size_t>(i);
    const bool colored = m_nSwitchType == TypeVq || m_nSwitchType == TypeXj;
    const std::array<QString, 7> cells = {QString::number(i + 1),
                                          m_strButtonName[k],
                                          GetFunctionText(i),
                                          GetLoadText(i),
                                          colored ? GetColorName(i) : QStringLiteral("N/A"),
                                          m_strEngraving1[k],
                                          m_strEngraving2[k]};
    return CPanelDxf::WriteRow(*this, file, x, y, kColumns, cells);
}

bool CSwitchDoc::WriteDxfSchedule(CDxfFile& file, QPoint& position) {
    const int x = position.x();
    if (!CControlDxf::WriteScheduleHead(*this, file, position, GetPartNumber()))
        return false;
    // The table lists the positions; a rocker's second buttons have no rows of their own.
    const int rows = std::clamp(PositionsOfType(), 0, kButtons);
    // The height is read only after the head has had position, so that any move it made counts.
    const int top = position.y() - 2 * CPanelDxf::kLineStep;
    if (!CControlDxf::WriteGrid(*this, file, x, top, rows, kColumnLines))
        return false;
    int y = top - 12;
    const std::array<QString, 7> heads = {QStringLiteral("Button"), QStringLiteral("Name"),
                                          QStringLiteral("Function"), QStringLiteral("Zones Controlled"),
                                          QStringLiteral("Color"), QStringLiteral("Line 1"),
                                          QStringLiteral("Line 2")};
    if (!CPanelDxf::WriteRow(*this, file, x, y, kColumns, heads))
        return false;
    for (int i = 0; i < rows; ++i) {
        y -= CPanelDxf::kLineStep;
        if (!WriteDxfRow(file, x, y, i))
            return false;
    }
    // y stands at the last row, or at the heading when there are none; the title is placed from
    // there, so it comes after the rows.
    position.setY(y);
    return CPanelDxf::WriteTitle(*this, file, position, QStringLiteral("SWITCH SCHEDULE"), m_strName);
}
