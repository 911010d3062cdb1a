/*
 * Turns command values into the card's hex text and its replies back into bytes, keeping nothing
 * between calls. Outgoing, Bytes gathers the values, Packet adds their check byte and Command puts
 * the prefix and line end around them; lines with a different shape or letter case are composed in
 * their own functions. Incoming, Classify picks out the clock's packets and leaves the rest to the
 * waiting job, whose answers AnswerBytes decodes for SumHolds and LastByte to judge.
 */
#include "CardLine.h"

#include "platform/TextRules.h"

namespace CardLine {

namespace {

constexpr char kCommand[] = "3820\r";
constexpr char kEnd[] = "\r\n";
constexpr quint8 kPacketType = 0x38;
constexpr quint8 kScreenType = 1;
constexpr quint8 kStatusType = 4;

// A digit that is missing or not hexadecimal reads as 0.
quint8 PairOrZero(QByteArrayView line, qsizetype at) {
    const auto digit = [&](qsizetype i) { return i < line.size() ? qMax(0, TextRules::HexDigit(line[i])) : 0; };
    return quint8(digit(at) << 4 | digit(at + 1));
}

QByteArray Bytes(std::initializer_list<quint8> bytes) {
    QByteArray out;
    for (const quint8 b : bytes)
        out.append(char(b));
    return out;
}

QByteArray Command(std::initializer_list<quint8> bytes, const char* end = kEnd) {
    return kCommand + Packet(Bytes(bytes)) + end;
}

quint8 Board(quint8 address, int output) {
    // Eight relays to a board: output 13 at address 0x20 is on board 0x21, as relay 5.
    return quint8(address + output / 8);
}

} // namespace

quint8 Sum(QByteArrayView bytes) {
    unsigned total = 0;
    for (const char b : bytes)
        total += quint8(b);
    // The cast keeps the low 8 bits: the keep-alive bytes 38 06 00 FF add up to 0x13D, so their
    // check byte is 3D.
    return quint8(total);
}

QByteArray Hex(QByteArrayView bytes, bool upper) {
    const QByteArray hex = QByteArray(bytes.data(), bytes.size()).toHex();
    return upper ? hex.toUpper() : hex;
}

QByteArray Packet(QByteArrayView bytes) {
    return Hex(bytes) + Hex(Bytes({Sum(bytes)}));
}

QByteArray KeyLine(quint8 mask) {
    return "38d0\r38d108\r" + Packet(Bytes({0x38, 0x06, 0x00, mask})) + kEnd;
}

QByteArray KeepAliveLine() {
    return KeyLine(kKeysUp);
}

QByteArray ScanPreambleLine() {
    return "3821\r3820\r\n";
}

QByteArray DescribeLine(quint8 address) {
    return Command({0x37, address});
}

QByteArray StatusLine() {
    return Command({0x47, 0x01});
}

QByteArray LoadLine(quint8 address, quint8 block) {
    return Command({0x46, address, 0x20, block, 0x00});
}

QByteArray StoreLine(quint8 address, quint8 block) {
    return Command({0x46, address, 0x20, block, 0x01});
}

QByteArray ReleaseLine() {
    return Command({0x47, 0x00});
}

QByteArray SelectLine(quint8 block) {
    return Command({0x0E, 0x85, block});
}

QByteArray ReadLine() {
    return Command({0x0F, 0x80, 0x10});
}

QByteArray WriteLine(quint8 block, QByteArrayView sixteen) {
    const QByteArray head = Bytes({0x10, 0x85, block});
    const QByteArray data(sixteen.data(), sixteen.size());
    // The check byte is summed over the raw bytes, not the text, so the uppercase data does not
    // alter it; head and check byte stay lowercase.
    return kCommand + Hex(head) + Hex(data, true) + Hex(Bytes({Sum(head + data)})) + kEnd;
}

QByteArray ClockSelectLine(quint8 block) {
    return Command({0x0E, 0x80, block});
}

QByteArray ClockReadLine() {
    // Same bytes as ReadLine, but the check byte goes out as "9F" where ReadLine sends "9f".
    const QByteArray head = Bytes({0x0F, 0x80, 0x10});
    return kCommand + Hex(head) + Hex(Bytes({Sum(head)}), true) + kEnd;
}

QByteArray InputStateLine(quint8 address, int output) {
    return Command({0x2E, address, quint8(output)});
}

QByteArray InputTestLine(quint8 address, int output, bool press) {
    // Output 5 is sent as 0x05 for a press and 0x85 for a release.
    const quint8 index = press ? quint8(output & 0x7F) : quint8(output | 0x80);
    return Command({0x2D, address, index}, press ? kEnd : "\r");
}

QByteArray RelayStateLine(quint8 address, int output) {
    return Command({0x08, Board(address, output), quint8(output & 7)});
}

QByteArray RelaySwitchLine(quint8 address, int output, bool on) {
    // Switching on output 10 at address 0x20 gives 05 21 82 and check byte A8; this line has no
    // "3820" prefix.
    const QByteArray packet =
        Packet(Bytes({0x05, Board(address, output), quint8((output & 7) | (on ? 0x80 : 0))}));
    return packet + "\r" + packet + kEnd;
}

int PairAt(QByteArrayView line, qsizetype at) {
    if (at < 0 || at + 2 > line.size())
        return -1;
    const int high = TextRules::HexDigit(line[at]);
    const int low = TextRules::HexDigit(line[at + 1]);
    return high < 0 || low < 0 ? -1 : high << 4 | low;
}

QByteArray AnswerBytes(QByteArrayView line, int count) {
    // Whole pairs only: 8 characters hold 2 bytes and the odd last one is ignored. qMax gives 0
    // for a line shorter than kAnswerStart.
    if (count < 0)
        count = int(qMax<qsizetype>(0, line.size() - kAnswerStart) / 2);
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = char(PairOrZero(line, kAnswerStart + 2 * i));
    return bytes;
}

bool SumHolds(QByteArrayView bytes) {
    return !bytes.isEmpty() && quint8(bytes.back()) == Sum(bytes.first(bytes.size() - 1));
}

int LastByte(QByteArrayView line) {
    const QByteArray bytes = AnswerBytes(line);
    // Without the cast a byte such as 0xE4 could come out negative where char is signed, and 0xFF
    // would look like the -1 for "none".
    return bytes.isEmpty() ? -1 : quint8(bytes.back());
}

EReceived Classify(QByteArrayView line, int minChars, int start, CPacket& packet) {
    if (line.size() <= minChars || start < 0 || start >= line.size())
        return EReceived::ForJob;
    const QByteArrayView text = line.sliced(start);
    const int type = PairAt(text, 2);
    // PairAt answers -1 for a short or unreadable pair, which matches no type, so such a line
    // stays with the job.
    if (PairAt(text, 0) != kPacketType || (type != kScreenType && type != kStatusType))
        return EReceived::ForJob;
    // This limit also keeps count within kPacketBytes, so the loop below cannot write past the
    // array.
    if (text.size() > kLongestPacketLine)
        return EReceived::Dropped;
    // CPacket reads fixed positions whatever count is, so a short packet must show zeros there and
    // not bytes of an earlier one.
    packet.bytes.fill(0);
    packet.count = int(text.size() / 2);
    for (int i = 0; i < packet.count; ++i)
        packet.bytes[size_t(i)] = PairOrZero(text, 2 * i);
    const QByteArrayView decoded(reinterpret_cast<const char*>(packet.bytes.data()), packet.count);
    if (!SumHolds(decoded))
        return EReceived::Dropped;
    return type == kScreenType ? EReceived::Screen : EReceived::Status;
}

} // namespace CardLine
