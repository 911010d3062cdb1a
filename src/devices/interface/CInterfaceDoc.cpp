/*
 * Keeps an interface card's type, the bus addresses that type may use, its part number and its
 * saved record. SetCardType is the centre: RuleOf maps the type to a rule, SetAddressRule turns
 * the rule into address limits, and one of the Move functions then brings the card to an address
 * that obeys it. Those moves end in MoveTo, which updates the bus after a success. Reading a
 * record takes the same way but stops at the limits, so loading does not shift cards.
 */
#include "devices/interface/CInterfaceDoc.h"

#include "devices/controls/ControlRecords.h"
#include "document/CBolvarDoc.h"
#include "document/CDeviceClass.h"
#include "document/CJobArchive.h"
#include "platform/CPrompt.h"
#include "platform/TextRules.h"

#include <array>

const CDeviceClass CInterfaceDoc::Class{"CInterfaceDoc", 6, &CreateDevice<CInterfaceDoc>};

namespace {

constexpr int kTopFirst = 120;
constexpr int kTopLast = 126;

// The part-number code of each card type; the types that use their name have none.
constexpr std::array<const char*, CInterfaceDoc::kCardTypes> kTypeCodes = {
    " BAS",   " METN2", " BACNETIP", nullptr,    " GRX",     nullptr,  nullptr,
    " PCETH", nullptr,  nullptr,     " MODB232", " MODB485", " PC232", " PCUSB",
};
constexpr int kTarvil = 6;

} // namespace

CInterfaceDoc::CInterfaceDoc(CBolvarDoc* bus) : CBusItemDoc(bus) {
    // Type 0 has the rule Unchanged, which never touches this flag, so a new card gets its
    // starting value here.
    m_bAddressLimited = true;
}

QString CInterfaceDoc::GetTypeName(int cardType) {
    static const char* const kNames[] = {
        "Interface TBD", "Kato-BA-N2",   "BACNET IP",     "ModBus RTU",     "Lutron Grafik Eye",
        "Kato-DMX",      "TARVIL",       "KTPC-Ethernet", "KTPC-RS232-USB", "K-T-AV",
        "ModBus RS232",  "ModBus RS485", "KTPC-RS232",    "KTPC-USB",
    };
    if (cardType < 0 || cardType >= static_cast<int>(std::size(kNames)))
        return QString();
    return QString::fromLatin1(kNames[cardType]);
}

CInterfaceDoc::ERule CInterfaceDoc::RuleOf(int type) {
    switch (type) {
    case 1:
    case 2:
        return ERule::Fixed126;
    case 3:
    case 10:
    case 11:
        return ERule::Fixed124;
    case 6:
    case 7:
    case 8:
    case 12:
    case 13:
        return ERule::Top;
    case 4:
    case 5:
    case 9:
        return ERule::WholeBus;
    default:
        return ERule::Unchanged;
    }
}

void CInterfaceDoc::SetAddressRule(ERule rule) {
    switch (rule) {
    case ERule::Fixed126:
    case ERule::Fixed124:
        m_nLowestAddress = m_nHighestAddress = rule == ERule::Fixed126 ? 126 : 124;
        m_bAddressLimited = true;
        break;
    case ERule::Top:
        m_nLowestAddress = kTopFirst;
        m_nHighestAddress = kTopLast;
        m_bAddressLimited = true;
        break;
    case ERule::WholeBus:
        // These cards may sit anywhere on the bus; MoveOffTop still takes them out of the top
        // range when their type is set.
        m_nLowestAddress = CBolvarDoc::kFirstBusAddress;
        m_nHighestAddress = CBolvarDoc::kAddressCount - 1;
        m_bAddressLimited = false;
        break;
    case ERule::Unchanged:
        break;
    }
}

// Type 3 on a card at address 50, for instance, sets both limits to 124 and then tries to move it
// there. FALSE covers a card that already sits right as well as a move that failed, so it is no
// sign of an error.
bool CInterfaceDoc::SetCardType(int type, bool report, bool rangeOnly) {
    m_nCardType = type;
    const ERule rule = RuleOf(type);
    SetAddressRule(rule);
    if (rangeOnly || !GetBusDoc())
        return false;
    switch (rule) {
    case ERule::Fixed126:
        return MoveToFixedAddress(126, report);
    case ERule::Fixed124:
        return MoveToFixedAddress(124, report);
    case ERule::Top:
        return MoveToTop(report);
    case ERule::WholeBus:
        return MoveOffTop();
    case ERule::Unchanged:
        break;
    }
    return false;
}

bool CInterfaceDoc::MoveTo(int address) {
    CBolvarDoc* bus = GetBusDoc();
    // A result below 1 means that nothing moved, and the free addresses and the modified flag are
    // then left alone.
    if (bus->MoveItem(m_nFirstAddress, address, true) < 1)
        return false;
    bus->UpdateFreeAddresses();
    bus->SetModifiedFlag(true);
    return true;
}

bool CInterfaceDoc::MoveToFixedAddress(int address, bool report) {
    if (m_nFirstAddress == address || !FitsAt(address))
        return false;
    if (MoveTo(address))
        return true;
    if (report) {
        if (m_nCardType == 1)
            GetBusDoc()->Prompt().Refuse(
                QStringLiteral("INTERFACE_KATO_BA_N2 card must use address %1").arg(address));
        else if (m_nCardType == 2)
            GetBusDoc()->Prompt().Refuse(QStringLiteral("Metasys or BacNet card must use address 126"));
        else
            GetBusDoc()->Prompt().Refuse(QStringLiteral("ModBus card must use address 124"));
    }
    return false;
}

bool CInterfaceDoc::MoveToTop(bool report) {
    // A card already in the range keeps its place, even if a lower address in it is free.
    if (m_nFirstAddress >= kTopFirst && m_nFirstAddress <= kTopLast)
        return false;
    const CBolvarDoc* bus = GetBusDoc();
    int free = kTopFirst;
    // Takes the lowest empty address: with 120 and 121 in use it stops at 122. When all seven are
    // taken it ends at 127, which the test below turns away.
    while (free <= kTopLast && bus->GetItem(free))
        ++free;
    if (free <= kTopLast && MoveTo(free))
        return true;
    if (report)
        GetBusDoc()->Prompt().Refuse(QStringLiteral("Kato-PC cards must use address 120 to 126"));
    return false;
}

bool CInterfaceDoc::MoveOffTop() {
    // A card below 120 is in nobody's way and stays; one at the top gives its address up for the
    // types that need it.
    if (m_nFirstAddress < kTopFirst)
        return false;
    return MoveTo(GetBusDoc()->FindFreeAddress(1));
}

bool CInterfaceDoc::IsInPanel() const {
    return ControlRecords::IsInPanel(m_strBoardLocation);
}

QString CInterfaceDoc::GetPartNumber() const {
    const QString voltage = ControlRecords::VoltageSuffix(m_nSupplyVoltage);
    const QString enclosure =
        ControlRecords::MountingSuffix(m_nMounting) + ControlRecords::NemaSuffix(m_nNema);
    // Has to come before the code test: this type has no code in the table and would otherwise get
    // only its name.
    if (m_nCardType == kTarvil)
        return QStringLiteral("TK5100 TV4") + voltage + (IsInPanel() ? QString() : enclosure);
    // The range is checked before the table is read. Type 3 has no code and yields "ModBus RTU"; a
    // type outside the table yields an empty text.
    if (m_nCardType < 0 || m_nCardType >= kCardTypes || !kTypeCodes[static_cast<std::size_t>(m_nCardType)])
        return GetTypeName(m_nCardType);
    QString text =
        QStringLiteral("TK5100 KT") + QLatin1String(kTypeCodes[static_cast<std::size_t>(m_nCardType)]);
    // Only the serial links carry a speed: type 12 with baud rate 1 starts "TK5100 KT PC232 9600",
    // and the voltage follows.
    const bool serialLink = m_nCardType == 12 || m_nCardType == 13;
    if (serialLink && m_nBaudRate == 0)
        text += QStringLiteral(" 115K");
    else if (serialLink && m_nBaudRate == 1)
        text += QStringLiteral(" 9600");
    text += voltage;
    // Network and ModBus cards always sit in an enclosure of their own.
    const bool ownEnclosure = m_nCardType == 2 || m_nCardType == 7 || m_nCardType == 10 || m_nCardType == 11;
    if (ownEnclosure || !IsInPanel())
        text += enclosure;
    return text;
}

bool CInterfaceDoc::CopyFrom(const CBusItemDoc* source, bool all) {
    CBusItemDoc::CopyFrom(source, all);
    const auto* s = dynamic_cast<const CInterfaceDoc*>(source);
    // A source of another class still counts as copied, with just the fields the base class took
    // over.
    if (!s)
        return true;
    m_strBoardLocation = s->m_strBoardLocation;
    // Assigned directly and not through SetCardType, so this line moves no card.
    m_nCardType = s->m_nCardType;
    m_strComments = s->m_strComments;
    m_strDimensions = s->m_strDimensions;
    m_nMounting = s->m_nMounting;
    m_nDoorType = s->m_nDoorType;
    m_nNema = s->m_nNema;
    m_nBaudRate = s->m_nBaudRate;
    m_strSerialNumber = s->m_strSerialNumber;
    m_strSupplyCircuit = s->m_strSupplyCircuit;
    m_nSupplyVoltage = s->m_nSupplyVoltage;
    return true;
}

void CInterfaceDoc::WriteRecordFields(CJobArchive& ar) {
    const auto u = [](int v) { return static_cast<quint32>(v); };
    ar.WriteTextField(16, m_strBoardLocation);
    ar.WriteUIntField(17, u(m_nCardType));
    ControlRecords::WriteEnclosure(ar, Enclosure());
    ar.WriteUIntField(28, u(m_nBaudRate));
    ar.WriteTextField(30, m_strComments);
}

bool CInterfaceDoc::ReadRecordField(CJobArchive&, int code, const QString& value) {
    // Label codes are taken first. Codes without a case below, 16 and 30 among them, go on to the
    // enclosure reader if they are not label codes.
    if (ReadLabelField(code, value))
        return true;
    switch (code) {
    case 17:
        // The card stays where the file put it; only its address rule follows the type.
        CJobArchive::StoreInRange(m_nCardType, value, 0, kCardTypes - 1);
        SetCardType(m_nCardType, false, true);
        break;
    case 28:
        m_nBaudRate = TextRules::ReadDecimal(value);
        break;
    default:
        ControlRecords::ReadEnclosureField(Enclosure(), code, value);
        break;
    }
    return true;
}

ControlRecords::SEnclosure CInterfaceDoc::Enclosure() {
    // Filled by position, so the order must follow the members of SEnclosure; swapping two numbers
    // such as door type and mounting would still compile. ReadEnclosureField stores through this
    // bundle into the card's own fields.
    return {m_strBoardLocation, m_nDoorType,      m_nMounting,  m_strSupplyCircuit, m_strDimensions, m_nNema,
            m_strSerialNumber,  m_nSupplyVoltage, m_strComments};
}
