#pragma once

#include "devices/dimmer/CSceneTable.h"

#include <QList>
#include <QWidget>

class CBolvarDoc;
class CDimmerHeaderWnd;
class CDimmerPropView;
class CTabWnd;

// The scene editor of a dimmer panel: a tab per scene ("Scene 5" to "Scene 16"), the selected
// scene's settings and what it does with each of the eight outputs. Every field writes
// straight into the scene it shows; there is no OK or Cancel.
class CSceneWnd : public QWidget {
    Q_OBJECT

public:
    static constexpr int kStripBottom = 610;
    // Refreshes the header alone.
    static constexpr int kHeaderCommand = 10002;

    // photocellChannels: the bus's photocell channels when the editor is made.
    explicit CSceneWnd(const QList<int>& photocellChannels, QWidget* parent = nullptr);

    // The job whose modified flag every change sets.
    void SetSelection(CBolvarDoc* bus);
    // The scene table's first record.
    void LoadData(CSceneTable::SSceneRecord* records);
    // Commands from the children: 10000 a tab chosen (value: its index), 10001 a change that
    // alters what is shown, 10002 the header alone.
    void OnCommand(int command, int value);

    CTabWnd* Tabs() const { return m_pTabs; }
    CDimmerHeaderWnd* Header() const { return m_pHeader; }
    CDimmerPropView* Strip() const { return m_pStrip; }

signals:
    // A focus move past the editor's last field (forwards) or its first (backwards).
    void FocusLeaves(int code);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowScene(int index);
    void PassFocus(int code, QWidget* from);

    CTabWnd* m_pTabs = nullptr;
    CDimmerHeaderWnd* m_pHeader = nullptr;
    CDimmerPropView* m_pStrip = nullptr;
    CBolvarDoc* m_pBusDoc = nullptr;
};
