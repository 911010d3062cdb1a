#pragma once

#include "document/CDocumentHost.h"

// Counts how often the job was marked modified: each mark starts the auto-save countdown.
struct CMarkCounter : CDocumentHost {
    int nMarks = 0;
    void ShowCoverPage() override {}
    void RefreshInputForm() override {}
    void DetachForm() override {}
    void RefreshAll() override {}
    void SetAutoSaveCountdown(int ticks) override { nMarks += ticks > 0 ? 1 : 0; }
    void RunEditGroupsDialog() override {}
    void RunEditScheduleDialog() override {}
};
