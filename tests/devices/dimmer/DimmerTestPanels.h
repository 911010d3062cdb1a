#pragma once

#include "devices/dimmer/CDimmerDoc.h"

#include <QByteArray>

#include <memory>

class CBolvarDoc;

// A dimmer panel with every stored field away from its default, scenes included; its scene
// kinds already follow its output kinds, as they do after a read.
std::unique_ptr<CDimmerDoc> MakeFullPanel(CBolvarDoc* bus);

// The device's BUSITEM record as the writer gives it.
QByteArray RecordOf(CBusItemDoc& item);
