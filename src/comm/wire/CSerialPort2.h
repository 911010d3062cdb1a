#pragma once

#include "comm/wire/CSerialPort.h"

// A PC-link interface card on a serial port: 115200 bit/s, 8N1, and the card's rule for
// lines: CR or LF ends one, empty lines never count, no display frames.
class CSerialPort2 final : public CSerialPort {
public:
    static constexpr qint32 kBaudRate = 115200;

    explicit CSerialPort2(const CCommTiming& timing);
};
