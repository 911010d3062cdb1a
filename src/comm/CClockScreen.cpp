/*
 * Keeps a character display as a model (text, mode, indicators, cursor) and turns it into a
 * bitmap. Writers change the model under m_lock and set m_bDirty; Render redraws only when that
 * flag is set and paints from a copy after releasing the lock. Draw and the helpers it calls take
 * no lock, since the mutex is not recursive and Render already holds it. WriteBlock derives the
 * text length from the stored mode, so SetMode has to come before the blocks.
 */
#include "comm/CClockScreen.h"

#include "comm/ClockGlyphs.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

constexpr int kLargePerRow = 21;
constexpr int kSmallPerRow = 32;
constexpr int kLargeRows = 8;
constexpr int kTopLargeRows = 2;
constexpr int kTopLargeChars = kTopLargeRows * kLargePerRow;
constexpr int kShortText = 168;
// Two large rows hold 42 characters; six small rows add 192 to make 234, eight add 256 to make
// 298.
constexpr int kSixRowText = 234;
constexpr int kLongText = 298;
// First cell of row 3, as 3 * 21 = 63.
constexpr int kMessageRowStart = 63;
constexpr int kBlockBytes = 16;
// Text byte 0 of these codes asks for a logo over the top half.
constexpr int kLogoCode217 = 217;
constexpr int kLogoCode218 = 218;
constexpr quint8 kBlank = ' ';

// A frame: "DD", cursor start and end, the mode digit, four indicator bytes, then the text.
constexpr qsizetype kFrameHeader = 9;
constexpr qsizetype kModeDigit = 4;

// A mode outside 0 to 2 has no block text, so WriteBlock then stores nothing.
int BlockTextLength(int mode) {
    switch (mode) {
    case 0:
        return kShortText;
    case 1:
        return kSixRowText;
    case 2:
        return kLongText;
    default:
        return 0;
    }
}

} // namespace

CClockScreen::CClockScreen() : m_bitmap(kWidth, kHeight, QImage::Format_RGB32) {
    m_bitmap.fill(kDim);
    ShowMessage("Not Connected.");
}

void CClockScreen::ShowMessage(QByteArrayView text) {
    std::lock_guard guard(m_lock);
    const QByteArrayView shown = text.first(std::min<qsizetype>(text.size(), kMessageLength));
    m_dwIndicators = 0;
    m_nMode = 0;
    m_nTextLength = kShortText;
    m_dwCursor = kNoCursor;
    m_bMessage = true;
    m_crBack = kDim;
    m_text.fill(kBlank);
    // The 14 characters of "Not Connected." start at 63 + (21 - 14) / 2 = 66, leaving three blanks
    // before them and four after.
    const auto start = static_cast<size_t>(kMessageRowStart + (kMessageLength - shown.size()) / 2);
    std::copy(shown.begin(), shown.end(), m_text.begin() + static_cast<std::ptrdiff_t>(start));
    m_bDirty = true;
}

// Answers the dirty flag, not whether this call changed something: an equal value still gives true
// while an earlier change waits to be rendered.
template <typename T>
bool CClockScreen::StoreIfChanged(T& field, T value) {
    std::lock_guard guard(m_lock);
    if (field != value) {
        field = value;
        m_bDirty = true;
    }
    return m_bDirty;
}

// The card session calls these under its record lock; the model's own lock keeps a
// rendering on another thread from seeing half a change.
bool CClockScreen::SetMode(int mode) {
    return StoreIfChanged(m_nMode, mode);
}

bool CClockScreen::SetIndicators(quint32 indicators) {
    return StoreIfChanged(m_dwIndicators, indicators);
}

bool CClockScreen::SetCursor(quint32 cursor) {
    return StoreIfChanged(m_dwCursor, cursor);
}

bool CClockScreen::WriteBlock(int block, QByteArrayView bytes) {
    std::lock_guard guard(m_lock);
    m_nTextLength = BlockTextLength(m_nMode);
    const int start = block * kBlockBytes;
    // In mode 0, block 10 starts at byte 160 and only its first 8 bytes fit; block 11 would start
    // at 176 and is refused.
    if (block < 0 || start >= m_nTextLength)
        return m_bDirty;
    for (qsizetype i = 0; i < bytes.size() && start + i < m_nTextLength; ++i) {
        quint8& stored = m_text[static_cast<size_t>(start + i)];
        const auto byte = static_cast<quint8>(bytes[i]);
        if (stored == byte)
            continue;
        stored = byte;
        m_bDirty = true;
        m_bMessage = false; // a dim byte among the text dims the next rendering
    }
    return m_bDirty;
}

int CClockScreen::ParseScreenPacket(QByteArrayView frame) {
    if (frame.size() <= kModeDigit)
        return 0;
    const int mode = static_cast<quint8>(frame[kModeDigit]) - '0';
    // Frames carry the long text for every mode but 0, so the least size is 9 + 168 = 177 or 9 +
    // 298 = 307 bytes.
    const int length = mode == 0 ? kShortText : kLongText;
    if (frame.size() < kFrameHeader + length)
        return 0;
    const auto byteAt = [&](qsizetype i) { return static_cast<quint32>(static_cast<quint8>(frame[i])); };
    // Start goes in the high half and end in the low half, the form SetCursor stores: bytes 5 and
    // 7 give 0x00050007.
    const quint32 cursor = (byteAt(2) << 16) | byteAt(3);
    const quint32 indicators = byteAt(5) | (byteAt(6) << 8) | (byteAt(7) << 16) | (byteAt(8) << 24);
    const QByteArrayView text = frame.sliced(kFrameHeader, length);

    std::lock_guard guard(m_lock);
    // A repeated frame leaves the dirty flag alone, so it costs no redraw.
    if (m_nTextLength == length && m_nMode == mode && m_dwIndicators == indicators && m_dwCursor == cursor &&
        std::equal(text.begin(), text.end(), m_text.begin(), [](char a, quint8 b) { return quint8(a) == b; }))
        return 0;
    m_nMode = mode;
    m_nTextLength = length;
    m_dwIndicators = indicators;
    m_dwCursor = cursor;
    std::copy(text.begin(), text.end(), m_text.begin());
    m_bMessage = false;
    m_bDirty = true;
    return 1;
}

// Bytes left over from a longer text read as blanks once the length has shrunk.
quint8 CClockScreen::TextAt(int index) const {
    return index < m_nTextLength ? m_text[static_cast<size_t>(index)] : kBlank;
}

// Six small rows when nothing visible would fall in the seventh and eighth.
bool CClockScreen::SixSmallRows() const {
    // Tests the mapped glyph rather than the byte, so a code that maps to a blank also counts as
    // empty.
    for (int c = kSixRowText; c < kLongText; ++c) {
        if (ClockGlyphs::MapSmallGlyph(TextAt(c)) != kBlank)
            return false;
    }
    return true;
}

// Each glyph byte is one column with bit 0 at the top: 0x05 in column 2 lights (x + 2, y) and (x +
// 2, y + 2). Only lit pixels are written, so the background must be filled first.
void CClockScreen::DrawCell(const CCell& cell, quint8 code, QRgb lit) {
    const ClockGlyphs::CTable& table = m_bAltFont ? ClockGlyphs::TableB() : ClockGlyphs::TableA();
    const ClockGlyphs::CGlyph& glyph = table[cell.bSmall ? ClockGlyphs::MapSmallGlyph(code) : code];
    const int columns = cell.bSmall ? 4 : 6;
    const int rows = cell.bSmall ? 6 : 8;
    for (int k = 0; k < columns; ++k) {
        for (int n = 0; n < rows; ++n) {
            if (glyph[static_cast<size_t>(k)] & (1 << n))
                m_bitmap.setPixel(cell.x + k, cell.y + n, lit);
        }
    }
}

void CClockScreen::InvertBox(QRect box, QRgb background) {
    // Clipping keeps the pixel calls below inside the image.
    box = box.intersected(m_bitmap.rect());
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            m_bitmap.setPixel(x, y, m_bitmap.pixel(x, y) == kLit ? background : kLit);
    }
}

void CClockScreen::DrawLogo(int logo, QRgb background) {
    for (int y = 0; y < ClockGlyphs::kLogoHeight; ++y) {
        for (int x = 0; x < ClockGlyphs::kLogoWidth; ++x)
            m_bitmap.setPixel(x, y, ClockGlyphs::LogoPixel(logo, x, y) ? kLit : background);
    }
}

void CClockScreen::Draw() {
    int logo = 0;
    if (TextAt(0) == kLogoCode217)
        logo = ClockGlyphs::kLogo186;
    else if (TextAt(0) == kLogoCode218)
        logo = ClockGlyphs::kLogo187;
    // Set before any cell is drawn, so the logo's own screen already uses the other font; nothing
    // here sets it back.
    if (logo)
        m_bAltFont = true;

    bool dim = m_bMessage;
    for (int c = 0; c < m_nTextLength && !dim; ++c)
        dim = m_text[static_cast<size_t>(c)] == kDimRequest;
    m_crBack = dim ? kDim : kNormal;
    m_bitmap.fill(m_crBack);
    // Bit i is the pixel at column 0, row i. Large cells start at x = 2 and leave that column
    // free.
    for (int i = 0; i < 32; ++i) {
        if (m_dwIndicators & (1u << i))
            m_bitmap.setPixel(0, i, kLit);
    }

    // Cells are listed in text order, so the index c below serves as cell number, text byte and
    // cursor position alike.
    std::vector<CCell> cells;
    const bool sixRows = m_nMode != 0 && SixSmallRows();
    for (int row = 0; row < (m_nMode == 0 ? kLargeRows : kTopLargeRows); ++row) {
        for (int j = 0; j < kLargePerRow; ++j)
            cells.push_back({2 + 6 * j, 8 * row, false});
    }
    if (m_nMode != 0) {
        for (int row = 0; row < (sixRows ? 6 : 8); ++row) {
            // Both small layouts end on the bottom pixel row: the last cell starts at 18 + 8 * 5 =
            // 58 or 16 + 6 * 7 = 58 and is 6 high.
            for (int j = 0; j < kSmallPerRow; ++j)
                cells.push_back({4 * j, sixRows ? 18 + 8 * row : 16 + 6 * row, true});
        }
    }

    // kNoCursor gives 65535 for both halves, which no cell matches, so the points stay at -1 and
    // no box is drawn.
    const int first = static_cast<int>(m_dwCursor >> 16);
    const int last = static_cast<int>(m_dwCursor & 0xFFFF);
    QPoint start(-1, -1);
    QPoint end(-1, -1);
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
        const CCell& cell = cells[static_cast<size_t>(c)];
        DrawCell(cell, TextAt(c), kLit);
        if (c == first)
            start = QPoint(cell.x, (cell.bSmall && sixRows) ? cell.y - 1 : cell.y);
        if (c == last)
            end = QPoint(cell.x + (cell.bSmall ? 4 : 6), cell.y + (cell.bSmall ? 6 : 8));
    }
    if (start.x() >= 0 && end.x() > start.x() && end.y() > start.y()) {
        // The box grows one pixel left and up unless it is at the edge. In mode 0 a cursor from 22
        // to 24 spans (8, 8) to (26, 16), so columns 7 to 25 and rows 7 to 15 are inverted.
        start -= QPoint(start.x() > 0 ? 1 : 0, start.y() > 0 ? 1 : 0);
        InvertBox(QRect(start, QPoint(end.x() - 1, end.y() - 1)), m_crBack);
    }
    if (logo)
        DrawLogo(logo, m_crBack);
    m_bDirty = false;
}

void CClockScreen::Render(const QRect& rect, QPainter& painter) {
    QRect fitted = rect;
    // The smaller side decides: 300 x 100 becomes 200 x 100, and 100 x 100 becomes 100 x 50.
    if (rect.width() <= 2 * rect.height())
        fitted.setHeight(rect.width() / 2);
    else
        fitted.setWidth(2 * rect.height());
    QImage shown;
    {
        std::lock_guard guard(m_lock);
        if (m_bDirty)
            Draw();
        // QImage shares its pixels until one side writes, so this copy is cheap and a later Draw
        // cannot alter what is being painted.
        shown = m_bitmap;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(fitted, shown);
    painter.restore();
}

// Does not redraw, so the image can lag behind a model that is still dirty.
QImage CClockScreen::Bitmap() const {
    std::lock_guard guard(m_lock);
    return m_bitmap;
}

int CClockScreen::Mode() const {
    std::lock_guard guard(m_lock);
    return m_nMode;
}

int CClockScreen::TextLength() const {
    std::lock_guard guard(m_lock);
    return m_nTextLength;
}

quint32 CClockScreen::Indicators() const {
    std::lock_guard guard(m_lock);
    return m_dwIndicators;
}

quint32 CClockScreen::Cursor() const {
    std::lock_guard guard(m_lock);
    return m_dwCursor;
}

bool CClockScreen::IsDirty() const {
    std::lock_guard guard(m_lock);
    return m_bDirty;
}

bool CClockScreen::UsesAltFont() const {
    std::lock_guard guard(m_lock);
    return m_bAltFont;
}
