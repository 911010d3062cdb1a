#pragma once

#include <QString>

// One line of a printed list: a text with the tag of what it belongs to (the group index on
// the group schedule) and flags saying what kind of line it is.
class CTextItem {
public:
    // A run of groups not in use; a group's loads; the on and the off loads of a mixed group.
    static constexpr int kNotUsed = 0x10;
    static constexpr int kLoads = 2;
    static constexpr int kOnLoads = 4;
    static constexpr int kOffLoads = 8;

    CTextItem(int tag, int flags, const QString& text) : m_nTag(tag), m_nFlags(flags), m_strText(text) {}
    virtual ~CTextItem() = default;

    int m_nTag;
    int m_nFlags;
    QString m_strText;
};
