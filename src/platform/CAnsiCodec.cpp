#include "platform/CAnsiCodec.h"

#include <array>

namespace {

// 0x80..0x9F; a zero marks a byte the code page leaves undefined, which maps to the C1
// control of the same value both ways.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t DecodeByte(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && kHighTable[b - 0x80] != 0)
        return kHighTable[b - 0x80];
    return b;
}

} // namespace

QString CAnsiCodec::Decode(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(DecodeByte(static_cast<unsigned char>(bytes[i])));
    return text;
}

char CAnsiCodec::EncodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    if (c <= 0x9F)
        return kHighTable[c - 0x80] == 0 ? static_cast<char>(c) : '?';
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

QByteArray CAnsiCodec::Encode(QStringView text) {
    QByteArray bytes;
    AppendEncoded(bytes, text);
    return bytes;
}

void CAnsiCodec::AppendEncoded(QByteArray& bytes, QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the basic plane is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append(c.isSurrogate() ? '?' : EncodeChar(c.unicode()));
    }
}
