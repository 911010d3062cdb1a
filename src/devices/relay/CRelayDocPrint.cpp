/*
 * Composes the panel's part number and prints its schedule page. Both rest on the relay
 * statistics, so ComputeRelayStatistics has to run before m_stats is read. The part number is
 * appended code by code in a fixed order. The page is laid out downward from the device's current
 * position: head, relay table, then blocks measured from one height below the table's last row.
 * Legend and counts of the relay types are printed by two separate passes over GetKindCounts,
 * which line up because they skip the same zeros.
 */
#include "devices/relay/CRelayDoc.h"

#include "document/CBolvarDoc.h"
#include "output/CPrintDC.h"
#include "output/CSchedulePage.h"

#include <QPoint>

namespace {

// Indexed by m_nModel. The first entry stays empty because GetPartNumber answers model 0 itself.
const char* const kModelCodes[] = {"",       "TK3108",    "TK3116",    "TK5132",
                                   "TK5148", "TK3104 LT", "TK3108 LT", "TK3116 LT"};
// In the order of GetKindCounts. Each code brings its own leading space, and %1 takes the count,
// so 12 of the first kind add " 12NCL".
const char* const kKindCodes[] = {" %1NCL", " %1NOL", " %1DPNC", " %1DPNO", " %1RRNO", " %1SPDT", " %1SPDTC"};
// Indexed by m_nSupplyVoltage; BuildPartNumber tests for the two 347V entries by their positions,
// 4 and 5.
const char* const kSupplyTexts[] = {"120V Normal",    "277V Normal", "120V Emergency",
                                    "277V Emergency", "347V Normal", "347V Emergency"};
const char* const kDoorTexts[] = {"Screw Cover", "Hinged, Locking", "Hinged"};
const char* const kZoneModeNames[] = {"Discrete", "8 Zone", "16 Zone"};

// An index outside the table gives an empty string, so an unexpected stored value prints as a
// blank and does not read past the array.
template <std::size_t N> QString TextOf(const char* const (&texts)[N], int index) {
    return index >= 0 && index < static_cast<int>(N) ? QString::fromLatin1(texts[index]) : QString();
}

// The two halves of the relay table.
constexpr int kHalfWidth = CSchedulePage::kHalfWidth;
constexpr int kRightHalf = CSchedulePage::kRightHalf;

} // namespace

// Although const, this call rewrites the panel's statistics through BuildPartNumber. A model
// outside the known range gives an empty string.
QString CRelayDoc::GetPartNumber() const {
    if (m_nModel == 0)
        return QStringLiteral("Discontinued");
    QString text;
    if (m_nModel > 0 && m_nModel < kModelCount)
        // The counts are derived state that every user recomputes first.
        const_cast<CRelayDoc*>(this)->BuildPartNumber(text);
    return text;
}

// Replaces text. Model 2 with 12 single-pole NC and 4 single-pole NO relays, a plain clock, 277V
// supply, no contact input and flush mounting gives "TK3116 INT 12NCL 4NOL DTC DV FM NE", followed
// directly by the NEMA text.
void CRelayDoc::BuildPartNumber(QString& text) {
    text = TextOf(kModelCodes, m_nModel) + QStringLiteral(" INT");
    // Must come before GetKindCounts, which only copies what m_stats holds.
    ComputeRelayStatistics();
    const std::array<int, 7> counts = GetKindCounts();
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] != 0)
            text += QString::fromLatin1(kKindCodes[k]).arg(counts[k]);
    }
    text += m_nClockOption == ClockDtcModem ? QStringLiteral(" DTCMOD")
            : m_nClockOption == ClockRemote ? QStringLiteral(" REMOTE")
                                            : QStringLiteral(" DTC");
    text += m_nSupplyVoltage == 4 || m_nSupplyVoltage == 5 ? QStringLiteral(" 347V") : QStringLiteral(" DV");
    // A panel without a bus document skips this code. FindContactInputIn looks the panel up by
    // name and sets model, which picks between the two codes.
    if (int model = 0; GetBusDoc() && GetBusDoc()->FindContactInputIn(m_strName, model))
        text += model == 5 ? QStringLiteral(" D14") : QStringLiteral(" D6");
    text += m_nMounting == 1 ? QStringLiteral(" SM") : QStringLiteral(" FM");
    text += QStringLiteral(" NE") + GetNemaText();
    if (m_nNemaRating == 0 && m_nNoKnockouts)
        text += QStringLiteral(" NKO");
    if (m_stats.nBarriers != 0)
        text += QStringLiteral(" %1VB").arg(m_stats.nBarriers);
}

// The order is shared with kKindCodes and CSchedulePage::kRelayKindLabels, which are read by the
// same index; a new kind has to go into all three at the same place.
std::array<int, 7> CRelayDoc::GetKindCounts() const {
    return {m_stats.nSinglePoleNC, m_stats.nSinglePoleNO, m_stats.nTwoPolesNC, m_stats.nTwoPolesNO,
            m_stats.nReed,         m_stats.nSpdt,         m_stats.nSpdtc};
}

void CRelayDoc::PrintSchedule(CPrintDC& dc, CPrintInfo&) {
    ComputeRelayStatistics();
    UpdateZoneMode();
    CSchedulePage page(dc);
    const QPoint origin = dc.GetCurrentPosition();
    const int y0 = origin.y();
    const int L = origin.x() + 400;
    using P = CSchedulePage;

    page.PutPanelHead(*this, L, y0, QStringLiteral("Relay Panel Schedule"), GetPartNumber(),
                      m_strPowerSupplyCircuit, TextOf(kSupplyTexts, m_nSupplyVoltage));

    const bool singleColumn = GetColumnStep() == 1;
    const int H = y0 - 2135;
    page.PutOutputHeads(L, H, singleColumn ? 1 : 2, u"Relay");

    // The first row steps down by 200 before it prints, so its baseline is H - 385.
    int y = H - 185;
    const int zoneCount = GetZoneCount();
    for (int r = 1; r <= GetUsedPositions(); ++r) {
        const int p = r - 1;
        // Zone, type and load name come from the owner position; the line feed, the voltage label
        // and the barrier are looked up by the position itself.
        const auto o = static_cast<std::size_t>(GetOwnerPosition(p));
        const bool left = singleColumn || r % 2 == 1;
        if (left)
            y -= 200;
        const int B = left ? L : L + kRightHalf;
        page.SelectFont(P::TitleFont);
        page.Put(B + 175, y, P::Centre, QStringLiteral("R%1").arg(r));
        page.Put(B + 785, y, P::Right, m_astrLineFeedPanel[static_cast<std::size_t>(p)]);
        page.SelectFont(P::TextFont);
        page.Put(B + 815, y, P::Left, m_astrLineFeedCircuit[static_cast<std::size_t>(p)]);
        QString zone = m_astrZoneText[o];
        // In the zone modes a relay without a zone, or with one above the panel's count, reads
        // N/A: zone 12 does so when there are eight zones.
        if (m_nZoneMode != 0)
            zone = m_anZone[o] == 0 || m_anZone[o] > zoneCount ? QStringLiteral("N/A")
                                                               : QStringLiteral("Z%1").arg(m_anZone[o]);
        page.Put(B + 1304, y, P::Centre, zone);
        page.Put(B + 1698, y, P::Centre, GetRelayTypeText(m_anRelayType[o]));
        page.Put(B + 2138, y, P::Centre, GetVoltageLabel(p));
        page.Put(B + 2391, y, P::Left, m_astrLoadName[o]);
        const int line = singleColumn ? r : (r - 1) / 2 + 1;
        if (line % 4 == 0)
            page.Line(B, y - 25, B + kHalfWidth, y - 25);
        if (m_abBarrier[static_cast<std::size_t>(p)]) {
            page.SelectThick();
            page.Line(B, y - 40, B + kHalfWidth, y - 40);
            // Back to the thin pen, or the rules under later rows would come out thick.
            page.SelectThin();
        }
    }

    // Anchor of the blocks below the table. Their labels end at one x and their values start 50
    // further right; both step down by 200, so each value array must keep the order of its labels.
    const int Y = y - 300;
    page.SelectFont(P::TitleFont);
    page.Put(L + 750, Y, P::Right, QStringLiteral("Enclosure:"));
    page.SelectFont(P::TextFont);
    const char* const enclosure[] = {"Dimensions:", "Mounting:", "NEMA Rating:", "Door Type:"};
    for (int k = 0; k < 4; ++k)
        page.Put(L + 750, Y - 200 - 200 * k, P::Right, QString::fromLatin1(enclosure[k]));
    page.SelectFont(P::TitleFont);
    page.Put(L + 2750, Y, P::Right, QStringLiteral("Accessories:"));
    page.Put(L + 4750, Y, P::Right, QStringLiteral("Relay Summary:"));
    page.SelectFont(P::TextFont);
    const char* const summary[] = {"Active Relays:", "Spare Relays:", "Total Relays:", "Spaces:"};
    for (int k = 0; k < 4; ++k)
        page.Put(L + 4750, Y - 200 - 200 * k, P::Right, QString::fromLatin1(summary[k]));
    page.SelectFont(P::TitleFont);
    page.Put(L + 6750, Y, P::Right, QStringLiteral("Relay Types:"));
    page.SelectFont(P::TextFont);
    QPoint legend(L + 6750, Y);
    PrintTypeLegend(dc, legend);

    // Models 1 and 2 print as hinged whatever m_nDoor holds.
    const QString door =
        m_nModel == 1 || m_nModel == 2 ? QStringLiteral("Hinged") : TextOf(kDoorTexts, m_nDoor);
    const QString enclosureValues[] = {m_strDimensions,
                                       m_nMounting == 0   ? QStringLiteral("Flush")
                                       : m_nMounting == 1 ? QStringLiteral("Surface")
                                                          : QString(),
                                       GetNemaText(), door};
    for (int k = 0; k < 4; ++k)
        page.Put(L + 800, Y - 200 - 200 * k, P::Left, enclosureValues[k]);

    int accessoryY = Y - 200;
    for (const QString& line : P::AccessoryLines(*this, m_nClockOption)) {
        page.Put(L + 2300, accessoryY, P::Left, line);
        accessoryY -= 200;
    }

    const int summaryValues[] = {m_stats.nActive, m_stats.nSpare, m_stats.nTotal, m_stats.nSpaces};
    for (int k = 0; k < 4; ++k)
        page.Put(L + 4800, Y - 200 - 200 * k, P::Left, QString::number(summaryValues[k]));
    // Starts at the same Y as the legend, since PrintTypeCounts has to land on the legend's lines.
    QPoint counts(L + 6800, Y);
    PrintTypeCounts(dc, counts);

    // Halfway between the last enclosure line and the first comment line: closer, it would
    // run into the door type.
    page.SelectFont(P::LabelFont);
    page.Put(L + 750, Y - 950, P::Right, QStringLiteral("Comments:"));
    page.SelectFont(P::TextFont);
    QPoint comments(L, Y - 1100);
    page.PutComment(comments, m_strComments, 70);

    page.SelectThin();
    page.Box(L + 5000, Y - 1300, L + 7600, Y - 2000);
    page.SelectFont(P::TitleFont);
    page.Put(L + 6300, Y - 1500, P::Centre, QStringLiteral("Programming Section Only"));
    page.SelectFont(P::TextFont);
    page.Put(L + 5650, Y - 1700, P::Right, QStringLiteral("Card Mode:"));
    page.Put(L + 7000, Y - 1700, P::Right, QStringLiteral("Serial #:"));
    page.Put(L + 7000, Y - 1900, P::Right, QStringLiteral("Control Card Address:"));
    page.Put(L + 5700, Y - 1700, P::Left, TextOf(kZoneModeNames, m_nZoneMode));
    page.Put(L + 7050, Y - 1700, P::Left, m_strSerialNumber);
    page.Put(L + 7050, Y - 1900, P::Left, P::AddressText(*this));

    // Four names to a line: z = 5 is the second name of the second line, at x = L + 2650 and zy =
    // Y - 2450. A panel without zones prints none.
    for (int z = 0; z < zoneCount; ++z) {
        const int x = L + 750 + 1900 * (z % 4);
        const int zy = Y - 2300 - 150 * (z / 4);
        page.Put(x, zy, P::Right, QStringLiteral("Name of Z%1:").arg(z + 1));
        page.Put(x + 50, zy, P::Left, m_astrZoneName[static_cast<std::size_t>(z)]);
    }
}

// Moves point down by 200 before each label, so the first stands 200 below the point passed in.
// Kinds with a zero count take no line: counts of 12, 0 and 4 print at 200 and 400 below. TextOut
// gets no coordinates, which is why MoveTo comes first.
void CRelayDoc::PrintTypeLegend(CPrintDC& dc, QPoint& point) const {
    const std::array<int, 7> counts = GetKindCounts();
    dc.SetTextAlign(CPrintDC::AlignRight | CPrintDC::AlignBaseline | CPrintDC::AlignUpdateCP);
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] == 0)
            continue;
        point.ry() -= 200;
        dc.MoveTo(point);
        dc.TextOut(CSchedulePage::kRelayKindLabels[k]);
    }
}

void CRelayDoc::PrintTypeCounts(CPrintDC& dc, QPoint& point) const {
    const std::array<int, 7> counts = GetKindCounts();
    dc.SetTextAlign(CPrintDC::AlignLeft | CPrintDC::AlignBaseline | CPrintDC::AlignUpdateCP);
    // The same skipping and stepping as in PrintTypeLegend; a change to one alone would put
    // numbers beside the wrong labels.
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] == 0)
            continue;
        point.ry() -= 200;
        dc.MoveTo(point);
        dc.TextOut(QString::number(counts[k]));
    }
}
