#pragma once

#include <QString>

// The one way the model asks the user something or tells them about a failure. The widget
// side installs a message-box implementation; tests install a scripted one.
class CPrompt {
public:
    enum class Icon { None, Stop, Question, Warning, Information };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~CPrompt() = default;

    virtual Answer ShowMessage(const QString& text, Icon icon, Buttons buttons,
                               const QString& caption = QString()) = 0;

    // A refusal: stop icon and OK, after which nothing has changed.
    void Refuse(const QString& text) { ShowMessage(text, Icon::Stop, Buttons::Ok); }

    // A question where only Yes goes on.
    bool AskYesNo(const QString& text, Icon icon = Icon::Question, const QString& caption = QString()) {
        return ShowMessage(text, icon, Buttons::YesNo, caption) == Answer::Yes;
    }
};
