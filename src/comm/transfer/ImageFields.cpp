/*
 * Translates between the job's panels and the byte fields of a module's memory: blank-padded
 * names, and relays given as board address and position. The two relay conversions share
 * PanelRelayCount as their upper limit and eight relays per address as their step. Both fill their
 * output argument only when they succeed.
 */
#include "comm/transfer/ImageFields.h"

#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "platform/CAnsiCodec.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kRelaysPerBoard = 8;
enum EPanelType { TypeRelay = 2, TypeBreaker = 7, TypeDimmer = 8 };

} // namespace

namespace ImageFields {

void WriteName(quint8* field, const QString& text) {
    // Cut after encoding, so that the limit counts bytes of the field and the copy below cannot
    // run past it.
    const QByteArray bytes = CAnsiCodec::Encode(text).left(kNameLength);
    std::memset(field, ' ', kNameLength);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

QString ReadName(const quint8* field) {
    const auto* chars = reinterpret_cast<const char*>(field);
    // A full 16-byte name has no zero byte, so the length search must stop at the field's end.
    return CAnsiCodec::Decode(QByteArrayView(chars, qsizetype(qstrnlen(chars, kNameLength))));
}

int PanelRelayCount(const CBusItemDoc& panel) {
    switch (panel.m_nType) {
    case TypeRelay: {
        const auto* relay = dynamic_cast<const CRelayDoc*>(&panel);
        return relay ? std::clamp(relay->m_nRelayCount, 0, CRelayDoc::kMaxRelays) : 0;
    }
    case TypeBreaker:
    case TypeDimmer:
        return std::max(panel.m_nAddressCount, 0) * kRelaysPerBoard;
    default:
        return 0;
    }
}

bool PairOfReference(const CBolvarDoc& bus, quint16 reference, CRelayPair& pair) {
    const int number = reference >> 8;
    const int relay = reference & 0xFF;
    if (reference == 0xFFFF || number == 0 || relay == 0)
        return false;
    // References carry the LCP number from 1, the lookup takes the index from 0.
    const CBusItemDoc* panel = bus.GetPanelByLcp(number - 1);
    if (!panel || relay > PanelRelayCount(*panel))
        return false;
    // Relay 10 of a panel whose first address is 20 gives address 20 + 9 / 8 = 21 and relay 9 % 8
    // = 1.
    pair.byAddress = quint8(panel->m_nFirstAddress + (relay - 1) / kRelaysPerBoard);
    pair.byRelay = quint8((relay - 1) % kRelaysPerBoard);
    return true;
}

bool ReferenceOfPair(const CBolvarDoc& bus, const CRelayPair& pair, quint16& reference) {
    const int address = pair.byAddress & kAddressMask;
    const CBusItemDoc* panel = bus.GetItemCovering(address);
    if (!panel || panel->m_nLcpIndex < 0 || panel->m_nLcpIndex >= CBolvarDoc::kLcpCount)
        return false;
    const int type = panel->m_nType;
    if (type != TypeRelay && type != TypeBreaker && type != TypeDimmer)
        return false;
    // The reverse step: address 21 in a panel starting at 20, with relay 1, gives 1 × 8 + 1 + 1 =
    // 10.
    const int relay = ((address - panel->m_nFirstAddress) * kRelaysPerBoard + (pair.byRelay & 7) + 1) & 0xFF;
    if (relay > PanelRelayCount(*panel))
        return false;
    // The high byte is the LCP index here, one less than the number PairOfReference expects.
    reference = quint16(panel->m_nLcpIndex << 8 | relay);
    return true;
}

} // namespace ImageFields
