#pragma once

#include "devices/controls/CControlView.h"
#include "devices/controls/CLoadRow.h"

#include <array>

class CContaktDoc;
class CMyEdit;

// The form of a contact-input device: its name, board location, model and programming
// fields above, one row per input in use (mode or group, load lists, name), the enclosure and
// power supply below, and each input's live state while a session is open.
class CContaktView : public CControlView {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 105;
    static constexpr int kRowBase = 5000;
    static constexpr int kRowStride = 9;
    static constexpr int kRows = 14;
    static constexpr int ColName = CLoadRow::kColumns;

    CContaktView(CContaktDoc* device, const CFormLinks& links, QWidget* parent = nullptr);

    static int RowId(int row, int column) { return kRowBase + kRowStride * row + column; }

    // Fills the form; a flush device stored with another NEMA rating is corrected, told and
    // marked once the form stands in its pane.
    void OnInitialUpdate() override;
    void UpdateFormRows() override { BuildInputRows(); }
    void OnNotify(quint32 wParam, quint32 lParam) override;
    void OnCommand(int id, int code) override;

    void BuildInputRows();
    void UpdateHeaderControls();
    void TestInput(int row) { TestPoint(row); }
    void ResetInputStates();

private:
    void CreateUpperSection();
    void CreateLowerSection();
    void CreateRow(int row);
    void FillRow(int row, int top);
    void ShowHeaderFields();
    void ReportFlushCorrection();
    void ChangeModel();
    void CommitRow(int row, int column, int code);
    int RowsTop() const;

    CContaktDoc* m_pDevice;
    std::array<CLoadRow, kRows> m_rows;
    std::array<CMyEdit*, kRows> m_apName{};
    QWidget* m_pLower = nullptr;
};
