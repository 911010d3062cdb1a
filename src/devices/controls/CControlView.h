#pragma once

#include "devices/panels/CPanelView.h"

#include <QStringList>

#include <optional>

class CGroup;
class CLoadRow;
class CMyButton;
class CMyComboBox;
class QComboBox;

// What the forms of the control devices (switch, contact input, photocell card, interface
// card, thermostat interface) add to the panel-form base: the address commit that keeps a
// refused text for correcting, the board-location list, load lists shown in normal form, and
// the live state of the rows' first buttons while a session is open.
class CControlView : public CPanelView {
    Q_OBJECT

public:
    using CPanelView::CPanelView;

protected:
    // Moves the device to the typed address. A text outside ID#1..ID#127 is refused and, with
    // keepTyped, stays in the field selected for correcting, else the address comes back.
    void CommitAddress(int id, bool keepTyped = true);

    // "External Mounting", the names of the job's relay, breaker and dimmer panels in address
    // order, then extra; the list is emptied first.
    void FillBoardLocations(QComboBox* list, const QStringList& extra = {});
    // The entry showing location: 0 for none, the first entry after 0 of that text, else
    // fallback. The stored text stays as it is whatever is shown.
    static int BoardLocationIndex(const QComboBox* list, const QString& location, int fallback);
    // The text a board-location choice stores: empty for "External Mounting".
    static QString BoardLocationText(const QComboBox* list, int index);

    // The list in normal form, written back where it came from without marking the job.
    QString ShownLoads(QString& stored) const;
    QString NormalLoads(const QString& text) const;
    // Group 1..32 of the job, none for another number.
    CGroup* Group(int number) const;

    // A switch button's or contact input's row: its function is a mode or, from 5 on, group
    // function - 4.
    struct SModeRow {
        CLoadRow& controls;
        int& nFunction;
        QString& strOnLoads;
        QString& strOffLoads;
    };
    static bool IsGroupMode(int function) { return function >= 5 && function <= 36; }
    CGroup* GroupOf(int function) const { return IsGroupMode(function) ? Group(function - 4) : nullptr; }
    // A group of Momentary Mix type, or the Mix mode, switches two lists.
    bool IsMixMode(int function) const;
    // The commands of the row's function, group and load-list columns, each change stored and
    // marked once; the rows are built again (UpdateFormRows) where the change shows in them.
    void CommitModeRow(const SModeRow& row, int column, int code);
    // The list typed into edit in normal form, stored into list when it differs; TRUE then.
    bool CommitLoads(QWidget* edit, QString& list);
    // A row's on or off list typed: the group's when the row works one, else the row's own.
    // TRUE when a group changed, which every row on it shows.
    bool CommitRowList(QWidget* edit, CGroup* group, bool onList, QString& ownOn, QString& ownOff);

    void EditRowLoads(const SModeRow& row, bool onList);
    // The loads chosen in Edit Loads, opened on the text a row shows. With the group rule
    // (switch buttons and contact inputs) more than 8 loads may go into group nGroup; the
    // rule then marked the job itself when bRuleMarked.
    struct SChosenLoads {
        QString strLoads;
        int nGroup = -1;
        bool bRuleMarked = false;
    };
    std::optional<SChosenLoads> ChooseLoads(const QString& shown, int mode, bool onList, bool groupRule);
    // The group's properties, in their dialog; marked there.
    void EditGroup(CGroup* group);

    // Flush mounting takes NEMA rating 1: TRUE when the rating had to change, which the user
    // is told.
    bool ApplyFlushNemaRule(int mounting, int& nema);

    // The next of n points, the index whole in the key's low byte.
    void PollNext(int n);
    // The row a state report names (the device's address, an index below n), else -1.
    int ReportedRow(quint32 key, int n) const;
    // A state report: lit when the detail is not 0.
    static void ShowState(CMyButton* button, quint32 wParam);
    // A closed session: the button goes back to state 0 once no timed state runs.
    static void ResetState(CMyButton* button);
    // The user asks the device to operate one of its points.
    void TestPoint(int index);

private:
    quint8 m_nPollPosition = 0;
};
