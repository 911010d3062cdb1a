#pragma once

#include "platform/CPrompt.h"

#include <QList>
#include <QString>

#include <functional>

// A prompt that answers as a test tells it and records every text shown. A message the
// test did not expect, or an expected one that never came, fails the test.
class CScriptedPrompt : public CPrompt {
public:
    struct Shown {
        QString text;
        Icon icon;
        Buttons buttons;
    };

    ~CScriptedPrompt() override;

    // The next message must have this text; it is answered with answer.
    void Expect(const QString& text, Answer answer = Answer::Ok);
    // The next message must start with prefix (the rest is the system's wording).
    void ExpectStartingWith(const QString& prefix, Answer answer = Answer::Ok);
    // This exact text may come at any time, any number of times, and is answered with answer;
    // for sequences where whether it comes is what the test is not about.
    void Allow(const QString& text, Answer answer = Answer::Ok);
    // Runs once while the next message is up, as the events a real message box lets through
    // (a report of the system, a timer) would.
    void WhileNextShown(std::function<void()> events) { m_whileShown = std::move(events); }
    // How often text was shown so far.
    int CountShown(const QString& text) const;

    Answer ShowMessage(const QString& text, Icon icon, Buttons buttons, const QString& caption) override;

    const QList<Shown>& Messages() const { return m_shown; }
    bool AllAnswered() const { return m_expected.isEmpty(); }

private:
    struct Expected {
        QString text;
        Answer answer;
        bool prefixOnly;
    };
    QList<Expected> m_expected;
    QList<Expected> m_allowed;
    QList<struct Shown> m_shown;
    std::function<void()> m_whileShown;
};
