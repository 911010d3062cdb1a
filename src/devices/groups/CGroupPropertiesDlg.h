#pragma once

#include "devices/groups/CGroup.h"

#include <QDialog>

class CMyEdit;

// The modal "Group Properties" dialog: a group's name and timing, for the forms whose rows
// select a group. It shows the lists the group's type uses and hands the values back on OK;
// CGroup::EditProperties stores what changed.
class CGroupPropertiesDlg : public QDialog {
    Q_OBJECT

public:
    enum EControl { IdOk = 1, IdCancel = 2, IdBlinkLabel = 1133 };
    // The client height of the whole layout, and what a type without blink warning or without
    // any timing takes off it.
    static constexpr int kFullHeight = 152;
    static constexpr int kNoBlinkShrink = 25;
    static constexpr int kNameOnlyShrink = 80;

    explicit CGroupPropertiesDlg(const CGroupProperties& values, QWidget* parent = nullptr);

    // The values as shown; after OK, the user's answers.
    CGroupProperties Values() const;
    // Runs the dialog modally on values; TRUE, and the answers in values, after OK.
    static bool Run(CGroupProperties& values, QWidget* parent);

private:
    void BuildControls();
    void ShowForType();

    CGroupProperties m_values;
    CMyEdit* m_pName = nullptr;
};
