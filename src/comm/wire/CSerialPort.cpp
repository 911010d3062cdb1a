#include "comm/wire/CSerialPort.h"

#include <QThread>

#include <chrono>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Each read waits this long for a byte; a read that brings nothing is a quiet line.
constexpr int kReadWaitMs = 1;
// A line that cannot leave within this long is abandoned.
constexpr int kWriteWaitMs = 1000;
// Read errors in a row that mean the line is gone (a hung-up pty fails every read at once).
constexpr int kReadErrorsForLinkLost = 3;

} // namespace

CSerialPort::CSerialPort(const CCommTiming& timing) : CSerialPort(timing, kBaudRate, LineAssembly::ERule::Clock) {}

CSerialPort::CSerialPort(const CCommTiming& timing, qint32 baudRate, LineAssembly::ERule rule)
    : CCommPort(timing), m_nBaudRate(baudRate), m_rule(rule) {}

CSerialPort::~CSerialPort() {
    Close();
}

QString CSerialPort::DevicePath(const QString& portName) {
    return portName.startsWith(u'/') ? portName : QStringLiteral("/dev/") + portName;
}

// QSerialPort's own error text carries whatever errno was left last; the cause is found here.
EOpenError CSerialPort::OpenFailure(QSerialPort::SerialPortError error, const QString& path) {
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return EOpenError::NotFound;
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError: {
        const QByteArray file = path.toLocal8Bit();
        if (::access(file.constData(), F_OK) != 0)
            return EOpenError::NotFound;
        return ::access(file.constData(), R_OK | W_OK) != 0 ? EOpenError::NoPermission : EOpenError::InUse;
    }
    default:
        return EOpenError::Failed;
    }
}

// 8N1 without flow control. DTR and RTS are switched off where the line has them; a pty
// has neither, which is no fault.
bool CSerialPort::Configure(QSerialPort& port) const {
    if (!port.setBaudRate(m_nBaudRate) || !port.setDataBits(QSerialPort::Data8) ||
        !port.setParity(QSerialPort::NoParity) || !port.setStopBits(QSerialPort::OneStop) ||
        !port.setFlowControl(QSerialPort::NoFlowControl))
        return false;
    port.setDataTerminalReady(false);
    port.setRequestToSend(false);
    port.clearError();
    port.setReadBufferSize(kReadBufferSize);
    return true;
}

void CSerialPort::Run() {
    QSerialPort port;
    port.setPortName(PortText());
    if (!port.open(QIODevice::ReadWrite)) {
        ReportOpen(OpenFailure(port.error(), DevicePath(PortText())));
        return;
    }
    if (!Configure(port)) {
        ReportOpen(EOpenError::Failed);
        return;
    }
    // Whatever was pending before the open belongs to nobody.
    port.clear(QSerialPort::Input);
    port.readAll();
    ReportOpen(EOpenError::None);

    LineAssembly::CLineBuffer buffer;
    Clock::time_point lastByte = Clock::now();
    int readErrors = 0;
    while (Running()) {
        // Bytes that came in while a line went out are already in the port's buffer.
        if (port.bytesAvailable() > 0 || port.waitForReadyRead(kReadWaitMs)) {
            readErrors = 0;
            lastByte = Clock::now();
            Receive(port, buffer);
            continue;
        }
        const QSerialPort::SerialPortError error = port.error();
        port.clearError();
        if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError) {
            readErrors = 0;
            // A line left half-way (a dropped byte, junk on the line) cannot prefix a reply.
            if (!buffer.bytes.isEmpty() && Clock::now() - lastByte >= Timing().partialLine)
                buffer.Clear();
            SendOne(port);
            continue;
        }
        if (error == QSerialPort::ResourceError || ++readErrors >= kReadErrorsForLinkLost) {
            ReportLinkLost();
            return;
        }
    }
}

void CSerialPort::Receive(QSerialPort& port, LineAssembly::CLineBuffer& buffer) {
    QList<QByteArray> lines;
    LineAssembly::Assemble(m_rule, buffer, port.readAll(), lines);
    for (const QByteArray& line : lines)
        Deliver(line);
}

void CSerialPort::SendOne(QSerialPort& port) {
    QByteArray line;
    if (!TakeSend(line) || line.isEmpty())
        return;
    LogSent(line);
    if (port.write(line) != line.size() || !port.waitForBytesWritten(kWriteWaitMs)) {
        port.clear(QSerialPort::Output);
        port.clearError();
    }
}
