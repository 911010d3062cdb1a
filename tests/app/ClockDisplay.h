#pragma once

#include "comm/CClockScreen.h"
#include "devices/clock/CDTCView.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <string>

// TRUE when the clock's form shows in its display area the screen that the clock's frame
// holds, as the clock's screen model draws it; the screen keeps its 2:1 shape in the area.
inline bool ShowsClockDisplay(CDTCView& panel, const std::string& frame) {
    const QRect area = panel.DisplayRect();
    const QRect display(area.topLeft(), QSize(std::min(area.width(), 2 * area.height()),
                                              std::min(area.height(), area.width() / 2)));
    CClockScreen screen;
    screen.ParseScreenPacket(QByteArrayView(frame.data(), static_cast<qsizetype>(frame.size())));
    QImage expected(display.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    screen.Render(QRect(QPoint(0, 0), display.size()), painter);
    painter.end();
    const QImage grabbed = panel.grab().toImage();
    return grabbed.copy(display) == expected.convertToFormat(grabbed.format());
}
