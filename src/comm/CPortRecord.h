#pragma once

#include <QString>

// One serial port or modem of the computer as the connection dialog offers it. A modem names
// the serial port it is attached to; a plain port has no driver key.
struct CPortRecord {
    QString strDisplayName;
    QString strPortName;
    QString strDriverKey;
    // Empty, or ending with one CR.
    QString strInitString;

    bool IsModem() const { return !strDriverKey.isEmpty(); }
};
