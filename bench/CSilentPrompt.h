#pragma once

#include "platform/CPrompt.h"

// Benchmarks run without a user: every question is answered Yes.
class CSilentPrompt : public CPrompt {
public:
    Answer ShowMessage(const QString&, Icon, Buttons, const QString&) override { return Answer::Yes; }
};
