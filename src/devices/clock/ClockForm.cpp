/*
 * Registers the clock's view and document pair under the clock's own device class number.
 */
#include "devices/clock/ClockForm.h"

#include "devices/clock/CDTCDoc.h"
#include "devices/clock/CDTCView.h"
#include "document/CDeviceClass.h"
#include "views/CFormRegistry.h"

void RegisterClockForm(CFormRegistry& registry) {
    registry.Register(CDTCDoc::Class.nType, CFormRegistry::FormOf<CDTCView, CDTCDoc>());
}
