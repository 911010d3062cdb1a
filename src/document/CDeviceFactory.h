#pragma once

#include <memory>

class CBolvarDoc;
class CBusItemDoc;
struct CDeviceClass;

// Device type code (1 clock to 9 thermostat interface) to the class of its document.
class CDeviceFactory {
public:
    // None for a code outside 1..9.
    static const CDeviceClass* ClassFor(int type);
    static std::unique_ptr<CBusItemDoc> Create(int type, CBolvarDoc* bus);
};
