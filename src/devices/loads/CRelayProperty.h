#pragma once

#include "devices/panels/CLoadProperties.h"

#include <QDialog>

#include <array>

class CBolvarDoc;
class QComboBox;

// The modal "Relay Property" dialog: the timer, blink and horn settings of any load of any
// relay, breaker or dimmer panel of the job. It works on a copy of one load's settings and
// writes them back when the user moves to another load or panel, and on OK.
class CRelayProperty : public QDialog {
    Q_OBJECT

public:
    // The panel kinds the panel list's entries carry.
    enum EPanelKind { KindRelay = 2, KindBreaker = 11, KindDimmer = 13 };
    enum EControl {
        IdOk = 1,
        IdCancel = 2,
        IdPanelList = 1248,
        IdLoadList = 1275,
        IdTimerMode = 1276,
        IdBlinkMode = 1277,
        IdHours = 1279,
        IdMinutes = 1280,
        IdSeconds = 1281,
        IdBlinkOneMinutes = 1249,
        IdBlinkOneSeconds = 1250,
        IdBlinkTwoMinutes = 1251,
        IdBlinkTwoSeconds = 1252,
        IdHornMode = 1262,
        IdHornOneSeconds = 1254,
        IdHornTwoSeconds = 1190,
    };
    // The address part of a panel selection that names no panel.
    static constexpr int kNoPanel = 255;
    // The setting lists' ids in word order.
    static const std::array<int, CLoadProperties::WordCount> kSettingIds;

    explicit CRelayProperty(CBolvarDoc* busDoc, QWidget* parent = nullptr);

    // A panel list entry's value: first bus address, kind and number of loads, 8 bits each.
    static int PackPanel(int address, int kind, int loads);

    // Shows the record of the chosen load and enables the lists it uses.
    void LoadProperties();
    // Writes the shown record back into its load when the user changed it.
    void SaveProperties();
    // "Load 1" to the chosen panel's last load, starting at the first.
    void FillLoadList();
    void EnableControls();

    // Saves the load shown, then closes.
    void accept() override;

private:
    void BuildControls();
    void FillPanelList();
    void FillSettingLists();
    int GetPanelAddress() const { return (m_nPanel >> 16) & 0xFF; }
    int GetPanelLoads() const { return m_nPanel & 0xFF; }
    CLoadProperties* FindRecord() const;
    void OnPanelSelChange();
    void OnLoadSelChange();
    void OnSettingSelChange(int word);

    CBolvarDoc* m_pBusDoc;
    int m_nPanel = kNoPanel << 16;
    int m_nLoadIndex = 0;
    // The words of the load shown; a word whose list the user has not touched stays as read.
    std::array<int, CLoadProperties::WordCount> m_anWord{};
    bool m_bChanged = false;
    QComboBox* m_pPanelList = nullptr;
    QComboBox* m_pLoadList = nullptr;
    std::array<QComboBox*, CLoadProperties::WordCount> m_apSetting{};
};
