#pragma once

#include <QDialog>

#include <array>

class CBolvarDoc;
class CGroupFields;
class CMyComboBox;
class QPushButton;

// The modal "Edit Groups" dialog: the job's 32 groups edited in place, one at a time, each
// change stored at once (CGroupFields). Copy and Paste carry one group's settings onto
// another. The dialog keeps every change however it closes.
class CEditGroupsDlg : public QDialog {
    Q_OBJECT

public:
    enum EControl { IdOk = 1, IdGroupList = 1164, IdCopy = 1175, IdPaste = 1176 };
    // The Offsweep lists: shown for Mntn+Offsweep groups, neither read nor stored.
    static constexpr std::array<int, 7> kOffsweepLists{1248, 1249, 1250, 1251, 1262, 1254, 1190};
    static constexpr std::array<int, 9> kOffsweepLabels{1268, 1269, 1171, 1172, 1263, 1264, 1265, 1266, 1267};

    explicit CEditGroupsDlg(CBolvarDoc& bus, QWidget* parent = nullptr);

    // The group chosen in the group list, 0..31.
    int GetCurrentGroup() const;
    void ShowGroup();
    void OnCommand(int id, int code);
    void OnCopy();
    void OnPaste();

    // The field being edited is stored first.
    void done(int result) override;

private:
    void BuildControls();
    void BuildOffsweep();

    CBolvarDoc& m_bus;
    CGroupFields* m_pFields;
    CMyComboBox* m_pGroupList = nullptr;
    QPushButton* m_pPaste = nullptr;
    int m_nCopySource = -1;
};
