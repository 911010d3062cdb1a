#pragma once

#include "document/CBusItemDoc.h"

#include <array>

// A wall switch of up to 12 buttons.
class CSwitchDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    explicit CSwitchDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    bool CopyFrom(const CBusItemDoc* source, bool all) override;

    static constexpr int kButtons = 12;

    int m_nButtonCount = 6;
    std::array<QString, kButtons> m_strOnLoads;
    std::array<QString, kButtons> m_strOffLoads;
    std::array<QString, kButtons> m_strButtonName;
    // The engraving of each button: line 1 of at most 8 characters (empty: no engraving) and
    // line 2 of at most 19.
    std::array<QString, kButtons> m_strEngraving1;
    std::array<QString, kButtons> m_strEngraving2;
};
