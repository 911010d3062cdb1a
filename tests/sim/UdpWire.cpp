/*
 * Opens three UDP sockets: the main one receives, and the other two exist only to send from a
 * different port or address. Reading remembers the last sender, and writing goes to that sender
 * from whichever socket is selected at the time.
 */
#include "UdpWire.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

int UdpWire::openSocket(const std::string& address, unsigned short wanted, unsigned short* port) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(wanted);
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1)
        return -1;
    // Must be nonblocking: readSome reads until the socket has nothing more to give.
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    if (::bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(s);
        return -1;
    }
    // The bound address is read back because with port 0 the system picks the number. On failure
    // *port is left as it was.
    socklen_t length = sizeof local;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&local), &length);
    if (port)
        *port = ntohs(local.sin_port);
    return s;
}

UdpWire::UdpWire(const std::string& address, unsigned short port) : m_strAddress(address) {
    m_nSocket = openSocket(address, port, &m_nPort);
    m_nOtherPort = openSocket("127.0.0.1", 0, nullptr);
    m_nOtherAddress = openSocket("127.0.0.2", 0, nullptr);
}

UdpWire::~UdpWire() {
    for (const int s : {m_nSocket, m_nOtherPort, m_nOtherAddress}) {
        if (s >= 0)
            ::close(s);
    }
}

std::string UdpWire::target() const {
    return m_strAddress + ":" + std::to_string(m_nPort);
}

void UdpWire::readSome(std::vector<Bytes>& chunks) {
    // Larger than the biggest UDP payload over IPv4 (65507 bytes), so no datagram is cut.
    char buffer[65536];
    for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n =
            ::recvfrom(m_nSocket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0)
            return;
        m_peer = from;
        m_bPeer = true;
        m_nPeerPort = ntohs(from.sin_port);
        // An empty datagram gives n = 0 and is still passed on, as an empty chunk.
        chunks.emplace_back(buffer, static_cast<size_t>(n));
    }
}

ssize_t UdpWire::writeSome(const Bytes& bytes) {
    // A negative result makes writeOut discard the entry, so nothing is kept for a peer that comes
    // later.
    if (!m_bPeer)
        return -1;
    // Read once, since setSource may change it from another thread between the comparisons.
    const Source source = m_source;
    const int s = source == Source::OtherPort      ? m_nOtherPort
                  : source == Source::OtherAddress ? m_nOtherAddress
                                                   : m_nSocket;
    const ssize_t n =
        ::sendto(s, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&m_peer), sizeof m_peer);
    // 0 keeps the datagram queued for another try; -1 gives it up.
    if (n < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    return n;
}

} // namespace sim
