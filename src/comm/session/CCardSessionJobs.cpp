#include "comm/session/CCardSession.h"

#include "comm/transfer/CModuleImage.h"

#include <cstring>

namespace {

constexpr quint32 kUnknown = 0xFFFF;
constexpr int kPageBlocks = 32;
constexpr int kBlockBytes = 16;
constexpr int kBlocksPerUnit = 4; // progress counts 64-byte units
constexpr int kClockFirstBlock = 32;
constexpr int kClockBlocks = 128;
constexpr int kClockBytes = kClockBlocks * kBlockBytes;
constexpr quint8 kPageMark = 0x20;
constexpr quint8 kBufferHolds = 0xFF;

const QByteArray kAnswer = QByteArrayLiteral("3F");

// The shortest answers that count: a describe answer (five bytes), a page block (16
// bytes), a clock block (16 bytes and one more).
constexpr qsizetype kDescribeLength = 13;
constexpr qsizetype kBlockLength = CardLine::kAnswerStart + 2 * kBlockBytes;
constexpr qsizetype kClockBlockLength = kBlockLength + 2;

bool AnyAnswer(const QByteArray&) {
    return true;
}

bool StatusCounts(const QByteArray& reply) {
    return reply.size() >= 7 && CardLine::SumHolds(CardLine::AnswerBytes(reply));
}

bool Accepted(const QByteArray& reply) {
    return reply.size() >= 7 && CardLine::PairAt(reply, 5) == CardLine::kAccepted;
}

bool DoneAtStart(const QByteArray& reply) {
    return CardLine::PairAt(reply, CardLine::kAnswerStart) == CardLine::kDone;
}

bool DoneAtEnd(const QByteArray& reply) {
    return reply.size() >= 5 && CardLine::LastByte(reply) == CardLine::kDone;
}

bool RelayStateCounts(const QByteArray& reply) {
    const QByteArray bytes = CardLine::AnswerBytes(reply);
    return reply.size() >= 7 && bytes.size() >= 2 && bytes.back() == bytes[bytes.size() - 2];
}

} // namespace

// ---- Scan

void CCardSession::Scan() {
    Send(CardLine::ScanPreambleLine());
    if (Job().nAddress == kNone)
        ScanBus();
    else
        ScanStep();
}

// The first address that gives no usable answer ends the scan with 0xFF ("Scan error!"); a
// wrong check byte means no module there.
void CCardSession::ScanBus() {
    ScanWholeBus([this](quint8 address, quint32& info) {
        QByteArray reply;
        if (Exchange(CardLine::DescribeLine(address), kAnswer, Timing().cardDescribe, AnyAnswer, reply, 1) !=
                WaitReply ||
            reply.size() < kDescribeLength)
            return EDescribe::Abandon;
        const QByteArray bytes = CardLine::AnswerBytes(reply, 5);
        if (!CardLine::SumHolds(bytes))
            return EDescribe::Empty;
        for (int i = 0; i < 4; ++i)
            info |= quint32(quint8(bytes[i])) << (8 * i);
        return EDescribe::Module;
    });
}

// ---- Pages through the card's buffer

// Up to three status answers, pausing after a busy one. Idle: the buffer is free; Holds: it
// holds this page; Other: it holds another.
CCardSession::EBuffer CCardSession::BufferStatus(quint8 address, quint8 block, ms busyPause) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        QByteArray reply;
        const int result =
            Exchange(CardLine::StatusLine(), kAnswer, Timing().cardReply, StatusCounts, reply, 1);
        if (result == WaitRestarted || result == WaitLost)
            break;
        if (result != WaitReply)
            continue;
        const QByteArray bytes = CardLine::AnswerBytes(reply, 6);
        if (bytes[0] == 0)
            return EBuffer::Idle;
        if (quint8(bytes[1]) != address || quint8(bytes[2]) != kPageMark || quint8(bytes[3]) != block)
            return EBuffer::Other;
        if (quint8(bytes[5]) == kBufferHolds)
            return EBuffer::Holds;
        Pause(busyPause);
    }
    return EBuffer::Unknown;
}

bool CCardSession::LoadPage(quint8 address, quint8 block) {
    QByteArray reply;
    return Exchange(CardLine::LoadLine(address, block), kAnswer, Timing().cardReply, Accepted, reply) ==
           WaitReply;
}

void CCardSession::ReleaseBuffer() {
    QByteArray reply;
    Exchange(CardLine::ReleaseLine(), kAnswer, Timing().cardRelease, Accepted, reply);
}

bool CCardSession::ReadSixteen(const QByteArray& select, const QByteArray& read, qsizetype minLength,
                               quint8* to) {
    QByteArray reply;
    if (Exchange(select, kAnswer, Timing().cardReply, DoneAtStart, reply) != WaitReply)
        return false;
    const auto counts = [minLength](const QByteArray& answer) { return answer.size() >= minLength; };
    if (Exchange(read, kAnswer, Timing().cardReply, counts, reply) != WaitReply)
        return false;
    std::memcpy(to, CardLine::AnswerBytes(reply, kBlockBytes).constData(), kBlockBytes);
    return true;
}

bool CCardSession::ReadPageBlocks() {
    auto* page = reinterpret_cast<quint8*>(PageBuffer().data());
    for (int block = 0; block < kPageBlocks; ++block) {
        if (!ReadSixteen(CardLine::SelectLine(quint8(block)), CardLine::ReadLine(), kBlockLength,
                         page + block * kBlockBytes))
            return false;
        if (block % kBlocksPerUnit == kBlocksPerUnit - 1)
            StepProgress();
    }
    return true;
}

bool CCardSession::WritePageBlocks() {
    for (int block = 0; block < kPageBlocks; ++block) {
        QByteArray reply;
        const QByteArray line =
            CardLine::WriteLine(quint8(block), PageBuffer().mid(block * kBlockBytes, kBlockBytes));
        if (Exchange(line, kAnswer, Timing().cardReply, DoneAtStart, reply) != WaitReply)
            return false;
        if (block % kBlocksPerUnit == kBlocksPerUnit - 1)
            StepProgress();
    }
    return true;
}

// The card loads the page into its buffer unless it holds it already. A load that got no
// answer leaves only a buffer that shows the page: an idle card then holds something else.
bool CCardSession::ReadBlock(int address, int block) {
    const auto aa = quint8(address);
    const auto pp = quint8(block);
    const EBuffer before = BufferStatus(aa, pp, Timing().readPoll);
    if (before != EBuffer::Idle && before != EBuffer::Holds)
        return false;
    const bool loadTried = before == EBuffer::Idle;
    const bool loaded = loadTried && LoadPage(aa, pp);
    const EBuffer ready = BufferStatus(aa, pp, Timing().readPoll);
    const bool ok =
        (ready == EBuffer::Holds || (ready == EBuffer::Idle && loaded == loadTried)) && ReadPageBlocks();
    if (loaded && IsBusy())
        ReleaseBuffer();
    return ok;
}

bool CCardSession::WriteBlock(int address, int block) {
    const auto aa = quint8(address);
    const auto pp = quint8(block);
    const EBuffer before = BufferStatus(aa, pp, Timing().readPoll);
    if (before != EBuffer::Idle && before != EBuffer::Holds)
        return false;
    if (!WritePageBlocks())
        return false;
    QByteArray reply;
    if (Exchange(CardLine::StoreLine(aa, pp), kAnswer, Timing().cardReply, Accepted, reply) != WaitReply)
        return false;
    const EBuffer after = BufferStatus(aa, pp, Timing().writePoll);
    const bool ok = after == EBuffer::Idle || after == EBuffer::Holds;
    if (IsBusy())
        ReleaseBuffer();
    return ok;
}

// ---- The clock's memory

// Blocks 32..159 of the clock's memory are its 2048 bytes of schedules.
bool CCardSession::ReadClock(CModuleImage& image) {
    if (image.GetKind() != CModuleImage::KindClock || image.BufferSize() < kClockBytes)
        return false;
    quint8* memory = image.GetPage(0);
    if (!memory)
        return false;
    StartProgress(kClockBlocks / kBlocksPerUnit);
    for (int block = 0; block < kClockBlocks; ++block) {
        if (!ReadSixteen(CardLine::ClockSelectLine(quint8(kClockFirstBlock + block)),
                         CardLine::ClockReadLine(), kClockBlockLength, memory + block * kBlockBytes))
            return false;
        if (block % kBlocksPerUnit == kBlocksPerUnit - 1)
            StepProgress();
    }
    return true;
}

// ---- Inputs

quint32 CCardSession::ReadInputState() {
    QByteArray reply;
    if (Exchange(CardLine::InputStateLine(Job().nAddress, Job().nItem), kAnswer, Timing().cardReply,
                 AnyAnswer, reply) != WaitReply ||
        reply.size() < 5)
        return kUnknown;
    return KeepOutputState(quint32(CardLine::LastByte(reply)));
}

// Presses the input, and releases it a moment later; the state is learnt from the next read.
bool CCardSession::SetInputOutput() {
    QByteArray reply;
    if (Exchange(CardLine::InputTestLine(Job().nAddress, Job().nItem, true), kAnswer, Timing().cardReply,
                 DoneAtEnd, reply) != WaitReply)
        return false;
    Pause(Timing().inputPress);
    return Exchange(CardLine::InputTestLine(Job().nAddress, Job().nItem, false), kAnswer, Timing().cardReply,
                    DoneAtEnd, reply) == WaitReply;
}

// ---- Relays

quint32 CCardSession::ReadRelayState() {
    QByteArray reply;
    if (Exchange(CardLine::RelayStateLine(Job().nAddress, Job().nItem), kAnswer, Timing().cardReply,
                 RelayStateCounts, reply) != WaitReply)
        return kUnknown;
    return KeepOutputState(quint32(CardLine::LastByte(reply)) & 1);
}

// The switch packet goes out twice; a card that answers the repeat too has that answer taken
// here, within the release time-out, so that it does not arrive amid the next exchange and
// cost it a try. The form learns the new state from its next read.
bool CCardSession::SetRelayState() {
    return ToggleRelay([this](bool on) {
        QByteArray reply;
        if (Exchange(CardLine::RelaySwitchLine(Job().nAddress, Job().nItem, on), kAnswer, Timing().cardReply,
                     DoneAtEnd, reply) != WaitReply)
            return false;
        WaitForReply({kAnswer}, reply, Timing().cardRelease, false);
        return true;
    });
}
