// The switch on paper: its half-page schedule and the texts its rows share with the drawing.
#include "devices/controls/CControlPage.h"
#include "devices/controls/ControlRecords.h"
#include "devices/switch/CSwitchDoc.h"
#include "document/COptionLists.h"
#include "output/CPrintDC.h"

#include <array>

namespace {

template <std::size_t N> QString TextOf(const std::array<const char*, N>& texts, int index) {
    return index >= 0 && index < static_cast<int>(N) ? QLatin1String(texts[static_cast<std::size_t>(index)])
                                                     : QString();
}

constexpr std::array<const char*, 2> kLightColors = {"Green", "Red"};
// The height of one switch on the page: the second one of a page begins this much lower.
constexpr int kSwitchHeight = 5215;

// The first family, and any type the program does not know, print both engraving lines.
bool PrintsBothEngravings(int type) {
    return type == CSwitchDoc::TypeVq || type > CSwitchDoc::TypeWx;
}

} // namespace

QString CSwitchDoc::GetFunctionText(int i) const {
    if (i < 0 || i >= kButtons)
        return QString();
    return ControlRecords::ModeName(*this, m_nFunction[static_cast<std::size_t>(i)]);
}

QString CSwitchDoc::GetLoadText(int i) const {
    if (i < 0 || i >= kButtons)
        return QString();
    const auto k = static_cast<std::size_t>(i);
    const int function = m_nFunction[k];
    // Function 5 gives GROUP1 and 36 gives GROUP32.
    if (function >= FirstGroupFunction)
        return QStringLiteral("GROUP%1").arg(function - FirstGroupFunction + 1);
    // MixMode is the one function with two lists; every other one below the groups, OffMode
    // included, shows m_strOnLoads.
    if (function == MixMode)
        return QStringLiteral("On:") + m_strOnLoads[k] + QStringLiteral("   Off:") + m_strOffLoads[k];
    return m_strOnLoads[k];
}

// Names ids 0 to 7, the range a record may bring in; a higher id gives an empty text.
QString CSwitchDoc::GetColorName(int i) const {
    static constexpr std::array<const char*, 8> kColors = {"White", "Black", "Red",  "Ivory",
                                                           "Green", "Gray",  "Blue", "Brown"};
    if (i < 0 || i >= kButtons)
        return QString();
    return TextOf(kColors, m_nButtonColor[static_cast<std::size_t>(i)]);
}

// Positions are offsets down from y0, so a smaller y is lower on the page. The head starts 1000
// down and the table 2135, and what stands below the table moves with the number of rows.
void CSwitchDoc::PrintSchedule(CPrintDC& dc, CPrintInfo&) {
    const QPoint origin = dc.GetCurrentPosition();
    const int y0 = origin.y();
    const int X = origin.x() + 400;
    const bool brindolet = HasBrindolet();
    using P = CSchedulePage;
    {
        // The block ends the life of page before the final MoveTo, so whatever it does to dc on
        // the way out cannot disturb the new position.
        CControlPage page(dc, X);
        page.PutTitle(y0, QStringLiteral("Switch Schedule"));
        const int head = y0 - 1000;
        page.PutHeadLines(
            head, {{QStringLiteral("Job Name:"), P::JobName(*this)},
                   {QStringLiteral("Switch Location:"), P::LocationLine(*this)},
                   {QStringLiteral("Switch Name:"), m_strName},
                   {QStringLiteral("Switch Type:"), theOptionLists.GetListText(QStringLiteral("SWITCH_TYPE"), m_nSwitchType) +
                                                        (brindolet ? QStringLiteral(" w/ Brindolet") : QString())},
                   {QStringLiteral("Model #:"), GetPartNumber()}});
        // GetPartNumber does not mention the key switch, so this family gets a separate BN number
        // with the plate's colour code.
        if (m_nSwitchType == TypeVq && m_bBrindolet == 1)
            page.Put(X + 1200, head - 1000, P::Left, QStringLiteral("BN ") + GetVqPlateCode());
        page.PutComments(head, m_strComments, 6);

        const int T = y0 - 2135;
        page.SelectFont(P::LabelFont);
        page.SelectThick();
        page.Box(X, T, X + 7600, T - 480);
        for (const int line : {600, 1300, 5000, 7000})
            page.Line(X + line, T, X + line, T - 465);
        // Captions stand in the middle of their columns: 300 between 0 and 600, 950 between 600
        // and 1300, 3150 between 1300 and 5000.
        page.Put(X + 300, T - 270, P::Centre, QStringLiteral("Button #"));
        page.Put(X + 950, T - 270, P::Centre, QStringLiteral("Function"));
        page.Put(X + 3150, T - 270, P::Centre, QStringLiteral("Zones or Relays Controlled"));
        if (PrintsBothEngravings(m_nSwitchType)) {
            // The short line splits the engraving column in its lower half only, leaving room for
            // the shared caption above.
            page.Line(X + 6000, T - 240, X + 6000, T - 465);
            page.Put(X + 6000, T - 170, P::Centre, QStringLiteral("Engraving"));
            page.Put(X + 5500, T - 370, P::Centre, QStringLiteral("Line 1"));
            page.Put(X + 6500, T - 370, P::Centre, QStringLiteral("Line 2"));
            page.Put(X + 7300, T - 270, P::Centre, QStringLiteral("Color"));
        } else if (m_nSwitchType == TypeXj) {
            page.Put(X + 6000, T - 270, P::Centre, QStringLiteral("Engraving"));
            page.Put(X + 7300, T - 270, P::Centre, QStringLiteral("Color"));
        }
        PrintRows(page, X, T);

        // B lies 500 below the last row: with six rows that row is at T - 1650 and B at T - 2150.
        // With eight rows the lowest option line is at y0 - 5085, above the 5215 where the next
        // switch begins; a ninth row would carry it past.
        const int B = T - 950 - 200 * GetListedRows();
        page.SelectFont(P::TextFont);
        const auto option = [&](int y, const char* label, const QString& value) {
            page.Put(X + 950, y, P::Right, QLatin1String(label));
            page.Put(X + 1000, y, P::Left, value);
        };
        if (brindolet)
            option(B, "Options:", QStringLiteral("Brindolet Switch"));
        // Relies on the order of ESwitchType, in which the four families with a pilot light line
        // come first. The option lines keep their places when an earlier one is left out.
        if (m_nSwitchType >= TypeVq && m_nSwitchType <= TypeGp)
            option(B - 200, "Pilot Light Color:", TextOf(kLightColors, m_nPilotColor));
        if (m_nSwitchType == TypeVq || m_nSwitchType == TypeXj)
            option(B - 400, "Locator Light Color:", TextOf(kLightColors, m_nLocatorColor));
        page.PutProgrammingBox(B, m_strSerialNumber, QString::number(m_nFirstAddress));
    }
    // The step is the same whatever the number of rows, and x goes back to the origin without the
    // 400 indent.
    dc.MoveTo(origin.x(), y0 - kSwitchHeight);
}

void CSwitchDoc::PrintRows(CControlPage& page, int x, int top) const {
    using P = CSchedulePage;
    page.SelectFont(P::TextFont);
    const bool engraved = PrintsBothEngravings(m_nSwitchType);
    // GetListedRows is at most kButtons, so k stays inside the arrays. It counts a rocker's second
    // buttons too, which the drawing's table leaves out.
    for (int i = 0; i < GetListedRows(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int y = top - 650 - 200 * i;
        page.Put(x + 300, y, P::Centre, QString::number(i + 1));
        page.Put(x + 950, y, P::Centre, GetFunctionText(i));
        page.Put(x + 1350, y, P::Left, GetLoadText(i));
        if (engraved) {
            page.Put(x + 5500, y, P::Centre, m_strEngraving1[k]);
            page.Put(x + 6500, y, P::Centre, m_strEngraving2[k]);
            page.Put(x + 7300, y, P::Centre, GetColorName(i));
        } else if (m_nSwitchType == TypeXj) {
            page.Put(x + 5500, y, P::Centre, m_strEngraving2[k]);
            page.Put(x + 7300, y, P::Centre, GetColorName(i));
        }
    }
}
