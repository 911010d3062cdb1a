#pragma once

#include <QtGlobal>

// What a device form asks of the installed bus while a session is open: the state of one
// output, or switching it. Both only queue a job and answer at once; FALSE when no open
// session has the key's session number. The connection manager is the real one.
class CDeviceRequests {
public:
    virtual ~CDeviceRequests() = default;

    virtual bool RequestScan(quint32 key) = 0;
    virtual bool RequestAction(quint32 key) = 0;
};
