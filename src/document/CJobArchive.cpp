/*
 * Reads and writes a job file held in one byte array as pairs of a code line and a value line.
 * Reading only moves forward: ReadPair takes the next pair, ReadField passes over nested blocks,
 * and the list and element readers build on it. Blocks open with an even code and close with the
 * next odd one, inner blocks have higher codes, and fields start at 12, so a code below the
 * expected one means that an outer block has been reached. The writers append the same structure
 * at the end.
 */
#include "document/CJobArchive.h"

#include "platform/CAnsiCodec.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <charconv>

namespace {

// Stands for a line break inside a value. A real CR LF there would end the line early and shift
// every code and value after it.
constexpr char kStoredCr = 0x1F;

// The value with each stored CR back as CR LF, in one pass however many the value holds.
QByteArray RestoreLineBreaks(QByteArrayView stored) {
    QByteArray text;
    text.reserve(stored.size() + stored.count(kStoredCr));
    for (const char c : stored) {
        if (c == kStoredCr)
            text.append("\r\n", 2);
        else
            text.append(c);
    }
    return text;
}

} // namespace

bool CJobArchive::ReadLine(QByteArrayView& line) {
    if (m_nPos >= m_data.size())
        return false;
    // A last line without LF still counts and runs to the end of the data. The test end > m_nPos
    // keeps an empty line from looking at a byte of the line before.
    qsizetype end = m_data.indexOf('\n', m_nPos);
    const qsizetype next = end < 0 ? m_data.size() : end + 1;
    if (end < 0)
        end = m_data.size();
    else if (end > m_nPos && m_data[end - 1] == '\r')
        --end;
    // The line is a view into m_data, valid only while that array is unchanged.
    line = QByteArrayView(m_data).sliced(m_nPos, end - m_nPos);
    m_nPos = next;
    ++m_nLine;
    return true;
}

int CJobArchive::ReadPair(QString& value) {
    QByteArrayView codeLine;
    QByteArrayView valueLine;
    // A code line without a value line also counts as the end, and value then stays as it was.
    if (!ReadLine(codeLine) || !ReadLine(valueLine))
        return -1;
    if (valueLine.contains(kStoredCr))
        value = CAnsiCodec::Decode(RestoreLineBreaks(valueLine));
    else
        value = CAnsiCodec::Decode(valueLine);
    return TextRules::ReadDecimal(codeLine);
}

bool CJobArchive::FindPair(QString& value, int code) {
    const QString wanted = value;
    QString read;
    for (int c = ReadPair(read); c != -1; c = ReadPair(read)) {
        if (c == code && (wanted.isEmpty() || TextRules::EqualsNoCase(read, wanted))) {
            value = read;
            return true;
        }
    }
    return false;
}

bool CJobArchive::SkipTo(int code) {
    QString value;
    for (;;) {
        const int c = ReadPair(value);
        if (c == code)
            return true;
        // Also ends the search at the end of the data, where the code is -1. Larger codes are
        // fields or inner blocks and are passed over.
        if (c < code)
            return false;
    }
}

int CJobArchive::ReadField(QString& value, int endCode) {
    for (;;) {
        const int c = ReadPair(value);
        if (c <= endCode || c >= 12)
            return c;
        // What is left lies between endCode and 12. An even code opens an unexpected block, so a 4
        // is skipped up to its 5; an odd one closes a block that was never opened.
        if (c % 2 != 0 || !SkipTo(c + 1))
            return -1;
    }
}

bool CJobArchive::ReadList(int listCode, const std::function<bool()>& readElement) {
    QString value;
    for (;;) {
        // For list code 4 the end is 5 and an element start is 6, so both must come back from
        // ReadField. Fields from 12 up that stand between elements are ignored.
        const int code = ReadField(value, listCode + 2);
        if (code == listCode + 1)
            return true;
        if (code < listCode + 1 || (code == listCode + 2 && !readElement()))
            return false;
    }
}

bool CJobArchive::ReadElement(int endCode, int count, const FieldReader& readField, int lastBlockCode) {
    int index = -1;
    QString value;
    for (;;) {
        // Raising the limit to lastBlockCode makes ReadField return those block starts instead of
        // skipping them.
        const int code = ReadField(value, std::max(endCode, lastBlockCode));
        if (code == endCode)
            return true;
        if (code < endCode)
            return false;
        if (code == 12) {
            // Numbers in the file count from 1, indexes from 0. An element outside the range is
            // dropped without failing its list.
            const int n = TextRules::ReadDecimal(value);
            if (n < 1 || n > count)
                return SkipTo(endCode);
            index = n - 1;
        } else if (!readField(index, code, value)) {
            return false;
        }
    }
}

bool CJobArchive::ReadElements(int listCode, int count, const FieldReader& readField, int lastBlockCode) {
    return ReadList(listCode, [&] { return ReadElement(listCode + 3, count, readField, lastBlockCode); });
}

// One pass into room made ahead: each CR becomes 0x1F, each LF is dropped, every other
// character is encoded as the code page has it (a pair of surrogates is one '?').
void CJobArchive::WriteLine(QStringView text) {
    const qsizetype start = m_data.size();
    const qsizetype needed = start + text.size() + 2;
    // At least doubling the room keeps the many small lines of a file from copying the whole array
    // each time.
    if (m_data.capacity() < needed)
        m_data.reserve(std::max(needed, 2 * m_data.capacity()));
    m_data.resize(needed);
    char* out = m_data.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n')
            continue;
        if (c == u'\r') {
            *out++ = kStoredCr;
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        *out++ = c.isSurrogate() ? '?' : CAnsiCodec::EncodeChar(c.unicode());
    }
    *out++ = '\r';
    *out++ = '\n';
    // The room assumed one byte per character, but LF and the second half of a surrogate pair
    // produce none. "a\r\nb" reserves 6 bytes and uses 5.
    m_data.truncate(out - m_data.constData());
}

void CJobArchive::WriteUInt(quint32 value, QStringView prefix) {
    if (!prefix.isEmpty())
        m_data.append(CAnsiCodec::Encode(prefix));
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_data.append(digits, end - digits);
    m_data.append("\r\n", 2);
}

void CJobArchive::WriteTextField(int code, QStringView text) {
    WriteUInt(static_cast<quint32>(code));
    WriteLine(text);
}

void CJobArchive::WriteUIntField(int code, quint32 value, QStringView prefix) {
    WriteUInt(static_cast<quint32>(code));
    WriteUInt(value, prefix);
}

bool CJobArchive::StoreInRange(int& field, const QString& value, int low, int high) {
    const int n = TextRules::ReadDecimal(value);
    if (n < low || n > high)
        return false;
    field = n;
    return true;
}

// With start code 6, name X and number 3 the lines are 6, X3, 12, 3, the fields, 7, ENDX.
// ReadElement takes the number from the pair with code 12, which therefore has to precede the
// fields.
void CJobArchive::WriteElement(int startCode, QStringView name, int number,
                               const std::function<void()>& writeFields) {
    WriteUIntField(startCode, static_cast<quint32>(number), name);
    WriteUIntField(12, static_cast<quint32>(number));
    writeFields();
    WriteTextField(startCode + 1, QStringLiteral("END").append(name));
}

void CJobArchive::WriteList(int listCode, QStringView listName, QStringView name, int count,
                            const std::function<void(int index)>& writeFields) {
    WriteTextField(listCode, listName);
    // The element's number is i + 1, while writeFields gets the index i, matching what ReadElement
    // hands back.
    for (int i = 0; i < count; ++i)
        WriteElement(listCode + 2, name, i + 1, [&] { writeFields(i); });
    WriteTextField(listCode + 1, QStringLiteral("END").append(listName));
}
