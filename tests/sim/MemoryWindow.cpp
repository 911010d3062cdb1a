/*
 * Answers the command lines that reach the clock's memory. Window commands drive a small state
 * machine that copies whole pages between m_pages and the one window buffer, while chunk reads and
 * writes touch only that buffer or the schedules. Changing a page therefore takes an open polled
 * until done, chunk writes, a store, and more opens until the copy back is done; a release frees
 * the window. A line with a wrong length or sum gets an empty answer.
 */
#include "MemoryWindow.h"

#include "ClockPeer.h"

#include <cstdio>
#include <cstring>

namespace sim {

namespace {

constexpr const char* kEnd = "\r\n";
enum { OpStatus = 0, OpStore = 1, OpOpen = 2, OpRelease = 3 };
enum { WindowFree = 0x10, WindowBusy = 0x11, WindowHolds = 0x12 };

// The total isn't reduced here: a read reply masks it to 16 bits, a write compares it whole. The
// cast makes bytes from 0x80 up count as negative on every platform.
int signedSum(const Bytes& text, size_t n) {
    int total = 0;
    for (size_t i = 0; i < n && i < text.size(); ++i)
        total += static_cast<signed char>(text[i]);
    return total;
}

std::string hex4(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

bool startsWith(const Bytes& line, const char* prefix) {
    return line.rfind(prefix, 0) == 0;
}

} // namespace

uint8_t MemoryWindow::pattern(int address, int page, int offset) {
    uint32_t h = uint32_t(address) * 2654435761u ^ uint32_t(page) * 40503u ^ uint32_t(offset) * 2246822519u;
    h ^= h >> 13;
    h *= 3266489917u;
    return uint8_t(h >> 16);
}

std::vector<uint8_t> MemoryWindow::freshPage(const SimBus& bus, int address, int page) {
    std::vector<uint8_t> bytes(kPage);
    for (int i = 0; i < kPage; ++i)
        bytes[size_t(i)] = pattern(address, page, i);
    const SimModule* module = bus.at(address);
    if (!module)
        return bytes;
    for (const MemoryWrite& write : module->contents) {
        for (size_t i = 0; i < write.bytes.size(); ++i) {
            // Contents are placed by their offset from the start of page 0, so 4 bytes at 510 put
            // two at the end of page 0 and two at the start of page 1.
            const int offset = write.offset + int(i) - page * kPage;
            if (offset >= 0 && offset < kPage)
                bytes[size_t(offset)] = write.bytes[i];
        }
    }
    return bytes;
}

int MemoryWindow::pagesOf(const SimModule* module) {
    if (!module)
        return 0;
    switch (module->type % 16) {
    case 3:
        return module->span();
    case 2:
        return 0;
    case 1:
        return module->count >= 0x51 && module->count <= 0x53 ? 2 : 1;
    default:
        return 0;
    }
}

// A page is built on first use and kept from then on. References into a std::map survive later
// insertions.
std::vector<uint8_t>& MemoryWindow::pageRef(int address, int page) {
    auto [it, added] = m_pages.try_emplace({address, page});
    if (added)
        it->second = freshPage(m_bus, address, page);
    return it->second;
}

std::vector<uint8_t> MemoryWindow::page(int address, int page) {
    if (page < 0 || page >= pagesOf(address))
        return {};
    return pageRef(address, page);
}

bool MemoryWindow::answers(const Bytes& line) const {
    return startsWith(line, "MR") || startsWith(line, "NK5A") || startsWith(line, "NKB1");
}

// Call it only for a line that answers() accepts, since whatever isn't a window or read line is
// taken as a write.
Bytes MemoryWindow::answer(const Bytes& line) {
    if (startsWith(line, "MR"))
        return answerWindow(line);
    if (startsWith(line, "NK5A"))
        return answerRead(line);
    return answerWrite(line);
}

// Commands the fault doesn't bear on leave the count alone: with BusyStore set for 1 command, a
// status passes, the next store is answered busy and the one after works. A negative count never
// runs out.
MemoryWindow::Fault MemoryWindow::takeFault(int op) {
    const bool bears = [&] {
        switch (m_fault) {
        case Fault::AlreadyHolds:
        case Fault::BusyStatus:
            return op == OpStatus;
        case Fault::StoreRefused:
        case Fault::BusyStore:
            return op == OpStore;
        default:
            return m_fault != Fault::None;
        }
    }();
    if (!bears || m_nFaultCommands == 0)
        return Fault::None;
    if (m_nFaultCommands > 0)
        --m_nFaultCommands;
    return m_fault;
}

// "y", address, status, 06, 00, address, 20, block, 00, done (FF) or not (00), sum.
Bytes MemoryWindow::windowReply(int address, int status, int block, bool done, Fault fault) {
    const int shown = fault == Fault::HeaderMismatch ? block + 1 : block;
    std::string text = "y" + ClockPeer::hex(address) + ClockPeer::hex(status) + "0600" +
                       ClockPeer::hex(address) + "20" + ClockPeer::hex(shown) + "00";
    if (fault != Fault::ShortReply)
        text += ClockPeer::hex(done ? 0xFF : 0x00);
    // The sum is taken after the fault went in, so a short or mismatched reply still carries a
    // matching sum.
    return text + ClockPeer::hex(ClockPeer::sum(text)) + kEnd;
}

// "MR", address twice, "20", block, op, sum.
Bytes MemoryWindow::answerWindow(const Bytes& line) {
    const int address = ClockPeer::hexField(line, 2, 2);
    const int block = ClockPeer::hexField(line, 8, 2);
    const int op = ClockPeer::hexField(line, 10, 2);
    if (line.size() != 14 || address < 0 || block < 0 || op < 0 ||
        ClockPeer::hexField(line, 4, 2) != address ||
        ClockPeer::hexField(line, 12, 2) != ClockPeer::sum(line.substr(0, 12)))
        return Bytes();
    ++m_nWindowCommands;
    // Blocks 0..31 belong to page 0, 32..63 to page 1.
    const int page = block / 32;
    const Fault fault = takeFault(op);
    const auto reply = [&](int status, bool done) {
        return windowReply(address, status, block, done, fault);
    };
    switch (op) {
    case OpStatus:
        if (fault == Fault::AlreadyHolds) {
            // The window is really filled, so that chunk reads without an open give this page;
            // m_state stays as it was.
            m_window = pageRef(address, page);
            return reply(WindowHolds, true);
        }
        if (fault == Fault::BusyStatus)
            return reply(WindowBusy, true);
        return reply(m_state == State::Idle ? WindowFree : WindowBusy, true);
    case OpOpen:
        // Only an open from Idle sets the address and block that a later store goes back to.
        if (m_state == State::Idle) {
            m_state = State::Opening;
            m_nAddress = address;
            m_nBlock = block;
            m_nCountdown = m_nBusyPolls;
        }
        // With 2 busy polls, two opens answer not done and the third does the copy. Until then the
        // copy's target keeps its old bytes.
        if (m_nCountdown > 0) {
            --m_nCountdown;
            return reply(WindowBusy, false);
        }
        if (m_state == State::Opening) {
            m_window = pageRef(address, page);
            m_state = State::Open;
        } else if (m_state == State::Storing) {
            pageRef(m_nAddress, m_nBlock / 32) = m_window;
            m_state = State::Open;
        }
        return reply(WindowBusy, true);
    case OpStore:
        if (fault == Fault::StoreRefused)
            return reply(WindowHolds, true);
        if (fault == Fault::BusyStore)
            return reply(WindowBusy, true);
        // Nothing is copied yet; the opens that follow do it, so a release before that drops the
        // store.
        m_state = State::Storing;
        m_nCountdown = m_nBusyPolls;
        return reply(WindowFree, true);
    case OpRelease:
        m_state = State::Idle;
        return reply(WindowBusy, true);
    default:
        return Bytes();
    }
}

uint8_t* MemoryWindow::at(int memoryAddress) {
    // The whole chunk has to fit: 0x7FC0 is the last address the window takes, 0xF9C0 the last for
    // the schedules.
    if (memoryAddress >= kWindowBase && memoryAddress + kChunk <= kWindowBase + kPage)
        return m_window.data() + (memoryAddress - kWindowBase);
    if (memoryAddress >= kScheduleBase && memoryAddress + kChunk <= kScheduleBase + kSchedules)
        return m_schedules.data() + (memoryAddress - kScheduleBase);
    return nullptr;
}

// "NK5A", address, sum -> "<", 64 bytes in hexadecimal, the 16-bit sum of all before.
Bytes MemoryWindow::answerRead(const Bytes& line) {
    const int address = ClockPeer::hexField(line, 4, 4);
    if (line.size() != 10 || address < 0 ||
        ClockPeer::hexField(line, 8, 2) != ClockPeer::sum(line.substr(0, 8)))
        return Bytes();
    const uint8_t* bytes = at(address);
    if (!bytes)
        return Bytes();
    std::string text = "<";
    for (int i = 0; i < kChunk; ++i)
        text += ClockPeer::hex(bytes[i]);
    return text + hex4(signedSum(text, text.size()) & 0xFFFF) + kEnd;
}

// "NKB1", address, 64 bytes in hexadecimal, the whole sum of all before as four digits or more.
Bytes MemoryWindow::answerWrite(const Bytes& line) {
    constexpr size_t kData = 8 + 2 * kChunk;
    const int address = ClockPeer::hexField(line, 4, 4);
    uint8_t* bytes = address < 0 ? nullptr : at(address);
    // The data ends at character 136, where the sum starts; testing the length first keeps substr
    // within the line.
    if (!bytes || line.size() < kData + 4 || line.substr(kData) != hex4(signedSum(line, kData)))
        return Bytes();
    for (int i = 0; i < kChunk; ++i) {
        const int value = ClockPeer::hexField(line, 8 + 2 * size_t(i), 2);
        if (value < 0)
            return Bytes();
        bytes[i] = uint8_t(value);
    }
    return Bytes("<OK") + kEnd;
}

} // namespace sim
