/*
 * Collects posted CNotifyEvent objects into a list that tests search by code and detail. The event
 * handler appends to it; the public queries first deliver this object's pending events, then read
 * the list. Qt requires that delivery on the thread the recorder lives in, and the list has no
 * lock, so the queries belong on that thread.
 */
#include "CNotifyRecorder.h"

#include "platform/CNotifyEvent.h"

#include <QCoreApplication>

#include <algorithm>
#include <thread>

bool CNotifyRecorder::event(QEvent* event) {
    if (event->type() != CNotifyEvent::EventType())
        return QObject::event(event);
    const auto* note = static_cast<CNotifyEvent*>(event);
    m_notes.append({note->Code(), note->Detail(), note->LParam()});
    return true;
}

int CNotifyRecorder::Find(int code, int detail, int from) const {
    // A negative start counts as 0. Since kAnyDetail is -1, a note whose detail really is -1
    // cannot be asked for alone.
    for (int i = std::max(0, from); i < m_notes.size(); ++i) {
        if (m_notes[i].nCode == code && (detail == kAnyDetail || m_notes[i].nDetail == detail))
            return i;
    }
    return -1;
}

int CNotifyRecorder::WaitFor(int code, int detail, int from, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        QCoreApplication::sendPostedEvents(this);
        if (const int index = Find(code, detail, from); index >= 0)
            return index;
        // Checked after the search, so even a bound of zero delivers and looks once.
        if (std::chrono::steady_clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

QList<CNotifyRecorder::CNote> CNotifyRecorder::Notes() {
    QCoreApplication::sendPostedEvents(this);
    return m_notes;
}

int CNotifyRecorder::Count(int code, int detail) {
    const QList<CNote> notes = Notes();
    return static_cast<int>(std::count_if(notes.begin(), notes.end(), [&](const CNote& note) {
        return note.nCode == code && (detail == kAnyDetail || note.nDetail == detail);
    }));
}

QList<CNotifyRecorder::CNote> CNotifyRecorder::Only(std::initializer_list<int> codes) {
    QList<CNote> only;
    for (const CNote& note : Notes()) {
        if (std::find(codes.begin(), codes.end(), note.nCode) != codes.end())
            only.append(note);
    }
    return only;
}
