#pragma once

#include <QtGlobal>

class QPainter;
class QRect;

// What a device form asks of the installed bus while a session is open: the state of one
// output or switching it, and for the clock's front panel its keys, its display streaming and
// drawing its display. Each answers at once; FALSE (or nothing done) when no open session has
// the key's session number. The connection manager is the real one.
class CDeviceRequests {
public:
    virtual ~CDeviceRequests() = default;

    virtual bool RequestScan(quint32 key) = 0;
    virtual bool RequestAction(quint32 key) = 0;

    // Presses one of the clock's keys 0..7 in the key's session; the session releases it.
    virtual void PressKey(quint32, int) {}
    // Starts or stops the clock's display streaming in the key's session.
    virtual void SetScanMode(quint32, bool) {}
    // Draws the clock display of the key's bus record into rect; FALSE when there is none.
    virtual bool DrawDevice(quint32, const QRect&, QPainter&) { return false; }
};
