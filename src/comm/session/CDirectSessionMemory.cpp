#include "comm/session/CDirectSession.h"

#include "comm/transfer/CModuleImage.h"

#include <cstring>
#include <vector>

// A page travels through a 512-byte window in the clock's memory: the window command asks the
// clock to fetch a module's page into it or to store it into the module, and memory reads and
// writes move it 64 bytes at a time. The clock's schedules are read and written directly.

namespace {

constexpr int kWindowBase = 0x7E00;
constexpr int kScheduleBase = 0xF200;
constexpr int kChunk = 64;
constexpr int kPageChunks = 8;
constexpr int kClockChunks = 32;
constexpr int kClockBytes = kClockChunks * kChunk;

enum EWindowOp { OpStatus = 0, OpStore = 1, OpOpen = 2, OpRelease = 3 };
enum EWindowState { WindowFree = 0x10, WindowBusy = 0x11, WindowHolds = 0x12 };
constexpr quint8 kFinished = 0xFF;

// A status or store reply carries r[0..2] at least; r[7] and r[8] need ten bytes.
constexpr int kShortWindowReply = 7;
constexpr int kHeaderWindowReply = 17;
constexpr int kFullWindowReply = 21;
// More than this the clock never sends; a longer line is not a window reply.
constexpr int kMaxWindowBytes = 1024;
constexpr int kReadReplyLength = 1 + 2 * kChunk + 4;

QByteArray Hex2(int value) {
    return QByteArray::number(value & 0xFF, 16).rightJustified(2, '0').toUpper();
}

QByteArray Hex4(quint32 value) {
    return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

QByteArray WindowLine(int address, int block, int op) {
    return CDirectSession::WithChecksum("MR" + Hex2(address) + Hex2(address) + "20" + Hex2(block) + Hex2(op));
}

QByteArray WindowPrefix(int address) {
    return "y" + Hex2(address);
}

// The bytes of a window reply when it is long enough and its last byte is the low byte of the
// sum of the characters before it; empty otherwise.
QByteArray DecodeWindow(const QByteArray& reply, int minLength) {
    const int n = int(reply.size() - 1) / 2;
    if (reply.size() < minLength || n < 1 || n > kMaxWindowBytes)
        return QByteArray();
    QByteArray bytes(n, 0);
    int pos = 1;
    for (int i = 0; i < n; ++i) {
        const quint32 value = CClockSession::HexByte(reply, pos);
        if (value > 0xFF)
            return QByteArray();
        bytes[i] = char(value);
    }
    if (quint8(bytes[n - 1]) != quint8(CClockSession::Checksum(reply, 1 + 2 * (n - 1))))
        return QByteArray();
    return bytes;
}

quint8 At(const QByteArray& r, int i) {
    return quint8(r[i]);
}

// r[0], r[1] busy, r[2], r[4], r[5] and r[6]; with the level byte r[7] too.
bool HeaderMatches(const QByteArray& r, int address, int block, bool withLevel) {
    return r.size() >= 10 && At(r, 0) == address && At(r, 1) == WindowBusy && At(r, 2) == 0x06 &&
           At(r, 4) == address && At(r, 5) == 0x20 && At(r, 6) == quint8(block) &&
           (!withLevel || At(r, 7) == 0x00);
}

bool ReadReplyCounts(const QByteArray& reply) {
    if (reply.size() != kReadReplyLength)
        return false;
    int pos = kReadReplyLength - 4;
    const quint32 high = CClockSession::HexByte(reply, pos);
    const quint32 low = CClockSession::HexByte(reply, pos);
    return high <= 0xFF && low <= 0xFF &&
           (high << 8 | low) == (quint32(CClockSession::Checksum(reply, kReadReplyLength - 4)) & 0xFFFF);
}

// A status or store reply that says the window is free or holds the page.
bool StatusDecided(const QByteArray& reply) {
    const QByteArray r = DecodeWindow(reply, kShortWindowReply);
    return r.size() >= 2 && (At(r, 1) == WindowFree || At(r, 1) == WindowHolds);
}

bool HeaderCounts(const QByteArray& reply) {
    return !DecodeWindow(reply, kHeaderWindowReply).isEmpty();
}

bool WriteReplyCounts(const QByteArray& reply) {
    return reply.size() >= 2;
}

bool IsClockImage(const CModuleImage& image) {
    return image.GetKind() == CModuleImage::KindClock && image.BufferSize() >= kClockBytes;
}

} // namespace

// Memory replies from before this try are not its answer, but they tell that one taken earlier
// may have been a reply to another try.
void CDirectSession::DrainMemoryReplies() {
    QByteArray reply;
    while (!ReceivedLines().IsEmpty()) {
        if (ReceiveLine(reply) == WaitReply && reply.startsWith('<'))
            m_bUnsure = true;
    }
}

template <class Counts>
bool CDirectSession::MemoryExchange(const QByteArray& line, Counts counts, QByteArray& reply) {
    for (int attempt = 0; attempt < 3 && IsBusy(); ++attempt) {
        DrainMemoryReplies();
        Send(line);
        if (WaitForReply({QByteArrayLiteral("<")}, reply, Timing().memoryReply, false) == WaitReply &&
            counts(reply))
            return true;
        m_bUnsure = true;
    }
    return false;
}

bool CDirectSession::ReadChunk(int memoryAddress, quint8* bytes) {
    QByteArray reply;
    if (!MemoryExchange(WithChecksum("NK5A" + Hex4(quint32(memoryAddress))), ReadReplyCounts, reply))
        return false;
    int pos = 1;
    for (int i = 0; i < kChunk; ++i)
        bytes[i] = quint8(HexByte(reply, pos));
    return true;
}

// Lets every late reply arrive and go: a reply later than this counts as lost.
void CDirectSession::Settle() {
    QByteArray reply;
    WaitForReply({QByteArrayLiteral("\x01")}, reply, Timing().memoryReply, false);
    DrainMemoryReplies();
}

bool CDirectSession::ReadChunks(int memoryAddress, int chunks, quint8* bytes, bool progress) {
    constexpr int kPasses = 3;
    for (int pass = 0; pass < kPasses && IsBusy(); ++pass) {
        if (pass > 0)
            Settle();
        m_bUnsure = false;
        for (int k = 0; k < chunks; ++k) {
            if (!ReadChunk(memoryAddress + k * kChunk, bytes + k * kChunk))
                return false;
            if (pass == 0 && progress)
                StepProgress();
        }
        quint8 last[kChunk];
        if (!ReadChunk(memoryAddress + (chunks - 1) * kChunk, last))
            return false;
        DrainMemoryReplies();
        if (!m_bUnsure && std::memcmp(last, bytes + (chunks - 1) * kChunk, kChunk) == 0)
            return true;
    }
    return false;
}

bool CDirectSession::WriteChunk(int memoryAddress, const quint8* bytes) {
    QByteArray text = "NKB1" + Hex4(quint32(memoryAddress));
    text += QByteArray(reinterpret_cast<const char*>(bytes), kChunk).toHex().toUpper();
    text += Hex4(quint32(Checksum(text, int(text.size())))) + "\r\n";
    QByteArray reply;
    return MemoryExchange(text, WriteReplyCounts, reply);
}

bool CDirectSession::WriteChunks(int memoryAddress, int chunks, const quint8* bytes) {
    m_bUnsure = false;
    for (int k = 0; k < chunks; ++k) {
        if (!WriteChunk(memoryAddress + k * kChunk, bytes + k * kChunk))
            return false;
        StepProgress();
    }
    const int size = chunks * kChunk;
    std::vector<quint8> held(size_t(size), 0);
    const int last = size - kChunk;
    if (!ReadChunk(memoryAddress + last, held.data() + last))
        return false;
    DrainMemoryReplies();
    if (!m_bUnsure && std::memcmp(held.data() + last, bytes + last, kChunk) == 0)
        return true;
    constexpr int kPasses = 3;
    for (int pass = 0; pass < kPasses && IsBusy(); ++pass) {
        Settle();
        if (!ReadChunks(memoryAddress, chunks, held.data(), false))
            return false;
        bool same = true;
        for (int k = 0; k < chunks; ++k) {
            const int at = k * kChunk;
            if (std::memcmp(held.data() + at, bytes + at, kChunk) == 0)
                continue;
            same = false;
            if (!WriteChunk(memoryAddress + at, bytes + at))
                return false;
        }
        if (same)
            return true;
    }
    return false;
}

// Up to three tries for a free window or one that holds the page already.
bool CDirectSession::WindowStatus(int address, int block, bool& holds) {
    QByteArray reply;
    if (Exchange(WindowLine(address, block, OpStatus), WindowPrefix(address), Timing().memoryReply,
                 StatusDecided, reply) != WaitReply)
        return false;
    holds = At(DecodeWindow(reply, kShortWindowReply), 1) == WindowHolds;
    return true;
}

// Sends the window command until the clock reports it finished (r[8] = 0xFF), pausing poll
// after each reply that says it still works; a reply too short to say so is asked again. A
// header that does not match ends an open or a completion FALSE and has a release sent again
// at once; the job's end ends it FALSE.
bool CDirectSession::WindowWait(int address, int block, int op, bool withLevel, ms poll) {
    const QByteArray line = WindowLine(address, block, op);
    while (IsBusy()) {
        QByteArray reply;
        if (Exchange(line, WindowPrefix(address), Timing().memoryReply, HeaderCounts, reply) != WaitReply)
            continue;
        const QByteArray r = DecodeWindow(reply, kHeaderWindowReply);
        if (reply.size() >= kFullWindowReply) {
            if (!HeaderMatches(r, address, block, withLevel)) {
                if (op == OpRelease)
                    continue;
                return false;
            }
            if (At(r, 8) == kFinished)
                return true;
        }
        Pause(poll);
    }
    return false;
}

// The first reply to an open for writing says whether the window may be filled.
bool CDirectSession::WindowOpenForWrite(int address, int block) {
    const QByteArray line = WindowLine(address, block, OpOpen);
    while (IsBusy()) {
        QByteArray reply;
        if (Exchange(line, WindowPrefix(address), Timing().memoryReply, HeaderCounts, reply) != WaitReply)
            continue;
        const QByteArray r = DecodeWindow(reply, kHeaderWindowReply);
        return At(r, 0) == address && At(r, 1) == WindowBusy && At(r, 2) == 0x06 && At(r, 3) == 0x00;
    }
    return false;
}

// A store the clock never answers, or refuses, has not happened.
bool CDirectSession::WindowStore(int address, int block) {
    QByteArray reply;
    return Exchange(WindowLine(address, block, OpStore), WindowPrefix(address), Timing().memoryReply,
                    StatusDecided, reply) == WaitReply &&
           At(DecodeWindow(reply, kShortWindowReply), 1) == WindowFree;
}

bool CDirectSession::ReadBlock(int address, int block) {
    KeepAlive();
    bool holds = false;
    if (!WindowStatus(address, block, holds))
        return false;
    if (!holds && !WindowWait(address, block, OpOpen, true, Timing().readPoll))
        return false;
    const bool ok = ReadChunks(kWindowBase, kPageChunks, reinterpret_cast<quint8*>(PageBuffer().data()));
    if (!holds)
        WindowWait(address, block, OpRelease, true, Timing().readPoll);
    return ok;
}

bool CDirectSession::WriteBlock(int address, int block) {
    KeepAlive();
    SetScanMode(false);
    bool ok =
        WindowOpenForWrite(address, block) &&
        WriteChunks(kWindowBase, kPageChunks, reinterpret_cast<const quint8*>(PageBuffer().constData()));
    if (ok && WindowStore(address, block)) {
        ok = WindowWait(address, block, OpOpen, false, Timing().writePoll);
        WindowWait(address, block, OpRelease, true, Timing().writePoll);
    } else {
        ok = false;
    }
    SetScanMode(true);
    return ok;
}

bool CDirectSession::ReadClock(CModuleImage& image) {
    if (!IsClockImage(image))
        return false;
    KeepAlive();
    StartProgress(kClockChunks);
    // The clock's buffer is one block of its four pages.
    return ReadChunks(kScheduleBase, kClockChunks, image.GetPage(0));
}

bool CDirectSession::WriteClock(CModuleImage& image) {
    if (!IsClockImage(image))
        return false;
    KeepAlive();
    StartProgress(kClockChunks);
    return WriteChunks(kScheduleBase, kClockChunks, image.GetPage(0));
}
