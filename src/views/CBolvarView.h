#pragma once

#include "views/CClipList.h"

#include <QIcon>
#include <QTreeWidget>

#include <array>

class CBolvarDoc;
class CBusItemDoc;
class CFormRegistry;
class CFormHost;
class QMenu;

// The bus as a tree: the bus node "5100 Series Bus" with one node per device in the job's
// sorted order, TARVIL cards above it. Selecting a node puts that device's form in the right
// pane. Devices are added, deleted, copied, pasted and moved by drag and drop here.
class CBolvarView : public QTreeWidget {
    Q_OBJECT

public:
    // The data of the bus node; device nodes carry their first address.
    static constexpr int kBusNode = 255;

    CBolvarView(CBolvarDoc& doc, CFormHost& frame, const CFormRegistry& forms, QWidget* parent = nullptr);

    CBolvarDoc& GetDocument() const { return m_doc; }

    // Rebuilds the whole tree and reselects the remembered address.
    void OnUpdate();
    // Reselects address (-1: the current selection's) after a rebuild; with keepForm the form
    // in the right pane stays as it is.
    void Refresh(int address, bool keepForm);
    void SelectItem(QTreeWidgetItem* node);
    QTreeWidgetItem* FindNode(int address) const;
    QTreeWidgetItem* BusNode() const { return m_pBusNode; }
    // The address of the selected node; -1 without a selection.
    int SelectedAddress() const;
    QString NodeText(const CBusItemDoc& item) const;

    // The context menu for the current selection; its actions carry their command ids.
    QMenu* CreateContextMenu(QWidget* parent);
    void ShowContextMenu(const QPoint& clientPoint);
    void OnDeleteItem();
    bool OnUndo(bool doIt);
    bool OnRedo(bool doIt);
    // After undo or redo: the remembered device, else the one with the highest address, else
    // the bus node.
    void RefreshAfterStep();

    // Adds a device of type (0 is taken as a relay panel) through the add dialog.
    bool AddItem(int type);
    // An add or delete command; a non-zero parameter carries a device read from the system.
    bool OnCommand(int id, quint32 parameter = 0);
    void OnEditCopy();
    void OnEditPaste();
    const CClipList& GetClipList() const { return m_clip; }

    // Moves the dragged node's device behind target (the bus node or a TARVIL card: ID#1;
    // none: behind the device with the highest address).
    void OnDrop(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnSelChanged();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const CBusItemDoc& item, const QString& text,
                             int image);
    int NodeImage(const CBusItemDoc& item) const;
    QString LabelPart(const CBusItemDoc& item) const;
    static int NodeAddress(const QTreeWidgetItem* node);
    static bool IsTarvilCard(const CBusItemDoc* item);
    bool AddFromDialog(int type, int address, int count);
    void AddFromParameter(int type, quint32 parameter);
    void AddRelayPanelFromParameter(quint32 parameter);
    bool CanDrag(const QTreeWidgetItem* node) const;
    void EndDrag();

    CBolvarDoc& m_doc;
    CFormHost& m_frame;
    const CFormRegistry& m_forms;
    std::array<QIcon, 16> m_images;
    QTreeWidgetItem* m_pBusNode = nullptr;
    bool m_bNoSelChange = false;
    int m_nSelected = -1;
    CClipList m_clip;

    QTreeWidgetItem* m_pDragCandidate = nullptr;
    QTreeWidgetItem* m_pDragged = nullptr;
    QPoint m_pressPos;
};
