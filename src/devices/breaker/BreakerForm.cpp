/*
 * Ties the breaker panel's device type number to its form, so that a CBreakerDoc is shown by a
 * CBreakerView.
 */
#include "devices/breaker/BreakerForm.h"

#include "devices/breaker/CBreakerDoc.h"
#include "devices/breaker/CBreakerView.h"
#include "document/CDeviceClass.h"
#include "views/CFormRegistry.h"

void RegisterBreakerForm(CFormRegistry& registry) {
    registry.Register(CBreakerDoc::Class.nType, CFormRegistry::FormOf<CBreakerView, CBreakerDoc>());
}
