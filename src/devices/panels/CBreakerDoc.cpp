/*
 * Ties breaker panels to device type 7 and their creating function.
 */
#include "devices/panels/CBreakerDoc.h"

#include "document/CDeviceClass.h"

const CDeviceClass CBreakerDoc::Class{"CBreakerDoc", 7, &CreateDevice<CBreakerDoc>};

CBreakerDoc::CBreakerDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {}
