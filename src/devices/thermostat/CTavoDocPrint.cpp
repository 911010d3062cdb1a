// The thermostat interface on paper: one line pair per thermostat and the programming box.
#include "devices/controls/CControlPage.h"
#include "devices/thermostat/CTavoDoc.h"
#include "output/CPrintDC.h"

#include <algorithm>
#include <array>

namespace {

// Looks up a word by a stored setting. Settings are read from file without a range check, so an
// index outside the table gives an empty text.
template <std::size_t N> QString TextOf(const std::array<const char*, N>& texts, int index) {
    return index >= 0 && index < static_cast<int>(N) ? QLatin1String(texts[static_cast<std::size_t>(index)])
                                                     : QString();
}

// Each word ends in a space because the next label on the printed line follows it directly.
constexpr std::array<const char*, 5> kModes = {"Off ", "eHeat ", "Auto ", "Cool ", "Heat "};
constexpr std::array<const char*, 2> kFans = {"On ", "Auto "};

// With the default settings the first entry reads "Day Cool: 72 (68 to 78)".
QString SetPoint(const char* label, int value, int low, int high) {
    return QStringLiteral("%1: %2 (%3 to %4)").arg(QLatin1String(label)).arg(value).arg(low).arg(high);
}

} // namespace

void CTavoDoc::PrintSchedule(CPrintDC& dc, CPrintInfo&) {
    using P = CSchedulePage;
    const QPoint origin = dc.GetCurrentPosition();
    const int x0 = origin.x();
    const int y0 = origin.y();
    const int L = x0 + 400;
    CControlPage page(dc, L);
    page.PutTitle(y0, QStringLiteral("TSTAT"));
    page.PutHeadLines(y0 - 1000, {{QStringLiteral("Job Name:"), P::JobName(*this)},
                                  {QStringLiteral("Model Name:"), GetPartNumber()}});

    // The clamp keeps the loop within the 32 records whatever the count holds.
    const int count = std::clamp(m_nTstatCount, 0, kTstats);
    // Positions decrease down the page. Each thermostat takes two lines of 140, so ten of them use
    // 2800.
    int y = y0 - 1500;
    for (int k = 0; k < count; ++k) {
        const ThermostatRecord& t = m_Tstats[static_cast<std::size_t>(k)];
        page.SelectFont(P::LabelFont);
        page.Put(x0 + 500, y, P::Left,
                 QStringLiteral("T-Stat %1 Mode : ").arg(k + 1) + TextOf(kModes, t.nMode) +
                     QStringLiteral("Day Fan : ") + TextOf(kFans, t.nDayFan) + QStringLiteral("Nite Fan : ") +
                     TextOf(kFans, t.nNightFan) + QStringLiteral("Clock Override : ") +
                     (t.nClockOverride != 0 ? QStringLiteral("Yes") : QStringLiteral("No")));
        y -= 140;
        page.SelectFont(P::TextFont);
        page.Put(x0 + 2000, y, P::Right, SetPoint("Day Cool", t.nDayCool, t.nCoolMin, t.nCoolMax));
        // Day and night share one pair of limits for cooling and another for heating.
        page.Put(x0 + 3500, y, P::Right, SetPoint("Night Cool", t.nNightCool, t.nCoolMin, t.nCoolMax));
        page.Put(x0 + 5000, y, P::Right, SetPoint("Day Heat", t.nDayHeat, t.nHeatMin, t.nHeatMax));
        page.Put(x0 + 6500, y, P::Right, SetPoint("Night Heat", t.nNightHeat, t.nHeatMin, t.nHeatMax));
        y -= 140;
    }
    // Below a full list the box would fall off the page.
    const int top = count > kTstatsAboveTheBox ? y0 - 900 : y + 50;
    page.SelectThick();
    page.Box(L + 5000, top, L + 7600, top - 450);
    page.SelectFont(P::TitleFont);
    page.Put(L + 6300, top - 150, P::Centre, QStringLiteral("Programming Section Only"));
    page.SelectFont(P::TextFont);
    page.Put(L + 6300, top - 350, P::Right, QStringLiteral("Control Card Address:"));
    page.Put(L + 7000, top - 350, P::Left, QString::number(m_nFirstAddress));
}
