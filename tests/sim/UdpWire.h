#pragma once

#include "Wire.h"

#include <netinet/in.h>

#include <atomic>
#include <string>

namespace sim {

// An interface card on Ethernet: a UDP socket on an IPv4 address (127.0.0.1 unless told) at
// a given port, or at one the system chooses (port 0). Replies go to the last sender, from
// this socket or, to test the program's sender check, from another port or from 127.0.0.2.
class UdpWire final : public Wire {
public:
    enum class Source { Own, OtherPort, OtherAddress };

    explicit UdpWire(const std::string& address = "127.0.0.1", unsigned short port = 0);
    ~UdpWire() override;

    UdpWire(const UdpWire&) = delete;
    UdpWire& operator=(const UdpWire&) = delete;

    // FALSE when the address was no IPv4 address or could not be bound.
    bool bound() const { return m_nSocket >= 0; }
    unsigned short port() const { return m_nPort; }
    // "<address>:<port>", what the program opens.
    std::string target() const;
    // The port the last datagram came from; 0 before any.
    unsigned short peerPort() const { return m_nPeerPort; }
    // Where the following datagrams leave from.
    void setSource(Source source) { m_source = source; }
    // TRUE once a datagram came in (the simulator knows whom to answer).
    bool hasPeer() const { return m_bPeer; }

    int fd() const override { return m_nSocket; }
    bool datagrams() const override { return true; }
    void readSome(std::vector<Bytes>& chunks) override;
    ssize_t writeSome(const Bytes& bytes) override;

private:
    static int openSocket(const std::string& address, unsigned short wanted, unsigned short* port);

    std::string m_strAddress;
    int m_nSocket = -1;
    int m_nOtherPort = -1;
    int m_nOtherAddress = -1;
    unsigned short m_nPort = 0;
    std::atomic<Source> m_source{Source::Own};
    sockaddr_in m_peer{};
    std::atomic<bool> m_bPeer{false};
    std::atomic<unsigned short> m_nPeerPort{0};
};

} // namespace sim
