#include "devices/panels/PanelForms.h"

#include "devices/panels/CBreakerDoc.h"
#include "devices/panels/CBreakerView.h"
#include "devices/panels/CDimmerDoc.h"
#include "devices/panels/CDimmerView.h"
#include "views/CFormRegistry.h"

namespace {

constexpr int kBreakerPanel = 7;
constexpr int kDimmerPanel = 8;

template <typename View, typename Doc> CFormRegistry::Factory FormOf() {
    return [](CBusItemDoc* document, const CFormLinks& links, QWidget* parent) -> CBusItemView* {
        auto* panel = dynamic_cast<Doc*>(document);
        return panel ? new View(panel, links, parent) : nullptr;
    };
}

} // namespace

void RegisterPanelForms(CFormRegistry& registry) {
    registry.Register(kBreakerPanel, FormOf<CBreakerView, CBreakerDoc>());
    registry.Register(kDimmerPanel, FormOf<CDimmerView, CDimmerDoc>());
}
