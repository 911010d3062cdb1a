/*
 * Ties the contact-input view and its document class to the device type number in the form
 * registry.
 */
#include "devices/contact/ContaktForm.h"

#include "devices/contact/CContaktDoc.h"
#include "devices/contact/CContaktView.h"
#include "document/CDeviceClass.h"
#include "views/CFormRegistry.h"

void RegisterContaktForm(CFormRegistry& registry) {
    registry.Register(CContaktDoc::Class.nType, CFormRegistry::FormOf<CContaktView, CContaktDoc>());
}
