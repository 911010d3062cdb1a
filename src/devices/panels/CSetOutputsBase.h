#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class CBusItemDoc;
class CSetOutputsHost;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

// A modal dialog that gives many outputs of one panel the same relay type, voltage or zone:
// one row per output with a check box, the value it has and its load name, one list of
// values, and Apply. The relay and dimmer panel dialogs differ only in what they read and
// write of their panels.
class CSetOutputsBase : public QDialog {
    Q_OBJECT

public:
    enum EMode { ModeRelayType = 0, ModeVoltage = 1, ModeZone = 2 };
    enum EControl { IdOk = 1, IdCancel = 2, IdApply = 1138, IdValueList = 1139, IdValueGroup = 1140 };
    static constexpr int kMaxRows = 48;
    // Row i carries the ids IdFirstRow + kRowStride * i + column: check box, value, load name.
    static constexpr int IdFirstRow = 2000;
    static constexpr int kRowStride = 3;

    int GetMode() const { return m_nMode; }
    // The height the dialog takes for the panel's outputs, two to a line.
    int GetDialogHeight() const;

    // Runs the dialog modally; once relay types were set, the form recounts the panel again.
    int Run();

    // Creates missing rows, shows each output's values and lock, hides rows beyond the count.
    void RefreshRows();
    // TRUE when the row's check box must stay disabled; its tick is cleared as well.
    bool IsRowLocked(int position);
    // Writes the chosen value into every ticked output, clears every tick, and tells the job
    // and the form when anything changed.
    void ApplyToTicked();

    // Applies, then closes.
    void accept() override;

protected:
    CSetOutputsBase(CBusItemDoc& panel, CSetOutputsHost* host, int mode, QWidget* parent);

    // The second step of construction, once the panel's own answers are there: caption,
    // group label, value list, size and rows.
    void OnInitDialog(const QString& typeCaption, const QString& typeLabel);

    CSetOutputsHost* GetHost() const { return m_pHost; }

    virtual int GetOutputCount() const = 0;
    // A position taken by the two-position relay of its owner.
    virtual bool IsPairedPosition(int position) const = 0;
    virtual int GetOwner(int position) const = 0;
    // How far down its column a two-position relay takes its second position.
    virtual int GetPartnerStep() const = 0;
    // The text of what the mode sets, as the output at position shows it.
    virtual QString GetValueText(int position) const = 0;
    virtual QString GetLoadName(int output) const = 0;
    virtual Qt::Alignment GetLoadNameAlignment() const = 0;
    // The field of an output that the mode sets; none when the panel has no such field.
    virtual int* GetField(int output) = 0;
    // Fills the value list for relay types and for zones.
    virtual void FillTypeList(QComboBox& list) = 0;
    virtual void FillZoneList(QComboBox& list) = 0;
    // A new choice in the value list while relay types are set.
    virtual void OnTypeSelChange(int /*type*/) {}

private:
    struct SRow {
        QCheckBox* box = nullptr;
        QLabel* value = nullptr;
        QLabel* name = nullptr;
    };

    void CreateRow(int position);
    void ShowRow(SRow& row, bool show);
    bool IsTicked(int position) const;
    // The value to write: the type code for relay types, else the list position.
    std::optional<int> GetChosenValue() const;
    bool ChosenTypeTakesTwoPositions() const;
    void OnValueSelChange();
    void OnApply();

    CBusItemDoc& m_panel;
    CSetOutputsHost* m_pHost;
    int m_nMode;
    QGroupBox* m_pGroup;
    QComboBox* m_pValueList;
    int m_nBoxWidth;
    std::array<SRow, kMaxRows> m_aRows;
};
