/*
 * Enters the photocell document's type number in the given registry with a form joining CPhotoView
 * and CPhotoDoc.
 */
#include "devices/photocell/PhotoForm.h"

#include "devices/photocell/CPhotoDoc.h"
#include "devices/photocell/CPhotoView.h"
#include "document/CDeviceClass.h"
#include "views/CFormRegistry.h"

void RegisterPhotoForm(CFormRegistry& registry) {
    registry.Register(CPhotoDoc::Class.nType, CFormRegistry::FormOf<CPhotoView, CPhotoDoc>());
}
