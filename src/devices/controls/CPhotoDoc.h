#pragma once

#include "document/CBusItemDoc.h"

#include <array>

// A photocell input card or slider station with up to 14 triggers.
class CPhotoDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    explicit CPhotoDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    bool CopyFrom(const CBusItemDoc* source, bool all) override;

    static constexpr int kTriggers = 14;

    int m_nTriggerCount = kTriggers;
    QString m_strBoardLocation = QStringLiteral("SM NE1");
    // 0 is the card with one photocell input; every other type has three.
    int m_nCardType = 3;
    std::array<QString, kTriggers> m_strOnLoads;
    std::array<QString, kTriggers> m_strOffLoads;
};
