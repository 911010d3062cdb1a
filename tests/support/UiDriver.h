#pragma once

#include "WaitUntil.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// The dialog answers still waiting for their dialog.
inline QList<QPointer<QTimer>>& PendingModalAnswers() {
    static QList<QPointer<QTimer>> pending;
    return pending;
}

// Picks the entry whose text starts with text from the next popup menu once it is up.
inline void WhenPopup(const QString& text, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, text, timeoutMs] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu && (*waited += 10) < timeoutMs)
            return;
        timer->stop();
        timer->deleteLater();
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(text)) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    PendingModalAnswers().append(timer);
    timer->start(10);
}

// Runs act on the next modal dialog once it is up, from inside its own event loop, so that a
// test drives a dialog that the code under test runs with exec(). Gives up after timeoutMs.
inline void WhenModal(std::function<void(QWidget*)> act, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, act = std::move(act), timeoutMs] {
        // The dialog is answered once it is up and active, so that its focus has settled.
        QWidget* dialog = QApplication::activeModalWidget();
        if ((!dialog || !dialog->isActiveWindow()) && (*waited += 10) < timeoutMs)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            act(dialog);
    });
    PendingModalAnswers().append(timer);
    timer->start(10);
}

// TRUE when every dialog answer found its dialog; drops the ones that did not, so that they
// cannot answer a later test's dialog.
inline bool AllModalAnswersUsed() {
    bool used = true;
    for (const QPointer<QTimer>& timer : PendingModalAnswers()) {
        if (timer && timer->isActive()) {
            used = false;
            timer->stop();
            timer->deleteLater();
        }
    }
    PendingModalAnswers().clear();
    return used;
}
