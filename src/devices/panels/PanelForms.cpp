/*
 * Tells the form registry how to make the view for each of the three panel classes, keyed by the
 * type number of the class. Each factory checks the document's class again when it is called,
 * before it builds a view.
 */
#include "devices/panels/PanelForms.h"

#include "devices/panels/CBreakerDoc.h"
#include "devices/panels/CBreakerView.h"
#include "devices/panels/CDimmerDoc.h"
#include "devices/panels/CDimmerView.h"
#include "devices/panels/CRelayDoc.h"
#include "devices/panels/CRelayView.h"
#include "document/CDeviceClass.h"
#include "views/CFormRegistry.h"

namespace {

// The form of a panel's own class; none for a document of another class.
template <typename View, typename Doc> CFormRegistry::Factory FormOf() {
    return [](CBusItemDoc* document, const CFormLinks& links, QWidget* parent) -> CBusItemView* {
        // The cast also gives null for a null document, so the factory then returns null and
        // creates no view.
        auto* panel = dynamic_cast<Doc*>(document);
        return panel ? new View(panel, links, parent) : nullptr;
    };
}

} // namespace

void RegisterPanelForms(CFormRegistry& registry) {
    registry.Register(CRelayDoc::Class.nType, FormOf<CRelayView, CRelayDoc>());
    registry.Register(CBreakerDoc::Class.nType, FormOf<CBreakerView, CBreakerDoc>());
    registry.Register(CDimmerDoc::Class.nType, FormOf<CDimmerView, CDimmerDoc>());
}
