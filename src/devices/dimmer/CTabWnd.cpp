/*
 * Draws a strip of equal tabs and turns pointer, key and wheel input into a selection. Clicks,
 * keys and the wheel all end in SetCurSel, the one place that changes the selection and emits
 * Command. The highlight is separate state that follows the pointer and only causes a repaint. Hit
 * testing and painting both derive their positions from TabWidth, so they stay in step when the
 * widget is resized.
 */
#include "devices/dimmer/CTabWnd.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace {

const QColor kOrange(255, 128, 0);
const QColor kGrey(192, 192, 192);

QFont TabFont(bool bold) {
    QFont font(QStringLiteral("Arial"));
    // A cell height of 14 pixels.
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

} // namespace

CTabWnd::CTabWnd(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held, and the highlight would
    // not follow the pointer.
    setMouseTracking(true);
    // Moving the pointer over the strip takes the focus, so that the keys select tabs.
    setFocusPolicy(Qt::ClickFocus);
}

QRect CTabWnd::TabRect(int index) const {
    const int w = TabWidth();
    // Six pixels taller than the widget, so that the lower edge and rounded lower corners of the
    // outline are clipped away and the tab looks open at the bottom.
    return {index * w, 0, w, height() + 6};
}

int CTabWnd::HitTest(int x) const {
    const int w = TabWidth();
    for (int i = 0; i < m_nTabCount; ++i) {
        // Neighbours share their border pixel and the left one wins: with tabs 62 wide, x = 62
        // gives tab 0 and x = 63 gives tab 1.
        if (x >= i * w && x <= (i + 1) * w)
            return i;
    }
    return -1;
}

void CTabWnd::SetCurSel(int index) {
    if (index < 0 || index >= m_nTabCount || index == m_nSelection)
        return;
    // Stored before the signal goes out, so a receiver that calls GetCurSel already gets the new
    // index.
    m_nSelection = index;
    update();
    emit Command(kSelectCommand, index);
}

void CTabWnd::SetHighlight(int index) {
    if (index == m_nHighlight)
        return;
    m_nHighlight = index;
    update();
}

// From the first tab (or no selection) back to the last, from the last on to the first.
void CTabWnd::SelectNext(int step) {
    int next = m_nSelection + step;
    // With 12 tabs, a step of -1 from tab 0 gives -1 and so tab 11; a step of 1 from tab 11 gives
    // 12 and so tab 0.
    if (m_nSelection < 0 || next < 0)
        next = m_nTabCount - 1;
    else if (next >= m_nTabCount)
        next = 0;
    SetCurSel(next);
}

void CTabWnd::mouseMoveEvent(QMouseEvent* event) {
    // While a button is held the widget keeps receiving moves from outside its area, and these
    // must not highlight a tab.
    if (!rect().contains(event->position().toPoint())) {
        SetHighlight(-1);
        return;
    }
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    SetHighlight(HitTest(event->position().toPoint().x()));
}

void CTabWnd::leaveEvent(QEvent*) {
    SetHighlight(-1);
}

void CTabWnd::mousePressEvent(QMouseEvent* event) {
    // A press beside the tabs gives -1, which SetCurSel ignores.
    if (event->button() == Qt::LeftButton)
        SetCurSel(HitTest(event->position().toPoint().x()));
}

void CTabWnd::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        SelectNext(event->key() == Qt::Key_Right ? 1 : -1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CTabWnd::wheelEvent(QWheelEvent* event) {
    SelectNext(event->angleDelta().y() > 0 ? 1 : -1);
    // Accepting the event keeps it from also scrolling a parent widget.
    event->accept();
}

void CTabWnd::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    painter.fillRect(event->rect(), face);
    for (int i = 0; i < m_nTabCount; ++i) {
        if (TabRect(i).intersects(event->rect()))
            PaintTab(painter, i);
    }
    painter.setPen(Qt::black);
    const int bottom = height() - 1;
    // Continues the base line beyond the last tab. The division in TabWidth can leave a rest: 750
    // pixels make 12 tabs of 62 and 6 pixels over.
    painter.drawLine(m_nTabCount * TabWidth() - 1, bottom, width(), bottom);
}

// The selected tab stands out over the whole height with an orange top; the others sit
// lower, white, the highlighted one with a grey top and a blue label.
void CTabWnd::PaintTab(QPainter& painter, int index) const {
    const QRect tab = TabRect(index);
    const bool selected = index == m_nSelection;
    const QRect body = selected ? tab : tab.adjusted(1, 3, -1, 0);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    painter.setBrush(selected ? palette().color(QPalette::Button) : QColor(Qt::white));
    // An outline one pixel wide reaches one pixel past its rectangle on the right and below, so
    // the rectangle is shrunk to stay within the body.
    painter.drawRoundedRect(body.adjusted(0, 0, -1, -1), 2.5, 2.5);
    const bool highlighted = !selected && index == m_nHighlight;
    if (selected || highlighted) {
        painter.setPen(selected ? kOrange : kGrey);
        // The upper line is one pixel shorter at each end to follow the rounded corners.
        painter.drawLine(body.left() + 2, body.top() + 1, body.right() - 2, body.top() + 1);
        painter.drawLine(body.left() + 1, body.top() + 2, body.right() - 1, body.top() + 2);
    }
    // The selected tab gets no base line, so it runs into the page below it.
    if (!selected) {
        painter.setPen(Qt::black);
        const int left = tab.left() + (index == 0 ? 1 : 0);
        const int right = tab.right() - (index == m_nTabCount - 1 ? 1 : 0);
        painter.drawLine(left, height() - 1, right, height() - 1);
    }
    painter.setFont(TabFont(selected));
    painter.setPen(selected || highlighted ? QColor(0, 0, 255) : QColor(Qt::black));
    const QRect text(body.left(), body.top() - 2, body.width(), height() - body.top());
    // A tab that was given no label yields an empty string here.
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, m_labels.value(index));
}
