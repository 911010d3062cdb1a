/*
 * Sets up a contact-input device with numbered default names, INPUT 1 to INPUT 14, and copies one
 * device's settings onto another.
 */
#include "devices/controls/CContaktDoc.h"

#include "document/CDeviceClass.h"

const CDeviceClass CContaktDoc::Class{"CContaktDoc", 4, &CreateDevice<CContaktDoc>};

CContaktDoc::CContaktDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {
    for (int i = 0; i < kInputs; ++i)
        m_strInputName[i] = QStringLiteral("INPUT %1").arg(i + 1);
}

bool CContaktDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CContaktDoc*>(source);
    // A source of another device type gives only its base-class fields, and the copy still reports
    // success.
    if (!s)
        return true;
    m_nInputCount = s->m_nInputCount;
    m_strBoardLocation = s->m_strBoardLocation;
    m_nModel = s->m_nModel;
    m_strOnLoads = s->m_strOnLoads;
    m_strOffLoads = s->m_strOffLoads;
    m_strInputName = s->m_strInputName;
    return true;
}
