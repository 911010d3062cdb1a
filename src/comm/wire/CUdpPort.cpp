/*
 * Runs one UDP conversation on the reader thread. The target text is checked, the socket bound and
 * the host resolved, in that order; the first step that fails reports its reason through
 * ReportOpen and ends the run. After a success the loop alternates between a limited batch of
 * received datagrams and at most one queued line, so neither direction starves the other. The
 * socket is local to Run, and other threads learn only its port, through an atomic.
 */
#include "comm/wire/CUdpPort.h"

#include "comm/wire/LineAssembly.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QThread>
#include <QUdpSocket>

namespace {

constexpr int kReadWaitMs = 1;

bool IsDottedHost(const QString& host) {
    static const QRegularExpression dotted(QStringLiteral("^[0-9.]+$"));
    return dotted.match(host).hasMatch();
}

bool ParseOctets(const QString& host) {
    const QStringList octets = host.split(u'.');
    if (octets.size() != 4)
        return false;
    for (const QString& octet : octets) {
        bool ok = false;
        // toInt runs before !ok is read, so ok is set by then. "256" fails by value, "1234" by
        // length, and "1..3.4" by its empty second octet.
        if (octet.isEmpty() || octet.size() > 3 || octet.toInt(&ok) > 255 || !ok)
            return false;
    }
    return true;
}

} // namespace

CUdpPort::CUdpPort(const CCommTiming& timing, quint16 localPort) : CCommPort(timing), m_nLocalPort(localPort) {}

CUdpPort::~CUdpPort() {
    Close();
}

bool CUdpPort::SplitTarget(const QString& portText, QString& host, quint16& port) {
    const qsizetype colon = portText.indexOf(u':');
    // Refuses both a missing colon (-1) and an empty host (0).
    if (colon <= 0)
        return false;
    host = portText.left(colon);
    const QString digits = portText.mid(colon + 1);
    // Five digits at most keep toInt from overflowing; "99999" passes here and fails the range
    // test.
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,5}$"));
    if (!decimal.match(digits).hasMatch())
        return false;
    const int number = digits.toInt();
    if (number < 1 || number > 65535)
        return false;
    port = static_cast<quint16>(number);
    return !IsDottedHost(host) || ParseOctets(host);
}

// No address sharing: a datagram for this port reaches this socket and no other.
bool CUdpPort::Bind(QUdpSocket& socket) {
    if (!socket.bind(QHostAddress(QHostAddress::AnyIPv4), m_nLocalPort, QAbstractSocket::DontShareAddress)) {
        ReportOpen(socket.error() == QAbstractSocket::SocketAccessError ? EOpenError::NoPermission
                                                                          : EOpenError::InUse);
        return false;
    }
    m_nBoundPort = socket.localPort();
    return true;
}

// The first IPv4 address of a name; a dotted host stands for itself.
QHostAddress CUdpPort::Resolve(const QString& host) {
    if (IsDottedHost(host))
        return QHostAddress(host);
    // A name with no IPv4 address falls through to a null address, which Run reports as
    // BadAddress.
    for (const QHostAddress& address : QHostInfo::fromName(host).addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address;
    }
    return QHostAddress();
}

void CUdpPort::Run() {
    QString host;
    quint16 remotePort = 0;
    if (!SplitTarget(PortText(), host, remotePort)) {
        ReportOpen(EOpenError::BadAddress);
        return;
    }
    QUdpSocket socket;
    if (!Bind(socket))
        return;
    const QHostAddress remote = Resolve(host);
    if (remote.isNull()) {
        ReportOpen(EOpenError::BadAddress);
        return;
    }
    ReportOpen(EOpenError::None);

    while (Running()) {
        // A pending datagram skips the wait, and a timeout has already spent its millisecond, so
        // only other errors sleep.
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(kReadWaitMs) &&
            socket.error() != QAbstractSocket::SocketTimeoutError)
            QThread::msleep(kReadWaitMs); // a failed query must not spin
        ReceiveDatagrams(socket, remote, remotePort);
        QByteArray line;
        if (TakeSend(line) && !line.isEmpty()) {
            LogSent(line);
            socket.writeDatagram(line.left(kDatagramLimit), remote, remotePort);
        }
    }
    m_nBoundPort = 0;
}

// Only the card's own address and port count; anything else on the local port is dropped.
void CUdpPort::ReceiveDatagrams(QUdpSocket& socket, const QHostAddress& remote, quint16 remotePort) {
    for (int i = 0; i < kReadsPerLoop && socket.hasPendingDatagrams(); ++i) {
        const QNetworkDatagram datagram = socket.receiveDatagram(kDatagramLimit);
        const QHostAddress sender = datagram.senderAddress();
        // A failed receive has a null sender, which is not IPv4, so it is dropped here too.
        // Skipped datagrams still count towards kReadsPerLoop; foreign traffic cannot hold back
        // sending.
        if (sender.protocol() != QAbstractSocket::IPv4Protocol ||
            sender.toIPv4Address() != remote.toIPv4Address() || datagram.senderPort() != remotePort)
            continue;
        for (const QByteArray& line : LineAssembly::SplitDatagram(datagram.data()))
            Deliver(line);
    }
}
