#pragma once

#include "document/CBusItemDoc.h"

// A dimmer panel: one board of 4 or 8 outputs with its scenes.
class CDimmerDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    explicit CDimmerDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    bool CopyFrom(const CBusItemDoc* source, bool all) override;

    int m_nClockOption = 2;
    // 0 "Lumo 04", 1 "Lumo 08", 2 "Lumex 04", 3 "Lumex 08".
    int m_nBoardType = 0;
    // For a 4-output board: the 8-output panel in whose enclosure it is mounted.
    QString m_strPartnerName;

    bool HasFourOutputBoard() const { return m_nBoardType == 0 || m_nBoardType == 2; }
};
