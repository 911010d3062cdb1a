#include "CScriptedPrompt.h"

#include <gtest/gtest.h>

CScriptedPrompt::~CScriptedPrompt() {
    for (const auto& expected : m_expected)
        ADD_FAILURE() << "expected message was never shown: " << expected.first.toStdString();
}

void CScriptedPrompt::Expect(const QString& text, Answer answer) { m_expected.append({text, answer}); }

CPrompt::Answer CScriptedPrompt::ShowMessage(const QString& text, Icon icon, Buttons buttons, const QString&) {
    m_shown.append({text, icon, buttons});
    if (m_expected.isEmpty()) {
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    const auto expected = m_expected.takeFirst();
    EXPECT_EQ(expected.first.toStdString(), text.toStdString());
    return expected.second;
}
