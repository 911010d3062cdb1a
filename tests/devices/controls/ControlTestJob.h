#pragma once

#include "CScriptedPrompt.h"
#include "document/CBolvarDoc.h"
#include "document/CLoadReport.h"

#include <QByteArray>

#include <memory>

// A job of its own for the control-device tests: its scripted prompt, loading and saving.
class ControlTestJob {
public:
    ControlTestJob() : doc(prompt) {}

    CLoadReport Load(const QByteArray& bytes);
    QByteArray Save();
    // Loads the named file of tests/data.
    CLoadReport LoadFixture(const char* name);

    template <typename Doc> Doc* At(int a) const { return dynamic_cast<Doc*>(doc.GetItem(a)); }

    CScriptedPrompt prompt;
    CBolvarDoc doc;
};

// A job holding one BUSITEM record of the type at the address: the head codes 12 and 13,
// then "code value" lines (a value may be empty), then the record's end.
QByteArray JobWithRecord(int address, int type, const QByteArray& lines);
