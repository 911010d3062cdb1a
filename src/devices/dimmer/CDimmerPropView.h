#pragma once

#include "devices/dimmer/CSceneTable.h"

#include <QList>
#include <QWidget>

#include <array>

class CBolvarDoc;
class CDimmerPropWnd;
class QScrollBar;

// The output strip of the scene editor: eight output columns side by side, scrolled up and
// down in steps of 13 pixels when the strip is lower than a column.
class CDimmerPropView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColumnCount = 8;
    static constexpr int kScrollStep = 13;

    CDimmerPropView(const QList<int>& photocellChannels, QWidget* parent = nullptr);

    void SetSceneTable(CSceneTable::SSceneRecord* records) { m_pRecords = records; }
    void SetScene(int index);
    int GetScene() const { return m_nScene; }
    void SetRowsValue(CBolvarDoc* bus);
    CDimmerPropWnd* Column(int k) const { return m_apColumns[static_cast<std::size_t>(k)]; }

    int GetScrollMax() const { return m_nScrollMax; }
    int GetScrollPos() const { return m_nScrollPos; }
    void ScrollTo(int position);
    QScrollBar* ScrollBar() const { return m_pScrollBar; }

    // A focus move from a column, or entering the strip (from is the strip itself).
    void OnFocusMove(int code, QWidget* from);

signals:
    void Command(int command, int value);
    void FocusLeaves(int code);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnModeChanged(int column);
    void BindPair(CSceneTable::SSceneRecord& record, int first);

    std::array<CDimmerPropWnd*, kColumnCount> m_apColumns{};
    QScrollBar* m_pScrollBar = nullptr;
    CSceneTable::SSceneRecord* m_pRecords = nullptr;
    int m_nScene = 0;
    int m_nScrollMax = 0;
    int m_nScrollPos = 0;
};
