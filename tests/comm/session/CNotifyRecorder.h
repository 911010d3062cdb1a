#pragma once

#include <QList>
#include <QObject>

#include <chrono>

// A window that records the notifications posted to it, in order. The waits run the test
// thread's event loop, so posted reports arrive while they wait.
class CNotifyRecorder : public QObject {
public:
    struct CNote {
        int nCode = 0;
        int nDetail = 0;
        quint32 nKey = 0;
        bool operator==(const CNote&) const = default;
    };
    static constexpr int kAnyDetail = -1;

    // The index of the first note at or after from with code (and detail), waiting up to
    // bound for it; -1 when none came.
    int WaitFor(int code, int detail = kAnyDetail, int from = 0,
                std::chrono::milliseconds bound = std::chrono::seconds(10));
    // Every note so far, after the pending ones were delivered.
    QList<CNote> Notes();
    int Count(int code, int detail = kAnyDetail);
    // Only the notes of these codes, in order.
    QList<CNote> Only(std::initializer_list<int> codes);

protected:
    bool event(QEvent* event) override;

private:
    int Find(int code, int detail, int from) const;

    QList<CNote> m_notes;
};
