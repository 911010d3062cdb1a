/*
 * Writes wire lines to the log in readable form. Line returns before calling Printable when debug
 * output is off, so ordinary traffic costs no formatting.
 */
#include "comm/wire/WireLog.h"

#include <QString>

Q_LOGGING_CATEGORY(lcWire, "bolvar.comm.wire", QtWarningMsg)

namespace WireLog {

QByteArray Printable(const QByteArray& line) {
    if (line.startsWith("PW"))
        return QByteArrayLiteral("PW******");
    QByteArray text;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, as \x5c, so a literal "\x0d" in a line cannot pass for
        // an escaped CR.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            text.append(c);
        else
            text.append(QByteArrayLiteral("\\x")).append(QByteArray::number(byte, 16).rightJustified(2, '0'));
    }
    return text;
}

void Line(EDirection direction, const QString& port, const QByteArray& line) {
    if (!lcWire().isDebugEnabled())
        return;
    qCDebug(lcWire).noquote() << port << (direction == EDirection::Received ? "<-" : "->")
                              << QString::fromLatin1(Printable(line));
}

} // namespace WireLog
