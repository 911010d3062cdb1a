/*
 * Plays the clock at the far end of a line: it answers a call, checks the login, and then reads or
 * changes the simulated bus on command. The framer cuts incoming bytes into lines, answerLine
 * sorts them by login state, and the handlers return the reply for the simulator to send. While
 * the client has the screen switched on, display changes send frames outside that exchange. m_lock
 * guards the bus and the session state, since tests may call in while an answer runs on the
 * simulator's thread; the answer functions expect it to be held.
 */
#include "ClockPeer.h"

#include <algorithm>
#include <cstdio>

namespace sim {

namespace {

constexpr const char* kEnd = "\r\n";
constexpr size_t kKeyLine = 5; // "K", mask, complement, CR, LF

bool startsWith(const Bytes& line, const char* prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the line is
    // not scanned.
    return line.rfind(prefix, 0) == 0;
}

// A command whose last two characters are the sum of the ones before them.
bool sumChecks(const Bytes& line) {
    // hexField gives -1 for a bad digit, which equals no sum, so malformed digits fail here as
    // well. Lowercase digits count as bad.
    return line.size() > 2 &&
           ClockPeer::hexField(line, line.size() - 2) == ClockPeer::sum(line.substr(0, line.size() - 2));
}

// For "x03" the characters add up to 0xDB, so the line sent is "x03DB" with CR and LF.
Bytes withSum(const std::string& text) {
    return text + ClockPeer::hex(ClockPeer::sum(text)) + kEnd;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

ClockPeer::ClockPeer(Simulator& simulator, SimBus bus) : m_simulator(simulator), m_bus(std::move(bus)) {
    // The framer is set before the handler, so the first line handed to answerLine has already
    // been cut by the clock's own rules.
    m_simulator.setFramer(&ClockPeer::framer);
    m_simulator.onLine([this](const Bytes& line) { return answerLine(line); });
}

ClockPeer::~ClockPeer() {
    // Unhooking comes before the empty call, so that no further answer can begin once the call has
    // returned.
    m_simulator.onLine(nullptr);
    m_simulator.call([] {}); // no answer of ours still runs on the simulator's thread
}

// Returns -1 when the field runs past the end of the line or holds anything but digits and
// uppercase A to F. Callers can therefore read fields before they check the line's length.
int ClockPeer::hexField(const Bytes& line, size_t pos, size_t digits) {
    if (pos + digits > line.size())
        return -1;
    int value = 0;
    for (size_t i = pos; i < pos + digits; ++i) {
        const char c = line[i];
        const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

std::string ClockPeer::hex(int value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

uint8_t ClockPeer::sum(const std::string& text) {
    int total = 0;
    for (const char c : text)
        total += static_cast<signed char>(c);
    return static_cast<uint8_t>(total);
}

// Key lines are cut by length, not at the CR, because a mask or its complement may itself be a CR
// or LF. A false return leaves the partial key line in the buffer until all five bytes are there;
// the line handed on has three, without the CR and LF.
bool ClockPeer::framer(Bytes& buffer, Bytes& line) {
    while (!buffer.empty() && buffer.front() == '\n')
        buffer.erase(0, 1);
    if (!buffer.empty() && buffer.front() == 'K') {
        if (buffer.size() < kKeyLine)
            return false;
        line = buffer.substr(0, 3);
        buffer.erase(0, kKeyLine);
        return true;
    }
    return Simulator::crFramer(buffer, line);
}

// ---- Test side

void ClockPeer::setAnswer(Answer answer, Millis late) {
    std::lock_guard guard(m_lock);
    m_answer = answer;
    m_late = late;
}

bool ClockPeer::loggedIn() const {
    std::lock_guard guard(m_lock);
    return m_bLoggedIn;
}

bool ClockPeer::streaming() const {
    std::lock_guard guard(m_lock);
    return m_bStreaming;
}

int ClockPeer::relay(int address, int index) const {
    std::lock_guard guard(m_lock);
    const SimModule* module = m_bus.holding(address);
    if (!module)
        return -1;
    // Counts relays from the module's first address, eight to a board: index 3 on the second board
    // is relay 11. A negative result turns into a huge size_t and fails the bounds test.
    const size_t relay = static_cast<size_t>((address - module->address) * 8 + index);
    return relay < module->relays.size() ? module->relays[relay] : -1;
}

int ClockPeer::input(int address, int index) const {
    std::lock_guard guard(m_lock);
    const SimModule* module = m_bus.at(address);
    return module && static_cast<size_t>(index) < module->inputs.size()
               ? module->inputs[static_cast<size_t>(index)]
               : -1;
}

int ClockPeer::commands(int address, int index) const {
    std::lock_guard guard(m_lock);
    const auto it = m_commands.find({address, index});
    return it == m_commands.end() ? 0 : it->second;
}

std::string ClockPeer::display() const {
    std::lock_guard guard(m_lock);
    return m_bus.clock().display;
}

std::vector<uint8_t> ClockPeer::keys() const {
    std::lock_guard guard(m_lock);
    return m_keys;
}

int ClockPeer::badKeyLines() const {
    std::lock_guard guard(m_lock);
    return m_nBadKeys;
}

// The session is closed before the line goes out, so a client that reacts to it at once already
// finds itself logged out.
void ClockPeer::hangUp(const std::string& line) {
    {
        std::lock_guard guard(m_lock);
        m_bLoggedIn = false;
        m_bStreaming = false;
    }
    m_simulator.send(line + kEnd);
}

void ClockPeer::restart() {
    hangUp("AT");
}

void ClockPeer::writeDisplay(size_t at, const std::string& text) {
    std::lock_guard guard(m_lock);
    m_bus.writeDisplay(at, text);
    displayChangedLocked();
}

std::string ClockPeer::frame() const {
    std::lock_guard guard(m_lock);
    return frameLocked();
}

// Nine characters come before the display text: "DD", two for the cursor, the mode and four for
// the indicators. The caller must hold m_lock.
std::string ClockPeer::frameLocked() const {
    std::string frame = "DD";
    frame += static_cast<char>(0xFF); // no cursor
    frame += static_cast<char>(0xFF);
    frame += '0';
    frame += std::string(4, '\0'); // no indicators
    return frame + m_bus.clock().display;
}

// Frames leave at least the frame gap apart.
void ClockPeer::displayChangedLocked() {
    if (!m_bStreaming)
        return;
    m_simulator.sendSpaced(frameLocked() + kEnd, kFrameGap);
}

// ---- The clock's answers (the simulator's thread)

Bytes ClockPeer::answerLine(const Bytes& line) {
    std::lock_guard guard(m_lock);
    // A call is answered even during a session. "PW" is a login only before one; afterwards such a
    // line goes on to the commands.
    if (line == "RING")
        return answerCall();
    if (startsWith(line, "PW") && !m_bLoggedIn)
        return answerLogin(line);
    if (!m_bLoggedIn)
        return Bytes();
    return answerCommand(line);
}

Bytes ClockPeer::answerCall() {
    switch (m_answer) {
    case Answer::Prompt:
        return Bytes("ATA") + kEnd;
    case Answer::Late:
        // The prompt is left with the simulator to send later, and the empty return means that
        // nothing goes out now.
        m_simulator.sendAfter(m_late, Bytes("ATA") + kEnd);
        return Bytes();
    case Answer::Restart:
        return Bytes("AT") + kEnd;
    case Answer::Never:
        break;
    }
    return Bytes();
}

// "PW", up to six password characters, four sum characters '0' + nibble, high first.
Bytes ClockPeer::answerLogin(const Bytes& line) {
    if (line.size() < 6 || line.size() > 12)
        return Bytes();
    const std::string password = line.substr(2, line.size() - 6);
    int total = 0;
    // Characters above 0x7F count as negative, and here it shows, because 16 bits of the total are
    // used: 0xE4 adds -28, which reaches into the upper digits.
    for (const char c : password)
        total += static_cast<signed char>(c);
    std::string expected;
    // Nibbles above 9 run on past '9' rather than to letters: "ABC" adds up to 0xC6 and gives
    // "00<6".
    for (const int shift : {12, 8, 4, 0})
        expected += static_cast<char>('0' + ((total >> shift) & 0xF));
    if (line.compare(line.size() - 4, 4, expected) != 0)
        return Bytes();
    const auto has = [&](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), password) != list.end();
    };
    const SimClock& clock = m_bus.clock();
    if (!has(clock.passwords) && !has(clock.masterPasswords))
        return Bytes("LOGIN DENIED") + kEnd;
    m_bLoggedIn = true;
    // A password found in both lists gets the master reply.
    return Bytes(has(clock.masterPasswords) ? kMasterReply : kLoginReply) + kEnd;
}

// The prefixes are matched exactly, the words further down in either case. Memory commands are
// tried before key lines, and what nothing recognises ends in the empty reply.
Bytes ClockPeer::answerCommand(const Bytes& line) {
    if (startsWith(line, "RY00"))
        return answerScan(line);
    if (startsWith(line, "RL02"))
        return answerRelayState(line);
    if (startsWith(line, "SL03"))
        return answerSwitch(line);
    if (startsWith(line, "CMD16032"))
        return answerInput(line);
    if (m_memory.answers(line))
        return m_memory.answer(line);
    if (line.size() == 3 && line[0] == 'K') {
        readKeys(line);
        return Bytes();
    }
    const std::string word = upper(line);
    if (word == "SCON") {
        m_bStreaming = true;
        // Sends a first frame at once, so the client need not wait for a change. The flag has to
        // be set before this or nothing is sent.
        displayChangedLocked();
    } else if (word == "SCOFF") {
        m_bStreaming = false;
    } else if (word == "NO CARRIER") {
        m_bLoggedIn = false;
        m_bStreaming = false;
        return Bytes("END SESSION") + kEnd;
    }
    return Bytes(); // "P" keeps the line alive and gets no answer
}

// "RY00", address, sum -> "y00", address, "00", T, S, N, M, sum. Free addresses and the
// further addresses of a module answer zeros.
Bytes ClockPeer::answerScan(const Bytes& line) {
    const int address = hexField(line, 4);
    if (line.size() != 8 || !sumChecks(line) || address < 0)
        return Bytes();
    // Uses at() where the relay commands use holding(), so that only a module's first address
    // describes it.
    const SimModule* module = m_bus.at(address);
    std::string reply = "y00" + hex(address) + "00";
    if (module)
        reply += hex(module->type) + hex(module->size) + hex(module->count) + hex(module->lcp);
    else
        reply += "00000000";
    return withSum(reply);
}

// "RL02", board address, relay 0..7, sum -> "x02", state byte (the probe bits and bit 0 on), sum.
Bytes ClockPeer::answerRelayState(const Bytes& line) {
    const int address = hexField(line, 4);
    const int index = hexField(line, 6);
    if (line.size() != 10 || !sumChecks(line) || address < 0 || index < 0 || index > 7)
        return Bytes();
    const SimModule* module = m_bus.holding(address);
    if (!module)
        return Bytes();
    const size_t relay = static_cast<size_t>((address - module->address) * 8 + index);
    if (relay >= module->relays.size())
        return Bytes();
    // The relay's state is merged into the probe bits: probe bits of 0x40 with the relay on would
    // give 0x41.
    return withSum("x02" + hex(module->probe | module->relays[relay]));
}

// "SL03", board address, relay 0..7 plus 0x80 to switch on, sum -> "x03", sum.
Bytes ClockPeer::answerSwitch(const Bytes& line) {
    const int address = hexField(line, 4);
    const int command = hexField(line, 6);
    if (line.size() != 10 || !sumChecks(line) || address < 0 || command < 0 || (command & 0x7F) > 7)
        return Bytes();
    SimModule* module = m_bus.holding(address);
    if (!module)
        return Bytes();
    // Bit 7 is the direction and the rest the relay: 0x85 switches relay 5 of that board on, 0x05
    // switches it off. The range test above has already refused relay numbers over 7.
    const size_t relay = static_cast<size_t>((address - module->address) * 8 + (command & 0x7F));
    if (relay >= module->relays.size())
        return Bytes();
    module->relays[relay] = (command & 0x80) ? 1 : 0;
    return withSum("x03");
}

// "CMD16032E" or "CMD16032D", address, input (no sum) -> "ANSW1601" and the state byte, or
// "E4" for an accepted command, which is counted.
Bytes ClockPeer::answerInput(const Bytes& line) {
    const int address = hexField(line, 9);
    const int index = hexField(line, 11);
    if (line.size() != 13 || address < 0 || index < 0)
        return Bytes();
    SimModule* module = m_bus.holding(address);
    // Inputs belong to the module's first address alone, so a further address that the module
    // holds counts as unknown.
    const bool known =
        module && module->address == address && static_cast<size_t>(index) < module->inputs.size();
    if (line[8] == 'E')
        return known ? "ANSW1601" + hex(module->inputs[static_cast<size_t>(index)]) + kEnd : Bytes();
    if (line[8] != 'D')
        return Bytes();
    // An unknown input gets a reply of 00 to a command, while a query for it gets no answer. An
    // accepted command is only counted; the input's stored state stays as it was.
    if (!known)
        return Bytes("ANSW160100") + kEnd;
    ++m_commands[{address, index}];
    return Bytes("ANSW1601E4") + kEnd;
}

// A key line with its complement right shows the pressed keys on the second row.
void ClockPeer::readKeys(const Bytes& line) {
    const uint8_t mask = static_cast<uint8_t>(line[1]);
    // The complement is cast back to one byte because ~ works on int: mask 0xFE must come with
    // 0x01. A line that fails is counted and its keys are not recorded.
    if (static_cast<uint8_t>(line[2]) != static_cast<uint8_t>(~mask)) {
        ++m_nBadKeys;
        return;
    }
    m_keys.push_back(mask);
    // 0xFF means no key is pressed; it is recorded but leaves the display alone.
    if (mask == 0xFF)
        return;
    // Rows are 21 characters wide, so offset 21 is the start of the second one.
    m_bus.writeDisplay(21, keyRow(mask));
    displayChangedLocked();
}

} // namespace sim
