#pragma once

#include "devices/controls/CControlView.h"
#include "devices/controls/CLoadRow.h"
#include "devices/switch/CFacePlate.h"

#include <array>
#include <optional>

class CMyButton;
class CSwitchDoc;
class QLabel;

// The form of a wall switch: its description, options and faceplate picture above, one row
// per button (function, group, load lists, engraving, colour) below, and each button's live
// state while a session is open. Every value is written into the switch the moment the user
// commits it.
class CSwitchView : public CControlView {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 104;
    static constexpr int kRowBase = 4000;
    static constexpr int kRowStride = 11;
    static constexpr int kRows = 12;
    static constexpr int kFirstRowTop = 125;
    static constexpr int kRowStep = 20;
    enum EColumn { ColEngraving1 = CLoadRow::kColumns, ColEngraving2, ColColor };

    CSwitchView(CSwitchDoc* device, const CFormLinks& links, QWidget* parent = nullptr);

    static int RowId(int row, int column) { return kRowBase + kRowStride * row + column; }

    void OnInitialUpdate() override;
    void UpdateFormRows() override { FillControls(); }
    void OnNotify(quint32 wParam, quint32 lParam) override;
    void OnCommand(int id, int code) override;

    void RefreshControls();
    void UpdateButtonCountEdit();
    void FillControls();
    void UpdateOptionBoxes();
    void UpdateFacePlateBitmap();
    void UpdateOptionControl();
    // Every listed row but row takes colour id color (a type-1 switch has one colour).
    void SetOtherButtonColors(int row, int color);

private:
    void CreateHeader();
    void CreateLowerSection();
    void CreateRow(int row);
    void FillRow(int row);
    void CommitButtonCount();
    void CommitRow(int row, int column, int code);
    void ChangeType();
    void ClickRocker();
    // The buttons the switch keeps: rows past them are listed but disabled.
    int EnabledRows() const;
    void ResetButtonStates();

    CSwitchDoc* m_pSwitch;
    std::array<CLoadRow, kRows> m_rows;
    std::array<std::array<QWidget*, 3>, kRows> m_apExtra{};
    QLabel* m_pPicture = nullptr;
    QWidget* m_pLower = nullptr;
    std::optional<CFacePlate::SKey> m_loadedPlate;
};
