/*
 * Owns the clipboard items; Add accepts duplicate keys, so try FindNext first.
 */
#include "views/CClipList.h"

CClipItem* CClipList::FindNext(int& index, int key) const {
    // A negative index starts at 0; a miss leaves index unchanged.
    for (int i = std::max(index, 0); i < GetCount(); ++i) {
        if (m_items[static_cast<std::size_t>(i)]->GetKey() == key) {
            index = i;
            return m_items[static_cast<std::size_t>(i)].get();
        }
    }
    return nullptr;
}

CClipItem* CClipList::Add(std::unique_ptr<CClipItem> item) {
    m_items.push_back(std::move(item));
    return m_items.back().get();
}
