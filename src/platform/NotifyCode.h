#pragma once

// The codes of the notification message (code << 16 | detail in its first parameter). Sessions
// and the connection manager's workers post them; the main frame, the device forms and the
// upload/download dialog read them.
enum class ENotifyCode : int {
    JobDone = 1000,        // a scan, output command, read or write ended, well or not
    Connect = 1001,        // detail 1: the login line goes out; 0: the connect dialogue failed
    LineBusy = 1002,       // an open request failed
    Ringing = 1003,        // the direct connect dialogue starts
    SessionOpen = 1004,    // login accepted
    SessionClosed = 1005,  // detail 1: the session ended; 0: closing all connections
    ClosedOnExit = 1006,   // the close-all made on exit is done
    Scanning = 1007,       // an address is being polled (128 at the end, 0xFF when abandoned)
    Display = 1008,        // the clock display model changed
    Poll = 1009,           // the main frame's 100-ms tick, sent to the shown form
    Transfer = 1010,       // a bus record was added, or a device read or write started or ended
    OutputState = 1011,    // the state of one output (detail) was read
    BlockProgress = 1012,  // a block transfer started (1) or moved on by 64 bytes (2)
    RefreshTree = 2001,    // the bus document was rebuilt
};

constexpr int ToInt(ENotifyCode code) {
    return static_cast<int>(code);
}
