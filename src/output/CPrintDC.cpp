/*
 * Turns logical drawing calls into QPainter calls: each coordinate is scaled by the device's dots
 * per inch over 1000, and y is negated, so y -1000 at 600 dpi lands on pixel row 600. Font, pen,
 * alignment and position are kept in the object itself, so a context without a painter still
 * measures text and moves its position while drawing nothing.
 */
#include "output/CPrintDC.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kUnitsPerInch = 1000.0;
// The face the page layouts name; fontconfig gives its metric twin where it is missing.
const QString kFace = QStringLiteral("Arial");

} // namespace

// The delegated constructor runs ResetPage while the painter is still null, so it runs again here
// to hand the painter the page's font and pen.
CPrintDC::CPrintDC(QPainter& painter) : CPrintDC(*painter.device()) {
    m_pPainter = &painter;
    ResetPage();
}

CPrintDC::CPrintDC(QPaintDevice& device)
    : m_device(device), m_pPainter(nullptr), m_dScaleX(device.logicalDpiX() / kUnitsPerInch),
      m_dScaleY(device.logicalDpiY() / kUnitsPerInch) {
    ResetPage();
}

void CPrintDC::ResetPage() {
    m_cp = QPoint(0, 0);
    m_nAlign = AlignLeft | AlignTop;
    SelectFont(MakeFont(135, kNormal));
    SelectPen(MakePen(0));
}

QFont CPrintDC::MakeFont(int cellHeight, int weight) const {
    // Size the em so that ascent plus descent fill the cell, as a font made by cell height.
    QFont probe(kFace);
    // A probe of 1000 pixels keeps the rounding in the face's ratio of cell to em small.
    probe.setPixelSize(1000);
    const QFontMetricsF metrics(probe, &m_device);
    const double cellPerEm = (metrics.ascent() + metrics.descent()) / 1000.0;
    QFont font(kFace);
    // At 600 dpi a cell of 135 is 81 pixels; with a ratio of 1.125 the em becomes 72. Qt needs a
    // pixel size above 0, hence the lower bound.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(cellHeight * m_dScaleY / cellPerEm))));
    font.setWeight(weight >= kBold ? QFont::Bold : QFont::Normal);
    font.setKerning(false);
    return font;
}

QPen CPrintDC::MakePen(int width) const {
    QPen pen(Qt::black);
    pen.setStyle(Qt::SolidLine);
    pen.setWidthF(std::max(width, 1) * m_dScaleX);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QFont CPrintDC::SelectFont(const QFont& font) {
    const QFont old = m_font;
    m_font = font;
    if (m_pPainter)
        m_pPainter->setFont(font);
    return old;
}

QPen CPrintDC::SelectPen(const QPen& pen) {
    const QPen old = m_pen;
    m_pen = pen;
    if (m_pPainter)
        m_pPainter->setPen(pen);
    return old;
}

int CPrintDC::SetTextAlign(int flags) {
    const int old = m_nAlign;
    m_nAlign = flags;
    return old;
}

void CPrintDC::LineTo(int x, int y) {
    if (m_pPainter) {
        m_pPainter->setPen(m_pen);
        m_pPainter->drawLine(QPointF(ToDeviceX(m_cp.x()), ToDeviceY(m_cp.y())),
                             QPointF(ToDeviceX(x), ToDeviceY(y)));
    }
    m_cp = QPoint(x, y);
}

void CPrintDC::Rectangle(int x1, int y1, int x2, int y2) {
    if (!m_pPainter)
        return;
    m_pPainter->setPen(m_pen);
    m_pPainter->setBrush(Qt::NoBrush);
    m_pPainter->drawRect(
        QRectF(QPointF(ToDeviceX(x1), ToDeviceY(y1)), QPointF(ToDeviceX(x2), ToDeviceY(y2))));
}

QSize CPrintDC::GetTextExtent(const QString& text) const {
    const QFontMetricsF metrics(m_font, &m_device);
    return QSize(static_cast<int>(std::lround(metrics.horizontalAdvance(text) / m_dScaleX)),
                 static_cast<int>(std::lround((metrics.ascent() + metrics.descent()) / m_dScaleY)));
}

void CPrintDC::TextOut(const QString& text) {
    const int width = GetTextExtent(text).width();
    DrawAt(m_cp, text, width);
    if (!(m_nAlign & AlignUpdateCP))
        return;
    // AlignCenter (0x6) contains the bit of AlignRight (0x2), so the masked value is compared
    // whole instead of testing single bits.
    switch (m_nAlign & kHorizontalMask) {
    case AlignLeft:
        m_cp.rx() += width;
        break;
    case AlignRight:
        m_cp.rx() -= width;
        break;
    default:
        break;
    }
}

void CPrintDC::TextOut(int x, int y, const QString& text) {
    DrawAt(QPoint(x, y), text, GetTextExtent(text).width());
}

void CPrintDC::DrawAt(QPoint at, const QString& text, int width) {
    if (text.isEmpty() || !m_pPainter)
        return;
    const QFontMetricsF metrics(m_font, &m_device);
    double left = at.x();
    switch (m_nAlign & kHorizontalMask) {
    case AlignRight:
        left -= width;
        break;
    case AlignCenter:
        left -= width / 2.0;
        break;
    default:
        break;
    }
    // The sideways shift was in logical units, like width; ascent and descent are device pixels,
    // so the baseline is converted first and shifted afterwards.
    double baseline = ToDeviceY(at.y());
    switch (m_nAlign & kVerticalMask) {
    case AlignTop:
        baseline += metrics.ascent();
        break;
    case AlignBottom:
        baseline -= metrics.descent();
        break;
    default:
        break;
    }
    m_pPainter->setFont(m_font);
    // QPainter draws text with its pen, so text gets plain black whatever line pen is selected,
    // and the selected pen is put back after.
    m_pPainter->setPen(QPen(Qt::black));
    m_pPainter->drawText(QPointF(ToDeviceX(left), baseline), text);
    m_pPainter->setPen(m_pen);
}
