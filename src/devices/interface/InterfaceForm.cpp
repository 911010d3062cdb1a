/*
 * Connects the interface card's device type number with its view, so the registry can create the
 * form for such a card.
 */
#include "devices/interface/InterfaceForm.h"

#include "devices/interface/CInterfaceDoc.h"
#include "devices/interface/CInterfaceView.h"
#include "document/CDeviceClass.h"
#include "views/CFormRegistry.h"

void RegisterInterfaceForm(CFormRegistry& registry) {
    registry.Register(CInterfaceDoc::Class.nType, CFormRegistry::FormOf<CInterfaceView, CInterfaceDoc>());
}
