/*
 * Paints the tree's small images with QPainter calls instead of loading them from files. Image
 * checks the index, and Draw prepares a transparent pixmap and hands its painter to the one
 * routine for that index. The routines rely on paint order, later shapes covering earlier ones,
 * and on pen and brush staying set until changed. QPixmap needs a running QGuiApplication, so
 * Image must not be called before one exists.
 */
#include "views/CTreeIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kSize = 16;

void DrawBus(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(1, 8, 15, 8);
    p.setBrush(QColor(30, 110, 200));
    p.setPen(Qt::NoPen);
    for (int x : {3, 8, 13})
        p.drawEllipse(QPoint(x, 8), 2, 2);
}

void DrawClock(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(250, 240, 200));
    p.drawEllipse(1, 1, 13, 13);
    p.drawLine(8, 8, 8, 3);
    p.drawLine(8, 8, 11, 10);
}

// A panel enclosure with a pattern of its kind inside.
void DrawEnclosure(QPainter& p, const QColor& body) {
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(body);
    // A one-pixel pen makes the outline one pixel larger than the rectangle: it covers columns 2
    // to 13 and rows 1 to 14, and the patterns of the callers stay inside that.
    p.drawRect(2, 1, 11, 13);
}

void DrawRelayPanel(QPainter& p) {
    DrawEnclosure(p, QColor(200, 200, 200));
    p.setPen(QColor(160, 30, 30));
    for (int y = 4; y <= 11; y += 3)
        p.drawLine(5, y, 10, y);
}

void DrawBreakerPanel(QPainter& p) {
    DrawEnclosure(p, QColor(170, 180, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    // The rows start at 3, 7 and 11, which gives six blocks in two columns.
    for (int y = 3; y <= 11; y += 4) {
        p.drawRect(4, y, 3, 2);
        p.drawRect(9, y, 3, 2);
    }
}

void DrawDimmerPanel(QPainter& p) {
    DrawEnclosure(p, QColor(230, 210, 160));
    p.setPen(QPen(QColor(120, 80, 0), 1));
    p.drawLine(5, 4, 5, 11);
    p.drawLine(10, 4, 10, 11);
    p.setBrush(QColor(120, 80, 0));
    // The pen is still on, so each 2 by 2 knob covers 3 by 3 pixels and sits centred on its track,
    // columns 4 to 6 around the line at 5.
    p.drawRect(4, 6, 2, 2);
    p.drawRect(9, 9, 2, 2);
}

// A wall plate with one button per position, in two columns above three.
void DrawSwitch(QPainter& p, int positions) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(245, 245, 245));
    p.drawRoundedRect(3, 0, 10, 15, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 110, 200));
    // Rounds up, so 5 positions make 3 rows of 2 columns: x is 5 or 9, y is 2, 6 or 10, and the
    // last place stays empty. With 4 positions there are 2 rows, at 2 and 8.
    const int rows = positions > 3 ? (positions + 1) / 2 : positions;
    const int columns = positions > 3 ? 2 : 1;
    for (int i = 0; i < positions; ++i) {
        const int row = i / columns;
        const int x = columns == 1 ? 6 : 5 + 4 * (i % columns);
        const int y = 2 + row * (12 / rows);
        p.drawRect(x, y, columns == 1 ? 4 : 2, 2);
    }
}

void DrawCard(QPainter& p, const QColor& board) {
    p.setPen(QPen(QColor(30, 60, 30), 1));
    p.setBrush(board);
    p.drawRect(1, 3, 13, 9);
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(5, 5, 5, 4);
    p.setPen(QColor(200, 170, 40));
    // Six contacts, at 2 to 12, in the row just below the board's outline.
    for (int x = 2; x <= 13; x += 2)
        p.drawPoint(x, 13);
}

void DrawContactInput(QPainter& p) {
    DrawCard(p, QColor(60, 160, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    for (int x = 2; x <= 12; x += 5)
        p.drawEllipse(QPoint(x + 1, 1), 1, 1);
}

void DrawPhotocell(QPainter& p) {
    p.setPen(QPen(QColor(200, 140, 0), 1));
    for (int i = 0; i < 8; ++i) {
        // Each ray starts from an unchanged coordinate system; without save and restore the shifts
        // and rotations would add up and carry the rays and the disc away from the centre.
        p.save();
        p.translate(8, 8);
        p.rotate(45.0 * i);
        p.drawLine(0, 5, 0, 7);
        p.restore();
    }
    p.setBrush(QColor(255, 210, 0));
    p.drawEllipse(QPoint(8, 8), 3, 3);
}

void DrawThermostat(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawRoundedRect(6, 0, 4, 12, 2, 2);
    p.setBrush(QColor(210, 40, 40));
    // Painted after the tube so that the bulb covers its lower end.
    p.drawEllipse(QPoint(8, 12), 3, 3);
    p.setPen(QPen(QColor(210, 40, 40), 2));
    p.drawLine(8, 5, 8, 11);
}

QPixmap Draw(int index) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined contents, so it must be cleared before the shapes leave parts of
    // it bare.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Indexes 3 to 8 stand for 1 to 6 positions, hence the subtraction of 2.
    if (index >= 3 && index <= 8) {
        DrawSwitch(p, index - 2);
        return pixmap;
    }
    switch (index) {
    case 0:
        DrawBus(p);
        break;
    case 1:
        DrawClock(p);
        break;
    case 2:
        DrawRelayPanel(p);
        break;
    case 9:
        DrawContactInput(p);
        break;
    case 10:
        DrawPhotocell(p);
        break;
    case 11:
        DrawCard(p, QColor(60, 130, 60));
        break;
    case 12:
        DrawBreakerPanel(p);
        break;
    case 13:
        DrawDimmerPanel(p);
        break;
    case 14:
        DrawCard(p, QColor(50, 90, 170));
        break;
    case 15:
        DrawThermostat(p);
        break;
    default:
        break;
    }
    return pixmap;
}

} // namespace

// An index outside 0 to 15 gives a null icon. A new image needs both a case in Draw and a higher
// kCount.
QIcon CTreeIcons::Image(int index) {
    return (index >= 0 && index < kCount) ? QIcon(Draw(index)) : QIcon();
}
