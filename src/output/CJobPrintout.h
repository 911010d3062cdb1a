#pragma once

#include "output/CPrintable.h"

class CBolvarDoc;

// The whole job on paper: every device on its numbered pages, then the group schedule,
// whose page count depends on the device it is laid out for.
class CJobPrintout : public CPrintable {
public:
    explicit CJobPrintout(CBolvarDoc& doc) : m_doc(doc) {}

    bool OnPreparePrinting(CPrintInfo& info, QPagedPaintDevice* printer) override;
    void OnBeginPrinting(CPrintDC& dc, CPrintInfo& info) override;
    void OnPrint(CPrintDC& dc, CPrintInfo& info) override;

private:
    // The last page once the group schedule is laid out on the device.
    void SetLastPage(CPrintDC& dc, CPrintInfo& info);

    CBolvarDoc& m_doc;
};
