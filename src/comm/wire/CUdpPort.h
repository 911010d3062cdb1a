#pragma once

#include "comm/wire/CCommPort.h"

#include <QHostAddress>

class QUdpSocket;

// An interface card on Ethernet: one line per datagram, to and from the card's address and
// port only. The socket binds IPv4 "any" at the local port its creator gives (the program
// uses 9999; tests pass 0 for a free one). A host name is resolved on the reader thread.
class CUdpPort final : public CCommPort {
public:
    static constexpr quint16 kProgramLocalPort = 9999;
    static constexpr qsizetype kDatagramLimit = 4096;
    // Datagrams read in one loop before a queued line gets its turn.
    static constexpr int kReadsPerLoop = 16;

    CUdpPort(const CCommTiming& timing, quint16 localPort);
    ~CUdpPort() override;

    // The card's host and port from "host:port". The port must be 1..65535; a host of digits
    // and dots must be four octets of 0..255 ("192.168.1" is incomplete). FALSE otherwise.
    static bool SplitTarget(const QString& portText, QString& host, quint16& port);

    // The local port the socket is bound to while open (the given one, or the one the system
    // chose for 0).
    quint16 LocalPort() const { return m_nBoundPort.load(); }

protected:
    void Run() override;

private:
    bool Bind(QUdpSocket& socket);
    static QHostAddress Resolve(const QString& host);
    void ReceiveDatagrams(QUdpSocket& socket, const QHostAddress& remote, quint16 remotePort);

    const quint16 m_nLocalPort;
    std::atomic<quint16> m_nBoundPort{0};
};
