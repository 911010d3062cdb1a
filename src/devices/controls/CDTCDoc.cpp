/*
 * Creates the clock device with its fixed default name, DTC Clock.
 */
#include "devices/controls/CDTCDoc.h"

#include "document/CDeviceClass.h"

const CDeviceClass CDTCDoc::Class{"CDTCDoc", 1, &CreateDevice<CDTCDoc>};

CDTCDoc::CDTCDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {
    m_strName = QStringLiteral("DTC Clock");
}
