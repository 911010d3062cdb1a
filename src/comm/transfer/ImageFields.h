#pragma once

#include <QString>
#include <QtGlobal>

class CBolvarDoc;
class CBusItemDoc;

// Field rules that the converters of relay boards and input devices share: the modules' 16-byte
// name fields and the way a relay of a panel is named on the wire.
namespace ImageFields {

constexpr int kNameLength = 16;
// Bus addresses a module's relay pair can name: the top bit of the byte is no address.
constexpr int kAddressMask = 0x7F;

// Blanks, then the first 16 characters of text, at field.
void WriteName(quint8* field, const QString& text);
// The field's text up to its first zero byte, at most 16 characters, blanks included.
QString ReadName(const quint8* field);

// The relays of a panel that load references may name: a relay panel's relay count, eight
// per address of a breaker or dimmer panel, none of any other device.
int PanelRelayCount(const CBusItemDoc& panel);

// A relay pair on the wire: the board's bus address and the relay 0..7 on it.
struct CRelayPair {
    quint8 byAddress = 0;
    quint8 byRelay = 0;
};
// The pair of reference LCP number × 256 + relay number; FALSE when it names no panel of the
// job, no relay (panel or relay 0, as zones read) or a relay beyond the panel's.
bool PairOfReference(const CBolvarDoc& bus, quint16 reference, CRelayPair& pair);
// The reference LCP index × 256 + relay number of a pair; FALSE unless the address lies in a
// relay, breaker or dimmer panel with an LCP number, and the relay is one of the panel's.
bool ReferenceOfPair(const CBolvarDoc& bus, const CRelayPair& pair, quint16& reference);

} // namespace ImageFields
