#pragma once

#include <QObject>

#include <array>
#include <functional>

class CBolvarDoc;
class CGroup;
class CMyButton;
class CMyEdit;
class QWidget;

// The fields of one group in the Edit Groups and Edit Time Schedule dialogs: name 1141, type
// 1165, the property lists 1142..1147 with their labels 1166..1170 (the dialog places them),
// and the load-list row 8000..8003, built here on first use. Each change the user makes is
// stored into the group at once and marks the job once; an unchanged value stores nothing.
// Showing a group writes its lists back in normal form without marking the job.
class CGroupFields : public QObject {
    Q_OBJECT

public:
    enum EId {
        IdTimerLabel = 1166,
        IdHoursColon = 1167,
        IdMinutesColon = 1168,
        IdHoursLabel = 1169,
        IdBlinkLabel = 1170,
        IdOnList = 8000,
        IdOnButton = 8001,
        IdOffButton = 8002,
        IdOffList = 8003,
    };
    // The load-list row in pixels of the dialog.
    static constexpr int kRowTop = 82;
    static constexpr int kRowHeight = 17;
    static constexpr int kRowLeft = 96;
    static constexpr int kWideList = 472;
    static constexpr int kMixList = 222;

    // reshow runs after a change that alters what the dialog shows (the type).
    CGroupFields(CBolvarDoc& bus, QWidget* dialog, std::function<void()> reshow);

    // Shows the group with that index (0..31), or none at all (-1, "No Loads").
    void Show(int group);
    int GroupIndex() const { return m_nGroup; }
    // Stores what a report of a group field says; FALSE for a report of another control.
    bool OnCommand(int id, int code);

private:
    CGroup* Group() const;
    void BuildListRow();
    void LayOutListRow(int type);
    void ShowLists(CGroup* group);
    void OnListCommitted(bool on);
    void OnEditLoads(bool on);
    // Stores text into the group's on or off list; TRUE when that changed it.
    bool StoreList(bool on, const QString& text);
    QString Normalized(const QString& loads) const;
    void Mark();

    CBolvarDoc& m_bus;
    QWidget* m_pDialog;
    std::function<void()> m_reshow;
    int m_nGroup = -1;
    CMyEdit* m_pOnList = nullptr;
    CMyButton* m_pOnButton = nullptr;
    CMyButton* m_pOffButton = nullptr;
    CMyEdit* m_pOffList = nullptr;
};
