#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QImage>
#include <QRect>

#include <array>
#include <mutex>

class QPainter;

// The clock's 128 x 64 display: rows of characters, 32 indicator bits, a cursor box and, on
// request, a logo. Sessions feed it whole "DD" frames (the direct line) or 16-byte blocks and
// status values (the interface cards); the clock's form has it rendered on the user-interface
// thread. Only a changed model is drawn again.
//
// Layouts by mode: 0 is eight rows of 21 large characters (168 bytes); any other mode is two
// large rows and then 32-character rows of small ones, six rows (234 bytes) or eight (298).
class CClockScreen {
public:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 64;
    static constexpr int kTextCapacity = 384;
    static constexpr int kMessageLength = 21;
    static constexpr quint32 kNoCursor = 0xFFFFFFFF;
    // A text byte by which the clock asks for the dim background.
    static constexpr quint8 kDimRequest = 14;
    static constexpr QRgb kLit = 0xFF002000;    // RGB(0,32,0)
    static constexpr QRgb kNormal = 0xFFB0D064; // RGB(176,208,100)
    static constexpr QRgb kDim = 0xFF84A04C;    // RGB(132,160,76)

    // Shows "Not Connected.".
    CClockScreen();

    CClockScreen(const CClockScreen&) = delete;
    CClockScreen& operator=(const CClockScreen&) = delete;

    // Mode 0, no indicators, no cursor, dim background, the text (cut to 21 characters)
    // centred in row 3.
    void ShowMessage(QByteArrayView text);

    // The card session's status values; each answers whether the model is now changed.
    bool SetMode(int mode);
    bool SetIndicators(quint32 indicators);
    bool SetCursor(quint32 cursor);
    // 16-byte block number `block` of the text; bytes beyond the mode's text are dropped.
    bool WriteBlock(int block, QByteArrayView bytes);
    // A whole "DD" frame; 1 when the display changed, 0 when it was short or the same.
    int ParseScreenPacket(QByteArrayView frame);

    // Draws the display into rect, fitted to 2:1 from its top-left corner, one display pixel
    // to a block of target pixels without smoothing.
    void Render(const QRect& rect, QPainter& painter);
    // The display as last rendered, 128 x 64.
    QImage Bitmap() const;

    int Mode() const;
    int TextLength() const;
    quint32 Indicators() const;
    quint32 Cursor() const;
    bool IsDirty() const;
    // Becomes TRUE the first time a logo is drawn, for the life of the model.
    bool UsesAltFont() const;

private:
    struct CCell {
        int x;
        int y;
        bool bSmall;
    };

    template <typename T>
    bool StoreIfChanged(T& field, T value);
    void Draw();
    void DrawCell(const CCell& cell, quint8 code, QRgb lit);
    quint8 TextAt(int index) const;
    bool SixSmallRows() const;
    void InvertBox(QRect box, QRgb background);
    void DrawLogo(int logo, QRgb background);

    mutable std::mutex m_lock;
    bool m_bAltFont = false;
    bool m_bDirty = true;
    // The last message asked for the dim background itself (it carries no dim byte).
    bool m_bMessage = false;
    QRgb m_crBack = kDim;
    int m_nMode = 0;
    quint32 m_dwIndicators = 0;
    quint32 m_dwCursor = kNoCursor;
    // The text as it was received; a dim byte stays in it, so that a repeated frame is no change.
    std::array<quint8, kTextCapacity> m_text{};
    int m_nTextLength = 168;
    QImage m_bitmap;
};
