#pragma once

#include "output/CPrintable.h"

class CBusItemDoc;

// One device on its own, as its form prints it: its pages from 1.
class CDevicePrintout : public CPrintable {
public:
    explicit CDevicePrintout(CBusItemDoc& device) : m_device(device) {}

    bool OnPreparePrinting(CPrintInfo& info, QPagedPaintDevice* printer) override;
    void OnPrint(CPrintDC& dc, CPrintInfo& info) override;

private:
    CBusItemDoc& m_device;
};
