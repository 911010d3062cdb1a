/*
 * Turns load-list text into a duplicate-free list of 16-bit relay references, and such a list back
 * into text. Parsing works down from clauses to items to ranges and ends in Add, the one place
 * where references enter the list. Formatting sorts when needed, then folds neighbours into ranges
 * in a single pass. Parsing keeps the panel number as written while formatting prints the panel
 * byte plus one, so parsed references do not give their own text back.
 */
#include "comm/transfer/CListHelper.h"

#include "platform/TextRules.h"

#include <algorithm>

namespace {

// The label's number starts at its fourth character and takes at most 13 of them.
constexpr int kPanelDigitsAt = 3;
constexpr int kPanelDigitsLength = 13;

int LowByte(int n) {
    return n & 0xFF;
}

// The text before the first separator and the rest behind it, leading separators skipped;
// no rest (an empty view) when the text holds no further separator.
struct CSplit {
    QStringView head;
    QStringView rest;
    bool bHasRest = false;
};

// "LCP 1:1-4" split at the colon gives "LCP 1" and "1-4". Both views point into the caller's text,
// which must outlive them.
CSplit SplitAtFirst(QStringView text, QChar separator) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == separator)
        ++start;
    const qsizetype at = text.indexOf(separator, start);
    if (at < 0)
        return {text.mid(start), {}, false};
    return {text.mid(start, at - start), text.mid(at + 1), true};
}

} // namespace

void CListHelper::Add(quint16 reference) {
    if (!m_items.contains(reference))
        m_items.append(reference);
    // Cleared for a duplicate too, which costs at most one more sort.
    m_bSorted = false;
}

quint16 CListHelper::GetAt(int index) const {
    return index >= 0 && index < m_items.size() ? m_items[index] : kNone;
}

quint16 CListHelper::Find(quint16 reference) const {
    return m_items.contains(reference) ? reference : kNone;
}

void CListHelper::Sort() {
    std::sort(m_items.begin(), m_items.end());
    m_bSorted = true;
}

bool CListHelper::HoldsZoneItem() const {
    return std::any_of(m_items.begin(), m_items.end(), [](quint16 reference) { return (reference & 0xFF) == 0; });
}

void CListHelper::ParseAddressList(const QString& text) {
    for (QStringView clause : QStringView(text).split(u';', Qt::SkipEmptyParts))
        ParseClause(TextRules::TrimBlanks(clause));
}

void CListHelper::ParseClause(QStringView clause) {
    const CSplit split = SplitAtFirst(clause, u':');
    // A clause without a colon has no items and is skipped, not reported.
    if (!split.bHasRest)
        return;
    const QStringView label = split.head;
    const int panel = label.size() > kPanelDigitsAt
                          ? LowByte(TextRules::ReadDecimal(label.mid(kPanelDigitsAt, kPanelDigitsLength)))
                          : 0;
    for (QStringView item : TextRules::TrimBlanks(split.rest).split(u',')) {
        item = TextRules::TrimBlanks(item);
        if (!item.isEmpty())
            AddRange(panel, item);
    }
}

void CListHelper::AddRange(int panel, QStringView item) {
    const CSplit split = SplitAtFirst(item, u'-');
    const int low = LowByte(TextRules::ReadDecimal(split.head));
    // "5-" has an empty rest and reads as the single relay 5.
    const int high = split.rest.isEmpty() ? low : LowByte(TextRules::ReadDecimal(split.rest));
    // A reversed range such as "6-3" adds nothing. The int counter lets a range ending at 255 stop
    // without wrapping.
    for (int n = low; n <= high; ++n)
        Add(quint16(panel << 8 | n));
}

// References 0x0001, 0x0002, 0x0003 and 0x0006 give "LCP 1:1-3,6": 2 and 3 only mark a run, and
// its end is written once 6 breaks it.
void CListHelper::FormatAddressList(QString& text) {
    if (!m_bSorted)
        Sort();
    int panel = -1;
    int previous = -1;
    bool inRun = false;
    // Must run before previous moves on, because previous is still the last relay of the run here.
    const auto closeRun = [&] {
        if (inRun)
            text += QStringLiteral("-%1").arg(previous);
        inRun = false;
    };
    for (const quint16 reference : std::as_const(m_items)) {
        const int p = reference >> 8;
        const int n = reference & 0xFF;
        if (p != panel) {
            closeRun();
            if (panel >= 0)
                text += u';';
            text += QStringLiteral("LCP %1:%2").arg(p + 1).arg(n);
            panel = p;
        } else if (n == previous + 1) {
            inRun = true;
        } else {
            closeRun();
            text += QStringLiteral(",%1").arg(n);
        }
        previous = n;
    }
    // A run that reaches the end of the list has no successor to close it.
    closeRun();
}
