#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

// What the start-up probes print: one line per phase, "phase NAME NANOSECONDS" on the system
// clock, which the driver compares with the moment it started the probe.
namespace StartupPhases {

inline void Report(const char* phase) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("phase %s %lld\n", phase,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
}

// The window's first paint ends the run: once every widget of that paint is drawn, the loop
// comes back, the phase is reported and the program quits.
inline void QuitAfterFirstPaint(QWidget& window) {
    struct CFirstPaint : QObject {
        QWidget* window;
        bool seen = false;
        explicit CFirstPaint(QWidget* w) : window(w) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!seen && event->type() == QEvent::Paint && widget && widget->window() == window) {
                seen = true;
                QTimer::singleShot(0, [] {
                    Report("first paint");
                    QCoreApplication::quit();
                });
            }
            return false;
        }
    };
    qApp->installEventFilter(new CFirstPaint(&window));
}

} // namespace StartupPhases
