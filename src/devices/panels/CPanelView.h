#pragma once

#include "views/CBusItemView.h"

#include <QStringList>

#include <initializer_list>

class CMyComboBox;
class CMyEdit;
class CPrompt;

// What the panel forms and the control-device forms share: their controls report to one
// command hook, fields are read and written by control id, and a commit stores a value only
// when it differs from the device's.
class CPanelView : public CBusItemView {
    Q_OBJECT

public:
    using CBusItemView::CBusItemView;
    // A field still holding the focus hands in nothing while the form goes.
    ~CPanelView() override;

    // The commit point of every control: code 0 a click, 2 an edit's text, 3 a list's choice.
    virtual void OnCommand(int id, int code) = 0;

protected:
    void Connect(QWidget* control);
    CMyEdit* AddEdit(QWidget* owner, int id, int x, int y, int w, int maxLength);
    CMyComboBox* AddList(QWidget* owner, int id, int x, int y, int w, const QStringList& entries);

    // An edit's text (a multi-line field's with CR LF breaks), empty for another control.
    QString Text(int id) const;
    // Also a label's text.
    void SetText(int id, const QString& text);
    void Select(int id, int index);
    int Selection(int id) const;
    // TRUE when the field took a new value from the control.
    bool StoreText(QString& field, int id);
    // A plain text field of the device, by the id of its edit; a tree field's change shows in
    // the bus tree too.
    struct STextField {
        int id;
        QString* field;
        bool bTreeShows = false;
    };
    // TRUE when id is one of fields: its text is stored when it differs, and marked.
    bool CommitTextField(int id, std::initializer_list<STextField> fields);
    bool StoreChoice(int& field, int id);
    // The same with the id (item data) of the entry chosen in a list filled from the option file.
    bool StoreItemData(int& field, int id);

    // The panel's name and LCP number as the user typed them into the fields so numbered; a
    // default name follows a new number.
    void CommitName(int nameId);
    void CommitLcpNumber(int lcpId, int nameId);

    // A click on an output's state button: an on output shows as switched off at once, an off
    // one as on, and the bus is asked to switch it; the next poll tells how it stands.
    void SwitchLiveOutput(QWidget* stateButton, quint32 key);

    void Mark();
    // The tree shows the panel's node again, keeping this form.
    void RefreshTree();
    CPrompt* Prompt() const;
    // The form shows a snapshot that Undo or Redo put back: it corrects nothing of it.
    bool ShowsRestoredStep() const;
};
