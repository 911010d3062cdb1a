#pragma once

#include "platform/NotifyCode.h"

#include <QEvent>

class QObject;

// The one message by which communication threads reach the user-interface thread: the
// first parameter carries code << 16 | detail, the second a device key. Posted from any
// thread; the main window turns it into status texts and hands device codes to the form.
class CNotifyEvent : public QEvent {
public:
    // The message id the main window hands to the connection manager.
    static constexpr quint32 kMessageId = 0x8064;

    CNotifyEvent(quint32 wParam, quint32 lParam);

    static QEvent::Type EventType();
    // Posts the message to target; safe from any thread.
    static void Post(QObject* target, quint32 wParam, quint32 lParam);
    static constexpr quint32 MakeWParam(int code, int detail) {
        return (static_cast<quint32>(code) << 16) | (static_cast<quint32>(detail) & 0xFFFF);
    }
    static constexpr quint32 MakeWParam(ENotifyCode code, int detail) {
        return MakeWParam(ToInt(code), detail);
    }

    quint32 WParam() const { return m_wParam; }
    quint32 LParam() const { return m_lParam; }
    int Code() const { return static_cast<int>(m_wParam >> 16); }
    int Detail() const { return static_cast<int>(m_wParam & 0xFFFF); }

private:
    quint32 m_wParam;
    quint32 m_lParam;
};
