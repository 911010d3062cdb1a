#pragma once

#include <memory>

class CBusItemDoc;

// One device's settings held by the item clipboard: a clone that belongs to no job, keyed by
// its device type.
class CClipItem {
public:
    explicit CClipItem(int key = -1);
    virtual ~CClipItem();

    CClipItem(const CClipItem&) = delete;
    CClipItem& operator=(const CClipItem&) = delete;

    int GetKey() const { return m_nKey; }
    CBusItemDoc* GetData() const { return m_pData.get(); }
    void Set(std::unique_ptr<CBusItemDoc> data, int extra);

private:
    int m_nKey;
    std::unique_ptr<CBusItemDoc> m_pData;
    int m_nExtra = -1;
};
