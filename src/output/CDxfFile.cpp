/*
 * Formats DXF group pairs and appends them to one growing byte string. A pair starts in BeginPair,
 * which counts the write and puts down the code line; the calling method then adds the value and
 * ends its line. A write that fails adds nothing, and no later write clears the failed state.
 * Numbers from WriteScaled and WriteReal also widen the extent, and Append merges in the extent of
 * the other drawing.
 */
#include "output/CDxfFile.h"

#include "platform/CAnsiCodec.h"

#include <charconv>
#include <cstdlib>

namespace {

void AppendDecimal(std::string& data, long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    data.append(buffer, result.ptr - buffer);
}

// Compared as unsigned, since a Windows-1252 byte such as 0xE9 is negative in a signed char and
// would be blanked too.
char Blanked(char c) {
    return static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
}

} // namespace

bool CDxfFile::CountWrite() {
    ++m_nWrites;
    // A fail-from number of 0 sets no limit; with 3, writes 1 and 2 pass and the third fails.
    if (m_bFailed || (m_nFailFrom > 0 && m_nWrites >= m_nFailFrom))
        m_bFailed = true;
    return !m_bFailed;
}

bool CDxfFile::BeginPair(int code) {
    if (!CountWrite())
        return false;
    AppendDecimal(m_data, code);
    EndLine();
    return true;
}

bool CDxfFile::WriteString(int code, QStringView value) {
    if (!BeginPair(code))
        return false;
    AppendText(value);
    EndLine();
    return true;
}

bool CDxfFile::WriteBytes(int code, QByteArrayView value) {
    if (!BeginPair(code))
        return false;
    m_data.append(value.data(), std::size_t(value.size()));
    EndLine();
    return true;
}

void CDxfFile::AppendText(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the basic plane is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        m_data.push_back(c.isSurrogate() ? '?' : CAnsiCodec::EncodeChar(c.unicode()));
    }
}

bool CDxfFile::WriteInt(int code, int value) {
    if (!BeginPair(code))
        return false;
    AppendDecimal(m_data, value);
    EndLine();
    return true;
}

bool CDxfFile::WriteUInt(int code, quint32 value) {
    if (!BeginPair(code))
        return false;
    AppendDecimal(m_data, value);
    EndLine();
    return true;
}

bool CDxfFile::WriteHandle(int code, quint32 handle) {
    if (!BeginPair(code))
        return false;
    char buffer[12];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, handle, 16);
    // to_chars gives lower-case digits: handle 194 comes out as c2 and is stored as C2.
    for (char* p = buffer; p != result.ptr; ++p)
        m_data.push_back(*p >= 'a' ? static_cast<char>(*p - 'a' + 'A') : *p);
    EndLine();
    return true;
}

void CDxfFile::Track(int code, double value) {
    if (code >= 10 && code <= 18)
        m_extent.IncludeX(value);
    else if (code >= 20 && code <= 28)
        m_extent.IncludeY(value);
}

bool CDxfFile::WriteScaled(int code, int value, int divisor) {
    if (!BeginPair(code))
        return false;
    Track(code, double(value) / divisor);
    // Exact decimal digits: value / divisor has at most three places, so four never round.
    const long long v = value;
    // Taken from the magnitude in long long, which also holds that of the smallest int: -1234
    // thousandths give whole 1 and places 234 * 10 = 2340, written -1.2340.
    const long long whole = std::llabs(v) / divisor;
    const long long places = std::llabs(v) % divisor * (10000 / divisor);
    // The sign is written apart because whole can be 0 and would lose it: -5 hundredths become
    // -0.0500.
    if (v < 0)
        m_data.push_back('-');
    AppendDecimal(m_data, whole);
    m_data.push_back('.');
    char digits[4] = {'0', '0', '0', '0'};
    for (long long rest = places, i = 3; i >= 0; --i, rest /= 10)
        digits[i] = static_cast<char>('0' + rest % 10);
    m_data.append(digits, 4);
    EndLine();
    return true;
}

bool CDxfFile::WriteReal(int code, double value) {
    if (!BeginPair(code))
        return false;
    Track(code, value);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    m_data.append(buffer, result.ptr - buffer);
    EndLine();
    return true;
}

bool CDxfFile::Append(const CDxfFile& other) {
    if (!CountWrite())
        return false;
    // One write in the count, however many pairs it brings; the other file's own failed state is
    // not taken over.
    m_data.append(other.m_data);
    m_extent.Include(other.m_extent);
    return true;
}

QByteArray CDxfFile::TextValue(QStringView text) {
    QByteArray bytes = CAnsiCodec::Encode(text);
    for (char& c : bytes)
        c = Blanked(c);
    return bytes;
}

QByteArray CDxfFile::MTextValue(QStringView text) {
    const QByteArray encoded = CAnsiCodec::Encode(text);
    QByteArray bytes;
    bytes.reserve(encoded.size() + 8);
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        // Breaks are looked for before blanking, which would hide them. CR LF gives one paragraph
        // code, LF CR gives two.
        if (c == '\r' || c == '\n') {
            bytes.append("\\P", 2);
            if (c == '\r' && i + 1 < encoded.size() && encoded[i + 1] == '\n')
                ++i;
        } else {
            bytes.append(Blanked(c));
        }
    }
    return bytes;
}
