#pragma once

#include "document/CBusItemDoc.h"

// A breaker panel of up to 42 breaker positions.
class CBreakerDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    explicit CBreakerDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
};
