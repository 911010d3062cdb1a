#pragma once

#include <QFont>
#include <QList>
#include <QWidget>

#include <functional>
#include <span>
#include <vector>

class CBolvarDoc;
class QComboBox;
class QValidator;

// A window of the scene editor built from a control layout table: one control per row, by
// kind, at the row's place. Rows are bound at run time to words or texts of the scene record
// shown; a control shows its field and writes a committed value straight back, clamped to the
// row's limits, and every change marks the job modified. Tab, Shift+Tab and the arrow keys
// move the focus between the window's fields and on to the neighbouring windows.
class CLayoutTableWnd : public QWidget {
    Q_OBJECT

public:
    enum EKind {
        StaticLeft = 0,
        StaticCentre = 1,
        StaticRight = 2,
        PushButton = 3,
        NumberEdit = 4,
        TextEdit = 5,
        MultiLineEdit = 6,
        DropList = 7,
        ListText = 8,
    };

    // One row of a static table: kind, label, place and size (a list's with the list
    // dropped), limits (a number's minimum and maximum, a text's length).
    struct SRow {
        int kind;
        const char* text;
        int x, y, w, h;
        int min, max;
    };

    // The information beep of a refused or clamped number; tests count it.
    static void SetBeepHook(std::function<void()> hook);
    static void Beep();

    // Adds an entry "ID#address-channel" for each photocell channel (address x 256 + channel)
    // in one step: a bus full of photocell cards lists hundreds of them.
    static void AddChannelEntries(QComboBox* list, const QList<int>& channels);
    static QString ChannelText(int channel);

    void SetBusDoc(CBolvarDoc* bus) { m_pBusDoc = bus; }
    CBolvarDoc* GetBusDoc() const { return m_pBusDoc; }

    // The row's control, none for a static label row.
    QWidget* Control(int row) const;
    QComboBox* List(int row) const;
    QString RowText(int row) const;
    bool IsRowShown(int row) const;

    // A focus move: from one of the window's own fields, or entering the window (from is the
    // window itself). A move that leaves the window is reported with FocusLeaves.
    void OnFocusMove(int code, QWidget* from);

signals:
    void FocusLeaves(int code);

protected:
    CLayoutTableWnd(std::span<const SRow> table, QWidget* parent);

    void BindWord(int row, int* word);
    void BindText(int row, QString* text);
    void UnbindAll();
    void SetRowText(int row, const QString& text);
    void ShowRow(int row, bool show);
    void EnableRow(int row, bool enable);
    // Every bound row shows its field; showing never writes into the document. A list whose
    // field matches none of its entries shows the value as an extra entry and leaves the field
    // as stored. Only while a user's change is being applied does a list the change brings up
    // or refills take entry 0 into its field instead, as part of that change (a mode the new
    // scene type does not offer returns to "N/A", a new photocell output starts at "In 1");
    // a value already shown as an extra entry, or one the list keeps, stays.
    void DisplayAll();
    void DisplayRow(int row);
    // The text of the extra entry for a value the list does not hold.
    virtual QString ExtraEntryText(int row, int value) const;
    // A value the list does not hold that stays even through a change (a photocell channel
    // on a deleted card).
    virtual bool KeepsUnlisted(int row, int value) const;
    // What follows a changed row, before the change is marked; a range rule may refuse a
    // number (the field keeps its value).
    virtual void AfterChange(int row) { Q_UNUSED(row); }
    virtual bool AcceptNumber(int row, int value) const;

    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SBoundRow {
        SRow row;
        QWidget* control = nullptr;
        int* word = nullptr;
        QString* text = nullptr;
        // The field whose unlisted value the user has been shown as an extra entry.
        const int* extraSeen = nullptr;
    };

    void CreateControl(SBoundRow& row, int& nextId);
    int RowOf(const QObject* control) const;
    void CommitEdit(int row);
    void CommitList(int row, int index);
    void Changed(int row);
    bool CanTakeFocus(int row) const;
    bool FocusRow(int from, int step);

    std::vector<SBoundRow> m_rows;
    QValidator* m_pDigits = nullptr;
    CBolvarDoc* m_pBusDoc = nullptr;
    bool m_bPaintBottomLine = false;

protected:
    void SetPaintBottomLine(bool on) { m_bPaintBottomLine = on; }
};
