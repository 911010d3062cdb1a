#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of stored job files. A character it cannot represent is
// written as '?'.
class CAnsiCodec {
public:
    static QString Decode(QByteArrayView bytes);
    static QByteArray Encode(QStringView text);
    static void AppendEncoded(QByteArray& bytes, QStringView text);
    static char EncodeChar(char16_t c);
};
