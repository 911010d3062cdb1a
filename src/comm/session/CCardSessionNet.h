#pragma once

#include "comm/session/CCardSession.h"

// The card session as the Ethernet card speaks it: a line of four characters or fewer is
// always an answer, never a packet of the clock.
class CCardSessionNet : public CCardSession {
public:
    static constexpr int kShortestPacket = 4;

    explicit CCardSessionNet(const CCommTiming& timing);
};
