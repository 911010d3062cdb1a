#pragma once

#include "document/CBusItemDoc.h"

// An interface card to another system (PC link, building automation, DMX).
class CInterfaceDoc : public CBusItemDoc {
public:
    static const CDeviceClass Class;

    explicit CInterfaceDoc(CBolvarDoc* bus);

    const CDeviceClass& GetDeviceClass() const override { return Class; }
    bool CopyFrom(const CBusItemDoc* source, bool all) override;

    QString m_strBoardLocation;
    int m_nCardType = 0;

    // The card type's name, "Interface TBD" for type 0; empty for an unknown type.
    static QString GetTypeName(int cardType);
};
