/*
 * Registers the form that joins the dimmer view to its document, under the document's type number.
 */
#include "devices/dimmer/DimmerForm.h"

#include "devices/dimmer/CDimmerDoc.h"
#include "devices/dimmer/CDimmerView.h"
#include "document/CDeviceClass.h"
#include "views/CFormRegistry.h"

void RegisterDimmerForm(CFormRegistry& registry) {
    registry.Register(CDimmerDoc::Class.nType, CFormRegistry::FormOf<CDimmerView, CDimmerDoc>());
}
