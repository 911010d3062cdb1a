#pragma once

#include "views/CClipItem.h"

#include <memory>
#include <vector>

// The bus tree's item clipboard: at most one item per device type, in the order copied. It
// lives as long as the tree, so it outlasts New and Open.
class CClipList {
public:
    CClipList() = default;
    virtual ~CClipList() = default;

    CClipList(const CClipList&) = delete;
    CClipList& operator=(const CClipList&) = delete;

    // From index on, the first item with key; index moves to its place. None when absent.
    CClipItem* FindNext(int& index, int key) const;
    CClipItem* Add(std::unique_ptr<CClipItem> item);
    int GetCount() const { return static_cast<int>(m_items.size()); }

private:
    std::vector<std::unique_ptr<CClipItem>> m_items;
};
