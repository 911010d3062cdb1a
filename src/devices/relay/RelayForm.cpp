/*
 * Registers the relay view and document as the form for the relay document's type number.
 */
#include "devices/relay/RelayForm.h"

#include "devices/relay/CRelayDoc.h"
#include "devices/relay/CRelayView.h"
#include "document/CDeviceClass.h"
#include "views/CFormRegistry.h"

void RegisterRelayForm(CFormRegistry& registry) {
    registry.Register(CRelayDoc::Class.nType, CFormRegistry::FormOf<CRelayView, CRelayDoc>());
}
