/*
 * Turns menu choices, keys and mouse drags on the bus tree into changes of the job document, then
 * brings the tree back in line with it. Menu entries carry command ids that go to OnCommand, while
 * the Delete key goes straight to OnDeleteItem. A drag runs from press through move to release,
 * sharing m_pDragCandidate, m_pDragged and m_pressPos, and ends in OnDrop, which asks the document
 * to move the device.
 */
#include "views/CBolvarView.h"

#include "document/CBolvarDoc.h"
#include "document/CBusItemDoc.h"
#include "platform/CPrompt.h"
#include "views/CFormHost.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

struct CMenuEntry {
    const char* text;
    int id;
};

constexpr CMenuEntry kAddEntries[] = {
    {"Add DTC &Clock\tF3", 32789},    {"Add &Relay Panel\tF4", 32790}, {"Add &Switch\tF5", 32791},
    {"Add &Contakt\tF6", 32792},      {"Add &Photocell\tF7", 32793},   {"Add &Breaker Panel\tF8", 32795},
    {"Add Di&m/LX Panel\tF9", 32812}, {"Add &Interface Card", 32794},  {"Add &TSTAT", 32813},
};

constexpr int kDeleteItem = 32796;

} // namespace

QMenu* CBolvarView::CreateContextMenu(QWidget* parent) {
    // The ids travel as action data and nothing is connected here: the caller runs the menu and
    // passes the chosen id on.
    auto* menu = new QMenu(parent);
    for (const CMenuEntry& entry : kAddEntries) {
        QAction* action = menu->addAction(QString::fromLatin1(entry.text));
        action->setData(entry.id);
        // The entry is off while address 0, the clock's place, is taken.
        if (entry.id == 32789)
            action->setEnabled(!m_doc.GetItem(0));
    }
    menu->addSeparator();
    QAction* remove = menu->addAction(QStringLiteral("Delete Item\tDel"));
    remove->setData(kDeleteItem);
    const int selected = SelectedAddress();
    remove->setEnabled(selected >= 0 && selected != kBusNode);
    return menu;
}

void CBolvarView::ShowContextMenu(const QPoint& clientPoint) {
    QMenu* menu = CreateContextMenu(this);
    QAction* chosen = menu->exec(viewport()->mapToGlobal(clientPoint));
    // A menu closed without a choice gives null and so id 0, which no entry uses. The id is read
    // before the delete, which destroys the actions too.
    const int id = chosen ? chosen->data().toInt() : 0;
    delete menu;
    if (id)
        OnCommand(id);
}

// The right button selects the node under the cursor first; the menu key opens the menu at
// the tree's corner.
void CBolvarView::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard) {
        ShowContextMenu(QPoint(0, 0));
        return;
    }
    if (QTreeWidgetItem* node = itemAt(event->pos())) {
        SelectItem(node);
        scrollToItem(node);
    }
    ShowContextMenu(event->pos());
}

void CBolvarView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        OnDeleteItem();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// The form of the device goes before the device does; when the device stays (a question
// answered No), its form comes back.
void CBolvarView::OnDeleteItem() {
    QTreeWidgetItem* node = currentItem();
    const int address = NodeAddress(node);
    if (!node || address == kBusNode)
        return;
    const QString question = QStringLiteral("Delete \"%1\" from the bus?").arg(node->text(0));
    if (!m_doc.Prompt().AskYesNo(question))
        return;
    m_frame.DetachForm();
    if (!m_doc.DeleteItem(address)) {
        OnSelChanged();
        return;
    }
    // The questions let events through, which may have rebuilt the tree: the node goes by its
    // address. The tree selects a neighbour, whose form replaces the cover page.
    delete FindNode(address);
}

bool CBolvarView::OnUndo(bool doIt) {
    return m_doc.Undo(doIt);
}

bool CBolvarView::OnRedo(bool doIt) {
    return m_doc.Redo(doIt);
}

void CBolvarView::RefreshAfterStep() {
    int address = m_nSelected;
    // The step may have removed the selected device; then the highest occupied address is taken:
    // with devices at 0, 5 and 20 left, 20. The range test must come before GetItem, and an empty
    // bus falls back to the bus node.
    if (address < 0 || address >= CBolvarDoc::kAddressCount || !m_doc.GetItem(address)) {
        address = -1;
        for (int a = CBolvarDoc::kAddressCount - 1; a >= 0 && address < 0; --a) {
            if (m_doc.GetItem(a))
                address = a;
        }
    }
    Refresh(address >= 0 ? address : kBusNode, false);
}

// ---- Drag and drop

bool CBolvarView::CanDrag(const QTreeWidgetItem* node) const {
    // Top-level nodes and the clock at address 0 stay put.
    const int address = NodeAddress(node);
    return node && node->parent() && address != 0 && address != kBusNode;
}

void CBolvarView::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    // A press only marks a candidate, so a plain click moves no device.
    m_pDragCandidate = nullptr;
    if (event->button() != Qt::LeftButton)
        return;
    QTreeWidgetItem* node = itemAt(event->position().toPoint());
    if (CanDrag(node)) {
        m_pDragCandidate = node;
        m_pressPos = event->position().toPoint();
    }
}

void CBolvarView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // The drag starts once, when the pointer has gone the platform's drag distance, measured as
    // |dx| + |dy|: 6 across and 5 down count as 11. The grab keeps the release coming here even
    // outside the tree.
    if (!m_pDragged && m_pDragCandidate && (event->buttons() & Qt::LeftButton) &&
        (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        m_pDragged = m_pDragCandidate;
        SelectItem(m_pDragged);
        viewport()->setCursor(Qt::DragMoveCursor);
        grabMouse();
    }
    if (!m_pDragged) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    // The node under the cursor shows where the device would go.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        (*it)->setBackground(0, QBrush());
    if (QTreeWidgetItem* target = itemAt(pos))
        target->setBackground(0, palette().brush(QPalette::Highlight).color().lighter(160));
}

void CBolvarView::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button during a drag leaves m_pDragged set, so the drag goes on until the
    // left one is released.
    if (!m_pDragged || event->button() != Qt::LeftButton) {
        m_pDragCandidate = nullptr;
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    // EndDrag clears m_pDragged, so the node is taken first.
    QTreeWidgetItem* dragged = m_pDragged;
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    EndDrag();
    OnDrop(dragged, target);
}

void CBolvarView::EndDrag() {
    m_pDragged = nullptr;
    m_pDragCandidate = nullptr;
    releaseMouse();
    viewport()->unsetCursor();
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        (*it)->setBackground(0, QBrush());
}

void CBolvarView::OnDrop(QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
    if (!CanDrag(dragged) || dragged == target)
        return;
    const int from = NodeAddress(dragged);
    // A drop on a top-level node or the clock means address 1; on a device, the address just
    // behind it: at 10 with 4 addresses, 14. Empty space means behind the last device, and 0 there
    // means none was found.
    int to = 1;
    const int onto = NodeAddress(target);
    if (!target) {
        to = 0;
        for (int a = CBolvarDoc::kAddressCount - 1; a >= 1 && !to; --a) {
            if (const CBusItemDoc* last = m_doc.GetItem(a))
                to = a + last->m_nAddressCount;
        }
    } else if (target->parent() && onto != 0 && onto != kBusNode) {
        if (const CBusItemDoc* device = m_doc.GetItem(onto))
            to = onto + device->m_nAddressCount;
    }
    if (to <= 0 || to >= CBolvarDoc::kAddressCount)
        return;
    if (m_doc.MoveItem(from, to, false) < 1)
        return;
    Refresh(to, false);
}
