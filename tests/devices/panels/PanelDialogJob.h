#pragma once

#include "CMarkCounter.h"
#include "CScriptedPrompt.h"
#include "devices/panels/CSetOutputsHost.h"
#include "document/CBolvarDoc.h"

#include <QStringList>

class CBreakerDoc;
class CDimmerDoc;
class CRelayDoc;
class QComboBox;
class QWidget;

// A panel form as the set-outputs dialogs see it: it records their calls and warns about
// obsolete relay types as the relay form does.
struct CRecordingForm : CSetOutputsHost {
    explicit CRecordingForm(const CRelayDoc* relays = nullptr) : pRelays(relays) {}
    void RebuildOutputRows() override { calls << QStringLiteral("rebuild"); }
    void UpdateOutputCounts() override { calls << QStringLiteral("counts"); }
    void CheckObsoleteRelayType(int type) override;

    const CRelayDoc* pRelays;
    QStringList calls;
};

// A new job with the built-in option lists, its prompt scripted and its marks counted.
struct PanelDialogJob {
    PanelDialogJob();
    ~PanelDialogJob();

    CRelayDoc* AddRelays(int address, int relays, const QString& name = QString());
    CBreakerDoc* AddBreakers(int address, int breakers, const QString& name = QString());
    CDimmerDoc* AddDimmer(int address, int outputs, const QString& name = QString());
    // Marks since the last call.
    int TakeMarks();

    CScriptedPrompt prompt;
    CBolvarDoc bus{prompt};
    CMarkCounter marks;
};

// What a user does with the mouse and keys.
void ShowAndWait(QWidget* window);
void Click(QWidget* widget);
// Opens the list and clicks the entry at index.
void ChooseEntry(QComboBox* list, int index);
// The same by the entry's text; fails the test when there is none.
void ChooseText(QComboBox* list, const QString& text);
QStringList EntriesOf(const QComboBox* list);
