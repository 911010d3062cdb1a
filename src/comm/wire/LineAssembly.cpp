#include "comm/wire/LineAssembly.h"

namespace LineAssembly {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
// The mode digit is the fifth byte of a frame; until it is in, the length is not known.
constexpr qsizetype kModeDigitIndex = 4;

bool TakeLine(CLineBuffer& buffer, QByteArray& line) {
    const bool any = !buffer.bytes.isEmpty();
    if (any)
        line = buffer.bytes;
    buffer.Clear();
    return any;
}

// Inside a frame every byte is stored, CR included, up to the length the mode digit fixes;
// only a CR there ends the frame. Anything else there drops it, so a frame with a stray or
// missing byte cannot swallow the replies after it.
bool FeedFrame(CLineBuffer& buffer, char byte, QByteArray& line) {
    if (buffer.bytes.size() <= kModeDigitIndex ||
        buffer.bytes.size() < FrameLength(buffer.bytes[kModeDigitIndex])) {
        buffer.bytes.append(byte);
        return false;
    }
    if (byte == kCr)
        return TakeLine(buffer, line);
    buffer.Clear();
    return false;
}

} // namespace

bool Feed(ERule rule, CLineBuffer& buffer, char byte, QByteArray& line) {
    if (buffer.bytes.size() >= kReceiveLimit) {
        buffer.Clear();
        return false;
    }
    if (rule == ERule::Card) {
        if (byte == kCr || byte == kLf)
            return TakeLine(buffer, line);
        buffer.bytes.append(byte);
        return false;
    }
    if (!buffer.bFrame && buffer.bytes == "DD")
        buffer.bFrame = true;
    if (buffer.bFrame)
        return FeedFrame(buffer, byte, line);
    if (byte == kCr)
        return TakeLine(buffer, line);
    if (byte == kLf)
        buffer.Clear();
    else
        buffer.bytes.append(byte);
    return false;
}

void Assemble(ERule rule, CLineBuffer& buffer, QByteArrayView bytes, QList<QByteArray>& lines) {
    QByteArray line;
    for (const char byte : bytes) {
        if (Feed(rule, buffer, byte, line))
            lines.append(line);
    }
}

QList<QByteArray> SplitDatagram(QByteArrayView datagram) {
    QList<QByteArray> lines;
    if (datagram.size() >= kReceiveLimit)
        return lines;
    qsizetype start = 0;
    for (qsizetype cr = datagram.indexOf(kCr); cr >= 0; cr = datagram.indexOf(kCr, start)) {
        QByteArrayView text = datagram.sliced(start, cr - start);
        if (text.startsWith(kLf))
            text = text.sliced(1);
        if (!text.isEmpty())
            lines.append(text.toByteArray());
        start = cr + 1;
    }
    return lines;
}

} // namespace LineAssembly
