/*
 * Defines the wall switch's class entry, its default button names and its copying on top of the
 * base class.
 */
#include "devices/controls/CSwitchDoc.h"

#include "document/CDeviceClass.h"

const CDeviceClass CSwitchDoc::Class{"CSwitchDoc", 3, &CreateDevice<CSwitchDoc>};

CSwitchDoc::CSwitchDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {
    // Names all twelve slots although the button count starts at 6, so slot 6 already holds
    // "BUTTON 7".
    for (int i = 0; i < kButtons; ++i)
        m_strButtonName[i] = QStringLiteral("BUTTON %1").arg(i + 1);
}

bool CSwitchDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CSwitchDoc*>(source);
    if (!s)
        return true;
    m_nButtonCount = s->m_nButtonCount;
    m_strOnLoads = s->m_strOnLoads;
    m_strOffLoads = s->m_strOffLoads;
    m_strButtonName = s->m_strButtonName;
    m_strEngraving1 = s->m_strEngraving1;
    m_strEngraving2 = s->m_strEngraving2;
    return true;
}
