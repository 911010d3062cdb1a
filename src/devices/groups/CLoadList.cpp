/*
 * Converts between a load list's text and the tick flags of one panel at a time. UpdateLoadCount
 * sets how many flags count for m_pPanel, ParsePanelLoads fills them from the text and
 * FormatPanelLoads turns them back into a clause, so the count has to be current before either
 * runs. MergePanelLoads swaps one panel's clauses in the text, while NormalizeLoads rebuilds the
 * text panel by panel. ApplyGroupRule then works on the finished text and on the tick count
 * ReadLoadBoxes left behind.
 */
#include "devices/groups/CLoadList.h"

#include "devices/breaker/CBreakerDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/groups/CGroup.h"
#include "devices/relay/CRelayDoc.h"
#include "document/CBolvarDoc.h"
#include "platform/CPrompt.h"
#include "platform/TextRules.h"

#include <algorithm>

namespace {

constexpr int kRelayPanel = 2;
constexpr int kBreakerPanel = 7;
constexpr int kDimmerPanel = 8;
// Functions from 5 on name a group directly.
constexpr int kFirstGroupMode = 5;

// The clauses of a list up to the first blank one, each trimmed, joined by ";" alone. Runs of
// separators count as one, so leading separators are passed over.
QString CleanClauses(const QString& loads) {
    // With the blanks gone a label stands directly behind its ";", which the clause test in
    // ParsePanelLoads relies on: "LCP 1:1-4; LCP 2:Z3" becomes "LCP 1:1-4;LCP 2:Z3".
    QString clean;
    for (QStringView segment : QStringView(loads).split(u';', Qt::SkipEmptyParts)) {
        const QStringView clause = TextRules::TrimBlanks(segment);
        if (clause.isEmpty())
            break;
        if (!clean.isEmpty())
            clean += u';';
        clean += clause;
    }
    return clean;
}

// A 1-based item number as a 0-based index; 64 bits, so no number read can overflow.
qint64 ItemIndex(QStringView text) {
    return static_cast<qint64>(TextRules::ReadDecimal(text)) - 1;
}

// The group type a load function asks for: on and off to the momentary types, toggle and
// maintain to maintain.
int GroupTypeForMode(int mode) {
    // Indexed by mode, so mode 0 gives type 3 and mode 1 type 4. Mix, and a mode outside the
    // table, give -1.
    static constexpr std::array<int, 5> kTypes = {3, 4, -1, 0, 0};
    return mode >= 0 && mode < static_cast<int>(kTypes.size()) ? kTypes[static_cast<std::size_t>(mode)] : -1;
}

} // namespace

QString CLoadList::PanelLabel() const {
    return m_pPanel ? m_pPanel->GetDefaultName() : QString();
}

void CLoadList::UpdateLoadCount() {
    m_bZones = false;
    int count = 0;
    // The flag decides before the panel's class does: when it is set for a panel that is no
    // breaker panel, the count stays 0 and no item can be ticked.
    if (m_bBreaker) {
        if (const auto* breaker = dynamic_cast<const CBreakerDoc*>(m_pPanel))
            count = breaker->GetPositionCount();
    } else if (auto* relay = dynamic_cast<CRelayDoc*>(m_pPanel)) {
        const int zones = relay->GetZoneCount();
        m_bZones = zones > 0;
        count = m_bZones ? zones : relay->m_nRelayCount;
    } else if (const auto* dimmer = dynamic_cast<const CDimmerDoc*>(m_pPanel)) {
        // The outputs, then as many scenes.
        count = 2 * dimmer->m_sceneTable.m_nOutputsPerScene;
    }
    // The count bounds loops over m_bChecked, so it must not pass that array's 48 flags.
    m_nLoadCount = std::clamp(count, 0, kMaxLoads);
}

void CLoadList::ReadLoadBoxes() {
    const auto end = m_bChecked.begin() + std::clamp(m_nLoadCount, 0, kMaxLoads);
    m_nTicked = static_cast<int>(std::count(m_bChecked.begin(), end, true));
}

void CLoadList::ParsePanelLoads() {
    const int count = std::clamp(m_nLoadCount, 0, kMaxLoads);
    // Only the flags within the count are cleared; those beyond it keep their old value and are
    // not looked at.
    std::fill(m_bChecked.begin(), m_bChecked.begin() + count, false);
    const QString text = CleanClauses(m_strLoads);
    const QString start = PanelLabel() + u':';
    for (qsizetype at = text.indexOf(start); at >= 0; at = text.indexOf(start, at + 1)) {
        // Only a clause start counts: the label may end another panel's label.
        if (at > 0 && text[at - 1] != u';')
            continue;
        const qsizetype from = at + start.size();
        const qsizetype end = text.indexOf(u';', from);
        QString items = text.mid(from, end < 0 ? -1 : end - from);
        // Zone numbers then read like plain ones: "Z1-Z3" becomes "1-3".
        items.remove(u'Z');
        for (QStringView entry : QStringView(items).split(u',')) {
            const qsizetype dash = entry.indexOf(u'-');
            const qint64 lo = ItemIndex(dash < 0 ? entry : entry.left(dash));
            qint64 hi = dash < 0 ? lo : ItemIndex(entry.sliced(dash + 1));
            // Item 0 has index -1, which turns into a huge number when unsigned, so this one test
            // drops both it and items past the count.
            if (static_cast<quint64>(lo) >= static_cast<quint64>(count))
                continue;
            // A range running past the panel is cut at its last item: with 8 items "5-99" ticks 5
            // to 8. A reversed range such as "7-3" passes both tests, but the loop below never
            // runs for it.
            if (static_cast<quint64>(hi) >= static_cast<quint64>(count))
                hi = count - 1;
            for (qint64 k = lo; k <= hi; ++k)
                m_bChecked[static_cast<std::size_t>(k)] = true;
        }
    }
}

void CLoadList::FormatPanelLoads(QString& text) const {
    const int count = std::clamp(m_nLoadCount, 0, kMaxLoads);
    const QString prefix = m_bZones ? QStringLiteral("Z") : QString();
    QString items;
    for (int k = 0; k < count; ++k) {
        if (!m_bChecked[static_cast<std::size_t>(k)])
            continue;
        // Finds the end of the run starting at k. Flags 0 to 3 and 6 give "1-4,7", and two
        // neighbours already form a range, "1-2". Setting k to last afterwards lets the loop go on
        // behind the run.
        int last = k;
        while (last + 1 < count && m_bChecked[static_cast<std::size_t>(last + 1)])
            ++last;
        items += prefix + QString::number(k + 1);
        if (last > k)
            items += u'-' + prefix + QString::number(last + 1);
        items += u',';
        k = last;
    }
    if (items.isEmpty()) {
        text.clear();
        return;
    }
    items.chop(1);
    text = PanelLabel() + u':' + items;
}

void CLoadList::MergePanelLoads() {
    // The clause must be built from the boxes before the old text is cut. It is later added at the
    // end, whatever the panel's address; NormalizeLoads brings back address order.
    ReadLoadBoxes();
    QString clause;
    FormatPanelLoads(clause);
    const QString start = PanelLabel() + u':';
    qsizetype pos = 0;
    while (pos < m_strLoads.size()) {
        const qsizetype end = m_strLoads.indexOf(u';', pos);
        const bool ours = TextRules::TrimBlanks(QStringView(m_strLoads).sliced(pos)).startsWith(start);
        if (!ours) {
            if (end < 0)
                break;
            pos = end + 1;
        } else if (end >= 0) {
            // pos stays put, because the next clause has moved up to it; stepping on would skip
            // that one.
            m_strLoads.remove(pos, end + 1 - pos);
        } else {
            // The last clause goes with the separator (or blank) before it.
            const qsizetype from = std::max<qsizetype>(pos - 1, 0);
            // In "LCP 1:1; LCP 2:3" the second clause starts at 8, so cutting at 7 takes the ";"
            // too and leaves "LCP 1:1".
            m_strLoads.truncate(from);
            break;
        }
    }
    if (clause.isEmpty())
        return;
    if (m_strLoads.isEmpty())
        m_strLoads = clause;
    else
        m_strLoads += u';' + clause;
}

void CLoadList::NormalizeLoads() {
    // Counts the ticks of the panel last shown before the loop reuses m_pPanel, m_bBreaker, the
    // count and the flags for each panel in turn. Those members end up describing the last panel
    // visited, but m_nTicked keeps the count ApplyGroupRule needs.
    ReadLoadBoxes();
    QStringList clauses;
    for (int a = CBolvarDoc::kFirstBusAddress; a < CBolvarDoc::kAddressCount; ++a) {
        CBusItemDoc* item = m_bus.GetItem(a);
        if (!item ||
            (item->m_nType != kRelayPanel && item->m_nType != kBreakerPanel && item->m_nType != kDimmerPanel))
            continue;
        m_pPanel = item;
        m_bBreaker = item->m_nType == kBreakerPanel;
        UpdateLoadCount();
        ParsePanelLoads();
        QString clause;
        FormatPanelLoads(clause);
        if (!clause.isEmpty())
            clauses.append(clause);
    }
    m_strLoads = clauses.join(QStringLiteral("; "));
}

void CLoadList::ApplyGroupRule(bool onList) {
    m_nResult = -1;
    // Exactly 8 loads still stay with the caller, and m_nResult remains -1.
    if (m_nTicked <= 8)
        return;
    CGroup* group = m_bus.FindGroup(m_strLoads, m_nMode, 8);
    if (!group)
        return;
    // The caller already names a group here, so the list is stored without a question and
    // m_nResult stays -1. The job counts as modified only if the text differs.
    if (m_nMode >= kFirstGroupMode) {
        QString& list = onList ? group->m_strOnLoads : group->m_strOffLoads;
        if (list != m_strLoads) {
            list = m_strLoads;
            m_bus.SetModifiedFlag(true);
        }
        return;
    }
    CPrompt& prompt = m_bus.Prompt();
    // Compares the text character by character, so the same loads in another order or spacing do
    // not match; the list should be in normal form first.
    if (group->m_strOnLoads == m_strLoads) {
        m_nResult = group->m_nNumber;
        prompt.ShowMessage(
            QStringLiteral("More than 8 loads assigned. Assigned to Group %1 which has exact same loads.")
                .arg(group->m_nNumber),
            CPrompt::Icon::None, CPrompt::Buttons::Ok);
        return;
    }
    if (prompt.AskYesNo(
            QStringLiteral("More than 8 loads assigned. Create Group %1?").arg(group->m_nNumber))) {
        m_nResult = group->m_nNumber;
        group->m_nType = GroupTypeForMode(m_nMode);
        group->m_strOnLoads = m_strLoads;
        m_bus.SetModifiedFlag(true);
    } else {
        // Declining the group gives up the whole list, not just the loads above 8.
        m_strLoads.clear();
    }
}
