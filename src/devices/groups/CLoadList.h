#pragma once

#include <QString>

#include <array>

class CBolvarDoc;
class CBusItemDoc;

// A load list: the text by which a group, a switch button, a contact input or a photocell
// trigger names panel loads. Clauses "label:items" joined by "; ", one per panel, the label
// being the panel's default name and the items 1-based numbers and ranges ("Z" before each
// number of a relay panel in a zone mode): LCP 1:1-4,7; LCP 2:Z3.
//
// The working state is one panel's ticked items beside the whole text. The Edit Loads dialog
// shows it as boxes and reads them back through ReadLoadBoxes; forms that only want a list in
// normal form use an object of this class as it is.
class CLoadList {
public:
    static constexpr int kMaxLoads = 48;

    explicit CLoadList(CBolvarDoc& bus) : m_bus(bus) {}
    virtual ~CLoadList() = default;

    CLoadList(const CLoadList&) = delete;
    CLoadList& operator=(const CLoadList&) = delete;

    // The item count and zone mode of m_pPanel (a breaker panel when m_bBreaker is set).
    void UpdateLoadCount();
    // m_bChecked from every clause of the current panel in m_strLoads.
    void ParsePanelLoads();
    // The current panel's clause from m_bChecked; empty when nothing is ticked.
    void FormatPanelLoads(QString& text) const;
    // Replaces the current panel's clauses in m_strLoads by the boxes read.
    void MergePanelLoads();
    // Rewrites m_strLoads over every panel of the bus in address order: unknown labels, items
    // beyond a panel's count and reversed ranges go, the rest is merged and sorted.
    void NormalizeLoads();
    // More than 8 loads ticked on the panel last shown go into a group: m_nResult is the
    // group's number when the list now belongs to one, else -1. onList chooses which of a
    // group's lists a group function stores into.
    void ApplyGroupRule(bool onList);

    CBusItemDoc* m_pPanel = nullptr;
    int m_nLoadCount = 0;
    bool m_bZones = false;
    bool m_bBreaker = false;
    std::array<bool, kMaxLoads> m_bChecked{};
    QString m_strLoads;
    int m_nTicked = 0;
    // The caller's function: 0 on, 1 off, 2 mix, 3 toggle, 4 maintain, 5..36 group mode - 4.
    int m_nMode = 0;
    int m_nResult = -1;

protected:
    CBolvarDoc& Bus() const { return m_bus; }
    // Reads the shown boxes into m_bChecked and m_nTicked. Without boxes the flags stay as
    // the caller set them and the ticked count is theirs.
    virtual void ReadLoadBoxes();

private:
    QString PanelLabel() const;

    CBolvarDoc& m_bus;
};
