#pragma once

#include <QDir>
#include <QString>
#include <QTest>
#include <QWidget>

// With BOLVAR_TEST_GRABS set to a folder, a test saves the windows of its steps there as
// name.png, so that a person can look at them as a user would; otherwise nothing is saved.
// The window is given settleMs first to be laid out and painted.
inline void GrabForReview(QWidget* window, const QString& name, int settleMs = 200) {
    const QString folder = qEnvironmentVariable("BOLVAR_TEST_GRABS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    QTest::qWait(settleMs);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
