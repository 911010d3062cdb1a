/*
 * Registers one event type per process and posts notifications through Qt's event queue.
 */
#include "platform/CNotifyEvent.h"

#include <QCoreApplication>

CNotifyEvent::CNotifyEvent(quint32 wParam, quint32 lParam)
    : QEvent(EventType()), m_wParam(wParam), m_lParam(lParam) {}

QEvent::Type CNotifyEvent::EventType() {
    // The number is only a wish; Qt assigns another if it is taken, so receivers must compare with
    // EventType().
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + 100));
    return type;
}

void CNotifyEvent::Post(QObject* target, quint32 wParam, quint32 lParam) {
    // The queue owns the event and deletes it after delivery.
    QCoreApplication::postEvent(target, new CNotifyEvent(wParam, lParam));
}
