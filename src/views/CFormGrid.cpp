/*
 * Finds the control one row up or down in a device form's grid from control ids alone. The id
 * picks an entry of kGrids, whose step gives the target id. GridEnd then asks the form's document,
 * or the mode list for zone buttons, how far the ids in use reach, so a move stops at the last
 * row. RangeOf shares the table lookup, so key handlers and Neighbour agree on which grid a
 * control belongs to.
 */
#include "views/CFormGrid.h"

#include "devices/breaker/CBreakerDoc.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "platform/ControlId.h"
#include "views/CBusItemView.h"

#include <QComboBox>

#include <algorithm>
#include <array>

namespace {

// Ids from first up to but not including end belong to the range; step is the id distance between
// vertical neighbours, and 0 turns row moves off.
struct SGrid {
    CFormGrid::ERange range;
    int first;
    int end;
    int step;
};

// A step can span several items: GridEnd counts 9 ids per relay, so the relay step of 18 passes
// two of them.
constexpr std::array<SGrid, 6> kGrids{{
    {CFormGrid::ERange::RelayRows, 2000, 2432, 18},
    {CFormGrid::ERange::ZoneButtons, 3000, 3048, 12},
    {CFormGrid::ERange::SwitchRows, 4000, 4132, 11},
    {CFormGrid::ERange::InputRows, 5000, 5126, 9},
    {CFormGrid::ERange::PhotocellRows, 6000, 6252, 0},
    {CFormGrid::ERange::BreakerRows, 7000, 7252, 12},
}};

constexpr int kPanelModeList = 1057;

const SGrid* GridOf(int id) {
    for (const SGrid& grid : kGrids) {
        if (id >= grid.first && id < grid.end)
            return &grid;
    }
    return nullptr;
}

CBusItemView* FormOf(const QWidget* control) {
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* form = qobject_cast<CBusItemView*>(w))
            return form;
    }
    return nullptr;
}

// The first id past the last row the form shows.
int GridEnd(const SGrid& grid, const CBusItemView& form) {
    const CBusItemDoc* doc = form.GetDocument();
    switch (grid.range) {
    case CFormGrid::ERange::RelayRows: {
        const auto* relay = dynamic_cast<const CRelayDoc*>(doc);
        return grid.first + 9 * (relay ? relay->m_nRelayCount : 0);
    }
    case CFormGrid::ERange::ZoneButtons: {
        const auto* mode = ControlId::Find<QComboBox>(&form, kPanelModeList);
        static constexpr std::array<int, 3> kZones{0, 8, 16};
        // With no mode list or no choice in it the index is -1 and no zone counts; index 1 gives 8
        // zones, ids 3000 to 3023.
        const int s = mode ? mode->currentIndex() : -1;
        return grid.first + 3 * (s >= 0 && s < 3 ? kZones[static_cast<std::size_t>(s)] : 0);
    }
    case CFormGrid::ERange::SwitchRows: {
        const auto* sw = dynamic_cast<const CSwitchDoc*>(doc);
        return grid.first + 11 * (sw ? std::min(sw->GetListedRows(), sw->GetButtonsInUse()) : 0);
    }
    case CFormGrid::ERange::InputRows: {
        const auto* inputs = dynamic_cast<const CContaktDoc*>(doc);
        return grid.first + 9 * (inputs ? inputs->m_nInputCount : 0);
    }
    case CFormGrid::ERange::BreakerRows: {
        const auto* breaker = dynamic_cast<const CBreakerDoc*>(doc);
        return grid.first + 6 * (breaker ? breaker->GetPositionCount() : 0);
    }
    default:
        return grid.first;
    }
}

} // namespace

CFormGrid::ERange CFormGrid::RangeOf(int id) {
    const SGrid* grid = GridOf(id);
    return grid ? grid->range : ERange::None;
}

QWidget* CFormGrid::Neighbour(const QWidget* control, int rows) {
    const int id = ControlId::Of(control);
    const SGrid* grid = GridOf(id);
    const CBusItemView* form = FormOf(control);
    if (!grid || grid->step == 0 || !form || rows == 0)
        return nullptr;
    // With 3 relays the ids end before 2027: from 2000 down leads to 2018, while from 2009 the
    // target 2027 is refused.
    const int target = id + (rows > 0 ? grid->step : -grid->step);
    if (target < grid->first || target >= GridEnd(*grid, *form))
        return nullptr;
    return ControlId::Find(form, target);
}
