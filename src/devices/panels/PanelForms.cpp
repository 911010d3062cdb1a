#include "devices/panels/PanelForms.h"

#include "devices/panels/CRelayDoc.h"
#include "devices/panels/CRelayView.h"
#include "document/CDeviceClass.h"
#include "views/CFormRegistry.h"

void RegisterPanelForms(CFormRegistry& registry) {
    registry.Register(CRelayDoc::Class.nType,
                      [](CBusItemDoc* document, const CFormLinks& links, QWidget* parent) {
                          auto* relay = dynamic_cast<CRelayDoc*>(document);
                          return relay ? new CRelayView(relay, links, parent) : nullptr;
                      });
}
