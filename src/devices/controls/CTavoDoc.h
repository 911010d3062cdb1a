#pragma once

#include "document/CBusItemDoc.h"

// A thermostat interface for up to 32 room thermostats.
class CTavoDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    explicit CTavoDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    bool CopyFrom(const CBusItemDoc* source, bool all) override;

    int m_nTstatCount = 32;
};
