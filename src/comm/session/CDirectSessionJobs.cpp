/*
 * Turns state reads, output commands and the bus scan into the clock's text commands. Each request
 * goes to Exchange with the expected prefix, a time limit and a test of whether a reply counts,
 * and values are then read from fixed positions. Relay and scan lines carry checksums both ways;
 * input lines carry none and are judged by length or a fixed mark.
 */
#include "comm/session/CDirectSession.h"

#include "comm/transfer/CModuleImage.h"
#include "platform/CNotifyEvent.h"
#include "platform/DeviceKey.h"

namespace {

constexpr quint32 kUnknown = 0xFFFF;
constexpr quint8 kSwitchOn = 0x80;
constexpr quint8 kProbeBits = 0x60; // a 16-relay module answering this is not a relay board

QByteArray Hex(quint8 value) {
    return QByteArray::number(value, 16).rightJustified(2, '0').toUpper();
}

// The clock's reply ends with two hexadecimal digits of the low byte of the sum of the
// characters before them.
bool SumMatches(const QByteArray& reply, int length) {
    if (reply.size() < length + 2)
        return false;
    int pos = length;
    return CClockSession::HexByte(reply, pos) == static_cast<quint8>(CClockSession::Checksum(reply, length));
}

bool ScanReplyCounts(const QByteArray& reply) {
    return reply.size() >= 2 && SumMatches(reply, static_cast<int>(reply.size()) - 2);
}

bool RelayStateCounts(const QByteArray& reply) {
    // The three-character prefix and two state digits come before the sum.
    return SumMatches(reply, 5);
}

bool SwitchCounts(const QByteArray& reply) {
    return SumMatches(reply, 3);
}

bool InputStateCounts(const QByteArray& reply) {
    // Eight characters are just the prefix, so a reply without state digits counts too;
    // ReadInputState takes it as 0.
    return reply.size() >= 8;
}

bool InputCommandCounts(const QByteArray& reply) {
    return reply.mid(8, 2) == "E4";
}

// Each address covers eight items: item 10 at address 5 is sent as address 6, item 2. The extra is
// added to the item, so switching that one on sends 82.
QByteArray RelayLine(const char* command, quint8 address, quint8 item, quint8 extra) {
    return CDirectSession::WithChecksum(command + Hex(address + item / 8) + Hex((item % 8) + extra));
}

QByteArray InputLine(char command, quint8 address, quint8 item) {
    return QByteArrayLiteral("CMD16032") + command + Hex(address) + Hex(item) + "\r\n";
}

} // namespace

// ---- Scan

void CDirectSession::Scan() {
    if (Job().nAddress == kNone)
        ScanBus();
    else
        ScanStep();
}

// Polls addresses 1..127 through the clock; an address that does not answer holds nothing.
void CDirectSession::ScanBus() {
    ScanWholeBus([this](quint8 address, quint32& info) {
        QByteArray reply;
        const int result =
            Exchange(WithChecksum("RY00" + Hex(address)), "y00", Timing().scanReply, ScanReplyCounts, reply);
        // A lost or restarted session must not look like an empty address, or the scan would go on
        // and drop images.
        if (result == WaitRestarted || result == WaitLost)
            return EDescribe::Abandon;
        if (result != WaitReply)
            return EDescribe::Empty;
        // HexByte moves pos on, so the bytes come one after another, low byte first: the digits
        // 03002000 give 0x00200003.
        for (int pos = 7, shift = 0; shift < 32; shift += 8)
            info |= (HexByte(reply, pos) & 0xFF) << shift;
        return (info & 0xFF) != 0 ? EDescribe::Module : EDescribe::Empty;
    });
}

// A state of 0x61 rejects the module, while 0x01 or no reply at all does not.
bool CDirectSession::ProbeRelay(quint32 key) {
    const quint32 state = RelayStateByte(DeviceKey::Address(key), DeviceKey::Item(key));
    return state != kUnknown && (state & kProbeBits) != 0;
}

// ---- Relays

quint32 CDirectSession::RelayStateByte(quint8 address, quint8 item) {
    QByteArray reply;
    if (Exchange(RelayLine("RL02", address, item, 0), "x02", Timing().stateReply, RelayStateCounts, reply) !=
        WaitReply)
        return kUnknown;
    int pos = 3;
    return HexByte(reply, pos);
}

quint32 CDirectSession::ReadRelayState() {
    const quint32 stateByte = RelayStateByte(Job().nAddress, Job().nItem);
    // Only bit 0 is the relay's state, so 0x81 is kept as 1. A failed read stores and posts
    // nothing.
    return stateByte == kUnknown ? kUnknown : KeepOutputState(stateByte & 1);
}

bool CDirectSession::SetRelayState() {
    return ToggleRelay([this](bool on) {
        QByteArray reply;
        return Exchange(RelayLine("SL03", Job().nAddress, Job().nItem, on ? kSwitchOn : 0), "x03",
                        Timing().stateReply, SwitchCounts, reply) == WaitReply;
    });
}

// ---- Inputs

quint32 CDirectSession::ReadInputState() {
    QByteArray reply;
    if (Exchange(InputLine('E', Job().nAddress, Job().nItem), "ANSW1601", Timing().stateReply,
                 InputStateCounts, reply) != WaitReply)
        return kUnknown;
    int pos = 8;
    const quint32 state = reply.size() == 8 ? 0 : HexByte(reply, pos);
    // The state is posted but, unlike a relay's, not stored in the image.
    PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::OutputState, static_cast<int>(state)), JobKey());
    return state;
}

bool CDirectSession::SetInputOutput() {
    QByteArray reply;
    return Exchange(InputLine('D', Job().nAddress, Job().nItem), "ANSW1601", Timing().stateReply,
                    InputCommandCounts, reply) == WaitReply;
}
