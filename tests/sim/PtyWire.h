#pragma once

#include "Wire.h"

#include <mutex>
#include <string>

namespace sim {

// A serial line on a pseudo-terminal. The program opens path(), a symlink to the slave side;
// the simulator reads and writes the master. The slave is in raw mode before the program
// opens it, and the simulator keeps a slave descriptor of its own, so the line does not hang
// up when the program closes and reopens it.
class PtyWire final : public Wire {
public:
    PtyWire();
    ~PtyWire() override;

    PtyWire(const PtyWire&) = delete;
    PtyWire& operator=(const PtyWire&) = delete;

    // The path the program opens; a name unique to this wire (serial lock files are per name).
    const std::string& path() const { return m_strLink; }

    int fd() const override { return m_nMaster; }
    bool datagrams() const override { return false; }
    void readSome(std::vector<Bytes>& chunks) override;
    ssize_t writeSome(const Bytes& bytes) override;
    // Closes the slave, then the master: the program's descriptor hangs up.
    void unplug() override;
    // A new pty behind the same path.
    bool replug() override;

private:
    bool openPty();
    void closePty();

    std::string m_strDir;
    std::string m_strLink;
    int m_nMaster = -1;
    int m_nSlave = -1;
};

} // namespace sim
