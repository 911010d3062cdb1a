// The photocell card on paper: its schedule page with the trigger rows and the photocell list.
#include "devices/controls/CControlPage.h"
#include "devices/controls/ControlRecords.h"
#include "devices/photocell/CPhotoDoc.h"
#include "document/COptionLists.h"
#include "output/CPrintDC.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by the input number that GetPrintedInput returns, 0 to 6.
constexpr std::array<const char*, 7> kInputNames = {"Analog1",  "Analog2",  "Analog3", "Digital1",
                                                    "Digital2", "Digital3", "Digital4"};
// Inputs from this one on are digital: their triggers have no delay and no levels.
constexpr int kFirstDigitalInput = 3;
// Triggers 11..14, which cards of types 1 and 3 keep on their digital inputs.
constexpr int kFirstDigitalTrigger = 10;

} // namespace

// Limit is the number of inputs the trigger can choose from, counted from analog 1. Cards of types
// 1 and 3 offer the digital ones to their last four triggers only. On an LQC3 card a stored input
// 4 prints as Digital2 for trigger 11 but as Analog1 for trigger 2.
int CPhotoDoc::GetPrintedInput(int t) const {
    int limit = 3;
    switch (m_nCardType) {
    case CardLqc1:
    case CardOutdoor:
        limit = 1;
        break;
    case CardUqli:
    case CardLqc3:
        limit = t < kFirstDigitalTrigger ? 3 : 7;
        break;
    case CardSlider1:
    case CardSlider2:
        limit = 7;
        break;
    default:
        break;
    }
    const int input = m_nInput[static_cast<std::size_t>(t)];
    // Only the printed value falls back to 0; the stored input is not changed. The result is
    // always a valid index into kInputNames.
    return input >= 0 && input < limit ? input : 0;
}

void CPhotoDoc::PrintTrigger(CControlPage& page, int y, int t) const {
    using P = CSchedulePage;
    const int L = page.LeftEdge();
    const auto k = static_cast<std::size_t>(t);
    const int function = m_nFunction[k];
    const bool group = function >= kFirstGroupFunction && function <= kLastGroupFunction;
    QString target;
    GetTriggerTargetText(t, target);
    page.Put(L + 275, y, P::Centre, QString::number(t + 1));
    // For a group function the column shows the group's type; other functions are looked up in the
    // option list for sliders or for photocells.
    page.Put(L + 900, y, P::Centre,
             group ? ControlRecords::GroupTypeName(*this, function - kFirstGroupFunction + 1)
                   : theOptionLists.GetListText(IsSliderStation() ? QStringLiteral("SLIDER_SWITCH_TYPE")
                                                                  : QStringLiteral("PHOTOCELL_SWITCH_TYPE"),
                                                function));
    page.Put(L + 1300, y, P::Left, target);
    // The slider table has no column for trigger names.
    if (!IsSliderStation())
        page.Put(L + 4050, y, P::Left, m_strTriggerName[k]);
    const int input = GetPrintedInput(t);
    page.Put(L + 5350, y, P::Centre, QLatin1String(kInputNames[static_cast<std::size_t>(input)]));
    if (input >= kFirstDigitalInput)
        return;
    const int delay = m_nDelay[k];
    // A delay of 5 prints as "05 min.".
    page.Put(L + 5675, y, P::Left,
             delay == 0 ? QStringLiteral("5 sec.")
                        : QStringLiteral("%1 min.").arg(static_cast<quint32>(delay), 2, 10, QLatin1Char('0')));
    // Levels are padded to four digits: 75 prints as 0075.
    const auto level = [](int value) { return QStringLiteral("%1").arg(static_cast<quint32>(value), 4, 10, QLatin1Char('0')); };
    // Functions 0 to 2 use both levels: m_nLevel goes under "falls below" and m_nOffLevel under
    // "rises above".
    if (function >= 0 && function <= 2) {
        page.Put(L + 6475, y, P::Centre, level(m_nLevel[k]));
        page.Put(L + 7225, y, P::Centre, level(m_nOffLevel[k]));
    } else if (group || function == kSliderFunction) {
        // Group and slider functions have a single level, and the direction decides which of the
        // two columns it stands in.
        page.Put(m_nDirection[k] == 0 ? L + 6475 : L + 7225, y, P::Centre, level(m_nLevel[k]));
    }
}

void CPhotoDoc::PrintTriggers(CControlPage& page, int& y) const {
    const bool splitCard = m_nCardType == CardUqli || m_nCardType == CardLqc3;
    const int used = std::clamp(m_nTriggersUsed, 0, kTriggers);
    for (int t = 0; t < kTriggers; ++t) {
        if (splitCard && t == kFirstDigitalTrigger) {
            // The digital triggers stand apart under a rule across the table.
            page.SelectThick();
            page.Line(page.LeftEdge(), y + 100, page.LeftEdge() + 7600, y + 100);
            y -= 100;
        }
        // On a split card the last four triggers print whatever the count in use. With one trigger
        // in use an LQC3 card prints 1 and 11 to 14: five rows and the gap, which lower y by 1100.
        if (t >= used && !(splitCard && t >= kFirstDigitalTrigger))
            continue;
        PrintTrigger(page, y, t);
        // Lowered only for a printed row, so skipped triggers leave no empty lines.
        y -= 200;
    }
}

void CPhotoDoc::PrintCellList(CControlPage& page, int q) const {
    using P = CSchedulePage;
    const int L = page.LeftEdge();
    // Unlike the riser drawing, the list includes photocells that are not fitted, with the text of
    // their kind.
    const int cells = m_nCardType == CardLqc1 || m_nCardType == CardOutdoor ? 1 : kCells;
    // The kinds of a UQLI card have an option list of their own, so the same number can have
    // another text there.
    const QString kinds = m_nCardType == CardUqli ? QStringLiteral("UQLI_TYPE") : QStringLiteral("LQC_TYPE");
    for (int k = 0; k < cells; ++k) {
        const auto c = static_cast<std::size_t>(k);
        const int y = q - 200 * k;
        const std::array<std::pair<const char*, QString>, 3> columns = {
            std::pair{"PhotoCell-%1 Name:", m_strCellName[c]},
            std::pair{"PhotoCell-%1 Type:", theOptionLists.GetListText2(kinds, m_nCellType[c])},
            std::pair{"PhotoCell-%1 Location:", m_strCellLocation[c]}};
        int x = L;
        for (const auto& [label, value] : columns) {
            page.Put(x + 750, y, P::Right, QString::fromLatin1(label).arg(k + 1));
            page.Put(x + 800, y, P::Left, value);
            // The first column is the wider one: the three start at L, L + 2900 and L + 4700.
            x += x == L ? 2900 : 1800;
        }
    }
}

void CPhotoDoc::PrintSchedule(CPrintDC& dc, CPrintInfo&) {
    using P = CSchedulePage;
    const QPoint origin = dc.GetCurrentPosition();
    const int L = origin.x() + 400;
    const bool slider = IsSliderStation();
    CControlPage page(dc, L);
    page.PutTitle(origin.y(), GetDefaultName() + QStringLiteral(" Schedule"));
    const int T = origin.y() - 1000;
    // A slider station takes its name and location from the first photocell's fields, since
    // ResetToModelDefaults clears m_strLocation for it. For a card the location's heading depends
    // on whether the board has an enclosure of its own.
    page.PutHeadLines(
        T, {{QStringLiteral("Job Name:"), P::JobName(*this)},
            {slider                 ? QStringLiteral("Slider Location:")
             : IsNonStandardMount() ? QStringLiteral("Inp.Card Location:")
                                    : QStringLiteral("Ext. Location:"),
             slider ? m_strCellLocation[0] : P::LocationLine(*this)},
            {slider ? QStringLiteral("Slider Name:") : QStringLiteral("Card Name:"), slider ? m_strCellName[0] : m_strName},
            {QStringLiteral("Model #:"), GetPartNumber()}});
    page.PutComments(T, m_strComments, 6);

    page.SelectThick();
    page.SelectFont(P::LabelFont);
    page.Box(L, T - 1135, L + 7600, T - 1615);
    // The slider table drops the lines at 4000 and 6100, and so has no columns for trigger name
    // and light levels. These offsets must agree with those PrintTrigger writes at.
    const std::initializer_list<int> sliderLines = {550, 1250, 5100, 5600};
    const std::initializer_list<int> cardLines = {550, 1250, 4000, 5100, 5600, 6100};
    for (const int line : slider ? sliderLines : cardLines)
        page.Line(L + line, T - 1135, L + line, T - 1600);
    const int heads = T - 1405;
    // Heads wider than their columns are drawn smaller, clear of the lines.
    page.PutInCell(L, L + 550, heads, QStringLiteral("Trigger #"));
    page.Put(L + 900, heads, P::Centre, QStringLiteral("Function"));
    page.Put(L + 2625, heads, P::Centre, QStringLiteral("Zones or Relays Controlled"));
    page.Put(L + 5350, heads, P::Centre, QStringLiteral("Input"));
    if (!slider) {
        // This line starts lower than the others because the heading above it spans both level
        // columns; it splits 6100 to 7600 in half, and the two lower heads are centred on the
        // halves.
        page.Line(L + 6850, T - 1375, L + 6850, T - 1600);
        page.Put(L + 4550, heads, P::Centre, QStringLiteral("Trigger Name"));
        page.Put(L + 5850, T - 1305, P::Centre, QStringLiteral("Time"));
        page.Put(L + 5850, T - 1505, P::Centre, QStringLiteral("Delay"));
        page.PutInCell(L + 6100, L + 7600, T - 1305, QStringLiteral("Triggering when light level"));
        page.Put(L + 6475, T - 1505, P::Centre, QStringLiteral("falls below"));
        page.Put(L + 7225, T - 1505, P::Centre, QStringLiteral("rises above"));
    }

    page.SelectFont(P::TextFont);
    int y = T - 1785;
    // Moves y below the last row, and all that follows is placed from there. For the LQC3 card
    // with one trigger in use, y goes from T - 1785 to T - 2885, which puts the programming box at
    // T - 3185 and the photocell list at T - 4015.
    PrintTriggers(page, y);
    const int P0 = y - 130;
    page.PutProgrammingBox(P0 - 170, m_strSerialNumber, QString::number(m_nFirstAddress));
    // A slider station has already shown the first photocell's name and location in its head
    // lines.
    if (!slider) {
        page.SelectFont(P::TextFont);
        PrintCellList(page, P0 - 1000);
    }
}
