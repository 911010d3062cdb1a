/*
 * Turns a switch into a small key of the few facts its picture depends on, then paints a line
 * drawing from that key alone. KeyOf reads the device and refuses what cannot be drawn; Draw
 * splits the positions over the gangs, paints the gangs from left to right and puts the
 * key-operated switch last, at the right. Since Draw sees only the key, anything new that changes
 * the picture has to become a field of SKey.
 */
#include "devices/switch/CFacePlate.h"

#include "devices/switch/CSwitchDoc.h"

#include <QPainter>

namespace {

constexpr int kHeight = 100;
constexpr int kGang = 90;
constexpr int kKeyWidth = 56;

// Only TypeMarvo spreads over several gangs, with at most two positions in each: 3 or 4 positions
// take two gangs, 5 or 6 take three. KeyOf lets through no more than six, so three are enough.
int GangsOf(const CFacePlate::SKey& key) {
    if (key.nType != CSwitchDoc::TypeMarvo || key.nPositions <= 2)
        return 1;
    return key.nPositions <= 4 ? 2 : 3;
}

// Buttons of one gang stacked top to bottom; a rocker is drawn split across its middle.
void DrawButtons(QPainter& p, const QRect& area, int count, bool rocker) {
    // The height below is divided by count, so zero must leave here.
    if (count <= 0)
        return;
    const int gap = 3;
    // In the 72 pixels DrawGang provides, six buttons get (72 - 15) / 6 = 9 pixels each; the
    // remainder stays blank at the bottom.
    const int h = (area.height() - gap * (count - 1)) / count;
    for (int i = 0; i < count; ++i) {
        const QRect button(area.left(), area.top() + i * (h + gap), area.width(), h);
        p.drawRoundedRect(button, 2, 2);
        if (rocker)
            p.drawLine(button.left() + 3, button.center().y(), button.right() - 3, button.center().y());
    }
}

void DrawGang(QPainter& p, const QRect& plate, const CFacePlate::SKey& key, int buttons) {
    p.drawRoundedRect(plate.adjusted(0, 0, -1, -1), 6, 6);
    // Pilot and locator lights above the buttons.
    const int cx = plate.center().x();
    p.drawEllipse(QPoint(cx - 10, plate.top() + 9), 3, 3);
    p.drawEllipse(QPoint(cx + 10, plate.top() + 9), 3, 3);
    const QRect area(plate.left() + 24, plate.top() + 18, plate.width() - 48, plate.height() - 28);
    switch (key.nType) {
    case CSwitchDoc::TypeGpKey:
    case CSwitchDoc::TypeGp: {
        // A key switch of its own, on and off either side.
        p.drawEllipse(QPoint(cx, area.center().y()), 14, 14);
        p.drawRect(QRect(cx - 2, area.center().y() - 9, 4, 18));
        break;
    }
    case CSwitchDoc::TypeWx:
        // One paddle switch.
        p.drawRect(QRect(cx - 10, area.top() + 10, 20, area.height() - 20));
        p.drawLine(cx - 10, area.center().y(), cx + 10, area.center().y());
        break;
    default:
        DrawButtons(p, area, buttons, key.bRocker);
        break;
    }
}

void DrawKeySwitch(QPainter& p, const QRect& area) {
    p.drawRoundedRect(area.adjusted(4, 20, -4, -20), 4, 4);
    const QPoint c = area.center();
    p.drawEllipse(c, 12, 12);
    p.drawLine(c.x(), c.y() - 8, c.x(), c.y() + 8);
}

} // namespace

std::optional<CFacePlate::SKey> CFacePlate::KeyOf(const CSwitchDoc& device) {
    if (device.m_nSwitchType < CSwitchDoc::TypeVq || device.m_nSwitchType > CSwitchDoc::TypeWx ||
        device.m_nPositionCount < 1 || device.m_nPositionCount > 6)
        return std::nullopt;
    SKey key;
    key.nType = device.m_nSwitchType;
    key.nPositions = device.m_nPositionCount;
    // Only TypeXj keeps the flag, so a stray rocker setting on another family does not make its
    // key differ.
    key.bRocker = device.m_nSwitchType == CSwitchDoc::TypeXj && device.m_bRocker != 0;
    // The key-operated switch stands beside every plate but the families with their own key.
    key.bKeySwitch = device.m_bBrindolet != 0 && device.m_nSwitchType != CSwitchDoc::TypeGpKey &&
                     device.m_nSwitchType != CSwitchDoc::TypeGp;
    return key;
}

QPixmap CFacePlate::Draw(const SKey& key) {
    const int gangs = GangsOf(key);
    const int width = gangs * kGang + (key.bKeySwitch ? kKeyWidth : 0);
    QPixmap picture(width, kHeight);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    int left = key.nPositions;
    for (int g = 0; g < gangs; ++g) {
        // A lone gang takes all positions; otherwise each takes two until they run out, so five
        // positions give 2, 2 and 1.
        const int buttons = gangs == 1 ? key.nPositions : std::min(left, 2);
        left -= buttons;
        DrawGang(p, QRect(g * kGang, 0, kGang, kHeight), key, buttons);
    }
    if (key.bKeySwitch)
        DrawKeySwitch(p, QRect(gangs * kGang, 0, kKeyWidth, kHeight));
    return picture;
}
