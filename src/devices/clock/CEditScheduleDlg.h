#pragma once

#include <QDialog>

class CBolvarDoc;
class CDTCDoc;
class CGroupFields;
class CMyComboBox;
class QPushButton;

// The modal "Edit Time Schedule" dialog: the clock's 32 schedules, one at a time, with the
// group the shown schedule drives. Each day type has a row of on and off events (9000 +
// 14 x day + column); rows that take another day's events show them greyed. Every change is
// stored at once and marks the job once; Copy and Paste carry one schedule's settings onto
// another. The dialog keeps every change however it closes.
class CEditScheduleDlg : public QDialog {
    Q_OBJECT

public:
    enum EControl {
        IdOk = 1,
        IdComment = 1043,
        IdStartMonth = 1148,
        IdStartDay = 1149,
        IdEndMonth = 1150,
        IdEndDay = 1151,
        IdScheduleList = 1161,
        IdScheduleName = 1162,
        IdScheduleType = 1163,
        IdGroupList = 1164,
        IdCopy = 1175,
        IdPaste = 1176,
        IdFirstDayRow = 9000,
    };
    // The columns of a day row.
    enum EColumn {
        ColOnType,
        ColOnOffset,
        ColOnHour,
        ColOnColon1,
        ColOnMinute,
        ColOnColon2,
        ColOnSecond,
        ColOffType,
        ColOffOffset,
        ColOffHour,
        ColOffColon1,
        ColOffMinute,
        ColOffColon2,
        ColOffSecond,
        ColumnCount
    };
    static constexpr int kFirstRowTop = 123;
    static constexpr int kRowStep = 24;
    static constexpr int kOffsetLimit = 600;

    // Works on the clock at ID#0 of bus, which must hold one.
    explicit CEditScheduleDlg(CBolvarDoc& bus, QWidget* parent = nullptr);

    static constexpr int RowId(int day, int column) { return IdFirstDayRow + ColumnCount * day + column; }

    int GetCurrentSchedule() const { return m_nSchedule; }
    void ShowSchedule();
    void OnCommand(int id, int code);
    void OnCopy();
    void OnPaste();
    // TRUE for a text that gives minutes within -600..600; else the warning, and FALSE.
    bool ValidateOffset(const QString& label, const QString& text);

    // The field being edited is stored first.
    void done(int result) override;

private:
    void BuildControls();
    void BuildGroupControls();
    void BuildDayRows();
    void BuildDayRow(int day);
    void ShowScheduleFields();
    void ShowDayRow(int day);
    void OnDayRowCommand(int day, int column, int code);
    void OnMonthChosen(bool start);
    void OnDayCommitted(bool start);
    void Mark();

    CBolvarDoc& m_bus;
    CDTCDoc* m_pClock;
    CGroupFields* m_pFields;
    int m_nSchedule = 0;
    int m_nCopySource = -1;
    QPushButton* m_pPaste = nullptr;
};
