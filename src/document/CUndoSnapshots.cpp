/*
 * Implements undo and redo as a row of full document copies with a position marking the current
 * one. Push advances the position and copies the job there; Undo and Redo move it by one and copy
 * that snapshot back into the target.
 */
#include "document/CUndoSnapshots.h"

#include "document/CBolvarDoc.h"

#include <algorithm>

// Defined here, where CBolvarDoc is complete, because unique_ptr needs the full type to delete it.
CUndoSnapshots::CUndoSnapshots() = default;

CUndoSnapshots::~CUndoSnapshots() = default;

void CUndoSnapshots::Push(const CBolvarDoc& source) {
    if (m_nPosition == kSlots - 1) {
        // The oldest copy moves to the last slot and is overwritten below, so its object is reused
        // and the position stays at 4.
        std::rotate(m_apSlot.begin(), m_apSlot.begin() + 1, m_apSlot.end());
    } else {
        ++m_nPosition;
        for (int i = m_nPosition + 1; i < kSlots; ++i)
            m_apSlot[static_cast<std::size_t>(i)].reset();
    }
    std::unique_ptr<CBolvarDoc>& slot = m_apSlot[static_cast<std::size_t>(m_nPosition)];
    if (!slot)
        slot = std::make_unique<CBolvarDoc>(source.Prompt());
    slot->CopyFrom(&source);
}

void CUndoSnapshots::Amend(const CBolvarDoc& source) {
    // After Clear the position may still point at an emptied slot.
    if (m_nPosition < 0 || !m_apSlot[static_cast<std::size_t>(m_nPosition)])
        return;
    m_apSlot[static_cast<std::size_t>(m_nPosition)]->CopyFrom(&source);
}

bool CUndoSnapshots::CanRedo() const {
    return m_nPosition >= 0 && m_nPosition < kSlots - 1 &&
           m_apSlot[static_cast<std::size_t>(m_nPosition + 1)];
}

bool CUndoSnapshots::Undo(CBolvarDoc& target) {
    if (!CanUndo())
        return false;
    --m_nPosition;
    target.CopyFrom(m_apSlot[static_cast<std::size_t>(m_nPosition)].get());
    return true;
}

bool CUndoSnapshots::Redo(CBolvarDoc& target) {
    if (!CanRedo())
        return false;
    ++m_nPosition;
    target.CopyFrom(m_apSlot[static_cast<std::size_t>(m_nPosition)].get());
    return true;
}

void CUndoSnapshots::Clear() {
    for (auto& slot : m_apSlot)
        slot.reset();
}
