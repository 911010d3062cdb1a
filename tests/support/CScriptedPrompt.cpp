/*
 * Stands in for the message box: it records each text and answers from what the test queued.
 * Expected messages are used up in order, while allowed ones are matched by text at any time and
 * leave that queue alone. Both must be set before the code under test shows its message.
 */
#include "CScriptedPrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

CScriptedPrompt::~CScriptedPrompt() {
    for (const auto& expected : m_expected)
        ADD_FAILURE() << "expected message was never shown: " << expected.text.toStdString();
}

void CScriptedPrompt::Expect(const QString& text, Answer answer) {
    m_expected.append({text, answer, false});
}

void CScriptedPrompt::ExpectStartingWith(const QString& prefix, Answer answer) {
    m_expected.append({prefix, answer, true});
}

void CScriptedPrompt::Allow(const QString& text, Answer answer) {
    m_allowed.append({text, answer, false});
}

int CScriptedPrompt::CountShown(const QString& text) const {
    return static_cast<int>(std::count_if(m_shown.begin(), m_shown.end(),
                                          [&](const Shown& shown) { return shown.text == text; }));
}

CPrompt::Answer CScriptedPrompt::ShowMessage(const QString& text, Icon icon, Buttons buttons,
                                             const QString&) {
    m_shown.append({text, icon, buttons});
    // Cleared before it runs, so a message shown by the events does not start them again. Such an
    // inner message also takes its expectation before the outer one does.
    if (std::function<void()> events = std::exchange(m_whileShown, nullptr))
        events();
    const auto allowed =
        std::find_if(m_allowed.begin(), m_allowed.end(), [&](const Expected& e) { return e.text == text; });
    if (allowed != m_allowed.end())
        return allowed->answer;
    if (m_expected.isEmpty()) {
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
        // After the failure the code under test still gets an answer, No where there is a choice.
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    // Taken even when the text differs, so one wrong message uses up one expectation.
    const Expected expected = m_expected.takeFirst();
    if (expected.prefixOnly)
        EXPECT_TRUE(text.startsWith(expected.text)) << text.toStdString();
    else
        EXPECT_EQ(expected.text.toStdString(), text.toStdString());
    return expected.answer;
}
