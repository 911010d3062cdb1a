#pragma once

#include <QByteArray>
#include <QLoggingCategory>

// The lines that cross the wire, both ways, behind the category "bolvar.comm.wire" (off by
// default). A login line, which begins "PW", shows only as "PW******".
Q_DECLARE_LOGGING_CATEGORY(lcWire)

namespace WireLog {

enum class EDirection { Received, Sent };

// The line as it is logged: the login masked, every byte outside printable ASCII as \xNN.
QByteArray Printable(const QByteArray& line);
void Line(EDirection direction, const QString& port, const QByteArray& line);

} // namespace WireLog
