#pragma once

#include "document/CBusItemDoc.h"

// The digital time clock, always at ID#0.
class CDTCDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    explicit CDTCDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
};
