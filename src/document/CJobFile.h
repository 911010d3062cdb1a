#pragma once

#include "document/CLoadReport.h"

#include <QString>

class CBolvarDoc;
class CJobArchive;

// The ".bus2" job file of one bus document: HEADER, BUSITEMS, GROUPS and the "EOF" mark.
class CJobFile {
public:
    CJobFile(CBolvarDoc& doc, CJobArchive& ar) : m_doc(doc), m_ar(ar) {}

    // Writes the whole file when the archive stores, reads it into the (reset) document
    // when it loads.
    CLoadReport Serialize();

private:
    void Write();
    void WriteHeader();
    CLoadReport Read();
    CLoadReport ReadSections();

    // Each is called right after the pair that opens its section or record and answers
    // FALSE when the load must stop.
    bool ReadHeader();
    bool ReadHeaderField(int code, const QString& value);
    bool CheckVersion(const QString& value);
    bool ReadBusItems();
    bool ReadBusItem();
    bool EnterDevice(int address, int type);
    bool ReadGroups();
    bool ReadGroup();

    // BUSITEMS and GROUPS share their loop; readRecord is called for each record start.
    bool ReadRecords(bool (CJobFile::*readRecord)());

    CBolvarDoc& m_doc;
    CJobArchive& m_ar;
    int m_nRecord = 0;
    bool m_bInRecord = false;
};
