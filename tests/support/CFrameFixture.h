#pragma once

#include "CScriptedPrompt.h"

#include "app/CMainFrame.h"
#include "comm/CConnectionManager.h"
#include "document/CBolvarDoc.h"
#include "document/CDocController.h"
#include "views/CFormRegistry.h"

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class CBolvarView;

// A form that records what reaches it: which device it shows and the notifications.
class CProbeForm : public CBusItemView {
public:
    CProbeForm(CBusItemDoc* document, const CFormLinks& links);
    ~CProbeForm() override;
    void OnNotify(quint32 wParam, quint32 lParam) override { notes.append({wParam, lParam}); }

    QList<QPair<quint32, quint32>> notes;
    // One edit field, as every device form has.
    QLineEdit* field = nullptr;
    // The name the form read when it was built; a form that outlives its document reads a
    // freed one when it goes.
    QString shownName;
};

// The whole main window over a new job, with a scripted prompt, settings in a scratch folder,
// two serial ports and one modem.
class CFrameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The computer's ports as the manager lists them: two serial ports and one modem, none of
    // which exists, so that no test reaches a real device of the machine.
    virtual QList<CPortRecord> Ports() const;

    CMainFrame& Frame() { return *m_pFrame; }
    CBolvarView& Tree();
    // Registers the probe form for a device type; call before the node is selected.
    void UseProbeForm(int type);
    CProbeForm* Probe() const;
    void Select(int address);
    void Trigger(int command);
    // A key pressed in the main window, made the active window first.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    QTemporaryDir m_scratch;
    std::unique_ptr<QSettings> m_pSettings;
    CScriptedPrompt m_prompt;
    CBolvarDoc m_doc{m_prompt};
    std::unique_ptr<CDocController> m_pController;
    std::unique_ptr<CConnectionManager> m_pManager;
    CFormRegistry m_forms;
    std::unique_ptr<CMainFrame> m_pFrame;
};
