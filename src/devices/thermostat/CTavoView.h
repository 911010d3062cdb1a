#pragma once

#include "devices/controls/CControlView.h"

class CTavoDoc;

// The form of a thermostat interface: its location, LCP name and number, address and
// thermostat count, the location of each of its thermostats, and the settings of the one
// chosen in the selector (mode, fans, clock override, unit, set-points and their limits).
class CTavoView : public CControlView {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 159;
    static constexpr int kFirstButton = 1241;
    static constexpr int kFirstLocation = 1275;

    CTavoView(CTavoDoc* device, const CFormLinks& links, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnCommand(int id, int code) override;

    void ShowThermostat(int index);
    // Stores value into the shown thermostat's field of control id; a set-point outside its
    // limits is refused (value then holds the stored one).
    bool SetField(int& value, int id);
    void ConvertUnits(bool toCelsius);
    void UpdateUnitLabels(int index);

    int m_nCurTstat = 0;

private:
    void CreateControls();
    void FillLists();
    int* FieldOf(int id);
    void CommitTemperature(int id);
    void CommitCount();

    CTavoDoc* m_pDevice;
};
