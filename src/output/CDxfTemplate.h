#pragma once

#include "output/CDxfExtent.h"

#include <QtGlobal>

class CDxfFile;

// The fixed text of the job's R13 drawing: everything before the first entity (header
// variables, classes, symbol tables, the two layout blocks, the opening of ENTITIES) and
// everything after the last (the end of ENTITIES, the object dictionaries, EOF).
class CDxfTemplate {
public:
    // $HANDSEED is the handle counter after the last entity, so it lies above every handle.
    // $EXTMIN, $EXTMAX and the active viewport's centre and height follow the extent of the
    // entities, so that the drawing opens on all of it; without entities they stay as the
    // template has them.
    static bool WriteHead(CDxfFile& file, quint32 handleSeed, const CDxfExtent& extent = {});
    static bool WriteTail(CDxfFile& file);
};
