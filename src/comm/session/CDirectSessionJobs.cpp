#include "comm/session/CDirectSession.h"

#include "comm/transfer/CModuleImage.h"
#include "platform/CNotifyEvent.h"
#include "platform/DeviceKey.h"

namespace {

constexpr quint32 kUnknown = 0xFFFF;
constexpr int kLastAddress = 127;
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
    return SumMatches(reply, 5);
}

bool SwitchCounts(const QByteArray& reply) {
    return SumMatches(reply, 3);
}

bool InputStateCounts(const QByteArray& reply) {
    return reply.size() >= 8;
}

bool InputCommandCounts(const QByteArray& reply) {
    return reply.mid(8, 2) == "E4";
}

QByteArray RelayLine(const char* command, quint8 address, quint8 item, quint8 extra) {
    return CDirectSession::WithChecksum(command + Hex(address + item / 8) + Hex((item % 8) + extra));
}

QByteArray InputLine(char command, quint8 address, quint8 item) {
    return QByteArrayLiteral("CMD16032") + command + Hex(address) + Hex(item) + "\r\n";
}

bool IsRelayBoard(const CModuleImage* image) {
    return image && (image->GetKind() == CModuleImage::KindRelayBoard ||
                     image->GetKind() == CModuleImage::KindRelayLike);
}

} // namespace

// ---- Scan

void CDirectSession::Scan() {
    if (Job().nAddress == kNone)
        ScanBus();
    else
        ScanStep();
}

// Polls addresses 1..127 through the clock, skipping the further addresses of a device.
// Abandoned (a restart, the session lost, or never logged in) it ends with 0xFF; stopped by
// an abort, with the address it reached.
void CDirectSession::ScanBus() {
    const quint8 bus = Job().nBus;
    if (!GetImage(bus, 0))
        AddImage(bus, 0, 0);
    int address = 1;
    while (address <= kLastAddress) {
        if (!IsBusy()) {
            if (!IsLoggedIn())
                address = kNone;
            break;
        }
        PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Scanning, 0), DeviceKeyOf(bus, address, kNone));
        QByteArray reply;
        const int result =
            Exchange(WithChecksum("RY00" + Hex(address)), "y00", Timing().scanReply, ScanReplyCounts, reply);
        if (result == WaitRestarted || result == WaitLost) {
            address = kNone;
            break;
        }
        if (result == WaitReply) {
            quint32 info = 0;
            for (int pos = 7, shift = 0; shift < 32; shift += 8)
                info |= (HexByte(reply, pos) & 0xFF) << shift;
            if ((info & 0xFF) != 0 && AddImage(bus, address, info))
                address += GetImage(bus, address)->m_nPages - 1;
        }
        ++address;
    }
    PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::Scanning, 0),
               DeviceKeyOf(bus, static_cast<quint8>(address), kNone));
    EndCommand();
}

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
    if (stateByte == kUnknown)
        return kUnknown;
    const quint32 state = stateByte & 1;
    if (CModuleImage* image = GetImage(Job().nBus, Job().nAddress))
        image->SetWord(Job().nItem, static_cast<quint16>(state));
    PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::OutputState, static_cast<int>(state)), JobKey());
    return state;
}

// Toggles the output from its last known state, reading it first when unknown. A counted
// command stores the new state, off as well as on, so the next click switches back.
bool CDirectSession::SetRelayState() {
    CModuleImage* image = GetImage(Job().nBus, Job().nAddress);
    quint32 state = IsRelayBoard(image) ? image->GetWord(Job().nItem) : kUnknown;
    if (state == kUnknown)
        state = ReadRelayState();
    const bool on = state == 0 || state == kUnknown;
    QByteArray reply;
    if (Exchange(RelayLine("SL03", Job().nAddress, Job().nItem, on ? kSwitchOn : 0), "x03",
                 Timing().stateReply, SwitchCounts, reply) != WaitReply)
        return false;
    if (image)
        image->SetWord(Job().nItem, on ? 1 : 0);
    return true;
}

// ---- Inputs

quint32 CDirectSession::ReadInputState() {
    QByteArray reply;
    if (Exchange(InputLine('E', Job().nAddress, Job().nItem), "ANSW1601", Timing().stateReply,
                 InputStateCounts, reply) != WaitReply)
        return kUnknown;
    int pos = 8;
    const quint32 state = reply.size() == 8 ? 0 : HexByte(reply, pos);
    PostStatus(CNotifyEvent::MakeWParam(ENotifyCode::OutputState, static_cast<int>(state)), JobKey());
    return state;
}

bool CDirectSession::SetInputOutput() {
    QByteArray reply;
    return Exchange(InputLine('D', Job().nAddress, Job().nItem), "ANSW1601", Timing().stateReply,
                    InputCommandCounts, reply) == WaitReply;
}

