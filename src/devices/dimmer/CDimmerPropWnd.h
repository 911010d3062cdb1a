#pragma once

#include "devices/dimmer/CLayoutTableWnd.h"
#include "devices/dimmer/CSceneTable.h"

#include <QList>

// One column of the scene editor's output strip: what the selected scene does with one output
// (its mode) and the fields that mode needs.
class CDimmerPropWnd : public CLayoutTableWnd {
    Q_OBJECT

public:
    static constexpr int kWidth = 88;
    static constexpr int kHeight = 480;
    // Sent to the strip after the mode changed.
    static constexpr int kModeCommand = 10003;

    enum ERow {
        RowButton = 0,
        RowMode = 1,
        RowLevel = 2,
        RowSource = 4,
        RowFadeUpLabel = 5,
        RowFadeUpMinutes = 6,
        RowFadeUpSeconds = 8,
        RowFadeDownLabel = 10,
        RowFadeDownMinutes = 11,
        RowFadeDownSeconds = 13,
        RowSinceOff = 15,
        RowStartLabel = 16,
        RowCurveStart = 17,
        RowCurveMiddle = 19,
        RowEndAction = 20,
        RowCurveEnd = 21,
        RowMustOn = 23,
        RowOffMinutes = 25,
        RowOffSeconds = 27,
        RowBindText = 29,
        RowFirstRangeLabel = 30,
        RowFirstFrom = 31,
        RowFirstTo = 32,
        RowSecondRangeLabel = 33,
        RowSecondFrom = 34,
        RowSecondTo = 35,
        RowIgnoreLabel = 36,
        RowIgnored = 37,
        RowCount = 38
    };

    CDimmerPropWnd(int column, const QList<int>& photocellChannels, QWidget* parent = nullptr);

    int GetColumn() const { return m_nColumn; }
    void SetRecord(CSceneTable::SOutputSetting* setting) { m_pSetting = setting; }
    // Refills the mode list and the lists that depend on it for scene type t, then the fields.
    void UpdateForSceneMode(int sceneType);
    void RefreshFields();

signals:
    void Command(int command, int value);

protected:
    QString ExtraEntryText(int row, int value) const override;
    bool KeepsUnlisted(int row, int value) const override;
    void AfterChange(int row) override;
    bool AcceptNumber(int row, int value) const override;

private:
    int Word(int word) const;
    void FillModeList(int sceneType);
    void ResetToModeDefaults();

    int m_nColumn;
    CSceneTable::SOutputSetting* m_pSetting = nullptr;
    int m_nSceneType = -1;
};
