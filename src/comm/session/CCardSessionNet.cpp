/*
 * Adapts the card session to Ethernet by one inherited limit.
 */
#include "comm/session/CCardSessionNet.h"

CCardSessionNet::CCardSessionNet(const CCommTiming& timing) : CCardSession(timing) {
    // Inherited, so the initializer list cannot set it.
    m_nMinPacketChars = kShortestPacket;
}
