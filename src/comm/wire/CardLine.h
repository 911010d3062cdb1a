#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>

// The PC-link card's hex lines as pure functions over bytes: the command lines the program
// sends, the bytes of the card's "3F" answers, and the clock's "38" screen and status packets
// that arrive unasked. Commands carry lowercase pairs and end with an additive check byte.
namespace CardLine {

// The decoding buffer of a received packet; a longer packet line is not decoded at all.
constexpr int kPacketBytes = 258;
constexpr qsizetype kLongestPacketLine = 2 * kPacketBytes;
// Where the answer's bytes begin: after "3F" and one character that means nothing here.
constexpr qsizetype kAnswerStart = 3;
constexpr quint8 kDone = 0xE4;     // a block, relay or input command was carried out
constexpr quint8 kAccepted = 0xA4; // a load, store or release was taken
constexpr quint8 kKeysUp = 0xFF;   // the active-low key mask with no key pressed

// The low 8 bits of the sum of the bytes.
quint8 Sum(QByteArrayView bytes);
// The bytes as hexadecimal pairs, lowercase unless told, then (when asked) their check byte.
QByteArray Hex(QByteArrayView bytes, bool upper = false);
QByteArray Packet(QByteArrayView bytes);

QByteArray KeyLine(quint8 mask);
QByteArray KeepAliveLine();
QByteArray ScanPreambleLine();
QByteArray DescribeLine(quint8 address);
QByteArray StatusLine();
// block = page x 32, as the card numbers a module's memory.
QByteArray LoadLine(quint8 address, quint8 block);
QByteArray StoreLine(quint8 address, quint8 block);
QByteArray ReleaseLine();
// Block 0..31 of the card's buffer, and its 16 bytes (the data in uppercase pairs).
QByteArray SelectLine(quint8 block);
QByteArray ReadLine();
QByteArray WriteLine(quint8 block, QByteArrayView sixteen);
// Block 32..159 of the clock's memory, read with an uppercase check byte.
QByteArray ClockSelectLine(quint8 block);
QByteArray ClockReadLine();
QByteArray InputStateLine(quint8 address, int output);
// Press ends with CR LF, release (bit 7 of the index set) with CR alone.
QByteArray InputTestLine(quint8 address, int output, bool press);
// The relay at output i of the module at address is relay i & 7 of the board at address + i / 8.
QByteArray RelayStateLine(quint8 address, int output);
// The switch packet goes out twice on one line.
QByteArray RelaySwitchLine(quint8 address, int output, bool on);

// The value of the hexadecimal pair that begins at character at (either case); -1 when the
// line is shorter or a digit is not hexadecimal.
int PairAt(QByteArrayView line, qsizetype at);
// count bytes of an answer from character kAnswerStart; a missing or unreadable digit reads
// as 0. count -1 takes as many whole pairs as the line holds.
QByteArray AnswerBytes(QByteArrayView line, int count = -1);
// TRUE when the answer has at least one byte and its last byte is the sum of the ones before.
bool SumHolds(QByteArrayView bytes);
// The last byte of an answer, -1 when it holds none.
int LastByte(QByteArrayView line);

// A received line decoded from its packet start into the zeroed packet buffer.
struct CPacket {
    std::array<quint8, kPacketBytes> bytes{};
    int count = 0;

    quint8 Block() const { return bytes[4]; }
    QByteArrayView Text() const {
        return QByteArrayView(reinterpret_cast<const char*>(bytes.data()) + 5, 16);
    }
    quint32 Cursor() const { return quint32(bytes[4]) << 16 | bytes[5]; }
    int Mode() const { return bytes[6]; }
    quint32 Indicators() const {
        return quint32(bytes[7]) | quint32(bytes[8]) << 8 | quint32(bytes[9]) << 16 |
               quint32(bytes[10]) << 24;
    }
};

enum class EReceived {
    ForJob,  // not a packet of the clock: an answer for the waiting job
    Screen,  // a screen block with a good check byte
    Status,  // a status packet with a good check byte
    Dropped, // a screen or status packet with a bad check byte, or too long to decode
};

// What a received line is. A line of minChars characters or fewer is always for the job;
// packet is filled for Screen and Status.
EReceived Classify(QByteArrayView line, int minChars, int start, CPacket& packet);

} // namespace CardLine
