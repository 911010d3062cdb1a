#pragma once

#include <QFont>
#include <QList>
#include <QPen>
#include <QString>

#include <array>

class CBusItemDoc;
class CPrintDC;

// The pattern every device schedule page shares: an "Arial" title font (145, bold), text
// font (135) and label font (135, bold), pens of 25 and 5 units, and texts drawn on their
// baseline at a point, moving the current position. The page's fonts and pens live as long
// as this object; the context's own are selected back at its end.
class CSchedulePage {
public:
    enum EFont { TitleFont, TextFont, LabelFont };
    enum EAlign { Left, Centre, Right };

    // The labels of the relay kinds that panel schedules list, in their printed order.
    static const std::array<QString, 7> kRelayKindLabels;

    explicit CSchedulePage(CPrintDC& dc);
    ~CSchedulePage();

    CSchedulePage(const CSchedulePage&) = delete;
    CSchedulePage& operator=(const CSchedulePage&) = delete;

    CPrintDC& DC() { return m_dc; }
    void SelectFont(EFont font);
    void SelectThick();
    void SelectThin();

    // Moves to the point and draws the text there.
    void Put(int x, int y, EAlign align, const QString& text);
    // Centres the text between two column lines in the page font selected last; a text wider
    // than the cell is drawn smaller to fit, so that it never runs over the lines.
    void PutInCell(int left, int right, int y, const QString& text);
    // Draws the text at the current position (left aligned, so that texts follow each other).
    void Append(const QString& text);
    void Line(int x1, int y1, int x2, int y2);
    void Box(int x1, int y1, int x2, int y2);

    // "Job Name:" texts and the head lines the panel pages share.
    static QString JobName(const CBusItemDoc& device);
    // The location, then "- Floor:" and the floor when there is one.
    static QString LocationLine(const CBusItemDoc& device);
    // The name, then the panel label in brackets: "North  (LCP 3)".
    static QString LcpNameLine(const CBusItemDoc& device);
    // "DTC Clock" or "Modem" by the clock option, then the input devices mounted in the
    // panel; "None" when that is all empty.
    static QList<QString> AccessoryLines(const CBusItemDoc& panel, int clockOption);
    // "%u" of the first address, or "%u-%u" of the first and last for a device of several.
    static QString AddressText(const CBusItemDoc& device);
    // A comment cut into print lines: at its line breaks, and every width characters; empty
    // lines are left out.
    static QList<QString> CommentLines(const QString& text, int width);

private:
    CPrintDC& m_dc;
    QFont m_aFont[3];
    EFont m_eFont = TextFont;
    QPen m_thick;
    QPen m_thin;
    QFont m_oldFont;
    QPen m_oldPen;
    int m_nOldAlign;
};
