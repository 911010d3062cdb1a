/*
 * Holds the simulated modules and the clock's own data, and fills them from JSON. load reads the
 * file and hands its text to parse, which takes the clock first and then each module through
 * readModule and add. Modules are keyed by first address in an ordered map, which holding relies
 * on to find the module that covers a further address.
 */
#include "SimBus.h"

#include "ClockSchedules.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace sim {

namespace {

constexpr int kLastAddress = 127;

std::vector<std::string> readTexts(const QJsonValue& value) {
    std::vector<std::string> texts;
    for (const QJsonValue& text : value.toArray())
        texts.push_back(text.toString().toStdString());
    return texts;
}

// Relays: a count (all off) with "on" naming the relays that are on, or one state per relay.
bool readRelays(const QJsonObject& object, SimModule& module) {
    const QJsonValue relays = object.value("relays");
    if (relays.isArray()) {
        for (const QJsonValue& state : relays.toArray())
            module.relays.push_back(state.toInt() ? 1 : 0);
        return true;
    }
    // A missing or negative count gives no relays, and the module is then laid out as an input
    // device.
    module.relays.assign(static_cast<size_t>(std::max(0, relays.toInt(0))), 0);
    for (const QJsonValue& on : object.value("on").toArray()) {
        // Indexes count from 0, and an entry that is not a whole number becomes -1, so it is
        // refused like one past the end.
        const int index = on.toInt(-1);
        if (index < 0 || index >= static_cast<int>(module.relays.size()))
            return false;
        module.relays[static_cast<size_t>(index)] = 1;
    }
    return true;
}

bool readModule(const QJsonObject& object, SimModule& module, std::string& error) {
    module.address = object.value("address").toInt(-1);
    module.name = object.value("name").toString().toStdString();
    if (module.address < 1 || module.address > kLastAddress) {
        error = "module \"" + module.name + "\": address must be 1..127";
        return false;
    }
    // A key left out counts as 0, but one that is present must be a valid byte, so a mistyped
    // value is reported instead of read as 0.
    const auto byteOf = [&](const char* key, uint8_t& out) {
        const QJsonValue value = object.value(key);
        return readByte(value.isUndefined() ? QJsonValue(0) : value, out);
    };
    if (!byteOf("T", module.type) || !byteOf("S", module.size) || !byteOf("N", module.count) ||
        !byteOf("M", module.lcp) || !byteOf("probe", module.probe)) {
        error = "module \"" + module.name + "\": T, S, N, M and probe are bytes";
        return false;
    }
    if (!readRelays(object, module)) {
        error = "module \"" + module.name + "\": \"on\" names a relay it does not have";
        return false;
    }
    for (const QJsonValue& input : object.value("inputs").toArray()) {
        uint8_t state = 0;
        if (!readByte(input, state)) {
            error = "module \"" + module.name + "\": input states are bytes";
            return false;
        }
        module.inputs.push_back(state);
    }
    // Comes last because the memory layout depends on the relays and inputs read above.
    return readContents(object, module, error);
}

} // namespace

// A clear bit is a key that is down: mask 0xFA has bits 0 and 2 clear and gives "KEY 0 2", padded
// with spaces. With all eight keys down the text is 19 characters, so the resize cuts nothing.
std::string keyRow(uint8_t mask) {
    std::string row = "KEY";
    for (int key = 0; key < 8; ++key) {
        if (!(mask & (1 << key)))
            row += " " + std::to_string(key);
    }
    row.resize(21, ' ');
    return row;
}

int SimModule::span() const {
    // Rounds up to whole boards: 8 relays take one address, 9 to 16 take two.
    return relays.empty() ? 1 : static_cast<int>((relays.size() + 7) / 8);
}

SimBus::SimBus() {
    // Both get their full size here; writeDisplay overwrites in place and does not lengthen the
    // display.
    m_clock.display.assign(kDisplayBytes, ' ');
    m_clock.schedules.assign(kScheduleBytes, 0);
}

bool SimBus::load(const std::string& path, std::string& error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path;
        return false;
    }
    return parse(file.readAll().toStdString(), error);
}

bool SimBus::parse(const std::string& json, std::string& error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
    if (!document.isObject()) {
        error = "not a bus: " + parseError.errorString().toStdString();
        return false;
    }
    const QJsonObject clock = document.object().value("clock").toObject();
    m_clock.passwords = readTexts(clock.value("passwords"));
    m_clock.masterPasswords = readTexts(clock.value("masterPasswords"));
    const std::vector<std::string> rows = readTexts(clock.value("display"));
    for (size_t row = 0; row < rows.size(); ++row)
        writeDisplay(row * 21, rows[row].substr(0, 21));
    if (!readSchedules(clock.value("schedules"), m_clock.schedules, error)) {
        error = "clock: " + error;
        return false;
    }
    for (const QJsonValue& value : document.object().value("modules").toArray()) {
        SimModule module;
        // A bad module ends the parse, but the clock data and the modules before it stay in the
        // bus.
        if (!readModule(value.toObject(), module, error))
            return false;
        add(std::move(module));
    }
    return true;
}

void SimBus::add(SimModule module) {
    const int address = module.address;
    // A second module with the same first address replaces the one before it.
    m_modules[address] = std::move(module);
}

const SimModule* SimBus::at(int address) const {
    const auto it = m_modules.find(address);
    return it == m_modules.end() ? nullptr : &it->second;
}

SimModule* SimBus::holding(int address) {
    // as_const selects the const overload, without which this would call itself. Casting the const
    // away is allowed because m_modules is not const in this overload.
    return const_cast<SimModule*>(std::as_const(*this).holding(address));
}

const SimModule* SimBus::holding(int address) const {
    // Finds the first module that starts after address and steps back to the one at or before it.
    // With a module of span 2 at 10, address 11 steps back to 10 and matches (11 < 12), while 12
    // gives none.
    auto it = m_modules.upper_bound(address);
    if (it == m_modules.begin())
        return nullptr;
    --it;
    return address < it->first + it->second.span() ? &it->second : nullptr;
}

void SimBus::writeDisplay(size_t at, const std::string& text) {
    if (at >= m_clock.display.size())
        return;
    // Cuts the text to the room left, so the display keeps its length: 21 characters written at
    // 160 lose all but the first 8.
    const std::string part = text.substr(0, m_clock.display.size() - at);
    m_clock.display.replace(at, part.size(), part);
}

} // namespace sim
