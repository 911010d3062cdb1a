#include "CScriptedPrompt.h"

#include <gtest/gtest.h>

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

CPrompt::Answer CScriptedPrompt::ShowMessage(const QString& text, Icon icon, Buttons buttons,
                                             const QString&) {
    m_shown.append({text, icon, buttons});
    if (m_expected.isEmpty()) {
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    const Expected expected = m_expected.takeFirst();
    if (expected.prefixOnly)
        EXPECT_TRUE(text.startsWith(expected.text)) << text.toStdString();
    else
        EXPECT_EQ(expected.text.toStdString(), text.toStdString());
    return expected.answer;
}
