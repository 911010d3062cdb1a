#pragma once

#include <array>
#include <memory>

class CBolvarDoc;

// Five whole copies of the job, the newest at the current position: four undo steps at most.
class CUndoSnapshots {
public:
    static constexpr int kSlots = 5;

    CUndoSnapshots();
    ~CUndoSnapshots();

    // A snapshot of source at the next position; the oldest is recycled when all are used.
    // Snapshots above the new position are dropped: a new change ends the redo line.
    void Push(const CBolvarDoc& source);
    // The snapshot at the current position is taken again from source: no new step.
    void Amend(const CBolvarDoc& source);
    bool CanUndo() const { return m_nPosition >= 1; }
    bool CanRedo() const;
    // Copies the previous or next snapshot into target.
    bool Undo(CBolvarDoc& target);
    bool Redo(CBolvarDoc& target);
    // Drops every snapshot; the position stays.
    void Clear();
    void SetPosition(int position) { m_nPosition = position; }
    int Position() const { return m_nPosition; }

private:
    std::array<std::unique_ptr<CBolvarDoc>, kSlots> m_apSlot;
    int m_nPosition = -1;
};
