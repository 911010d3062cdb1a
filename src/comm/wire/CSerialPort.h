#pragma once

#include "comm/wire/CCommPort.h"
#include "comm/wire/LineAssembly.h"

#include <QSerialPort>

// The clock's serial line, direct or through a modem: 57600 bit/s, 8N1, no flow control
// (key masks and display frames carry 0x11 and 0x13). The reader reads with a 1-ms wait;
// a read that brought nothing lets one queued line go out, so the program never talks over
// the clock. A line of the clock's own rule ends with CR; "DD" starts a display frame.
class CSerialPort : public CCommPort {
public:
    static constexpr qint32 kBaudRate = 57600;
    static constexpr qint64 kReadBufferSize = 64 * 1024;

    explicit CSerialPort(const CCommTiming& timing);
    ~CSerialPort() override;

    // Why QSerialPort could not open path: not found, no permission (the user may not read
    // and write it), or in use (locked by another holder although access is granted).
    static EOpenError OpenFailure(QSerialPort::SerialPortError error, const QString& path);
    // The device file a port name stands for: a full path as it is, else under /dev.
    static QString DevicePath(const QString& portName);

protected:
    CSerialPort(const CCommTiming& timing, qint32 baudRate, LineAssembly::ERule rule);
    void Run() override;

private:
    bool Configure(QSerialPort& port) const;
    void SendOne(QSerialPort& port);
    void Receive(QSerialPort& port, LineAssembly::CLineBuffer& buffer);

    const qint32 m_nBaudRate;
    const LineAssembly::ERule m_rule;
};
