/*
 * Turns a device type code into a new device document by indexing a table of class records, the
 * code less one being the position. Creation goes through the same lookup, so a code outside the
 * table yields an empty pointer, which callers have to test for.
 */
#include "document/CDeviceFactory.h"

#include "devices/breaker/CBreakerDoc.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "devices/thermostat/CTavoDoc.h"
#include "document/CDeviceClass.h"

#include <array>

const CDeviceClass* CDeviceFactory::ClassFor(int type) {
    // The order is the meaning of the type codes, and job files store those codes: moving an entry
    // would load existing devices as another class.
    static const std::array<const CDeviceClass*, 9> kClasses = {
        &CDTCDoc::Class,     &CRelayDoc::Class,  &CSwitchDoc::Class,
        &CContaktDoc::Class, &CPhotoDoc::Class,  &CInterfaceDoc::Class,
        &CBreakerDoc::Class, &CDimmerDoc::Class, &CTavoDoc::Class,
    };
    if (type < 1 || type > static_cast<int>(kClasses.size()))
        return nullptr;
    return kClasses[static_cast<std::size_t>(type - 1)];
}

std::unique_ptr<CBusItemDoc> CDeviceFactory::Create(int type, CBolvarDoc* bus) {
    const CDeviceClass* deviceClass = ClassFor(type);
    if (!deviceClass)
        return nullptr;
    std::unique_ptr<CBusItemDoc> item = deviceClass->CreateObject(bus);
    item->m_nType = type;
    return item;
}
