#pragma once

#include "platform/CPrompt.h"

#include <QList>
#include <QString>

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
    QList<struct Shown> m_shown;
};
