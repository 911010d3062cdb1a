#pragma once

#include "devices/dimmer/CLayoutTableWnd.h"
#include "devices/dimmer/CSceneTable.h"

#include <QList>

// The upper pane of the scene editor: the scene-wide settings of the selected scene. Which
// fields show depends on the scene type and on what the scene's outputs do.
class CDimmerHeaderWnd : public CLayoutTableWnd {
    Q_OBJECT

public:
    static constexpr int kHeight = 100;
    // Sent to the scene editor after a list changed what the scene shows.
    static constexpr int kRefreshCommand = 10001;

    // Rows the scene editor and tests refer to.
    enum ERow {
        RowName = 1,
        RowInputType = 3,
        RowComments = 5,
        RowSceneType = 7,
        RowLinkLabel = 8,
        RowLinkScene = 9,
        RowTrigger = 11,
        RowTimer = 12,
        RowTimerHours = 13,
        RowTimerMinutes = 14,
        RowTimerSeconds = 15,
        RowFadeLabel = 19,
        RowFadeMinutes = 20,
        RowFadeSeconds = 21,
        RowScheduleEnd = 25,
        RowFreezeLabel = 26,
        RowFreezeScene = 27,
        RowInputMode = 28,
        RowSource = 29,
        RowOverrideBand = 30,
        RowLocalPercent = 32,
        RowMonitorPercent = 34,
        RowMinimum = 37,
        RowTapJump = 39,
        RowCount = 40
    };

    // photocellChannels: the bus's channels, each address x 256 + channel, for the source list.
    explicit CDimmerHeaderWnd(const QList<int>& photocellChannels, QWidget* parent = nullptr);

    void SetSceneTable(CSceneTable::SSceneRecord* records);
    // Shows scene index (0..11; any other index is ignored) with its own lists.
    void SetScene(int index);
    int GetScene() const { return m_nScene; }
    // Binds, shows and fills the fields for the selected scene.
    void RefreshScene();

signals:
    void Command(int command, int value);

protected:
    QString ExtraEntryText(int row, int value) const override;
    bool KeepsUnlisted(int row, int value) const override;
    void AfterChange(int row) override;

private:
    CSceneTable::SSceneRecord* Record() const;
    void FillSceneLists();
    void FillLinkList(int type);
    void BindRecord(CSceneTable::SSceneRecord& record);
    void ShowRowsFor(const CSceneTable::SSceneRecord& record);

    CSceneTable::SSceneRecord* m_pRecords = nullptr;
    int m_nScene = 0;
};
