#pragma once

#include <memory>

class CBolvarDoc;
class CBusItemDoc;

// The class record of one device type: the factory, the adders and Clone create device
// documents through it. A device class declares
//   static const CDeviceClass Class;
// and defines it with CreateDevice<ItsClass> as the creator.
struct CDeviceClass {
    const char* pszClassName;
    int nType;
    std::unique_ptr<CBusItemDoc> (*pfnCreate)(CBolvarDoc* bus);

    std::unique_ptr<CBusItemDoc> CreateObject(CBolvarDoc* bus) const { return pfnCreate(bus); }
};

template <typename Doc> std::unique_ptr<CBusItemDoc> CreateDevice(CBolvarDoc* bus) {
    return std::make_unique<Doc>(bus);
}
