// Sorts arbitrary received lines as the card session does and decodes their answer bytes:
// nothing reads outside the line or the packet buffer, a packet counts only when its check
// byte holds, and no line longer than the buffer is decoded.
#include "comm/wire/CardLine.h"

#include "FuzzCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView line(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const int minChars : {0, 4}) {
        CardLine::CPacket packet;
        const CardLine::EReceived kind = CardLine::Classify(line, minChars, 0, packet);
        if (kind == CardLine::EReceived::Screen || kind == CardLine::EReceived::Status) {
            Check(line.size() > minChars && line.size() <= CardLine::kLongestPacketLine);
            Check(packet.count == line.size() / 2);
            const QByteArrayView decoded(reinterpret_cast<const char*>(packet.bytes.data()), packet.count);
            Check(CardLine::SumHolds(decoded));
        }
    }
    Check(CardLine::AnswerBytes(line, 16).size() == 16);
    Check(CardLine::AnswerBytes(line).size() == qMax<qsizetype>(0, line.size() - CardLine::kAnswerStart) / 2);
    return 0;
}
