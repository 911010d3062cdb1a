/*
 * Hands printing over to one device, taking the page range from its page count and answering false
 * when there are no pages.
 */
#include "output/CDevicePrintout.h"

#include "document/CBusItemDoc.h"
#include "output/CPrintInfo.h"

bool CDevicePrintout::OnPreparePrinting(CPrintInfo& info, QPagedPaintDevice*) {
    const int pages = m_device.PreparePrintPages();
    info.SetMaxPage(pages);
    info.m_nNumPreviewPages = pages > 1 ? 2 : 1;
    return pages > 0;
}

void CDevicePrintout::OnPrint(CPrintDC& dc, CPrintInfo& info) {
    m_device.PrintSchedule(dc, info);
}
