/*
 * Cuts texts into items and prints an item in two columns split at its first colon, leaving the
 * wrapping and the heights to DrawTextInWidth.
 */
#include "output/CTextItemList.h"

#include "output/CPrintDC.h"
#include "output/TextLayout.h"
#include "platform/TextRules.h"

void CTextItemList::AddText(int tag, int flags, const QString& text) {
    if (m_strDelimiters.isEmpty())
        return;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype cut = start;
        while (cut < text.size() && !m_strDelimiters.contains(text[cut]))
            ++cut;
        // Two delimiters in a row make an empty item, while one at the end makes none: "a;;b;" cut
        // at ";" gives "a", "" and "b".
        m_items.push_back(std::make_unique<CTextItem>(
            tag, flags, TextRules::TrimBlanks(QStringView(text).sliced(start, cut - start)).toString()));
        start = cut + 1;
    }
}

const CTextItem* CTextItemList::GetAt(int index) const {
    if (index < 0 || index >= GetSize())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)].get();
}

int CTextItemList::DrawItem(CPrintDC& dc, int index, const QString& prefix, int width, int height,
                            bool measureOnly) const {
    const CTextItem* item = GetAt(index);
    if (!item)
        return 0;
    const QPoint origin = dc.GetCurrentPosition();
    const qsizetype colon = item->m_strText.indexOf(u':');
    if (colon < 0)
        return DrawTextInWidth(dc, prefix + item->m_strText, width, height, measureOnly);
    const int nameHeight =
        DrawTextInWidth(dc, prefix + item->m_strText.left(colon), kNameWidth, height, measureOnly);
    // Both columns start at the same height. Later colons stay in the second column, and the
    // taller column gives the height, so the next item clears both.
    dc.MoveTo(origin.x() + kNameWidth, origin.y());
    const int restHeight =
        DrawTextInWidth(dc, item->m_strText.mid(colon + 1), width - kNameWidth, height, measureOnly);
    dc.MoveTo(origin);
    return std::max(nameHeight, restHeight);
}
