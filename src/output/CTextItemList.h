#pragma once

#include "output/CTextItem.h"

#include <QString>

#include <memory>
#include <vector>

class CPrintDC;

// The printed lines of a list that is cut at delimiters: each piece of a text becomes an
// item, and an item prints as a name (up to its first ':') and the rest in a second column.
class CTextItemList {
public:
    // Where the rest of an item starts, right of its name.
    static constexpr int kNameWidth = 1200;

    virtual ~CTextItemList() = default;

    void SetDelimiters(const QString& delimiters) { m_strDelimiters = delimiters; }
    // Cuts the text at every delimiter; each trimmed piece becomes an item. Nothing without
    // delimiters.
    void AddText(int tag, int flags, const QString& text);
    void RemoveAll() { m_items.clear(); }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    const CTextItem* GetAt(int index) const;

    // Draws item index at the current position, which stays: the prefix and the name within
    // the name column, the rest within the width left of it. An item without a ':' has no
    // second column and takes the whole width. Returns the height used, 0 for no item.
    int DrawItem(CPrintDC& dc, int index, const QString& prefix, int width, int height,
                 bool measureOnly) const;

private:
    QString m_strDelimiters;
    std::vector<std::unique_ptr<CTextItem>> m_items;
};
