#pragma once

#include <QString>

#include <array>
#include <limits>

class CPrompt;

// The job's revision history on its cover page: up to 16 entries with their notes, the number
// of revisions ever made and how many of the oldest were dropped.
class CRevisionHistory {
public:
    static constexpr int kSlots = 16;
    // The highest count a file may give: one more revision must still be countable.
    static constexpr int kMaxCount = std::numeric_limits<int>::max() - 1;

    // Adds the next entry, dated today and signed with the computer and user names; asks
    // first when the job already has revisions. The offer is used up either way.
    void Create(CPrompt& prompt);
    // Entry and note i of those shown (0 .. count - first - 1, at most 16).
    bool GetEntry(int i, QString& text) const;
    bool GetNote(int i, QString& text) const;
    void SetNote(int i, const QString& text);
    void Clear();
    // Numbers read from a file: a count outside 0..kMaxCount is brought into it, a first number
    // above the count becomes the count, and more than 16 entries keep the newest 16 positions.
    void Validate();

    std::array<QString, kSlots> m_astrEntry;
    std::array<QString, kSlots> m_astrNote;
    int m_nCount = 0;
    int m_nFirst = 0;
    // The next change of the job offers a new entry (once per New or Open).
    bool m_bPending = true;

private:
    bool IsShown(int i) const { return i >= 0 && i < kSlots && i < m_nCount - m_nFirst; }
};
