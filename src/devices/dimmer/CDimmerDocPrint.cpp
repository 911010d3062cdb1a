/*
 * Prints the panel schedule on one or two pages and builds the part number from the same counters.
 * PrintSchedule recounts the parts first, because the pages read the shared counters and barrier
 * flags directly. The scenes are condensed into list lines, and one split index decides where the
 * first page stops. The page count and both pages derive that index from the same two methods, so
 * no line is lost or printed twice. The spacing used while drawing must therefore match the
 * spacing used while splitting.
 */
#include "devices/dimmer/CDimmerDoc.h"

#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "document/COptionLists.h"
#include "output/CPrintDC.h"
#include "output/CPrintInfo.h"
#include "output/CSchedulePage.h"
#include "platform/TextRules.h"

#include <QPoint>

namespace {

using SRecord = CSceneTable::SSceneRecord;
using SOutput = CSceneTable::SOutputSetting;

// The relay kinds the part number and the page list, with their part-number codes.
constexpr CDimmerDoc::ECounter kKindCounters[] = {
    CDimmerDoc::CountSinglePoleNC, CDimmerDoc::CountSinglePoleNO, CDimmerDoc::CountTwoPolesNC,
    CDimmerDoc::CountTwoPolesNO,   CDimmerDoc::CountReed,         CDimmerDoc::CountSpdt,
    CDimmerDoc::CountSpdtc,
};
// Runs parallel to kKindCounters, so a new kind needs an entry at the same index in both, and in
// CSchedulePage::kRelayKindLabels too. The count replaces %1: three single-pole NC relays give "
// 3NCL".
const char* const kKindCodes[] = {" %1NCL", " %1NOL", " %1DPNC", " %1DPNO", " %1RRNO", " %1SPDT", " %1SPDTC"};
// Indexed by m_nBoardType; GetPartNumber checks the range 0 to 3 before it reads an entry.
const char* const kBoardCodes[] = {" LUMO4", " LUMO8", " LUMEX4", " LUMEX8"};
const char* const kMountingCodes[] = {"FM", "SM"};

// Voltages of one system: 120 V next to 208 V, or 277 V next to 480 V, of the same kind.
bool SharesSystem(QStringView a, QStringView b) {
    // Accepts the two voltages in either order. Two equal voltages do not match, so NeedsBarrier
    // has to deal with equal labels before it asks here.
    const auto pair = [&](QStringView x, QStringView y) { return (a == x && b == y) || (a == y && b == x); };
    return pair(u"120V", u"208V") || pair(u"277V", u"480V");
}

// The scene list of the first page may not pass this far below the origin.
constexpr int kSceneListLimit = -10500;
constexpr int kFirstPageListTop = -4600;
// PrintSecondPage adds this to the y of the page origin, while kFirstPageListTop is used as it
// stands.
constexpr int kSecondPageListTop = -1600;
// A scene's closing rule lies 360 below its top and a run's rule 30 below, so both heights leave
// 150 between the rule and the next line.
constexpr int kSceneHeight = 510;
constexpr int kRunHeight = 180;
// Extra space above a run that ends the whole list; GetSceneSplit and PrintSceneLines both have to
// apply it.
constexpr int kTrailingGap = 60;
constexpr int kSceneX = 375;
constexpr int kRuleEnd = 7750;

QString KindLetter(int kind) {
    return kind == CSceneTable::KindDimmer ? QStringLiteral("D")
           : kind == CSceneTable::KindHid  ? QStringLiteral("H")
                                           : QStringLiteral("R");
}

// A source word: a photocell channel on the bus, one of the board's inputs, or none.
QString SourceText(int source) {
    // Negative words mean no source. This test must come first, since the board input branch below
    // would turn -1 into input 0.
    if (source < 0)
        return QStringLiteral("N/A");
    // Words above 3 hold two numbers, one in each of the low two bytes: 0x0203 prints as "ID#2-3".
    // Words 0 to 3 are board inputs and print counted from one, so 0 becomes "In-1".
    if (source > 3)
        return QStringLiteral("ID#%1-%2").arg((source >> 8) & 0xFF).arg(source & 0xFF);
    return QStringLiteral("In-%1 (%2)")
        .arg(source + 1)
        .arg(theOptionLists.GetListText2(QStringLiteral("DIMMER_INPUT"), source));
}

QString TapJumpText(const SRecord& r) {
    // A negative word means no tap jump and adds nothing to the text; 0 is a real value and is
    // printed.
    const int tap = r.anWord[SRecord::TapJump];
    return tap >= 0 ? QStringLiteral(", Tap Jump=%1").arg(tap) : QString();
}

} // namespace

// Adds other into sum and copies the result to out, so sum itself is changed as well.
void AddTotals(CDimmerDoc::PartCounters& sum, CDimmerDoc::PartCounters& out,
               const CDimmerDoc::PartCounters& other) {
    for (std::size_t k = 0; k < sum.size(); ++k)
        sum[k] += other[k];
    out = sum;
}

// Adds one output to c without clearing it. An output can raise several counters at once: one for
// its relay class, one for the kind listed in the part number, and one for its use as a spare,
// dimmer or relay.
void CDimmerDoc::CountOutput(int output, PartCounters& c) const {
    const int type = GetRelayType(output);
    switch (type) {
    case CRelayDoc::RelayStandard:
        ++c[CountStandard];
        // A standard relay has no contact form of its own and takes the panel's polarity.
        ++c[m_nPolarity == PolarityNO ? CountSinglePoleNO : CountSinglePoleNC];
        break;
    case CRelayDoc::RelaySoftStart:
        ++c[CountSoftStart];
        ++c[CountSinglePoleNC];
        break;
    case CRelayDoc::RelayZeroCross:
        ++c[CountZeroCross];
        ++c[CountSinglePoleNC];
        break;
    case CRelayDoc::RelayDoubleThrow:
        ++c[CountDoubleThrow];
        ++c[CountSpdt];
        break;
    case CRelayDoc::RelaySpace:
        ++c[CountSpaces];
        break;
    case CRelayDoc::RelayTwoPoleNC:
        ++c[CountTwoPole];
        ++c[CountTwoPolesNC];
        break;
    case CRelayDoc::RelayTwoPoleNO:
        ++c[CountStandard];
        ++c[CountTwoPolesNO];
        break;
    case CRelayDoc::RelayNormallyOpen:
        ++c[CountStandard];
        if (m_nPolarity != PolarityNO)
            ++c[CountSinglePoleNO];
        break;
    case CRelayDoc::RelayDoubleThrowContact:
        ++c[CountStandard];
        ++c[CountSpdtc];
        break;
    case CRelayDoc::RelayReed:
        ++c[CountStandard];
        ++c[CountReed];
        break;
    case CRelayDoc::RelayObsoleteDouble:
        ++c[CountObsoleteDouble];
        break;
    default:
        ++c[CountStandard];
        break;
    }
    const auto o = static_cast<std::size_t>(output);
    // A load named SPARE, in any letter case, is tested before the output kind, so it counts as a
    // spare and not also as an active dimmer or relay.
    if (type != kSpaceType && TextRules::EqualsNoCase(m_astrLoadName[o], u"SPARE"))
        ++c[CountSpare];
    else if (m_anOutputKind[o] == CSceneTable::KindDimmer)
        ++c[CountActiveDimmers];
    else if (m_anOutputKind[o] == CSceneTable::KindRelay)
        ++c[CountActiveRelays];
}

// Between output i and the next one.
bool CDimmerDoc::NeedsBarrier(int output) const {
    // Reads output + 1, so the caller must make sure that a next output exists.
    const QString a = GetVoltageLabel(output);
    const QString b = GetVoltageLabel(output + 1);
    if (a == b)
        return false;
    // Labels with different last two characters need a barrier whatever their voltages. Where the
    // endings agree, the first four characters decide: 120V beside 208V needs none, 120V beside
    // 277V does.
    if (a.right(2) != b.right(2))
        return true;
    return !SharesSystem(QStringView(a).left(4), QStringView(b).left(4));
}

// Starts from zeroed counters and returns them without storing them, which lets RecountParts add
// two boards together. It does write m_abBarrier for the first n outputs; entries from n on keep
// their old values.
CDimmerDoc::PartCounters CDimmerDoc::CountOutputs(int n) {
    PartCounters c{};
    n = std::clamp(n, 0, static_cast<int>(kMaxOutputs));
    for (int i = 0; i < n; ++i) {
        // A second pole is skipped because its relay is already counted at the owner output. Its
        // barrier flag is still worked out below.
        if (!IsSecondPole(i))
            CountOutput(i, c);
        // The test on i + 1 keeps NeedsBarrier inside the counted range, so the last output is
        // left without a barrier.
        const bool barrier = i + 1 < n && NeedsBarrier(i);
        m_abBarrier[static_cast<std::size_t>(i)] = barrier;
        c[CountBarriers] += barrier ? 1 : 0;
    }
    for (const int input : m_anInputType) {
        c[CountInputsSliTz] += input == 0 ? 1 : 0;
        c[CountInputsSliZt] += input == 4 ? 1 : 0;
        c[CountInputs3wiTz] += input == 5 ? 1 : 0;
    }
    // A relay in CountTwoPole takes two outputs but counts as one, and spaces do not count. With 8
    // outputs, one such relay and one space the total is 8 - 1 - 1 = 6; one spare then leaves 5
    // active.
    c[CountTotal] = n - c[CountTwoPole] - c[CountSpaces];
    c[CountActive] = c[CountTotal] - c[CountSpare];
    return c;
}

void CDimmerDoc::RecountParts() {
    // With a partner board the stored counters cover both boards, each counted over
    // kPhysicalOutputs and not over m_nOutputCount. The partner's barrier flags are refreshed too,
    // but its own stored counters are not.
    if (CDimmerDoc* partner = GetPartnerBoard()) {
        PartCounters sum = CountOutputs(CSceneTable::kPhysicalOutputs);
        AddTotals(sum, m_anPartCounter, partner->CountOutputs(CSceneTable::kPhysicalOutputs));
        return;
    }
    m_anPartCounter = CountOutputs(m_nOutputCount);
}

// Joins fixed-order pieces, with dashes where a setting is out of range. A four-output board with
// four NC relays, board type 0, supply 1 and mounting 1 gives "TK5104 INT 4NCL LUMO4 DV SM",
// provided that no contact input is found and the enclosure is not an emergency one.
QString CDimmerDoc::GetPartNumber() const {
    // The counters are derived state that every user recomputes first.
    const_cast<CDimmerDoc*>(this)->RecountParts();
    const PartCounters& c = m_anPartCounter;
    QString text = HasFourOutputBoard()    ? QStringLiteral("TK5104 INT")
                   : HasEightOutputBoard() ? QStringLiteral("TK5108 INT")
                                           : QStringLiteral("------ ---");
    // Kinds with a zero count leave no trace in the text; the others appear in table order.
    for (std::size_t k = 0; k < std::size(kKindCounters); ++k) {
        if (c[kKindCounters[k]] != 0)
            text += QString::fromLatin1(kKindCodes[k]).arg(c[kKindCounters[k]]);
    }
    text += m_nBoardType >= 0 && m_nBoardType < 4 ? QString::fromLatin1(kBoardCodes[m_nBoardType])
                                                  : QStringLiteral(" ----");
    text += m_nSupplyVoltage >= 0 && m_nSupplyVoltage <= 3   ? QStringLiteral(" DV")
            : m_nSupplyVoltage == 4 || m_nSupplyVoltage == 5 ? QStringLiteral(" 347V")
                                                             : QStringLiteral(" --");
    // The order of the tests matters: the bus document is checked for null before it is used, and
    // model is read only after the search has succeeded.
    if (int model = 0;
        HasFourOutputBoard() && GetBusDoc() && GetBusDoc()->FindContactInputIn(m_strName, model))
        text += model == 5 ? QStringLiteral(" D14") : QStringLiteral(" D6");
    // Kept in a variable because the emergency suffix repeats it: surface mounting with board type
    // 0 adds " EMSMLU".
    const QString mounting = m_nMounting == 0 || m_nMounting == 1
                                 ? QString::fromLatin1(kMountingCodes[m_nMounting])
                                 : QStringLiteral("--");
    text += QStringLiteral(" ") + mounting;
    if (IsEmergencyEnclosure()) {
        const QString family = m_nBoardType == 0 || m_nBoardType == 1   ? QStringLiteral("LU")
                               : m_nBoardType == 2 || m_nBoardType == 3 ? QStringLiteral("LX")
                                                                        : QStringLiteral("--");
        text += QStringLiteral(" EM") + mounting + family;
    }
    return text;
}

QString CDimmerDoc::GetBoardWord() const {
    return m_nBoardType == 0 || m_nBoardType == 1   ? QStringLiteral("Dimmer")
           : m_nBoardType == 2 || m_nBoardType == 3 ? QStringLiteral("Relay")
                                                    : QString();
}

// A scene with loads gets a line of its own, and neighbouring scenes without loads share one. If
// scenes 0 and 4 have loads and 1 to 3 do not, the lines are 0-0, 1-3 and 4-4. The numbers are
// record indexes, not printed scene numbers.
std::vector<CDimmerDoc::SSceneLine> CDimmerDoc::GetSceneLines() const {
    std::vector<SSceneLine> lines;
    const int count = std::clamp(m_sceneTable.m_nSceneCount, 0, static_cast<int>(CSceneTable::kSceneCount));
    for (int s = 0; s < count; ++s) {
        const SRecord& r = m_sceneTable.m_aRecord[static_cast<std::size_t>(s)];
        // Type 4 counts as having loads even when its output modes are all 0, so its line with the
        // frozen scene is still printed.
        const bool loads = r.anWord[SRecord::Type] == 4 ||
                           std::any_of(r.aOutput.begin(), r.aOutput.end(),
                                       [](const SOutput& o) { return o.anWord[SOutput::Mode] != 0; });
        if (loads)
            lines.push_back({s, s, true});
        else if (!lines.empty() && !lines.back().bLoads)
            lines.back().nLast = s;
        else
            lines.push_back({s, s, false});
    }
    return lines;
}

// Returns the index of the first line that does not fit on the first page, or the number of lines
// if they all fit. It replays the y steps of PrintSceneLines without drawing.
int CDimmerDoc::GetSceneSplit(const std::vector<SSceneLine>& lines) const {
    int y = kFirstPageListTop;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const bool trailingRun = !lines[k].bLoads && k + 1 == lines.size();
        if (trailingRun)
            y -= kTrailingGap;
        // Tests the closing rule, the lowest mark of a line. With scenes that all have loads, the
        // eleventh starts at -9700 and ends at -10060, which fits; the twelfth would end at
        // -10570, below the limit, so 11 is returned.
        if ((lines[k].bLoads ? y - 360 : y - 30) < kSceneListLimit)
            return static_cast<int>(k);
        y -= lines[k].bLoads ? kSceneHeight : kRunHeight;
    }
    return static_cast<int>(lines.size());
}

int CDimmerDoc::GetPageCount() const {
    const std::vector<SSceneLine> lines = GetSceneLines();
    return GetSceneSplit(lines) < static_cast<int>(lines.size()) ? 2 : 1;
}

void CDimmerDoc::PrintSchedule(CPrintDC& dc, CPrintInfo& info) {
    // Must come before either page. A board with a partner name prints no part number, so nothing
    // later on that path would refresh the counters and barrier flags.
    RecountParts();
    CSchedulePage page(dc);
    const QPoint origin = dc.GetCurrentPosition();
    if (info.m_nCurPage > m_nFirstPage)
        PrintSecondPage(page, origin.x(), origin.y());
    else
        PrintFirstPage(page, origin.x(), origin.y());
}

void CDimmerDoc::PrintFirstPage(CSchedulePage& page, int x0, int y0) {
    using P = CSchedulePage;
    const int L = x0 + 400;
    const QString W = GetBoardWord();
    // A board with a partner name shows the mounting note in place of its model number and leaves
    // out the enclosure block.
    const bool mounted = !m_strPartnerName.isEmpty();

    page.SelectFont(P::TitleFont);
    page.Put(L + 3800, y0 - 500, P::Centre, W + QStringLiteral(" Panel Schedule"));
    page.Put(L + 3800, y0 - 700, P::Centre, QStringLiteral("By Quorvel"));

    page.SelectFont(P::LabelFont);
    // An empty text keeps the third row in place, so the labels below it stay level with their
    // values.
    const char* const labels[] = {
        "Job Name:", "LCP Location:", mounted ? "" : "Model #:", "LCP Name:", "Supply Circuit:"};
    for (int k = 0; k < 5; ++k)
        page.Put(L + 1150, y0 - 1000 - 200 * k, P::Right, QString::fromLatin1(labels[k]));
    page.Put(L + 2300, y0 - 1800, P::Right, QStringLiteral("Voltage:"));
    page.Put(L + 4400, y0 - 1800, P::Right, QStringLiteral("Board Address:"));
    page.Put(L + 6200, y0 - 1800, P::Right, QStringLiteral("Serial #:"));
    page.Put(L + 4775, y0 - 1000, P::Right, QStringLiteral("Comments:"));

    page.SelectFont(P::TextFont);
    page.Put(L + 1200, y0 - 1000, P::Left, P::JobName(*this));
    page.Put(L + 1200, y0 - 1200, P::Left, P::LocationLine(*this));
    if (mounted) {
        page.SelectFont(P::TitleFont);
        page.Put(L + 600, y0 - 1400, P::Left,
                 QStringLiteral("%1 MOUNTED IN ENCLOSURE WITH %2").arg(m_strName, m_strPartnerName));
        page.SelectFont(P::TextFont);
    } else {
        page.Put(L + 1200, y0 - 1400, P::Left, GetPartNumber());
    }
    page.Put(L + 1200, y0 - 1600, P::Left, P::LcpNameLine(*this));
    page.Put(L + 1200, y0 - 1800, P::Left, m_strPowerSupplyCircuit);
    page.Put(L + 2350, y0 - 1800, P::Left, GetSupplyVoltageText());
    // The last address is inclusive: a first address of 17 and a count of 8 print as "17-24".
    page.Put(L + 4450, y0 - 1800, P::Left,
             QStringLiteral("%1-%2").arg(m_nFirstAddress).arg(m_nFirstAddress + m_nAddressCount - 1));
    page.Put(L + 6250, y0 - 1800, P::Left, m_strSerialNumber);

    if (const CDimmerDoc* partner = GetPartnerBoard()) {
        page.SelectFont(P::TitleFont);
        page.Put(800, y0 - 2000, P::Left,
                 QStringLiteral("%1 MOUNTED IN ENCLOSURE WITH %2").arg(m_strName, partner->m_strName));
    }
    page.SelectFont(P::TextFont);
    QPoint comments(L + 4825, y0 - 1000);
    // The first four lines of the comments, at most 40 characters each.
    page.PutComment(comments, m_strComments, 40, 4);

    const int H = y0 - 2135;
    page.PutOutputHeads(L, H, 1, W);

    // The loop steps down before it prints, so the first row lands 385 below H.
    int y = H - 185;
    const int count = std::clamp(m_nOutputCount, 0, static_cast<int>(kMaxOutputs));
    for (int i = 1; i <= count; ++i) {
        y -= 200;
        // The feed panel, feed circuit and barrier belong to this row's own output, while zone,
        // relay type and load name are read from its owner.
        const auto own = static_cast<std::size_t>(i - 1);
        const auto o = static_cast<std::size_t>(GetOwnerOutput(i - 1));
        page.SelectFont(P::TitleFont);
        page.Put(L + 175, y, P::Centre, KindLetter(m_sceneTable.GetOutputState(i - 1)) + QString::number(i));
        page.Put(L + 785, y, P::Right, m_astrLineFeedPanel[own]);
        page.SelectFont(P::TextFont);
        page.Put(L + 815, y, P::Left, m_astrLineFeedCircuit[own]);
        page.Put(L + 1304, y, P::Centre, m_astrZoneText[o]);
        const int type = m_anRelayType[o];
        const QString typeText =
            type == CRelayDoc::RelayStandard
                ? (m_nPolarity == PolarityNO ? QStringLiteral("NO") : QStringLiteral("NC"))
                : theOptionLists.GetListText(QStringLiteral("RELAY_TYPE_NC"), type);
        page.Put(L + 1698, y, P::Centre, typeText);
        page.Put(L + 2138, y, P::Centre, GetVoltageLabel(i - 1));
        page.Put(L + 2791, y, P::Left, m_astrLoadName[o]);
        // i counts from one here, so the thin rule follows rows 4, 8 and so on. A barrier lies 15
        // lower than that rule and stays visible where both fall on one row.
        if (i % 4 == 0) {
            page.SelectThin();
            page.Line(L, y - 25, L + CSchedulePage::kHalfWidth, y - 25);
        }
        if (m_abBarrier[own]) {
            page.SelectThick();
            page.Line(L, y - 40, L + CSchedulePage::kHalfWidth, y - 40);
        }
    }

    if (!mounted) {
        page.SelectFont(P::TitleFont);
        page.Put(5150, -2100, P::Right, QStringLiteral("Enclosure:"));
        page.SelectFont(P::TextFont);
        const char* const enclosure[] = {"Dimensions:", "Mounting:", "NEMA Rating:", "Door Type:"};
        // Runs parallel to the labels above. A mounting other than 0 or 1 leaves its value blank.
        const QString values[] = {m_strDimensions,
                                  m_nMounting == 0   ? QStringLiteral("Flush")
                                  : m_nMounting == 1 ? QStringLiteral("Surface")
                                                     : QString(),
                                  GetNemaText(), QStringLiteral("Screw Cover")};
        for (int k = 0; k < 4; ++k) {
            page.Put(5150, -2300 - 200 * k, P::Right, QString::fromLatin1(enclosure[k]));
            page.Put(5200, -2300 - 200 * k, P::Left, values[k]);
        }
    }

    page.SelectFont(P::TitleFont);
    page.Put(6200, -2100, P::Left, QStringLiteral("Accessories:"));
    page.SelectFont(P::TextFont);
    int accessoryY = -2300;
    for (const QString& line : P::AccessoryLines(*this, m_nClockOption)) {
        page.Put(6550, accessoryY, P::Left, line);
        accessoryY -= 200;
    }

    // With a partner board these figures cover both boards, although the rows above list just this
    // one.
    const PartCounters& c = m_anPartCounter;
    page.SelectFont(P::TitleFont);
    page.Put(5150, -3100, P::Right, QStringLiteral("Summary:"));
    page.SelectFont(P::TextFont);
    std::vector<std::pair<QString, int>> summary = {
        {QStringLiteral("Active ") + W + QStringLiteral("s:"),
         c[W == u"Dimmer" ? CountActiveDimmers : CountActiveRelays]},
        {QStringLiteral("Spare ") + W + QStringLiteral("s:"), c[CountSpare]},
        {QStringLiteral("Total Outputs:"), c[CountTotal]},
    };
    const std::pair<const char*, ECounter> optional[] = {{"Spaces:", CountSpaces},
                                                         {"PCELL SLI TZ:", CountInputsSliTz},
                                                         {"PCELL SLI ZT:", CountInputsSliZt},
                                                         {"PCELL 3WI TZ:", CountInputs3wiTz}};
    for (const auto& [label, counter] : optional) {
        // Zero counters are left out before the rows are placed, so the printed ones close up
        // without gaps.
        if (c[counter] != 0)
            summary.push_back({QString::fromLatin1(label), c[counter]});
    }
    for (std::size_t k = 0; k < summary.size(); ++k) {
        page.Put(5150, -3300 - 200 * static_cast<int>(k), P::Right, summary[k].first);
        page.Put(5200, -3300 - 200 * static_cast<int>(k), P::Left, QString::number(summary[k].second));
    }

    page.SelectFont(P::TitleFont);
    page.Put(7050, -3100, P::Right, W + QStringLiteral(" Types:"));
    page.SelectFont(P::TextFont);
    int typeY = -3300;
    for (std::size_t k = 0; k < std::size(kKindCounters); ++k) {
        if (c[kKindCounters[k]] == 0)
            continue;
        page.Put(7050, typeY, P::Right, CSchedulePage::kRelayKindLabels[k]);
        page.Put(7100, typeY, P::Left, QString::number(c[kKindCounters[k]]));
        // Moves only after a printed kind. The row therefore needs its own y and cannot be derived
        // from k, which also passes the skipped kinds.
        typeY -= 200;
    }

    page.Line(kSceneX, -4390, kRuleEnd, -4390);
    page.Line(kSceneX, -4420, kRuleEnd, -4420);
    const std::vector<SSceneLine> lines = GetSceneLines();
    // Prints from the first line up to the split, which itself is not included; PrintSecondPage
    // starts there.
    PrintSceneLines(page, lines, 0, GetSceneSplit(lines), kFirstPageListTop);
}

// The second page: the panel's head again, then the rest of the scene list.
void CDimmerDoc::PrintSecondPage(CSchedulePage& page, int x0, int y0) {
    using P = CSchedulePage;
    const int L = x0 + 400;
    page.SelectFont(P::TitleFont);
    page.Put(L + 3800, y0 - 500, P::Centre, GetBoardWord() + QStringLiteral(" Panel Schedule"));
    page.Put(L + 3800, y0 - 700, P::Centre, QStringLiteral("By Quorvel"));
    page.SelectFont(P::LabelFont);
    page.Put(L + 1150, y0 - 1000, P::Right, QStringLiteral("Job Name:"));
    page.Put(L + 1150, y0 - 1200, P::Right, QStringLiteral("LCP Name:"));
    page.SelectFont(P::TextFont);
    page.Put(L + 1200, y0 - 1000, P::Left, P::JobName(*this));
    page.Put(L + 1200, y0 - 1200, P::Left, P::LcpNameLine(*this));
    page.SelectThin();
    page.Line(kSceneX, y0 - 1390, kRuleEnd, y0 - 1390);
    page.Line(kSceneX, y0 - 1420, kRuleEnd, y0 - 1420);
    // The lines and the split are worked out again from the scene table, so this page does not
    // depend on the first one having been printed before it.
    const std::vector<SSceneLine> lines = GetSceneLines();
    PrintSceneLines(page, lines, GetSceneSplit(lines), static_cast<int>(lines.size()),
                    y0 + kSecondPageListTop);
}

// Draws the lines from first up to but not including end. A change to a step of y here needs the
// same change in GetSceneSplit, or the page break moves away from what is drawn.
void CDimmerDoc::PrintSceneLines(CSchedulePage& page, const std::vector<SSceneLine>& lines, int first,
                                 int end, int y) {
    page.SelectFont(CSchedulePage::TextFont);
    for (int k = first; k < end; ++k) {
        const SSceneLine& line = lines[static_cast<std::size_t>(k)];
        if (line.bLoads) {
            PrintScene(page, line.nFirst, y);
            y -= kSceneHeight;
            continue;
        }
        // Compares with the size of the whole list, not with end, so a run that merely closes the
        // first page gets no extra gap.
        if (k + 1 == static_cast<int>(lines.size()))
            y -= kTrailingGap;
        // Records count from zero, so kFirstSceneNumber turns them into printed scene numbers. A
        // run of a single scene uses the singular sentence.
        const int firstNumber = line.nFirst + CSceneTable::kFirstSceneNumber;
        const int lastNumber = line.nLast + CSceneTable::kFirstSceneNumber;
        page.Put(kSceneX, y, CSchedulePage::Left,
                 firstNumber == lastNumber
                     ? QStringLiteral("Scene %1 does not have loads.").arg(firstNumber)
                     : QStringLiteral("Scene %1 to %2 do not have loads.").arg(firstNumber).arg(lastNumber));
        page.Line(kSceneX, y - 30, kRuleEnd, y - 30);
        y -= kRunHeight;
    }
}

// Fills one block below y: the title line at y, comments at y - 150, outputs at y - 330 and the
// closing rule at y - 360. GetSceneSplit relies on that last offset.
void CDimmerDoc::PrintScene(CSchedulePage& page, int record, int y) const {
    const SRecord& r = m_sceneTable.m_aRecord[static_cast<std::size_t>(record)];
    page.Put(kSceneX, y, CSchedulePage::Left,
             QStringLiteral("Scene%1").arg(record + CSceneTable::kFirstSceneNumber));
    // The Append calls carry no coordinates of their own, so they must stay directly behind the
    // Put whose line they continue.
    page.Append(r.strName.isEmpty() ? QStringLiteral(" : ")
                                    : QStringLiteral(" - ") + r.strName + QStringLiteral(" : "));
    page.Append(GetSceneTypeText(record));
    // Both numbers are padded to two digits: 5 minutes and 7 seconds print as ", Fade=05M:07S".
    page.Append(QString::asprintf(", Fade=%02dM:%02dS", r.anWord[SRecord::FadeMinutes],
                                  r.anWord[SRecord::FadeSeconds]));
    page.Append(GetSceneInputText(record));
    page.Put(kSceneX, y - 150, CSchedulePage::Left, r.strComments);
    for (int j = 0; j < CSceneTable::kOutputCount; ++j) {
        // The letter follows the kind stored in this scene's record, whereas the output rows of
        // the first page ask GetOutputState. Columns are 968 apart, so the second output starts at
        // 1343.
        const int kind = r.aOutput[static_cast<std::size_t>(j)].anWord[SOutput::Kind];
        page.Put(kSceneX + 968 * j, y - 330, CSchedulePage::Left,
                 KindLetter(kind) + QStringLiteral("%1 : ").arg(j + 1));
        page.Append(GetOutputText(record, j));
    }
    page.Line(kSceneX, y - 360, kRuleEnd, y - 360);
}

QString CDimmerDoc::GetSceneTypeText(int record) const {
    const SRecord& r = m_sceneTable.m_aRecord[static_cast<std::size_t>(record)];
    switch (r.anWord[SRecord::Type]) {
    case 0:
        return QStringLiteral("Scene") +
               (r.anWord[SRecord::Timer] != 0
                    ? QString::asprintf(", Timer=%02d:%02d:%02d", r.anWord[SRecord::TimerHours],
                                        r.anWord[SRecord::TimerMinutes], r.anWord[SRecord::TimerSeconds])
                    : QString());
    case 1:
        return QStringLiteral("Program");
    case 2:
        return QStringLiteral("Raise") + TapJumpText(r);
    case 3: {
        // A link of -1 means none. The stored number is printed unchanged, without adding
        // kFirstSceneNumber. Link 12, a nonzero minimum and tap jump 3 give "Lower, linked to
        // Scene12, Minimum:1%, Tap Jump=3".
        const int link = r.anWord[SRecord::LinkScene];
        return (link != -1 ? QStringLiteral("Lower, linked to Scene%1").arg(link) : QStringLiteral("Lower")) +
               QStringLiteral(", Minimum:") +
               (r.anWord[SRecord::Minimum] == 0 ? QStringLiteral("Off") : QStringLiteral("1%")) +
               TapJumpText(r);
    }
    case 4:
        return QStringLiteral("Freeze: Scene %1").arg(r.anWord[SRecord::FreezeScene]);
    case 5:
        return QStringLiteral("No Auto");
    case 6:
        return QStringLiteral("Restart");
    case 7:
        return QStringLiteral("On%1Off%2").arg(record + 1).arg(record + 6);
    // Both numbers derive from the record index: record 2 prints "On3Off8".
    case 8:
        return QStringLiteral("Relay");
    default:
        return QString();
    }
}

QString CDimmerDoc::GetSceneInputText(int record) const {
    const SRecord& r = m_sceneTable.m_aRecord[static_cast<std::size_t>(record)];
    const int source = r.anWord[SRecord::Source];
    switch (r.anWord[SRecord::InputMode]) {
    case 0:
        // Without a source the override has nothing to name, so the band is dropped as well.
        if (source == -1)
            return QString();
        return QStringLiteral(", Override:") + SourceText(source) +
               QStringLiteral(", +-%1").arg(r.anWord[SRecord::OverrideBand]);
    case 1:
        // Here a missing source removes just its own part; the monitor and local percentages are
        // still printed.
        return (source != -1 ? QStringLiteral(", Monitor:") + SourceText(source) : QString()) +
               QStringLiteral(", Monitor %1, Local %2")
                   .arg(r.anWord[SRecord::MonitorPercent])
                   .arg(r.anWord[SRecord::LocalPercent]);
    default:
        return QString();
    }
}

QString CDimmerDoc::GetOutputText(int record, int output) const {
    const SRecord& r = m_sceneTable.m_aRecord[static_cast<std::size_t>(record)];
    // A lowering scene linked to another shows N/A for each output, whatever modes its record
    // holds, so this test must come before the mode is read.
    if (r.anWord[SRecord::Type] == 3 && r.anWord[SRecord::LinkScene] != -1)
        return QStringLiteral("N/A");
    const SOutput& o = r.aOutput[static_cast<std::size_t>(output)];
    switch (o.anWord[SOutput::Mode]) {
    case 1:
        return SourceText(o.anWord[SOutput::Source]);
    case 2:
        // The closing percent sign has no digit after it, so arg leaves it alone and a level of 50
        // prints as "50%".
        return QStringLiteral("%1%").arg(o.anWord[SOutput::Level]);
    case 3:
        return QStringLiteral("Raise");
    case 4:
        return QStringLiteral("Lower");
    case 5:
        return QStringLiteral("On");
    case 6:
        return QStringLiteral("Off");
    // Mode 0, which GetSceneLines treats as no load, ends up here together with unknown modes.
    default:
        return QStringLiteral("N/A");
    }
}
