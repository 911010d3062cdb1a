#pragma once

#include <QtGlobal>

class CDxfFile;

// The fixed text of the job's R13 drawing: everything before the first entity (header
// variables, classes, symbol tables, the two layout blocks, the opening of ENTITIES) and
// everything after the last (the end of ENTITIES, the object dictionaries, EOF).
class CDxfTemplate {
public:
    // $HANDSEED is the handle counter after the last entity, so it lies above every handle.
    static bool WriteHead(CDxfFile& file, quint32 handleSeed);
    static bool WriteTail(CDxfFile& file);
};
