#pragma once

#include <QList>

class CBusItemView;
struct CFormLinks;

// What the bus tree and the forms ask of the window that holds them: the right pane, the
// links a new form gets, the photocell channels the dimmer scenes offer, and the session and
// view flags the clock's front panel follows. The main window implements it; the tree and the
// forms never know the window's class.
class CFormHost {
public:
    // The right pane shows form, or the cover page for none. The old form goes at once.
    virtual void ShowForm(CBusItemView* form) = 0;
    // Takes the shown form out of the pane before the document it shows goes away.
    virtual void DetachForm() = 0;
    virtual CFormLinks FormLinks() const = 0;
    virtual void SetPhotocellChannels(const QList<int>& channels) = 0;
    // TRUE while a connection session is open.
    virtual bool IsSessionOpen() const = 0;
    // The clock's front panel stretches to the whole pane instead of keeping its proportions.
    virtual bool IsFullSizeClock() const = 0;

protected:
    ~CFormHost() = default;
};
