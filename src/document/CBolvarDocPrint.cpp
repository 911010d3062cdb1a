/*
 * Numbers and prints the pages of the whole job: the other devices in address order, then the
 * switches, then the group schedule. ComputePageNumbers must run first, because it gives the
 * devices their page ranges and empties the list of group page starts. PrintPage then draws
 * whatever belongs to the current page; when groups are in use, the first page that no device owns
 * builds the group text and its page starts. Measuring and drawing share the same row code, so
 * both need the same font to break pages alike. Vertical positions grow more negative down the
 * page.
 */
#include "document/CBolvarDoc.h"

#include "devices/switch/CSwitchDoc.h"
#include "document/CBusItemDoc.h"
#include "output/CPrintDC.h"
#include "output/CPrintInfo.h"
#include "output/TextLayout.h"
#include "platform/TextRules.h"

namespace {

constexpr int kSwitchType = 3;

// The group schedule's frame, in 1/1000 inch.
constexpr int kLeft = 250;
constexpr int kWidth = 7500;
constexpr int kRight = kLeft + kWidth;
constexpr int kHeaderTop = -1410;
constexpr int kHeaderBottom = -1910;
// Rows start 25 below the header frame and may use 8000, which puts the body's limit at -9935.
constexpr int kRowsTop = -1935;
constexpr int kBodyHeight = 8000;
// Load lists start under the Group Name column, at 250 + 600 = 850, and 850 + 6900 ends on the
// frame's right edge at 7750.
constexpr int kLoadsX = 850;
constexpr int kLoadsWidth = 6900;

struct SColumn {
    int width;
    const char16_t* heading;
    int alignment;
};
// The widths must add up to kWidth (600 + 1700 + 2400 + 600 + 1100 + 1100 = 7500), and the cells
// in PrintGroupRow must keep this order, one for each column.
constexpr SColumn kColumns[] = {
    {600, u"Group #", CPrintDC::AlignCenter},    {1700, u"Group Name", CPrintDC::AlignLeft},
    {2400, u"Function", CPrintDC::AlignCenter},  {600, u"Auto On", CPrintDC::AlignCenter},
    {1100, u"Timer Out", CPrintDC::AlignCenter}, {1100, u"Blink Warning", CPrintDC::AlignCenter},
};

// Indexed by a group's m_nType, so the order is fixed, and kMomentaryMix doubles as the last valid
// index.
const char16_t* const kFunctionNames[] = {u"Maintain",     u"Maintain+Timer", u"Maintain+Offsweep",
                                          u"Momentary On", u"Momentary Off",  u"Momentary Mix"};
constexpr int kMomentaryMix = 5;

// A type outside 0 to 5 gives an empty cell instead of reading past the table.
QString FunctionName(int type) {
    return type >= 0 && type <= kMomentaryMix ? QString::fromUtf16(kFunctionNames[type]) : QString();
}

// True for Maintain+Timer and Maintain+Offsweep; with the other types the Auto On and Timer Out
// cells stay empty.
bool HasTimer(int type) {
    return type == 1 || type == 2;
}

// The list as printed: trimmed, and a note when it names no load.
QString PrintedLoads(const QString& list) {
    const QString trimmed = TextRules::TrimBlanks(list).toString();
    return trimmed.isEmpty() ? QStringLiteral("No load assigned") : trimmed;
}

// The number of items from index on that belong to the same group.
int BlockSize(const CTextItemList& list, int index) {
    // Counting starts at index, not at the group's first item: for a mix group split after its On
    // list the result is 1.
    const int tag = list.GetAt(index)->m_nTag;
    int end = index;
    while (end < list.GetSize() && list.GetAt(end)->m_nTag == tag)
        ++end;
    return end - index;
}

QString ItemPrefix(const CTextItem& item) {
    if (item.m_nFlags & CTextItem::kOnLoads)
        return QStringLiteral("On:");
    if (item.m_nFlags & CTextItem::kOffLoads)
        return QStringLiteral("Off:");
    return QString();
}

} // namespace

int CBolvarDoc::ComputePageNumbers() {
    m_nStartedPage = 0;
    m_anGroupPageStart.clear();
    int page = 1;
    for (int a = 0; a < kAddressCount; ++a) {
        CBusItemDoc* item = ItemAt(a);
        if (!item || item->m_nType == kSwitchType)
            continue;
        item->m_nFirstPage = page;
        page += item->GetPageCount();
        item->m_nLastPage = page - 1;
    }
    // Switches two to a page; one too long to end on the page as the second starts a page of
    // its own, which the next switch may share.
    bool pageOpen = false;
    for (int a = 0; a < kAddressCount; ++a) {
        auto* sw = dynamic_cast<CSwitchDoc*>(ItemAt(a));
        if (!sw)
            continue;
        // Starting at page 4, a short switch takes 4, a long one then moves on to 5, and a short
        // third one joins it there, leaving 6 as the next page.
        if (pageOpen && sw->GetListedRows() > CSwitchDoc::kRowsOfASecondSwitch) {
            ++page;
            pageOpen = false;
        }
        sw->m_nFirstPage = sw->m_nLastPage = page;
        pageOpen = !pageOpen;
        if (!pageOpen)
            ++page;
    }
    // A half-filled last page is closed here, so that page is again the first free number.
    if (pageOpen)
        ++page;
    // With groups in use the total includes only the first group page: three device pages give 4.
    // Further group pages lie beyond the total, since their number is known only after a CPrintDC
    // has measured the text.
    m_nTotalPages = AreGroupsUnused() ? page - 1 : page;
    return m_nTotalPages;
}

void CBolvarDoc::PrintPage(CPrintDC& dc, CPrintInfo& info) {
    const int c = info.m_nCurPage;
    bool printed = false;
    for (int a = 0; a < kAddressCount; ++a) {
        CBusItemDoc* item = ItemAt(a);
        if (!item || c < item->m_nFirstPage || c > item->m_nLastPage)
            continue;
        // Only the first device on a page moves to the origin. The second switch of a shared page
        // goes on from the current position; moving again would start it on top of the first.
        if (c != m_nStartedPage) {
            dc.MoveTo(0, 0);
            m_nStartedPage = c;
        }
        item->PrintSchedule(dc, info);
        printed = true;
    }
    if (printed || AreGroupsUnused())
        return;
    // ComputePageNumbers emptied the starts, so the first group page after it measures the groups
    // with the dc that will draw them.
    if (m_anGroupPageStart.isEmpty())
        CountGroupSchedulePages(dc);
    // The total is itself the number of the first group page: with a total of 4, page 4 gives
    // index 0 and page 5 gives index 1.
    m_nGroupPage = c - m_nTotalPages;
    PrintGroupSchedule(dc, info);
}

int CBolvarDoc::CountGroupSchedulePages(CPrintDC& dc) {
    m_anGroupPageStart.clear();
    if (AreGroupsUnused())
        return 0;
    // Must be the same font in which PrintGroupSchedule draws the rows; otherwise the line heights
    // would differ and the page starts would not match what is drawn.
    const QFont old = dc.SelectFont(dc.MakeFont(135, CPrintDC::kNormal));
    m_groupText.RemoveAll();
    m_groupText.SetDelimiters(QStringLiteral(";"));
    // Group numbers start at 1, so 0 means that no run of default groups is open. Groups 3 to 5 in
    // a row become the single line "GROUP 3 -- 5 are not used" with tag 2.
    int runFirst = 0;
    int runLast = 0;
    const auto flushRun = [&] {
        if (runFirst == 0)
            return;
        const QString text = runFirst == runLast
                                 ? QStringLiteral("GROUP %1 is not used").arg(runFirst)
                                 : QStringLiteral("GROUP %1 -- %2 are not used").arg(runFirst).arg(runLast);
        m_groupText.AddText(runFirst - 1, CTextItem::kNotUsed, text);
        runFirst = 0;
    };
    for (int g = 0; g < kGroupCount; ++g) {
        const CGroup& group = m_aGroups[static_cast<std::size_t>(g)];
        if (group.IsDefault()) {
            if (runFirst == 0)
                runFirst = g + 1;
            runLast = g + 1;
            continue;
        }
        flushRun();
        if (group.m_nType == kMomentaryMix) {
            m_groupText.AddText(g, CTextItem::kOnLoads, PrintedLoads(group.m_strOnLoads));
            m_groupText.AddText(g, CTextItem::kOffLoads, PrintedLoads(group.m_strOffLoads));
        } else {
            m_groupText.AddText(g, CTextItem::kLoads, PrintedLoads(group.m_strOnLoads));
        }
    }
    // A run that reaches the last group has no later group to flush it.
    flushRun();
    // Every page takes at least one item, so the starts always advance.
    for (int start = 0; start < m_groupText.GetSize(); start = PrintGroupRows(dc, start, true))
        m_anGroupPageStart.append(start);
    dc.SelectFont(old);
    return static_cast<int>(m_anGroupPageStart.size());
}

void CBolvarDoc::PrintGroupSchedule(CPrintDC& dc, CPrintInfo& info) {
    const int pages = static_cast<int>(m_anGroupPageStart.size());
    // Group pages after the first are not in m_nTotalPages, so the end of the printout is found
    // here, when a page past the last start is asked for.
    if (m_nGroupPage < 0 || m_nGroupPage >= pages) {
        info.m_bContinuePrinting = false;
        return;
    }
    dc.MoveTo(kLeft, -250);
    const QFont titleFont = dc.MakeFont(145, CPrintDC::kBold);
    const QFont textFont = dc.MakeFont(135, CPrintDC::kNormal);
    const QFont labelFont = dc.MakeFont(135, CPrintDC::kBold);
    const QPen thick = dc.MakePen(25);
    const QPen thin = dc.MakePen(5);

    const QFont oldFont = dc.SelectFont(titleFont);
    const QPen oldPen = dc.SelectPen(thick);
    dc.SetTextAlign(CPrintDC::AlignBottom | CPrintDC::AlignCenter);
    dc.MoveTo(kLeft, -350);
    const int titleHeight = DrawTextInWidth(dc, QStringLiteral("Group Schedule"), kWidth, 200, false);
    dc.MoveTo(kLeft, -350 - titleHeight);
    DrawTextInWidth(dc, QStringLiteral("By Quorvel"), kWidth, 200, false);

    dc.SetTextAlign(CPrintDC::AlignBottom | CPrintDC::AlignRight);
    dc.MoveTo(kLeft, -950);
    DrawTextInWidth(dc, QStringLiteral("Job Name : "), 1200, 200, false);
    dc.MoveTo(kLeft, -1150);
    DrawTextInWidth(dc, QStringLiteral("Job Location : "), 1200, 200, false);

    dc.SelectFont(textFont);
    dc.SetTextAlign(CPrintDC::AlignBottom | CPrintDC::AlignLeft);
    dc.MoveTo(1450, -950);
    DrawTextInWidth(dc, m_astrCover[CoverJobName], 6300, 200, false);
    dc.MoveTo(1450, -1150);
    DrawTextInWidth(dc, m_astrCover[CoverStreet], 6300, 200, false);

    dc.SelectFont(titleFont);
    dc.Rectangle(kLeft, kHeaderTop, kRight, kHeaderBottom);
    int x = kLeft;
    for (const SColumn& column : kColumns) {
        dc.MoveTo(x, kHeaderTop);
        dc.LineTo(x, -1885);
        x += column.width;
    }

    dc.SelectFont(labelFont);
    dc.SetTextAlign(CPrintDC::AlignBottom | CPrintDC::AlignCenter);
    x = kLeft;
    for (const SColumn& column : kColumns) {
        dc.MoveTo(x, kHeaderTop);
        DrawHeaderCell(dc, QString::fromUtf16(column.heading), column.width, 500);
        x += column.width;
    }

    dc.SelectFont(textFont);
    dc.SelectPen(thin);
    PrintGroupRows(dc, m_anGroupPageStart[m_nGroupPage], false);

    dc.SelectFont(oldFont);
    dc.SelectPen(oldPen);
}

// Draws or only measures one page of rows beginning at item start, and returns the index of the
// first item left over, which is the next page's start. Pen and alignment are restored, the
// current position is not.
int CBolvarDoc::PrintGroupRows(CPrintDC& dc, int start, bool measureOnly) {
    const int lineHeight = dc.GetTextExtent(QStringLiteral("W")).height();
    const QPen oldPen = dc.SelectPen(dc.MakePen(5));
    const int oldAlign = dc.GetTextAlign();
    int y = kRowsTop;
    dc.MoveTo(kLeft, y);
    const auto used = [&] { return kRowsTop - y; };
    int i = start;
    while (i < m_groupText.GetSize() && used() < kBodyHeight) {
        const CTextItem& item = *m_groupText.GetAt(i);
        // A group that would not fit starts on the next page, unless this page is still
        // empty: then its block is split instead.
        if (i > start && used() + lineHeight * BlockSize(m_groupText, i) >= kBodyHeight)
            break;
        dc.SetTextAlign(CPrintDC::AlignBottom | CPrintDC::AlignLeft);
        if (item.m_nFlags & CTextItem::kNotUsed) {
            y -= 50;
            dc.MoveTo(kLoadsX, y);
            y -= 25 + DrawTextInWidth(dc, item.m_strText, kLoadsWidth, lineHeight, measureOnly);
            ++i;
        } else {
            y -= 25;
            dc.MoveTo(kLeft, y);
            // After a split, start lies inside a block, so the group's row is printed again above
            // its remaining lists.
            y -= PrintGroupRow(item.m_nTag, dc, measureOnly);
            dc.SetTextAlign(CPrintDC::AlignBottom | CPrintDC::AlignLeft);
            const int tag = item.m_nTag;
            bool first = true;
            while (i < m_groupText.GetSize() && m_groupText.GetAt(i)->m_nTag == tag) {
                // The first list goes in unchecked. Without that, a row that filled the body would
                // leave i at start, and the loop in CountGroupSchedulePages would never end.
                if (!first && used() >= kBodyHeight)
                    break;
                first = false;
                dc.MoveTo(kLoadsX, y);
                y -= m_groupText.DrawItem(dc, i, ItemPrefix(*m_groupText.GetAt(i)), kLoadsWidth, lineHeight,
                                          measureOnly);
                ++i;
            }
        }
        if (!measureOnly) {
            dc.MoveTo(kLeft, y);
            dc.LineTo(kRight, y);
        }
    }
    dc.SetTextAlign(oldAlign);
    dc.SelectPen(oldPen);
    return i;
}

// Lays the cells side by side from the current position and returns the height of the tallest, by
// which the caller moves down.
int CBolvarDoc::PrintGroupRow(int group, CPrintDC& dc, bool measureOnly) {
    const CGroup& g = m_aGroups[static_cast<std::size_t>(group)];
    const int rowHeight = dc.GetTextExtent(QStringLiteral("W")).height() + 25;
    const bool timer = HasTimer(g.m_nType);
    // One hour, five minutes and nine seconds print as 1:05:09. A blink warning of 5 prints as "05
    // sec." when the unit is not zero, else as "05 min.".
    const QString cells[] = {
        QString::number(group + 1),
        g.m_strName,
        FunctionName(g.m_nType),
        timer ? QString::fromUtf16(g.m_bAutoOn ? u"Yes" : u"No") : QString(),
        timer ? QString::asprintf("%u:%02u:%02u", unsigned(g.m_nTimerHours), unsigned(g.m_nTimerMinutes),
                                  unsigned(g.m_nTimerSeconds))
              : QString(),
        g.m_nType == 2
            ? QString::asprintf(g.m_nBlinkUnit != 0 ? "%02u sec." : "%02u min.", unsigned(g.m_nBlinkWarning))
            : QString(),
    };
    const int oldAlign = dc.GetTextAlign();
    QPoint at = dc.GetCurrentPosition();
    int tallest = 0;
    for (std::size_t k = 0; k < std::size(kColumns); ++k) {
        dc.SetTextAlign(CPrintDC::AlignBottom | kColumns[k].alignment);
        dc.MoveTo(at);
        tallest = std::max(tallest, DrawTextInWidth(dc, cells[k], kColumns[k].width, rowHeight, measureOnly));
        at.rx() += kColumns[k].width;
    }
    dc.MoveTo(at);
    dc.SetTextAlign(oldAlign);
    return tallest;
}
