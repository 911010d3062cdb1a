/*
 * Ties the relay panel to its device class and copies it; the clock option comes over only when
 * the source is a relay panel too.
 */
#include "devices/panels/CRelayDoc.h"

#include "document/CDeviceClass.h"

const CDeviceClass CRelayDoc::Class{"CRelayDoc", 2, &CreateDevice<CRelayDoc>};

CRelayDoc::CRelayDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {}

bool CRelayDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CRelayDoc*>(source);
    if (!s)
        return true;
    m_nClockOption = s->m_nClockOption;
    return true;
}
