#pragma once

#include "devices/panels/CPanelIdentity.h"
#include "devices/panels/CSetOutputsHost.h"
#include "views/CBusItemView.h"

#include <QHash>

#include <array>
#include <functional>

class CMyButton;
class CMyComboBox;
class CMyEdit;
class CRelayDoc;
class QComboBox;
class QLabel;

// The form of a relay panel: the panel's fixed fields, one row per relay (two relays to a
// line, one on the single-column models), a row per zone in the zone modes, the panel's
// statistics, and the live state of every relay while a session is open. Every field is
// written into the panel the moment the user commits it; the "Set ..." buttons set many
// relays at once through the set-outputs dialog.
class CRelayView : public CBusItemView, public CSetOutputsHost {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 103;
    // Relay row i, column c: kRowBase + kRowStride x i + c; zone row j likewise.
    static constexpr int kRowBase = 2000;
    static constexpr int kRowStride = 9;
    static constexpr int kZoneBase = 3000;
    static constexpr int kZoneStride = 3;
    // The width of the relay and zone areas, in the units of the row layout.
    static constexpr int kAreaWidth = 800;

    enum EControl {
        IdLocation = 1032,
        IdName = 1033,
        IdModel = 1034,
        IdRelayTotal = 1035,
        IdClockOption = 1036,
        IdDoor = 1037,
        IdMounting = 1038,
        IdSetRelayTypes = 1039,
        IdSetVoltage = 1040,
        IdSetZones = 1041,
        IdComments = 1043,
        IdDimensions = 1046,
        IdAddress = 1051,
        IdSerial = 1053,
        IdPolarity = 1055,
        IdPanelMode = 1057,
        IdActive = 1060,
        IdSpare = 1062,
        IdTotal = 1064,
        IdSpaces = 1066,
        IdStandardLabel = 1068,
        IdStandard = 1069,
        IdSoftStart = 1071,
        IdTwoPole = 1073,
        IdZeroCross = 1075,
        IdDoubleThrow = 1079,
        IdSupplyCircuit = 1082,
        IdSupplyVoltage = 1084,
        IdFloor = 1086,
        IdLcpNumber = 1228,
        IdNema = 1248,
        IdNoKnockouts = 1285,
    };
    // The columns of a relay row and of a zone row.
    enum EColumn {
        ColState,
        ColFeedPanel,
        ColDash,
        ColFeedCircuit,
        ColZone,
        ColZoneText,
        ColType,
        ColVolts,
        ColLoadName,
    };
    enum EZoneColumn { ZoneColLabel, ZoneColState, ZoneColName };

    CRelayView(CRelayDoc* document, const CFormLinks& links, QWidget* parent = nullptr);
    ~CRelayView() override;

    CRelayDoc* GetRelayDoc() const;

    void OnInitialUpdate() override { OnUpdate(); }
    // Fills the whole form from the panel, as after a paste into it.
    void OnUpdate();
    // Live states: 1005 closed, 1009 poll the next relay, 1011 one relay's state.
    void OnNotify(quint32 wParam, quint32 lParam) override;

    void RecalcLayout(bool repaint);
    // Creates the rows the panel needs, fills every row and shows the rows in use.
    void BuildRelayRows();
    void UpdateStatistics();
    // Warns about a relay type that is no longer made; the type stays stored.
    void CheckObsoleteRelayType(int type) override;

    // What the set-outputs dialog asks of the form after it changed relays.
    void RebuildOutputRows() override { BuildRelayRows(); }
    void UpdateOutputCounts() override { UpdateStatistics(); }

private:
    struct SRelayRow {
        std::array<QWidget*, kRowStride> controls{};
    };
    struct SZoneRow {
        std::array<QWidget*, kZoneStride> controls{};
    };

    // Construction of the fixed controls.
    QWidget* BuildTop();
    QWidget* BuildLower();
    CMyEdit* AddEdit(int id, int maxLength, QWidget* parent);
    CMyComboBox* AddList(int id, const QStringList& items, QWidget* parent);
    QLabel* AddText(int id, QWidget* parent);
    template <typename T> T* Fixed(int id) const { return static_cast<T*>(m_fixed.value(id)); }
    // Lengths of the row layout, down and across.
    int Px(int value) const;
    int PxX(int value) const;

    void UpdateDoorAndMounting();
    void UpdateRelayTypeLabel();
    void SelectPanelMode();
    int ShownZoneCount() const;
    bool ShowsDiscrete() const;

    // The rows.
    QWidget* RowControl(int i, int column);
    void FillRow(int i, bool paired);
    void FillTypeAndVolts(const SRelayRow& row, int i, bool paired, const SRelayRow* partner);
    void BuildZoneRows(int zones);
    // The rows' lists of one kind take their entries from one list filled once per form.
    void CopyItems(QComboBox* list, const QString& key, const std::function<void(QComboBox*)>& fill);
    void DestroyRelayRows();
    void ResetRelayStates();
    CMyButton* StateButton(int i) const;
    int RelayAreaHeight() const;

    // Commits.
    void OnControlNotify(int id, int code);
    bool CommitText(int id);
    bool CommitChoice(int id);
    void CommitIdentity(int id);
    void CommitModel();
    void CommitClockOption();
    void CommitPanelMode();
    // Runs the set-outputs dialog modally in mode 0 (relay types), 1 (voltages) or 2 (zones).
    void RunSetOutputs(int mode);
    void OnRowNotify(int i, int column, int code);
    void OnZoneNotify(int j, int column, int code);
    void ToggleState(CMyButton* button, quint32 key);
    void Modified();
    int Address() const;

    QHash<int, QWidget*> m_fixed;
    QHash<QString, QComboBox*> m_sharedItems;
    QWidget* m_pRelayArea = nullptr;
    QWidget* m_pZoneArea = nullptr;
    std::array<SRelayRow, 48> m_rows{};
    std::array<SZoneRow, 16> m_zones{};
    quint8 m_nPollPosition = 0;
    int m_nLastZoneMode = -1;
    double m_dScale = 1.0;
    double m_dScaleX = 1.0;
};
