/*
 * Plays an interface card for the tests: it takes the PC's lines from the simulator, records and
 * checks the packets in them, and returns the card's replies. answerLine cuts a line into packets,
 * answerPacket filters them, and answerCommand reads or changes the card's memory. Module pages
 * pass through one 512-byte buffer, so a client loads a page, selects a block of 16 bytes and then
 * reads it, or fills the buffer and then stores it. m_lock guards the state shared with the test's
 * thread; the functions below answerPacket expect it to be held already.
 */
#include "CardPeer.h"

#include "MemoryWindow.h"

#include <algorithm>
#include <cstdio>

namespace sim {

namespace {

constexpr int kPacedBaud = 115200;
constexpr uint8_t kDone = 0xE4;
constexpr uint8_t kAccepted = 0xA4;
constexpr uint8_t kOn = 0x80;
constexpr size_t kTruncatedDigits = 8;
constexpr size_t kRow = 21;
// Written in lowercase because the packet is lowered before the comparison. None of them ends in a
// valid check byte, so they must be recognised before that test or they would count as bad
// packets.
const char* const kControls[] = {"38d0", "38d108", "3820", "3821"};

int digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    // The cast matters because tolower is undefined for a negative char, which a byte above 0x7F
    // can be.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The packet's bytes; empty when its length is odd or a digit is not hexadecimal.
std::vector<uint8_t> decode(const Bytes& text) {
    std::vector<uint8_t> bytes;
    if (text.size() % 2 != 0)
        return bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return {};
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return bytes;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The optional sum covers only the data bytes, not the "3F0" in front. A lone 0xE4 without a sum
// becomes "3F0E4" and a CR.
Bytes answer(std::vector<uint8_t> bytes, bool withSum = false) {
    if (withSum)
        bytes.push_back(CardPeer::sum(bytes));
    return "3F0" + CardPeer::hex(bytes) + "\r";
}

} // namespace

// The line handler captures this, so the object has to stay where it is until the destructor
// unhooks it. Only a wire without datagrams gets a baud rate.
CardPeer::CardPeer(Simulator& simulator)
    : m_simulator(simulator), m_bUdp(simulator.wire<Wire>().datagrams()), m_clock(kClockBytes, '\0'),
      m_bufferBytes(kPageBytes, '\0') {
    if (!m_bUdp)
        m_simulator.setBaud(kPacedBaud);
    m_simulator.onLine([this](const Bytes& line) { return answerLine(line); });
}

CardPeer::~CardPeer() {
    // The handler goes first: if the empty call ran before it, a new line could still start an
    // answer after the call had returned.
    m_simulator.onLine(nullptr);
    m_simulator.call([] {}); // no answer of ours still runs on the simulator's thread
}

Bytes CardPeer::hex(const std::vector<uint8_t>& bytes) {
    Bytes text;
    char pair[3];
    for (const uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += pair;
    }
    return text;
}

uint8_t CardPeer::sum(const std::vector<uint8_t>& bytes) {
    unsigned total = 0;
    for (const uint8_t b : bytes)
        total += b;
    return static_cast<uint8_t>(total);
}

// Text shorter than 16 characters is filled up with blanks, so the packet is 22 bytes long
// whatever the input: five of header, 16 of text and the sum.
Bytes CardPeer::screenPacket(int block, const std::string& sixteen) {
    std::vector<uint8_t> bytes{0x38, 0x01, 0x00, 0x00, static_cast<uint8_t>(block)};
    for (size_t i = 0; i < 16; ++i)
        bytes.push_back(static_cast<uint8_t>(i < sixteen.size() ? sixteen[i] : ' '));
    bytes.push_back(sum(bytes));
    return hex(bytes);
}

Bytes CardPeer::statusPacket(const Screen& screen) {
    std::vector<uint8_t> bytes{0x38, 0x04, 0x00, 0x00, screen.cursorStart, screen.cursorEnd, screen.mode};
    // The indicators go out low byte first: 0x00000102 becomes 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(screen.indicators >> shift));
    bytes.push_back(sum(bytes));
    return hex(bytes);
}

void CardPeer::setOptions(const Options& options) {
    std::lock_guard guard(m_lock);
    m_options = options;
}

// Each of the three steps takes the lock for itself, so a packet from the PC may be answered
// between them. The screen is replaced whole, which puts cursor, mode and indicators back to their
// defaults, and is sent if the stream is on.
void CardPeer::load(const SimBus& bus) {
    loadModules(bus);
    setClockMemory(Bytes(bus.clock().schedules.begin(), bus.clock().schedules.end()));
    setScreen(Screen{.text = bus.clock().display});
}

void CardPeer::loadModules(const SimBus& bus) {
    std::lock_guard guard(m_lock);
    m_modules.clear();
    m_pages.clear();
    m_inputs.clear();
    m_relays.clear();
    for (const auto& [address, module] : bus.modules()) {
        m_modules[address] = Module{{module.type, module.size, module.count, module.lcp}};
        for (int page = 0; page < MemoryWindow::pagesOf(&module); ++page) {
            const std::vector<uint8_t> bytes = MemoryWindow::freshPage(bus, address, page);
            // Pages are keyed by their first 16-byte block, and 512 bytes make 32 blocks, so page
            // 2 is stored under 64.
            m_pages[{address, page * 32}] = Bytes(bytes.begin(), bytes.end());
        }
        for (size_t i = 0; i < module.inputs.size(); ++i)
            m_inputs[{address, int(i)}] = module.inputs[i];
        // Inputs stay under the module's first address, but relays are spread over boards of
        // eight: relay 10 of a module at address 5 is index 2 on board 6.
        for (size_t i = 0; i < module.relays.size(); ++i)
            m_relays[{address + int(i / 8), int(i % 8)}] = module.relays[i];
    }
}

void CardPeer::addModule(int address, std::array<uint8_t, 4> describe) {
    std::lock_guard guard(m_lock);
    m_modules[address] = Module{describe};
}

// The caller must hold m_lock. An absent page is created with zeros; the reference stays valid
// while other pages are added, but not once loadModules clears the map.
Bytes& CardPeer::pageLocked(int address, int block) {
    Bytes& page = m_pages[{address, block}];
    page.resize(kPageBytes, '\0');
    return page;
}

void CardPeer::setPage(int address, int block, const Bytes& bytes) {
    std::lock_guard guard(m_lock);
    pageLocked(address, block) = bytes;
    pageLocked(address, block).resize(kPageBytes, '\0');
}

Bytes CardPeer::page(int address, int block) const {
    std::lock_guard guard(m_lock);
    // Looks up with find because indexing the map would create the page, which a const method
    // cannot do.
    const auto it = m_pages.find({address, block});
    return it == m_pages.end() ? Bytes(kPageBytes, '\0') : it->second;
}

void CardPeer::holdPage(int address, int block) {
    std::lock_guard guard(m_lock);
    m_bufferBytes = pageLocked(address, block);
    m_buffer = Buffer{true, address, block};
    m_nBusyLeft = 0;
}

void CardPeer::setClockMemory(const Bytes& bytes) {
    std::lock_guard guard(m_lock);
    m_clock = bytes;
    m_clock.resize(kClockBytes, '\0');
}

Bytes CardPeer::clockMemory() const {
    std::lock_guard guard(m_lock);
    return m_clock;
}

// The state is stored as given, and a query packet for this input returns the same byte.
void CardPeer::setInput(int address, int index, uint8_t state) {
    std::lock_guard guard(m_lock);
    m_inputs[{address, index}] = state;
}

int CardPeer::relay(int board, int index) const {
    std::lock_guard guard(m_lock);
    const auto it = m_relays.find({board, index});
    return it == m_relays.end() ? -1 : it->second;
}

void CardPeer::setRelay(int board, int index, bool on) {
    std::lock_guard guard(m_lock);
    m_relays[{board, index}] = on ? 1 : 0;
}

// The lines are built under the lock, so they match the screen just stored, and sent after its
// release, so that m_lock, which the answers need too, is not held during the send.
void CardPeer::setScreen(const Screen& screen) {
    Bytes lines;
    {
        std::lock_guard guard(m_lock);
        const Screen before = m_screen;
        m_screen = screen;
        if (m_bStreaming)
            lines = screenLinesLocked(before, false);
    }
    if (!lines.empty())
        m_simulator.send(lines);
}

// The blocks that differ from before (all of them when asked), then the status packet.
Bytes CardPeer::screenLinesLocked(const Screen& before, bool all) const {
    Bytes lines;
    for (size_t at = 0; at < m_screen.text.size(); at += 16) {
        const std::string block = m_screen.text.substr(at, 16);
        // A block that the earlier text did not fill completely counts as changed. With 42
        // characters the third block would need 48, so it is sent each time.
        if (all || before.text.size() < at + 16 || before.text.substr(at, 16) != block)
            lines += screenPacket(static_cast<int>(at / 16), block) + "\r";
    }
    return lines + statusPacket(m_screen) + "\r";
}

// The line waits until a packet gets a non-empty reply; packets that are taken in silence do not
// use it up.
void CardPeer::injectBeforeAnswer(const Bytes& line) {
    std::lock_guard guard(m_lock);
    m_inject = line + "\r";
}

void CardPeer::sendLine(const Bytes& line) {
    m_simulator.send(line + "\r");
}

void CardPeer::answerFrom(UdpWire::Source source) {
    // The wire is changed from within a simulator call, on the thread that also runs the answers.
    if (m_bUdp)
        m_simulator.call([this, source] { m_simulator.wire<UdpWire>().setSource(source); });
}

std::vector<Bytes> CardPeer::packets() const {
    std::lock_guard guard(m_lock);
    return m_packets;
}

int CardPeer::count(const Bytes& text) const {
    std::lock_guard guard(m_lock);
    return static_cast<int>(std::count(m_packets.begin(), m_packets.end(), text));
}

int CardPeer::badPackets() const {
    std::lock_guard guard(m_lock);
    return m_nBad;
}

std::vector<uint8_t> CardPeer::keys() const {
    std::lock_guard guard(m_lock);
    return m_keys;
}

std::vector<uint8_t> CardPeer::inputTests(int address) const {
    std::lock_guard guard(m_lock);
    const auto it = m_inputTests.find(address);
    return it == m_inputTests.end() ? std::vector<uint8_t>() : it->second;
}

bool CardPeer::streaming() const {
    std::lock_guard guard(m_lock);
    return m_bStreaming;
}

// A pty brings one packet a line; a datagram may hold several, separated by CR.
Bytes CardPeer::answerLine(const Bytes& line) {
    Bytes answers;
    size_t from = 0;
    // The bound includes line.size() so that the last piece, which has no CR, ends the loop by
    // moving from past the end. Empty pieces, such as the one after a final CR, are skipped.
    while (from <= line.size()) {
        size_t cr = line.find('\r', from);
        if (cr == Bytes::npos)
            cr = line.size();
        Bytes text = line.substr(from, cr - from);
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        if (!text.empty())
            answers += answerPacket(text);
        from = cr + 1;
    }
    return answers;
}

Bytes CardPeer::answerPacket(const Bytes& text) {
    std::lock_guard guard(m_lock);
    // Has to be read before the push, or the packet would be compared with itself. It is the
    // packet directly before, of whatever kind, so another one in between makes a repeated switch
    // packet count as a command again.
    const Bytes previous = m_packets.empty() ? Bytes() : m_packets.back();
    m_packets.push_back(text);
    if (std::find(std::begin(kControls), std::end(kControls), lower(text)) != std::end(kControls))
        return {};
    std::vector<uint8_t> bytes = decode(text);
    // The size test comes first because back() needs a byte to look at; it also covers the empty
    // result decode gives for odd or non-hexadecimal text.
    if (bytes.size() < 2 || bytes.back() != sum({bytes.begin(), bytes.end() - 1})) {
        ++m_nBad;
        return {};
    }
    bytes.pop_back();
    // The switch packet comes twice on one line; its repeat is no new command.
    if (bytes[0] == 0x05 && lower(text) == lower(previous))
        return m_options.twoSwitchAnswers ? answer({kDone}) : Bytes();
    Bytes reply = answerCommand(bytes);
    if (!reply.empty() && !m_inject.empty()) {
        reply = m_inject + reply;
        m_inject.clear();
    }
    return reply;
}

// The check byte is already gone, so the sizes compared here count the command byte and its
// arguments only. An unknown command, or a known one of the wrong length, falls through to an
// empty reply.
Bytes CardPeer::answerCommand(const std::vector<uint8_t>& p) {
    const auto is = [&](std::initializer_list<uint8_t> head) {
        return p.size() >= head.size() && std::equal(head.begin(), head.end(), p.begin());
    };
    if (is({0x38, 0x06, 0x00}) && p.size() == 4)
        return readKey(p);
    if (is({0x37}) && p.size() == 2)
        return answerDescribe(p[1]);
    if (is({0x47, 0x01}) && p.size() == 2)
        return answerStatus();
    if (is({0x47, 0x00}) && p.size() == 2) {
        m_buffer.bLoaded = false;
        return answer({0x00, kAccepted});
    }
    if (is({0x46}) && p.size() == 5 && p[2] == 0x20)
        return answerLoad(p);
    // Selects what the next read packet returns: second byte 0x80 means clock memory, 0x85 the
    // page buffer. The choice stays in force until the next select packet.
    if ((is({0x0E, 0x85}) || is({0x0E, 0x80})) && p.size() == 3) {
        m_bClockSelected = p[1] == 0x80;
        m_nSelected = p[2];
        return answer({kDone});
    }
    if (is({0x0F, 0x80, 0x10}) && p.size() == 3)
        return answerRead();
    // Three bytes of header and 16 of data. The limit of 32 keeps the copy inside the buffer:
    // block 31 fills bytes 496 to 511. The page itself changes only when a store packet follows.
    if (is({0x10, 0x85}) && p.size() == 19 && p[2] < 32) {
        std::copy(p.begin() + 3, p.end(), m_bufferBytes.begin() + p[2] * 16);
        return answer({kDone});
    }
    // An input that was never set is created here and answers 0.
    if (is({0x2E}) && p.size() == 3)
        return answer({m_inputs[{p[1], p[2]}]});
    if (is({0x2D}) && p.size() == 3) {
        m_inputTests[p[1]].push_back(p[2]);
        return answer({kDone});
    }
    // The low three bits pick the relay on the board. Reading does not create an entry, so relay()
    // still reports -1 for one that was never set.
    if (is({0x08}) && p.size() == 3) {
        const auto it = m_relays.find({p[1], p[2] & 7});
        const uint8_t state = it == m_relays.end() ? 0 : static_cast<uint8_t>(it->second);
        return answer({state, state});
    }
    // Bit 7 says on or off and the low three bits name the relay: 0x83 switches relay 3 on, 0x03
    // switches it off.
    if (is({0x05}) && p.size() == 3) {
        m_relays[{p[1], p[2] & 7}] = (p[2] & kOn) != 0 ? 1 : 0;
        return answer({kDone});
    }
    return {};
}

// The first keep-alive starts the stream; a press shows its keys on the second row, as the
// clock does.
Bytes CardPeer::readKey(const std::vector<uint8_t>& p) {
    m_keys.push_back(p[3]);
    if (!m_bStreaming) {
        if (p[3] != 0xFF)
            return {};
        m_bStreaming = true;
        return screenLinesLocked(m_screen, true);
    }
    if (p[3] == 0xFF || m_screen.text.size() < 2 * kRow)
        return {};
    const Screen before = m_screen;
    m_screen.text.replace(kRow, kRow, keyRow(p[3]));
    return screenLinesLocked(before, false);
}

Bytes CardPeer::answerDescribe(int address) {
    const auto it = m_modules.find(address);
    std::vector<uint8_t> bytes(4, 0);
    if (it != m_modules.end())
        bytes.assign(it->second.describe.begin(), it->second.describe.end());
    // An empty address answers with a check byte that does not hold.
    bytes.push_back(static_cast<uint8_t>(sum(bytes) + (it == m_modules.end() ? 0xFF : 0)));
    if (address == m_options.wrongCheckAt)
        ++bytes.back();
    // The reply ends in CR, so the last digit sits two from the end; removing that one leaves an
    // odd number of digits on a line that is still terminated.
    Bytes reply = answer(bytes);
    if (address == m_options.shortDescribeAt)
        reply.erase(reply.size() - 2, 1);
    return reply;
}

// Byte 0: 0 idle; bytes 1..3: module, 0x20 and block in the buffer; byte 5: 0xFF once there.
Bytes CardPeer::answerStatus() {
    if (m_options.otherPage)
        return answer({0x01, 0x7E, 0x20, 0x60, 0x00, 0xFF}, true);
    if (!m_buffer.bLoaded)
        return answer({0, 0, 0, 0, 0, 0}, true);
    const auto address = static_cast<uint8_t>(m_buffer.address);
    const auto block = static_cast<uint8_t>(m_buffer.block);
    const bool busy = m_nBusyLeft > 0;
    // Each status answer uses up one busy poll: with busyPolls at 2, the first two end in 0x00 and
    // the third in 0xFF.
    m_nBusyLeft -= busy ? 1 : 0;
    return answer({0x01, address, 0x20, block, 0x00, static_cast<uint8_t>(busy ? 0x00 : 0xFF)}, true);
}

// Byte 4 is 0 to load the page into the buffer, 1 to store the buffer as the page.
Bytes CardPeer::answerLoad(const std::vector<uint8_t>& p) {
    // Only a load is swallowed; a store still goes through and is answered.
    if (p[4] == 0 && m_options.silentLoad)
        return {};
    Bytes& page = pageLocked(p[1], p[3]);
    if (p[4] == 0)
        m_bufferBytes = page;
    else
        page = m_bufferBytes;
    // A store also leaves the buffer marked as holding the page it wrote, and both directions
    // start the busy count anew.
    m_buffer = Buffer{true, p[1], p[3]};
    m_nBusyLeft = m_options.busyPolls;
    return answer({0x00, kAccepted});
}

Bytes CardPeer::answerRead() {
    const Bytes* source = &m_bufferBytes;
    size_t at = static_cast<size_t>(m_nSelected & 31) * 16;
    if (m_bClockSelected) {
        source = &m_clock;
        // Clock blocks are numbered from 32, so block 33 starts at byte 16. The clamp keeps other
        // numbers inside the memory: those below 32 read the first block, those above 159 the
        // last, at byte 2032.
        at = static_cast<size_t>(std::clamp(m_nSelected - kClockFirstBlock, 0, kClockBytes / 16 - 1)) * 16;
    }
    const std::vector<uint8_t> bytes(source->begin() + static_cast<long>(at),
                                     source->begin() + static_cast<long>(at) + 16);
    Bytes reply = answer(bytes, true);
    if (m_options.truncatedReads > 0) {
        --m_options.truncatedReads;
        // Cuts the digits just before the CR: of the 34 for 16 bytes and their sum, 26 remain.
        reply.erase(reply.size() - 1 - kTruncatedDigits, kTruncatedDigits);
    }
    return reply;
}

} // namespace sim
