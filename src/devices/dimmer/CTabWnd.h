#pragma once

#include <QStringList>
#include <QWidget>

// A row of tabs of equal width, one of them selected. A click, the Left and Right keys and
// the wheel select a tab (keys and wheel wrap around at the ends); the tab under the pointer
// is highlighted. Every change of selection is reported as command 10000 with the new index.
class CTabWnd : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSelectCommand = 10000;

    explicit CTabWnd(QWidget* parent = nullptr);

    // Before the strip is shown: the number of tabs (at least 1) and their labels.
    void SetTabCount(int count) { m_nTabCount = count > 0 ? count : 1; }
    void AddTab(const QString& text) { m_labels.append(text); }
    int GetTabCount() const { return m_nTabCount; }

    int GetCurSel() const { return m_nSelection; }
    // Selects a tab and reports it; an index outside the tabs, or the tab already selected,
    // changes nothing.
    void SetCurSel(int index);
    int GetHighlight() const { return m_nHighlight; }
    void SetHighlight(int index);
    // The first tab whose range of x, both ends included, holds x; -1 beside the tabs.
    int HitTest(int x) const;
    int TabWidth() const { return width() / m_nTabCount; }

signals:
    void Command(int command, int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QRect TabRect(int index) const;
    void SelectNext(int step);
    void PaintTab(QPainter& painter, int index) const;

    QStringList m_labels;
    int m_nTabCount = 1;
    int m_nSelection = 0;
    int m_nHighlight = -1;
};
