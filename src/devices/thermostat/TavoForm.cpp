/*
 * Registers CTavoView as the form for CTavoDoc's type number, so the registry can match them.
 */
#include "devices/thermostat/TavoForm.h"

#include "devices/thermostat/CTavoDoc.h"
#include "devices/thermostat/CTavoView.h"
#include "document/CDeviceClass.h"
#include "views/CFormRegistry.h"

void RegisterTavoForm(CFormRegistry& registry) {
    registry.Register(CTavoDoc::Class.nType, CFormRegistry::FormOf<CTavoView, CTavoDoc>());
}
