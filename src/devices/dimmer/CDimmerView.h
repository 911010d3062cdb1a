#pragma once

#include "devices/panels/CPanelView.h"
#include "devices/panels/CSetOutputsHost.h"

#include <array>

class CDimmerDoc;
class CMyButton;
class CMyComboBox;
class CMyEdit;
class CPrompt;
class CSceneWnd;
class QLabel;

// The form of a dimmer panel: the panel's head fields and board, one row per output, the
// inputs, enclosure and power supply, and the scene editor below them; while a session is
// open it shows and switches the outputs. Every value is written into the panel the moment
// the user commits it.
class CDimmerView : public CPanelView, public CSetOutputsHost {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 158;
    static constexpr int kRowBase = 10000;
    static constexpr int kRowStride = 8;
    static constexpr int kMessageId = 0xFFFF;
    enum EColumn {
        ColState,
        ColFeedPanel,
        ColDash,
        ColFeedCircuit,
        ColKind,
        ColType,
        ColVoltage,
        ColLoadName
    };
    // Where a column of the output rows starts, and how wide it is.
    struct SColumn {
        int x;
        int w;
    };
    static const std::array<SColumn, kRowStride>& Columns();

    CDimmerView(CDimmerDoc* panel, const CFormLinks& links, QWidget* parent = nullptr);

    CDimmerDoc* Panel() const { return m_pPanel; }
    // Fills every control from the panel and lays the form out.
    void OnInitialUpdate() override;
    void OnNotify(quint32 wParam, quint32 lParam) override;
    void OnCommand(int id, int code) override;

    // CSetOutputsHost: the set-outputs dialogs changed outputs of the panel.
    void RebuildOutputRows() override { UpdateOutputs(); }
    void UpdateOutputCounts() override { ShowSpaceCount(); }

    static int RowId(int output, int column) { return kRowBase + kRowStride * output + column; }

    void UpdateLayout(bool repaint);
    // Creates, places, fills and shows the output rows and places the scene editor.
    void UpdateOutputs();
    // Shows the panel's output count as its part recount gives it.
    void ShowSpaceCount();
    void ChangeBoardType(int boardType);
    void UpdateEnclosureSize();
    void ShowDimensions();
    void FocusAroundSceneEditor(int code);
    // Outputs 5 to 8 of the dimmer panel so named hold no relay of their own.
    void MarkPartnerOutputs(const QString& partnerName);

    CSceneWnd* SceneEditor() const { return m_pScenes; }
    QLabel* MessageStatic() const { return m_pMessage; }
    int LowerBlockTop() const;

private:
    void CreateUpperSection();
    void CreateLowerSection();
    void FillFields();
    void FillPartnerList();
    void ResetDoorList();
    void FillInputs();
    bool ApplyFlushRule();
    void ShowFlushMessage();
    void ReportFlushCorrection();
    int RowTop(int output) const;
    void CreateRow(int output);
    void FillRow(int output);
    void FillKind(int output);
    void FillType(int output);
    void FillVoltage(int output);
    void PlaceSceneEditor();
    // "120V-N" ... "347V-E", or the two-pole "208V-N" ... "480V-E".
    static QStringList VoltageLabels(bool twoPole);

    void CommitAddress();
    void CommitPartner();
    bool CommitTextField(int id);
    bool CommitListField(int id);
    void CommitRow(int id, int code);
    void CommitKind(int output);
    void RunSetOutputs(int mode);
    void SwitchOutput(int output);

    CDimmerDoc* m_pPanel;
    QWidget* m_pLower = nullptr;
    QLabel* m_pMessage = nullptr;
    CSceneWnd* m_pScenes = nullptr;
    std::array<std::array<QWidget*, kRowStride>, 8> m_apRows{};
    int m_nRowsOffset = 0;
    int m_nLowerHeight = 0;
    bool m_bBoardListFilled = false;
    // Set while a user's command is applied: only then do the rows store what the board
    // imposes on them; merely showing the panel writes nothing into it.
    bool m_bApplying = false;
    quint8 m_nPollPosition = 0;
};
