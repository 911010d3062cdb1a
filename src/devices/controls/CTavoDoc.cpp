/*
 * Defines the thermostat interface's class entry and a copy that adds the thermostat count
 * whenever the source is of the same class.
 */
#include "devices/controls/CTavoDoc.h"

#include "document/CDeviceClass.h"

const CDeviceClass CTavoDoc::Class{"CTavoDoc", 9, &CreateDevice<CTavoDoc>};

CTavoDoc::CTavoDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {}

bool CTavoDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CTavoDoc*>(source);
    if (!s)
        return true;
    m_nTstatCount = s->m_nTstatCount;
    return true;
}
