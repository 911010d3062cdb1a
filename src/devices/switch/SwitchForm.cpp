/*
 * Ties the wall switch's class number to its form in the form registry.
 */
#include "devices/switch/SwitchForm.h"

#include "devices/switch/CSwitchDoc.h"
#include "devices/switch/CSwitchView.h"
#include "document/CDeviceClass.h"
#include "views/CFormRegistry.h"

void RegisterSwitchForm(CFormRegistry& registry) {
    registry.Register(CSwitchDoc::Class.nType, CFormRegistry::FormOf<CSwitchView, CSwitchDoc>());
}
