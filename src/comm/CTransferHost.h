#pragma once

#include <QtGlobal>

// What the upload/download dialog asks of the main window: a new job to download into, and
// the reports it passes on (the session closing, the job's devices rebuilt).
class CTransferHost {
public:
    virtual ~CTransferHost() = default;
    // Makes a new, empty job; FALSE when the user kept the old one (cancelled its save).
    virtual bool NewJobForTransfer() = 0;
    virtual void OnStatusMessage(quint32 wParam, quint32 lParam) = 0;
};
