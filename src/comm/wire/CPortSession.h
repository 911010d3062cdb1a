#pragma once

class CCommPort;
class CLineQueue;

// What a transport needs of the session attached to it. The transport owns its session;
// the session speaks through CCommPort::QueueSend and never knows which wire it rides on.
class CPortSession {
public:
    virtual ~CPortSession() = default;

    // Stores the transport and runs the connect dialogue; its answer is the attach's result.
    // Called with no lock of the transport held.
    virtual bool AttachConnection(CCommPort* port) = 0;
    // Runs the connect dialogue again, when a stopped reader was started once more.
    virtual bool Connect() = 0;
    // Ends the conversation. The reader still runs, so the peer's hang-up reply can arrive.
    virtual void Disconnect() = 0;
    // Where the reader puts each received line.
    virtual CLineQueue& ReceivedLines() = 0;
    // On the reader thread: the wire went away (a serial line hung up); the reader then ends.
    virtual void LinkLost() = 0;
};
