#pragma once

#include <QString>

class COptionLists;
class QComboBox;
class QRect;
class QWidget;

// The combo-box and layout helpers the device forms share. A combo box filled from an option
// list holds each item's id as its item data. Nothing here emits the signals a form takes as
// the user's choice.
class COptionCombos {
public:
    // Sides of a rectangle compared by MoveChildIfChanged.
    enum ESide { kTop = 1, kLeft = 2, kBottom = 4, kRight = 8 };

    // Refills combo with the texts of the named list, when there is such a list; then, unless
    // selectId is -1, selects the first item whose id is selectId (an unknown id keeps the
    // selection). Always true.
    static bool FillCombo(const COptionLists& lists, const QString& name, QComboBox* combo, int selectId);
    // The same with the lists' second texts.
    static bool FillCombo2(const COptionLists& lists, const QString& name, QComboBox* combo, int selectId);
    // Selects the first item whose id is id, else item 0.
    static void SelectComboItemByData(QComboBox* combo, int id);
    // Selects the first item whose id is id; a list without one (or an empty one) shows the
    // id as an added item of that text, so that what the panel holds is what the form shows.
    static void SelectOrAddComboItemByData(QComboBox* combo, int id, const QString& text);
    // The id of the item at index, or of the current item when index is negative; false (id
    // untouched) when there is no such item.
    static bool GetComboItemData(const QComboBox* combo, int& id, int index);
    // Moves child to rect, given in parent's coordinates, when one of the named sides differs
    // from where the child stands now.
    static void MoveChildIfChanged(const QWidget* parent, QWidget* child, const QRect& rect, int sides);

private:
    static bool Fill(const COptionLists& lists, const QString& name, QComboBox* combo, int selectId,
                     bool secondTexts);
};
