/*
 * Fills and selects combo boxes by item id, and moves child widgets only when needed. Each item
 * carries its id as item data, which the lookups search and GetComboItemData reads back. Functions
 * that change a combo block its signals meanwhile, so handlers don't take the program's selection
 * for the user's.
 */
#include "views/COptionCombos.h"

#include "document/COptionLists.h"

#include <QComboBox>
#include <QRect>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>

bool COptionCombos::FillCombo(const COptionLists& lists, const QString& name, QComboBox* combo,
                              int selectId) {
    return Fill(lists, name, combo, selectId, false);
}

bool COptionCombos::FillCombo2(const COptionLists& lists, const QString& name, QComboBox* combo,
                               int selectId) {
    return Fill(lists, name, combo, selectId, true);
}

bool COptionCombos::Fill(const COptionLists& lists, const QString& name, QComboBox* combo, int selectId,
                         bool secondTexts) {
    if (!combo)
        return true;
    // Filling is the form's own doing, never a choice of the user.
    const QSignalBlocker quiet(combo);
    // A name without a list leaves the present items in place, and selectId is then looked up
    // among those.
    if (const QList<COptionItem>* list = lists.GetList(name)) {
        combo->clear();
        for (const COptionItem& item : *list)
            combo->addItem(secondTexts ? item.text2 : item.text, item.id);
        // A refilled list starts without a choice; a combo box picks its first item by itself.
        combo->setCurrentIndex(-1);
    }
    // Here -1 means no selection is asked for. An id that isn't found leaves a refilled list
    // without a choice.
    if (selectId != -1) {
        const int index = combo->findData(selectId);
        if (index >= 0)
            combo->setCurrentIndex(index);
    }
    return true;
}

void COptionCombos::SelectComboItemByData(QComboBox* combo, int id) {
    if (!combo)
        return;
    const QSignalBlocker quiet(combo);
    // findData gives -1 for an unknown id, which becomes 0, the first item.
    combo->setCurrentIndex(std::max(combo->findData(id), 0));
}

void COptionCombos::SelectOrAddComboItemByData(QComboBox* combo, int id, const QString& text) {
    if (!combo)
        return;
    const QSignalBlocker quiet(combo);
    int index = combo->findData(id);
    if (index < 0) {
        combo->addItem(text, id);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

bool COptionCombos::GetComboItemData(const QComboBox* combo, int& id, int index) {
    if (!combo)
        return false;
    // A negative index stands for the current choice; if there is none it stays negative, and id
    // is left untouched.
    if (index < 0)
        index = combo->currentIndex();
    if (index < 0 || index >= combo->count())
        return false;
    id = combo->itemData(index).toInt();
    return true;
}

void COptionCombos::MoveChildIfChanged(const QWidget* parent, QWidget* child, const QRect& rect, int sides) {
    if (!parent || !child)
        return;
    // Where the child stands, and where rect lies, in the coordinates of the child's own parent.
    const QWidget* holder = child->parentWidget();
    // With parent at global (100, 50) and holder at (80, 50) the shift is (20, 0). A child without
    // a parent is placed in global coordinates.
    const QPoint shift =
        holder ? holder->mapFromGlobal(parent->mapToGlobal(QPoint())) : parent->mapToGlobal(QPoint());
    const QRect target = rect.translated(shift);
    const QRect current = child->geometry();
    // Only the edges named in sides can trigger a move, but a move then applies the whole target
    // rectangle.
    const bool changed = ((sides & kTop) && current.top() != target.top()) ||
                         ((sides & kLeft) && current.left() != target.left()) ||
                         ((sides & kBottom) && current.bottom() != target.bottom()) ||
                         ((sides & kRight) && current.right() != target.right());
    if (!changed)
        return;
    child->setGeometry(target);
    child->update();
}
