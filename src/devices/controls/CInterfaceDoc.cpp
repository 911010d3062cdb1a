/*
 * Holds an interface card's type and board location, copies them between cards and turns the type
 * number into its display name.
 */
#include "devices/controls/CInterfaceDoc.h"

#include "document/CDeviceClass.h"

const CDeviceClass CInterfaceDoc::Class{"CInterfaceDoc", 6, &CreateDevice<CInterfaceDoc>};

CInterfaceDoc::CInterfaceDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {
    m_bAddressLimited = true;
}

bool CInterfaceDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CInterfaceDoc*>(source);
    // For a source of another device type, only the base-class fields are taken over.
    if (!s)
        return true;
    m_strBoardLocation = s->m_strBoardLocation;
    m_nCardType = s->m_nCardType;
    return true;
}

QString CInterfaceDoc::GetTypeName(int cardType) {
    // The card type is the index into this table, so a name inserted in the middle would rename
    // the cards after it. Type 3 gives "ModBus RTU", and 14, one past the end, gives an empty
    // text.
    static const char* const kNames[] = {
        "Interface TBD", "Kato-BA-N2",   "BACNET IP",     "ModBus RTU",     "Lutron Grafik Eye",
        "Kato-DMX",      "TARVIL",       "KTPC-Ethernet", "KTPC-RS232-USB", "K-T-AV",
        "ModBus RS232",  "ModBus RS485", "KTPC-RS232",    "KTPC-USB",
    };
    if (cardType < 0 || cardType >= static_cast<int>(std::size(kNames)))
        return QString();
    return QString::fromLatin1(kNames[cardType]);
}
