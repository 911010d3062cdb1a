#pragma once

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <functional>
#include <thread>

// Polls done() until it holds, for at most bound; TRUE when it came to hold. On the
// application's own thread the events posted meanwhile are delivered between the polls, so
// that the notifications, timers and dialog answers a test waits for are not held back.
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    const QCoreApplication* app = QCoreApplication::instance();
    const bool deliver = app && QThread::currentThread() == app->thread();
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (deliver)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
