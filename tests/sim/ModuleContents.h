#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QJsonObject;
class QJsonValue;

namespace sim {

struct SimModule;

// Bytes a module's memory holds from the bus file, at an offset from the start of its first
// page; every byte no write covers keeps the memory's pattern.
struct MemoryWrite {
    int offset = 0;
    std::vector<uint8_t> bytes;
};

// A byte of the bus file, given as a number or as text ("0x13", "19").
bool readByte(const QJsonValue& value, uint8_t& out);

// Lays a module's "memory" object of the bus file out where the module's memory keeps each
// field, as plain bytes; nothing of it is interpreted.
// - A relay module: "loadNames" (relay 1 on), and "groups" entries of "group" 1..32,
//   "board", and the "mode", "members" and "on" bytes.
// - An input device: its "name", "itemNames", "records" (each a "group" 1..32, or up to eight
//   "pairs" of board address and flags byte, the pairs after them unused with the "rest"
//   flags byte) and, for a photocell card, "triggers" with "level", "offLevel", "delay" and
//   "input".
// Every name field, group table, record and trigger the module has is written, blank or zero
// where the file names nothing. FALSE with a reason for a malformed object; no "memory"
// writes nothing.
bool readContents(const QJsonObject& object, SimModule& module, std::string& error);

} // namespace sim
