#pragma once

#include <QFont>
#include <QList>
#include <QPen>
#include <QString>

#include <array>
#include <limits>
#include <span>

class CBusItemDoc;
class CPrintDC;
class QPoint;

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

    // The two halves of a panel's table: each kHalfWidth wide, the right one kRightHalf from
    // the left edge.
    static constexpr int kHalfWidth = 3776;
    static constexpr int kRightHalf = 3824;
    // A column head of a panel's table, centred at x from the half's left edge.
    struct SColumnHead {
        int x;
        QStringView text;
    };
    // The column lines of the output table that relay and dimmer pages share.
    static constexpr std::array<int, 5> kOutputColumnLines = {350, 1122, 1486, 1910, 2366};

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

    // The head of a panel's page from the left edge x down from the page top y0: the title
    // and "By Quorvel", the job, location, part number, panel name and supply circuit lines,
    // and the supply voltage.
    void PutPanelHead(const CBusItemDoc& panel, int x, int y0, const QString& title,
                      const QString& partNumber, const QString& circuit, const QString& voltage);
    // The boxed heads of a panel's table at y over one or two halves; the thin pen stays
    // selected for the rows.
    void PutTableHeads(int x, int y, int halves, std::span<const int> columnLines,
                       std::span<const SColumnHead> heads);
    // The heads of that output table, the first naming the panel's kind of output.
    void PutOutputHeads(int x, int y, int halves, QStringView output);
    // The comment's print lines of width characters down from the point, 200 apart and at
    // most maxLines; the point ends below the last.
    void PutComment(QPoint& point, const QString& text, int width,
                    qsizetype maxLines = std::numeric_limits<qsizetype>::max());

    // "Job Name:" texts and the head lines the panel pages share.
    static QString JobName(const CBusItemDoc& device);
    // The location, then "- Floor:" and the floor when there is one.
    static QString LocationLine(const CBusItemDoc& device);
    // The place, then "- Floor:" and the floor when there is one.
    static QString LocationLine(const QString& place, const QString& floor);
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
