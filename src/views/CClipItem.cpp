/*
 * Keeps one owned clone with its key; Set destroys the clone before.
 */
#include "views/CClipItem.h"

#include "document/CBusItemDoc.h"

CClipItem::CClipItem(int key) : m_nKey(key) {}

CClipItem::~CClipItem() = default;

void CClipItem::Set(std::unique_ptr<CBusItemDoc> data, int extra) {
    m_pData = std::move(data);
    m_nExtra = extra;
}
