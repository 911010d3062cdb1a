#pragma once

#include "devices/controls/CControlView.h"
#include "devices/controls/CLoadRow.h"

#include <array>

class CMyComboBox;
class CPhotoDoc;
class QLabel;

// The form of a photocell card or slider station: the card's name, locations and type, its
// photocells (or sliders) above, one two-line row per trigger in use below (function, group,
// loads, name, input, delay, light levels), the card type's help text and, for a slider
// station, its picture; each trigger's live state while a session is open.
class CPhotoView : public CControlView {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 106;
    static constexpr int kRowBase = 6000;
    static constexpr int kRowStride = 18;
    static constexpr int kRows = 14;
    static constexpr int kHelpId = 65535;
    enum EColumn {
        ColName = CLoadRow::kColumns,
        ColInputLabel,
        ColInput,
        ColDelayLabel,
        ColDelay,
        ColLevelText,
        ColDirection,
        ColLevel,
        ColOffLevelLabel,
        ColOffLevel,
    };

    CPhotoView(CPhotoDoc* device, const CFormLinks& links, QWidget* parent = nullptr);

    static int RowId(int row, int column) { return kRowBase + kRowStride * row + column; }

    void OnInitialUpdate() override;
    void UpdateFormRows() override { UpdateTriggerControls(); }
    void OnNotify(quint32 wParam, quint32 lParam) override;
    void OnCommand(int id, int code) override;

    void UpdateTriggerControls();
    void FillFunctionCombo(CMyComboBox* list, int value) const;
    void Relayout();

private:
    static constexpr int kExtra = kRowStride - CLoadRow::kColumns;

    void CreateHeader();
    // The card type's fields, labels and help text; the type shown, or -1 for none.
    int PresentCardType();
    bool IsRowInUse(int row) const;
    void CreateRow(int row);
    void LayOutRow(int row, int left, int top, int cardType);
    QWidget* Extra(int row, int column) const;
    void CommitRow(int row, int column, int code);
    void CommitLevel(int row, bool offLevel);
    void CommitCellField(int id, int code);
    void ChangeCardType();
    void ChangeTriggerCount(int step);

    CPhotoDoc* m_pCard;
    std::array<CLoadRow, kRows> m_rows;
    std::array<std::array<QWidget*, kExtra>, kRows> m_apExtra{};
    QLabel* m_pHelp = nullptr;
    QLabel* m_pPicture = nullptr;
    QString m_strHelp;
    int m_nPictureType = -1;
    int m_nShownHeight = 0;
};
