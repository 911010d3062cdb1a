/*
 * Reads, trims, compares and splits text with ASCII-only tests, so that no result depends on the
 * locale. Both ReadDecimal overloads run through one parser, and trimming shares its notion of a
 * blank. Trimmed texts and split lines are views into the caller's text, which must outlive them.
 */
#include "platform/TextRules.h"

#include <cstdint>
#include <limits>

namespace {

bool IsBlank(char16_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

char16_t FoldAscii(char16_t c) {
    return (c >= 'a' && c <= 'z') ? char16_t(c - 'a' + 'A') : c;
}

template <typename View> int ParseDecimal(const View& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    // The step through unsigned char keeps a byte from 0x80 up from being sign-extended.
    auto at = [&](qsizetype k) { return static_cast<char16_t>(static_cast<unsigned char>(text[k])); };
    while (i < n && IsBlank(at(i)))
        ++i;
    bool negative = false;
    if (i < n && (at(i) == '+' || at(i) == '-')) {
        negative = at(i) == '-';
        ++i;
    }
    constexpr std::int64_t kLimit = std::int64_t(1) << 33; // far enough past 32 bits to saturate
    std::int64_t value = 0;
    while (i < n && at(i) >= '0' && at(i) <= '9') {
        // Digits after the limit are consumed but not added, so a number of any length cannot
        // overflow the 64-bit value.
        if (value < kLimit)
            value = value * 10 + (at(i) - '0');
        ++i;
    }
    if (negative) {
        // Negative numbers stop at -2^31: "-4294967295" gives -2147483648, while the same digits
        // without the sign give -1.
        value = -value;
        return value < std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::min()
                                                                : static_cast<int>(value);
    }
    if (value > std::numeric_limits<std::uint32_t>::max())
        value = std::numeric_limits<std::uint32_t>::max();
    // After the clamp, "4294967296" and anything larger come out as -1 too.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

} // namespace

int TextRules::ReadDecimal(QStringView text) {
    // Only ASCII digits and blanks matter; map each character to a byte-like value.
    struct Adapter {
        QStringView s;
        qsizetype size() const { return s.size(); }
        unsigned char operator[](qsizetype k) const {
            const char16_t c = s[k].unicode();
            // 0x80 is no blank, sign or digit, so it ends the number. Cutting the character to its
            // low byte instead would turn U+0131 into the digit '1'.
            return c < 0x80 ? static_cast<unsigned char>(c) : 0x80;
        }
    };
    return ParseDecimal(Adapter{text});
}

int TextRules::ReadDecimal(QByteArrayView text) {
    return ParseDecimal(text);
}

int TextRules::HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QStringView TextRules::TrimBlanks(QStringView text) {
    while (!text.isEmpty() && IsBlank(text.front().unicode()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsBlank(text.back().unicode()))
        text.chop(1);
    return text;
}

// Folding goes to upper case, which places '_' behind the letters: "a_" against "ab" gives 1. When
// one text is the start of the other, the shorter comes first.
int TextRules::CompareNoCase(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = FoldAscii(a[i].unicode());
        const char16_t y = FoldAscii(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool TextRules::EqualsNoCase(QStringView a, QStringView b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

QList<QStringView> TextRules::SplitLines(QStringView text) {
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        // "a\r\nb" gives two lines, but "a\n\rb" gives three, the middle one empty.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A text that ends in a break gets an empty last line: "a\n" gives "a" and "".
    lines.append(text.sliced(start));
    return lines;
}
