/*
 * Makes a pseudo-terminal and keeps a symlink with a fixed name pointing at its slave side.
 * openPty does the whole setup, for the constructor as for replug, and closes what it opened if a
 * step fails. Reads and writes go through the non-blocking master, and a descriptor of -1 marks
 * the wire as unplugged.
 */
#include "PtyWire.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

std::atomic<int> g_nextWire{0};

} // namespace

PtyWire::PtyWire() {
    char dir[] = "/tmp/bolvar-sim-XXXXXX";
    if (::mkdtemp(dir))
        m_strDir = dir;
    // The process id separates simulators that run side by side, and the counter separates the
    // wires within one process.
    m_strLink = m_strDir + "/ttySIM" + std::to_string(::getpid()) + "_" + std::to_string(g_nextWire++);
    openPty();
}

PtyWire::~PtyWire() {
    closePty();
    ::unlink(m_strLink.c_str());
    ::rmdir(m_strDir.c_str());
}

bool PtyWire::openPty() {
    m_nMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_nMaster < 0 || ::grantpt(m_nMaster) != 0 || ::unlockpt(m_nMaster) != 0) {
        closePty();
        return false;
    }
    const char* slaveName = ::ptsname(m_nMaster);
    m_nSlave = slaveName ? ::open(slaveName, O_RDWR | O_NOCTTY) : -1;
    if (m_nSlave < 0) {
        closePty();
        return false;
    }
    termios raw{};
    ::tcgetattr(m_nSlave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(m_nSlave, TCSANOW, &raw);
    // Re-point the link in one step: a new link beside it, renamed over the old one.
    const std::string fresh = m_strLink + ".new";
    ::unlink(fresh.c_str());
    if (::symlink(slaveName, fresh.c_str()) != 0 || ::rename(fresh.c_str(), m_strLink.c_str()) != 0) {
        closePty();
        return false;
    }
    return true;
}

void PtyWire::closePty() {
    if (m_nSlave >= 0)
        ::close(m_nSlave);
    if (m_nMaster >= 0)
        ::close(m_nMaster);
    // Resetting both makes a second call harmless, as when replug or the destructor follows
    // unplug.
    m_nSlave = -1;
    m_nMaster = -1;
}

void PtyWire::readSome(std::vector<Bytes>& chunks) {
    char buffer[4096];
    while (m_nMaster >= 0) {
        const ssize_t n = ::read(m_nMaster, buffer, sizeof buffer);
        // An empty line also ends the loop here: the master is non-blocking, so read returns -1
        // instead of waiting.
        if (n <= 0)
            return;
        chunks.emplace_back(buffer, static_cast<size_t>(n));
    }
}

ssize_t PtyWire::writeSome(const Bytes& bytes) {
    if (m_nMaster < 0)
        return -1;
    const ssize_t n = ::write(m_nMaster, bytes.data(), bytes.size());
    // 0 means nothing was taken for now and the caller may try again; -1 means the wire failed. A
    // short write returns its count, which leaves the rest to the caller.
    if (n < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
    return n;
}

void PtyWire::unplug() {
    closePty();
}

bool PtyWire::replug() {
    closePty();
    return openPty();
}

} // namespace sim
