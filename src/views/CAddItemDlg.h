#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

// "Add new item to the bus": the device type, its first bus address and its count of loads,
// buttons or inputs, preset by the caller.
class CAddItemDlg : public QDialog {
    Q_OBJECT

public:
    enum EControl { IdType = 1134, IdAddress = 1135, IdCount = 1136, IdOk = 1, IdCancel = 2 };

    explicit CAddItemDlg(QWidget* parent = nullptr);

    // Fills the controls from the values below and puts the focus where the preset type
    // needs it. Called by exec().
    void OnInitDialog();
    int exec() override;

    // The type index (device type code - 1); -1 before a choice.
    int m_nType = -1;
    QString m_strAddress;
    QString m_strCount;

private:
    void DoDataExchange();

    QComboBox* m_pType = nullptr;
    QLineEdit* m_pAddress = nullptr;
    QLineEdit* m_pCount = nullptr;
};
