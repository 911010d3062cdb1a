#pragma once

#include "document/CBolvarDoc.h"

// Keeps the job's auto-save flag clear for as long as it lives, then puts it back as it was:
// the upload/download dialog runs inside one, so that no automatic save writes a job the bus
// is still filling or reading.
class CAutoSavePause {
public:
    explicit CAutoSavePause(CBolvarDoc& doc) : m_doc(doc), m_nKept(doc.m_nAutoSave) { doc.m_nAutoSave = 0; }
    ~CAutoSavePause() { m_doc.m_nAutoSave = m_nKept; }
    CAutoSavePause(const CAutoSavePause&) = delete;
    CAutoSavePause& operator=(const CAutoSavePause&) = delete;

private:
    CBolvarDoc& m_doc;
    const int m_nKept;
};
