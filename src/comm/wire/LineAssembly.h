#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// How received bytes become lines, as pure functions so that each rule is tested (and fuzzed)
// alone. The serial readers keep a CLineBuffer between reads; a datagram is split on its own.
namespace LineAssembly {

// A receive buffer that reaches this many bytes is emptied; a datagram this long is dropped.
constexpr qsizetype kReceiveLimit = 4094;
// The clock's display frames: "DD", cursor start and end, the mode digit, four indicator
// bytes, then 168 (mode '0') or 298 text bytes.
constexpr qsizetype kShortFrame = 177;
constexpr qsizetype kLongFrame = 307;

enum class ERule {
    Clock, // CR ends a line, LF empties the buffer, "DD" starts a display frame
    Card,  // CR or LF ends a line, empty lines never count
};

// The bytes of the line being assembled.
struct CLineBuffer {
    QByteArray bytes;
    bool bFrame = false;

    void Clear() {
        bytes.clear();
        bFrame = false;
    }
};

// Takes one byte; TRUE when it completed a line, which is then in line (without its end).
bool Feed(ERule rule, CLineBuffer& buffer, char byte, QByteArray& line);
// Takes every byte and appends each line they complete, in order.
void Assemble(ERule rule, CLineBuffer& buffer, QByteArrayView bytes, QList<QByteArray>& lines);
// The lines of one datagram: the text between CRs, each without one leading LF, empty ones
// left out. Text after the last CR is dropped; a datagram of kReceiveLimit bytes or more
// yields nothing.
QList<QByteArray> SplitDatagram(QByteArrayView datagram);
// The frame length that the mode digit fixes.
constexpr qsizetype FrameLength(char modeDigit) {
    return modeDigit == '0' ? kShortFrame : kLongFrame;
}

} // namespace LineAssembly
