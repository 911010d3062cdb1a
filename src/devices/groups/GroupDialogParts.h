#pragma once

#include "devices/groups/CGroup.h"

#include <QRect>
#include <QStringList>

class CMyComboBox;
class CMyEdit;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// What the group dialogs (Group Properties, Edit Groups, Edit Time Schedule) build alike: the
// ids of a group's fields, their lists' entries, and their places from the dialogs' layouts
// in dialog units of the dialog font.
namespace GroupDialogParts {

enum EId {
    IdName = 1141,
    // The property lists in CGroup::EProperty order.
    IdAutoOn = 1142,
    IdTimerHours = 1143,
    IdTimerMinutes = 1144,
    IdTimerSeconds = 1145,
    IdBlinkWarning = 1146,
    IdBlinkUnit = 1147,
    IdType = 1165,
};
// The group name holds this many characters.
constexpr int kNameLimit = 16;

constexpr int PropertyId(int property) {
    return IdAutoOn + property;
}
// The property a list id shows, or -1.
constexpr int PropertyOf(int id) {
    return id >= IdAutoOn && id <= IdBlinkUnit ? id - IdAutoOn : -1;
}

// Dialog units of the dialog font in pixels.
constexpr int X(int dlu) {
    return dlu * 3 / 2;
}
constexpr int Y(int dlu) {
    return dlu * 13 / 8;
}
// A control's place given in dialog units, its height in pixels.
QRect Place(int x, int y, int width, int pixelHeight);

// The entries of the type list (1165) and of the property lists (1142..1147).
QStringList ListEntries(int id);

// The dialogs' font, for which their layouts are made, given to the dialog and its children.
void UseDialogFont(QWidget* dialog);
// A label at place, widened to the left where its text in the dialog font needs more room.
QLabel* AddLabel(QWidget* owner, const QString& text, const QRect& place, int id = 0);
// A list whose drop-down arrow takes little room, so that a narrow list shows its entry.
void UseNarrowArrow(QComboBox* list);
// A list filled with ListEntries(id), 21 pixels high.
CMyComboBox* AddList(QWidget* owner, int id, int x, int y, int width);
QPushButton* AddButton(QWidget* owner, int id, const QString& text, const QRect& place);
// An edit 17 pixels high with a typing limit.
CMyEdit* AddEdit(QWidget* owner, int id, int x, int y, int width, int limit);

// Stores the text of the field being edited, as leaving it would: the dialogs that store as
// the user goes keep that field too however they close.
void CommitFocusedField(QWidget* dialog);

} // namespace GroupDialogParts
