/*
 * Prints the breaker panel's schedule page and builds its part number from the stored option
 * numbers. PrintSchedule brings the owner table up to date, then works down the page from the
 * current position: head, table in two halves, then the enclosure, accessory, type and serial
 * number blocks. What follows the table is placed from its last row, so a smaller panel pulls it
 * up. The column constants and the offsets in the row loop describe the same table and must change
 * together. CountBreakerTypes supplies the counts that PrintTypeLegend sets out.
 */
#include "devices/breaker/CBreakerDoc.h"

#include "output/CPrintDC.h"
#include "output/CSchedulePage.h"

#include <QPoint>

namespace {

// Each code brings its own leading blank, so the parts can be joined directly. The order here and
// in the tables below is that of the stored numbers.
const char* const kVoltageCodes[] = {" 120V240", " 120V208", " 277V480"};
const char* const kFeedCurrentCodes[] = {" 100AMP", " 225AMP", " 400AMP", " 600AMP"};
const char* const kFeedTypeCodes[] = {" MAIN", " MLO", " MLODL"};
const char* const kAicCodes[] = {" 14K", " 65K"};
const char* const kClockCodes[] = {" DTC", " DTCMOD", " REMOTE"};
const char* const kMountingCodes[] = {" FM", " SM"};
const char* const kNemaCodes[] = {" NE1", " NE4", " NE4X", " NE12"};
const char* const kOrientationCodes[] = {" BOTTOM", " TOP"};

// The code of a value, or the dashes of an unknown one.
template <std::size_t N> QString CodeOf(const char* const (&codes)[N], int value, const char* unknown) {
    // The bound is the table's own length, so a table can grow without a change here.
    return QString::fromLatin1(value >= 0 && value < static_cast<int>(N) ? codes[value] : unknown);
}

constexpr int kHalfWidth = CSchedulePage::kHalfWidth;
constexpr int kRightHalf = CSchedulePage::kRightHalf;
// The first five heads stand midway between column lines, as 886 does between 500 and 1272, and
// the row loop centres its values at the same offsets.
constexpr CSchedulePage::SColumnHead kHeads[] = {{250, u"Breaker"}, {886, u"AutoSwitch"},
                                                 {1454, u"Amps"},   {1848, u"Pole"},
                                                 {2288, u"Zone"},   {3146, u"Load Name"}};
constexpr int kColumnLines[] = {500, 1272, 1636, 2060, 2516};

constexpr int kLegendRows = 7;
constexpr int kLegendColumns = 3;
// Three columns of 775 from L + 3060 end at L + 5385, just short of the box that starts at L +
// 5400.
constexpr int kLegendColumnWidth = 775;

} // namespace

// A panel with default values gives "TK5100ZQV CHASSIS 120V240 225AMP MAIN 14K REMOTE SM NE1
// BOTTOM".
void CBreakerDoc::BuildPartNumber(QString& text) const {
    text = QStringLiteral("TK5100ZQV CHASSIS") + CodeOf(kVoltageCodes, m_nVoltage, " -------") +
           CodeOf(kFeedCurrentCodes, m_nFeedCurrent, " ------") +
           CodeOf(kFeedTypeCodes, m_nFeedType, " ---") + CodeOf(kAicCodes, m_nAic, " ---") +
           CodeOf(kClockCodes, m_nClockOption, " ---") + CodeOf(kMountingCodes, m_nMounting, " --") +
           CodeOf(kNemaCodes, m_nNemaRating, " ---") + CodeOf(kOrientationCodes, m_nFeedOrientation, " ---");
}

void CBreakerDoc::PrintSchedule(CPrintDC& dc, CPrintInfo&) {
    // The rows and the type count both go by owner, so the table must match the poles as they are
    // now.
    ComputeSlotOwners();
    CSchedulePage page(dc);
    const QPoint origin = dc.GetCurrentPosition();
    const int y0 = origin.y();
    const int L = origin.x() + 400;
    using P = CSchedulePage;

    QString partNumber;
    BuildPartNumber(partNumber);
    page.PutPanelHead(*this, L, y0, QStringLiteral("Breaker Panel Schedule"), partNumber,
                      m_strPowerSupplyCircuit, GetVoltageText());

    const int H = y0 - 1000 - 1135;
    page.PutTableHeads(L, H, 2, kColumnLines, kHeads);

    // The loop steps down 200 before each row, so the first one stands at H - 385.
    int y = H - 185;
    const int count = std::min(GetPositionCount(), static_cast<int>(kPositions));
    for (int i = 0; i < count; ++i) {
        const bool left = i % 2 == 0;
        if (left)
            y -= 200;
        const int B = left ? L : L + kRightHalf;
        // A covered position prints its breaker's values under its own number.
        const auto o = static_cast<std::size_t>(m_anOwner[static_cast<std::size_t>(i)]);
        page.SelectFont(P::TitleFont);
        page.Put(B + 250, y, P::Centre, QString::number(i + 1));
        page.SelectFont(P::TextFont);
        page.Put(B + 886, y, P::Centre, m_anRemote[o] ? QStringLiteral("Yes") : QStringLiteral("No"));
        page.Put(B + 1454, y, P::Centre,
                 m_anAmps[o] == 0 ? QStringLiteral("Spc") : QString::number(m_anAmps[o]));
        page.Put(B + 1848, y, P::Centre, QString::number(m_anPoles[o]));
        page.Put(B + 2288, y, P::Centre, m_astrZone[o]);
        page.Put(B + 2541, y, P::Left, m_astrLoadName[o]);
        // Rules off every fourth row and the last one in each half: rows 4, 8, 12 and 15 on a
        // panel of 30.
        if ((i / 2 + 1) % 4 == 0 || i >= count - 2)
            page.Line(B, y - 25, B + kHalfWidth, y - 25);
    }

    // y is still that of the last row. A panel of 30 has six rows fewer than one of 42, which
    // lifts the rest by 1200.
    const int Y = y - 300;
    page.SelectFont(P::TitleFont);
    page.Put(L + 750, Y, P::Right, QStringLiteral("Enclosure:"));
    page.SelectFont(P::TextFont);
    page.Put(L + 750, Y - 200, P::Right, QStringLiteral("Dimensions:"));
    page.Put(L + 750, Y - 400, P::Right, QStringLiteral("NEMA Rating:"));
    page.SelectFont(P::TitleFont);
    page.Put(L + 2750, Y, P::Right, QStringLiteral("Accessories:"));
    page.Put(L + 2750 + 1250, Y, P::Right, QStringLiteral("Breaker Types:"));

    page.SelectFont(P::TextFont);
    page.Put(L + 800, Y - 200, P::Left, m_strDimensions);
    page.Put(L + 800, Y - 400, P::Left, GetEnclosureText());

    int accessoryY = Y - 200;
    for (const QString& line : P::AccessoryLines(*this, m_nClockOption)) {
        page.Put(L + 2300, accessoryY, P::Left, line);
        accessoryY -= 200;
    }

    QMap<QString, int> types;
    CountBreakerTypes(types);
    // The legend comes out in the text font selected above, as PrintTypeLegend selects none.
    PrintTypeLegend(dc, L + 2300 + 760, Y - 200, types);

    page.SelectFont(P::LabelFont);
    page.Put(L + 750, Y - 1500, P::Right, QStringLiteral("Comments:"));
    page.SelectFont(P::TextFont);
    QPoint comments(L, Y - 1700);
    page.PutComment(comments, m_strComments, 70);

    page.SelectThin();
    page.Box(L + 5400, Y, L + 7600, Y - 700);
    page.SelectFont(P::TitleFont);
    page.Put(L + 6300, Y - 200, P::Centre, QStringLiteral("Programming Section Only"));
    page.SelectFont(P::TextFont);
    page.Put(L + 7000, Y - 400, P::Right, QStringLiteral("Serial #:"));
    page.Put(L + 7000, Y - 600, P::Right, QStringLiteral("Control Card Address:"));
    page.Put(L + 7050, Y - 400, P::Left, m_strSerialNumber);
    page.Put(L + 7050, Y - 600, P::Left, P::AddressText(*this));
}

void CBreakerDoc::PrintTypeLegend(CPrintDC& dc, int x, int y, const QMap<QString, int>& types) const {
    // AlignUpdateCP makes TextOut start at the current position, which is why each entry is placed
    // with MoveTo.
    dc.SetTextAlign(CPrintDC::AlignLeft | CPrintDC::AlignBaseline | CPrintDC::AlignUpdateCP);
    int entry = 0;
    // At most 21 types are printed; with more, the map's order decides which are left out.
    for (auto it = types.cbegin(); it != types.cend() && entry < kLegendRows * kLegendColumns;
         ++it, ++entry) {
        // Fills column by column: entry 8 lands in column 1, row 1, at x + 775 and y - 200.
        dc.MoveTo(x + kLegendColumnWidth * (entry / kLegendRows), y - 200 * (entry % kLegendRows));
        dc.TextOut(QStringLiteral("%1=%2").arg(it.key()).arg(it.value()));
    }
}
