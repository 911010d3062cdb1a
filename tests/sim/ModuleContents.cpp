/*
 * Turns a module's "memory" object into a list of byte writes, each with its offset in the
 * module's memory. readContents picks the layout by whether the module has relays, so relays and
 * inputs must be filled in before it runs. Each reader appends to module.contents through put,
 * with defaults for what the file leaves out, and stops at the first malformed entry with a reason
 * in error.
 */
#include "ModuleContents.h"

#include "SimBus.h"

#include <QJsonArray>
#include <QJsonObject>

namespace sim {

namespace {

constexpr int kPage = 512;
constexpr int kName = 16;
constexpr int kGroups = 32;
constexpr int kRelaysPerBoard = 8;

// A relay board's page: six names from 160 and two from 480; mode, member and on tables.
constexpr int kFirstNames = 160;
constexpr int kLastNames = 480;
constexpr int kModes = 96;
constexpr int kMembers = 256;
constexpr int kOns = 320;

// An input device's first page: records from 16, its name at 304, item names from 320; a
// photocell card's trigger parameters from 512.
constexpr int kRecords = 16;
constexpr int kRecord = 16;
constexpr int kDeviceName = 304;
constexpr int kItemNames = 320;
constexpr int kNamedItems = 12;
constexpr int kTriggers = 512;
constexpr int kTrigger = 16;
constexpr int kPairs = 8;

void put(SimModule& module, int offset, std::vector<uint8_t> bytes) {
    module.contents.push_back({offset, std::move(bytes)});
}

// Fills a fixed field of 16 Latin-1 bytes: longer text is cut, shorter text is padded with spaces,
// and an empty text gives a blank name.
void putName(SimModule& module, int offset, const QString& text) {
    std::vector<uint8_t> bytes(kName, ' ');
    const QByteArray latin = text.toLatin1().left(kName);
    std::copy(latin.begin(), latin.end(), bytes.begin());
    put(module, offset, std::move(bytes));
}

// The first six names fill bytes 160 to 255, right up to the member table at 256, so the last two
// go to the end of the page. Relay 5 is at 160 + 80 = 240; relay 14 is name 6 of board 1, at 512 +
// 480 = 992.
int relayNameOffset(int relay) {
    const int board = relay / kRelaysPerBoard;
    const int j = relay % kRelaysPerBoard;
    return board * kPage + (j < 6 ? kFirstNames + kName * j : kLastNames + kName * (j - 6));
}

bool readRelayBoards(const QJsonObject& memory, SimModule& module, std::string& error) {
    const int relays = int(module.relays.size());
    const QJsonArray names = memory.value("loadNames").toArray();
    // Counts whole boards, not relays: a module of 12 relays has a span of 2 and gets 16 name
    // fields, the last four blank unless the file names them.
    for (int r = 0; r < module.span() * kRelaysPerBoard; ++r)
        putName(module, relayNameOffset(r), r < names.size() ? names[r].toString() : QString());
    // The zeroed tables must come before the group entries. Both cover the same bytes, and the
    // entries count only if the later write wins.
    for (int board = 0; board < module.span(); ++board) {
        for (int table : {kModes, kMembers, kOns})
            put(module, board * kPage + table, std::vector<uint8_t>(kGroups, 0));
    }
    for (const QJsonValue& value : memory.value("groups").toArray()) {
        const QJsonObject group = value.toObject();
        const int number = group.value("group").toInt();
        const int board = group.value("board").toInt(-1);
        uint8_t mode = 0;
        uint8_t members = 0;
        uint8_t on = 0;
        // A missing group reads as 0 and a missing board as -1, so both are refused. With 12
        // relays, board 1 passes (8 < 12) and board 2 does not (16 >= 12).
        if (number < 1 || number > kGroups || board < 0 || board * kRelaysPerBoard >= relays ||
            !readByte(group.value("mode"), mode) || !readByte(group.value("members"), members) ||
            !readByte(group.value("on"), on)) {
            error = "a group entry needs a group 1..32, one of the module's boards and three bytes";
            return false;
        }
        // Groups count from 1 and table slots from 0: the mode of group 5 on board 1 goes to 512 +
        // 96 + 4 = 612.
        put(module, board * kPage + kModes + number - 1, {mode});
        put(module, board * kPage + kMembers + number - 1, {members});
        put(module, board * kPage + kOns + number - 1, {on});
    }
    return true;
}

// Expects bytes to hold 16 zeros, room for eight pairs. On FALSE they may be partly filled, and
// the caller drops them.
bool readRecord(const QJsonObject& record, std::vector<uint8_t>& bytes) {
    if (record.contains("group")) {
        const int group = record.value("group").toInt();
        // Group 1 becomes 0x80 and group 32 becomes 0x9F; the remaining 15 bytes stay zero. The
        // range is checked on return, after the byte is set.
        bytes[0] = uint8_t(0x80 + group - 1);
        return group >= 1 && group <= kGroups;
    }
    const QJsonArray pairs = record.value("pairs").toArray();
    uint8_t rest = 0;
    if (pairs.size() > kPairs || (record.contains("rest") && !readByte(record.value("rest"), rest)))
        return false;
    for (int k = 0; k < kPairs; ++k) {
        if (k >= pairs.size()) {
            // An unused pair keeps address 0 and takes the rest byte as its flags. With two pairs
            // given and a rest of 5, bytes 5, 7 and so on to 15 become 5.
            bytes[size_t(2 * k + 1)] = rest;
            continue;
        }
        const QJsonArray pair = pairs[k].toArray();
        if (pair.size() != 2 || !readByte(pair[0], bytes[size_t(2 * k)]) ||
            !readByte(pair[1], bytes[size_t(2 * k + 1)]))
            return false;
    }
    return true;
}

bool readTrigger(const QJsonObject& trigger, std::vector<uint8_t>& bytes) {
    const int level = trigger.value("level").toInt(-1);
    const int offLevel = trigger.value("offLevel").toInt(-1);
    if (level < 0 || level > 0xFFFF || offLevel < 0 || offLevel > 0xFFFF)
        return false;
    // Levels are stored low byte first: 300 is 0x012C and gives 0x2C, 0x01. Delay and input follow
    // as bytes 4 and 5, and leaving either out fails the trigger.
    bytes = {uint8_t(level), uint8_t(level >> 8), uint8_t(offLevel), uint8_t(offLevel >> 8), 0, 0};
    return readByte(trigger.value("delay"), bytes[4]) && readByte(trigger.value("input"), bytes[5]);
}

bool readInputDevice(const QJsonObject& memory, SimModule& module, std::string& error) {
    const int items = int(module.inputs.size());
    putName(module, kDeviceName, memory.value("name").toString());
    const QJsonArray names = memory.value("itemNames").toArray();
    // Twelve names of 16 bytes from 320 end at 512, where the triggers start, so inputs past the
    // twelfth get no name field.
    for (int i = 0; i < std::min(items, kNamedItems); ++i)
        putName(module, kItemNames + kName * i, i < names.size() ? names[i].toString() : QString());
    const QJsonArray records = memory.value("records").toArray();
    const QJsonArray triggers = memory.value("triggers").toArray();
    if (records.size() > items || triggers.size() > items) {
        error = "more records or triggers than the module has inputs";
        return false;
    }
    for (int i = 0; i < items; ++i) {
        std::vector<uint8_t> record(kRecord, 0);
        if (i < records.size() && !readRecord(records[i].toObject(), record)) {
            error = "a record is a group 1..32, or up to eight pairs of two bytes and a rest byte";
            return false;
        }
        put(module, kRecords + kRecord * i, std::move(record));
    }
    // Without a "triggers" key nothing is written here. With one, even an empty list, every input
    // gets a trigger, zeroed where the list is too short. Each fills 6 bytes of its 16-byte slot.
    for (int i = 0; memory.contains("triggers") && i < items; ++i) {
        std::vector<uint8_t> trigger(6, 0);
        if (i < triggers.size() && !readTrigger(triggers[i].toObject(), trigger)) {
            error = "a trigger has 16-bit levels and delay and input bytes";
            return false;
        }
        put(module, kTriggers + kTrigger * i, std::move(trigger));
    }
    return true;
}

} // namespace

bool readByte(const QJsonValue& value, uint8_t& out) {
    bool ok = true;
    // Base 0 lets the text's prefix choose the base: "0x13" and "19" both give 19, while "010" is
    // octal and gives 8. A number that is not whole falls back to -1 and is refused; out is left
    // alone on failure.
    const int number = value.isString() ? value.toString().toInt(&ok, 0) : value.toInt(-1);
    if (!ok || number < 0 || number > 255)
        return false;
    out = uint8_t(number);
    return true;
}

bool readContents(const QJsonObject& object, SimModule& module, std::string& error) {
    if (!object.contains("memory"))
        return true;
    const QJsonObject memory = object.value("memory").toObject();
    const bool read = module.relays.empty() ? readInputDevice(memory, module, error)
                                            : readRelayBoards(memory, module, error);
    if (!read)
        error = "module \"" + module.name + "\": " + error;
    return read;
}

} // namespace sim
