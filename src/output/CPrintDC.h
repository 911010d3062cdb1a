#pragma once

#include <QFont>
#include <QPen>
#include <QPoint>
#include <QSize>
#include <QString>

class QPaintDevice;
class QPainter;

// A printing device context over a painter on a paged device. Coordinates are logical units
// of 1/1000 inch with y growing upwards and the origin at the top-left corner of the
// printable area, so positions down the page are negative. Like the printer contexts the
// page layouts were made for, it keeps a current position, a text alignment, a font and a
// pen; text is always drawn upright.
class CPrintDC {
public:
    // Text alignment flags: one horizontal, one vertical, and whether drawing at the current
    // position moves it.
    enum EAlign {
        AlignLeft = 0x0,
        AlignRight = 0x2,
        AlignCenter = 0x6,
        AlignTop = 0x0,
        AlignBottom = 0x8,
        AlignBaseline = 0x18,
        AlignUpdateCP = 0x1,
    };
    static constexpr int kHorizontalMask = 0x6;
    static constexpr int kVerticalMask = 0x18;

    static constexpr int kNormal = 400;
    static constexpr int kBold = 700;

    explicit CPrintDC(QPainter& painter);
    // A context that only measures text on the device (a printer not yet opened): drawing
    // does nothing.
    explicit CPrintDC(QPaintDevice& device);

    // A page starts with the position at the origin, left-top alignment, and the page's own
    // font and pen.
    void ResetPage();

    // "Arial" whose cell (ascent plus descent) is that many logical units high.
    QFont MakeFont(int cellHeight, int weight) const;
    // A solid black pen that many logical units wide.
    QPen MakePen(int width) const;
    // Each returns what was selected before.
    QFont SelectFont(const QFont& font);
    QPen SelectPen(const QPen& pen);
    int SetTextAlign(int flags);
    int GetTextAlign() const { return m_nAlign; }

    void MoveTo(int x, int y) { m_cp = QPoint(x, y); }
    void MoveTo(QPoint p) { m_cp = p; }
    QPoint GetCurrentPosition() const { return m_cp; }
    // A line from the current position, which then stands at its end.
    void LineTo(int x, int y);
    // The outline of a rectangle with the current pen.
    void Rectangle(int x1, int y1, int x2, int y2);

    // Draws the text at the current position by the alignment; with AlignUpdateCP a left
    // aligned text moves the position to its end, a right aligned one to its start.
    void TextOut(const QString& text);
    // Draws the text at the point by the alignment; the current position stays.
    void TextOut(int x, int y, const QString& text);
    // The advance width and the cell height of the text in the selected font.
    QSize GetTextExtent(const QString& text) const;

private:
    double ToDeviceX(double x) const { return x * m_dScaleX; }
    double ToDeviceY(double y) const { return -y * m_dScaleY; }
    void DrawAt(QPoint at, const QString& text, int width);

    QPaintDevice& m_device;
    QPainter* m_pPainter;
    double m_dScaleX;
    double m_dScaleY;
    QPoint m_cp;
    int m_nAlign = AlignLeft | AlignTop;
    QFont m_font;
    QPen m_pen;
};
