/*
 * Defines dimmer panels as device type 8 and copies them. A source of another kind passes on only
 * its common part, and CopyFrom still returns TRUE.
 */
#include "devices/panels/CDimmerDoc.h"

#include "document/CDeviceClass.h"

const CDeviceClass CDimmerDoc::Class{"CDimmerDoc", 8, &CreateDevice<CDimmerDoc>};

CDimmerDoc::CDimmerDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {}

bool CDimmerDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CDimmerDoc*>(source);
    if (!s)
        return true;
    m_nClockOption = s->m_nClockOption;
    m_nBoardType = s->m_nBoardType;
    m_strPartnerName = s->m_strPartnerName;
    return true;
}
