#pragma once

#include <QtGlobal>

// The 32-bit name of a session, a bus, a device or one output: session number, bus record
// index, bus address and item, from the top byte down. 0xFF in a byte means "all of them".
namespace DeviceKey {

constexpr quint8 kAll = 0xFF;

constexpr quint32 Make(quint8 session, quint8 bus, quint8 address, quint8 item) {
    return (quint32(session) << 24) | (quint32(bus) << 16) | (quint32(address) << 8) | item;
}
constexpr quint8 Session(quint32 key) {
    return quint8(key >> 24);
}
constexpr quint8 Bus(quint32 key) {
    return quint8(key >> 16);
}
constexpr quint8 Address(quint32 key) {
    return quint8(key >> 8);
}
constexpr quint8 Item(quint32 key) {
    return quint8(key);
}

// The session as a whole: what the connect and close reports carry.
constexpr quint32 WholeSession(int session) {
    return Make(quint8(session), kAll, kAll, kAll);
}
// Bus record 0 of a session as a whole: what the display reports carry.
constexpr quint32 WholeBus(int session) {
    return Make(quint8(session), 0, kAll, kAll);
}

} // namespace DeviceKey
