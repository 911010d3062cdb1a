#pragma once

#include <chrono>

// Every duration the communication code waits, sleeps or repeats by, at the installed
// system's values. The creator of a transport or session hands one down; tests shorten only
// the waits they exercise (never below 200 ms), so that a fault shows in seconds, not minutes.
// Deadlines are measured on std::chrono::steady_clock.
struct CCommTiming {
    using ms = std::chrono::milliseconds;

    // Transports.
    ms openWait{5000};      // an open waits this long for the earlier reader to end and the port to open
    ms closeDrain{250};     // a close first lets queued lines go out for this long
    ms partialLine{200};    // a partial line with no byte for this long is dropped

    // Keep-alives.
    ms keepAliveClock{30000}; // the direct and modem sessions
    ms keepAliveCard{2000};   // the card sessions

    // The user-interface thread's wait for the session's next cycle.
    ms requestScanWait{1000};
    ms requestJobWait{3000};

    // Replies of the clock's line protocol.
    ms answerWait{5000};    // "ATA" after the ring
    ms loginWait{7000};     // one of the two login replies
    ms scanReply{5000};     // "y00" to a scan of one address
    ms stateReply{1000};    // relay and input states and commands
    ms memoryReply{2000};   // memory window and memory read and write

    // Replies of the interface cards.
    ms cardDescribe{10000};
    ms cardReply{1000};
    ms cardRelease{200};

    // The modem dialogue.
    ms modemReply{5000};
    ms dialWait{15000};
    ms ringPause{20};       // between "AT" and "RING" of a reported call
    ms connectPause{50};    // after "CONNECT 57600"
    ms resetDelay{200};     // before "ATZ"
    ms resetPause{1800};    // after "ATZ"
    ms initPause{1600};     // after the initialisation string, and after dialling

    // Repolls and key timing.
    ms readPoll{10};        // a busy clock or card, while reading
    ms writePoll{50};       // a busy clock or card, while writing
    ms keyRelease{5};       // a key press is released no sooner than this
    ms inputPress{100};     // a card's input command between press and release

    // Closing: how long a logged-in session waits for the peer's own hang-up.
    ms disconnectGrace{2000};
};
