#pragma once

#include "Transcript.h"

#include <sys/types.h>

#include <vector>

namespace sim {

// One end of the simulator's wire, used only on the simulator's thread.
class Wire {
public:
    virtual ~Wire() = default;

    // The descriptor to poll; -1 while unplugged.
    virtual int fd() const = 0;
    // TRUE when every read is one datagram, that is one line.
    virtual bool datagrams() const = 0;
    // Appends what waits to chunks (a run of bytes, or one datagram each).
    virtual void readSome(std::vector<Bytes>& chunks) = 0;
    // Writes from the front of bytes; answers how many left (a datagram leaves whole or not
    // at all), 0 when the wire takes nothing now, -1 when it failed.
    virtual ssize_t writeSome(const Bytes& bytes) = 0;
    // Takes the wire away from the program, and brings a new one.
    virtual void unplug() {}
    virtual bool replug() { return false; }
};

} // namespace sim
