#pragma once

#include "document/CBusItemDoc.h"

// A relay panel (lighting control panel): the loads on up to 48 relays.
class CRelayDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    explicit CRelayDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    bool CopyFrom(const CBusItemDoc* source, bool all) override;

    // 0 "DTC", 1 "DTC Modem": a master panel that holds the clock; 2 "Remote".
    int m_nClockOption = 2;
};
