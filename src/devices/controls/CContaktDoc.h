#pragma once

#include "document/CBusItemDoc.h"

#include <array>

// A contact-input device of up to 14 inputs.
class CContaktDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    explicit CContaktDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    bool CopyFrom(const CBusItemDoc* source, bool all) override;

    static constexpr int kInputs = 14;

    int m_nInputCount = 14;
    // The panel whose enclosure houses the device; empty for its own enclosure.
    QString m_strBoardLocation;
    // Models 5 and 6 are the boards that mount inside a panel.
    int m_nModel = 1;
    std::array<QString, kInputs> m_strOnLoads;
    std::array<QString, kInputs> m_strOffLoads;
    std::array<QString, kInputs> m_strInputName;
};
