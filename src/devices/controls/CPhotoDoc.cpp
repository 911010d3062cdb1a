/*
 * Defines the photocell device's class entry and its copying, which adds the trigger, card and
 * load fields to what the base class copies.
 */
#include "devices/controls/CPhotoDoc.h"

#include "document/CDeviceClass.h"

const CDeviceClass CPhotoDoc::Class{"CPhotoDoc", 5, &CreateDevice<CPhotoDoc>};

CPhotoDoc::CPhotoDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {}

bool CPhotoDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CPhotoDoc*>(source);
    // Another kind of source still succeeds, with just the base part taken.
    if (!s)
        return true;
    m_nTriggerCount = s->m_nTriggerCount;
    m_strBoardLocation = s->m_strBoardLocation;
    m_nCardType = s->m_nCardType;
    m_strOnLoads = s->m_strOnLoads;
    m_strOffLoads = s->m_strOffLoads;
    return true;
}
