#pragma once

#include "output/CDxfRect.h"

#include <QString>

#include <vector>

class CBolvarDoc;
class CBusItemDoc;
class CDxfFile;

// The job's riser drawing: every device with a riser block in rows by floor, at most 12 a
// row, joined by one serpentine bus line; the system notes, the title and the
// devices' schedule tables below. The whole file is built in memory.
class CDxfExport {
public:
    static constexpr int kRowLimit = 12;
    static constexpr int kBlockGap = 50;
    static constexpr quint32 kFirstHandle = 0xC2;

    struct SBlock {
        CBusItemDoc* pDoc = nullptr;
        CDxfRect extent;
    };

    // Template head, entities and tail; FALSE when a device or a writer failed.
    static bool Build(CBolvarDoc& doc, CDxfFile& file, const QString& makerContact);

    // The devices with a riser block, floors in descending order ignoring case, then by
    // address.
    static std::vector<SBlock> GatherRiser(const CBolvarDoc& doc);
    // Draws the rows and the bus line; y is left at the lowest point drawn.
    static bool DrawRiser(CDxfFile& file, const std::vector<SBlock>& blocks, int& y);

private:
    static bool WriteEntities(CDxfFile& file, const std::vector<SBlock>& blocks, const QString& makerContact);
};
