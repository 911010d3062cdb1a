#pragma once

#include "output/CDxfExtent.h"

#include <QByteArray>
#include <QString>

#include <string>

// One DXF drawing as it is built in memory: group pairs of a code line and a value line,
// each ended by CR LF, texts in Windows-1252. Numbers are formatted here alone and never
// through the locale, so a drawing is the same bytes on every machine.
//
// Every write answers FALSE once the file has failed; a test can make it fail from its n-th
// pair on, as a full disk would in the middle of an entity.
class CDxfFile {
public:
    // A text value; the caller has made it one line.
    bool WriteString(int code, QStringView value);
    bool WriteBytes(int code, QByteArrayView value);
    // "%d" (also "%i").
    bool WriteInt(int code, int value);
    // "%u".
    bool WriteUInt(int code, quint32 value);
    // "%X": upper-case hexadecimal without leading zeros.
    bool WriteHandle(int code, quint32 handle);
    // A coordinate, size or radius in hundredths of a unit, written in units with four places.
    bool WriteHundredths(int code, int value) { return WriteScaled(code, value, 100); }
    // The same for values in thousandths.
    bool WriteThousandths(int code, int value) { return WriteScaled(code, value, 1000); }
    // "%01.4f" of any real.
    bool WriteReal(int code, double value);
    // The pairs of another drawing, as they stand, and its extent.
    bool Append(const CDxfFile& other);

    // The box around every coordinate written as a number: the x codes 10 to 18 and the y
    // codes 20 to 28, plus what the writers add for the text boxes they draw.
    const CDxfExtent& Extent() const { return m_extent; }
    void IncludeInExtent(double x, double y) {
        m_extent.IncludeX(x);
        m_extent.IncludeY(y);
    }

    // Pair writes are counted from 1; the n-th one and every later one fail.
    void FailFromWrite(int n) { m_nFailFrom = n; }
    bool HasFailed() const { return m_bFailed; }

    QByteArray Data() const { return QByteArray(m_data.data(), qsizetype(m_data.size())); }
    qsizetype Size() const { return qsizetype(m_data.size()); }
    void Reserve(qsizetype bytes) { m_data.reserve(std::size_t(bytes)); }

    // A value for a TEXT entity: every control character (CR and LF among them) becomes a blank.
    static QByteArray TextValue(QStringView text);
    // A value for an MTEXT entity: a CR LF, a lone CR or a lone LF becomes the paragraph code
    // "\P", every other control character a blank.
    static QByteArray MTextValue(QStringView text);

private:
    bool CountWrite();
    bool BeginPair(int code);
    void EndLine() { m_data.append("\r\n", 2); }
    void AppendText(QStringView text);
    bool WriteScaled(int code, int value, int divisor);
    void Track(int code, double value);

    // Many small appends: a plain string grows fastest.
    std::string m_data;
    CDxfExtent m_extent;
    int m_nWrites = 0;
    int m_nFailFrom = 0;
    bool m_bFailed = false;
};
