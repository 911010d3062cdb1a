#pragma once

#include "platform/CPrompt.h"

class QWidget;

// Prompts as modal message boxes over the window the user works in: the dialog that is up,
// else the main window.
class CMessageBoxPrompt : public CPrompt {
public:
    explicit CMessageBoxPrompt(QWidget* parent = nullptr) : m_pParent(parent) {}

    void SetParent(QWidget* parent) { m_pParent = parent; }

    Answer ShowMessage(const QString& text, Icon icon, Buttons buttons, const QString& caption) override;

    // The box's parent for a message now.
    QWidget* Owner() const;

private:
    QWidget* m_pParent;
};
