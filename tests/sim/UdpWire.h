#pragma once

#include "Wire.h"

#include <netinet/in.h>

#include <atomic>
#include <string>

namespace sim {

// An interface card on Ethernet: a UDP socket on 127.0.0.1 at a port the system chooses.
// Replies go to the last sender, from this socket or, to test the program's sender check,
// from another port or from 127.0.0.2.
class UdpWire final : public Wire {
public:
    enum class Source { Own, OtherPort, OtherAddress };

    UdpWire();
    ~UdpWire() override;

    UdpWire(const UdpWire&) = delete;
    UdpWire& operator=(const UdpWire&) = delete;

    unsigned short port() const { return m_nPort; }
    // "127.0.0.1:<port>", what the program opens.
    std::string target() const;
    // Where the following datagrams leave from.
    void setSource(Source source) { m_source = source; }
    // TRUE once a datagram came in (the simulator knows whom to answer).
    bool hasPeer() const { return m_bPeer; }

    int fd() const override { return m_nSocket; }
    bool datagrams() const override { return true; }
    void readSome(std::vector<Bytes>& chunks) override;
    ssize_t writeSome(const Bytes& bytes) override;

private:
    static int openSocket(const char* address, unsigned short* port);

    int m_nSocket = -1;
    int m_nOtherPort = -1;
    int m_nOtherAddress = -1;
    unsigned short m_nPort = 0;
    std::atomic<Source> m_source{Source::Own};
    sockaddr_in m_peer{};
    std::atomic<bool> m_bPeer{false};
};

} // namespace sim
