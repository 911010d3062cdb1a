/*
 * Prints the whole job page by page through the document, setting the last page again once a
 * device can measure the group schedule.
 */
#include "output/CJobPrintout.h"

#include "document/CBolvarDoc.h"
#include "output/CPrintDC.h"
#include "output/CPrintInfo.h"

#include <QPagedPaintDevice>

bool CJobPrintout::OnPreparePrinting(CPrintInfo& info, QPagedPaintDevice* printer) {
    const int total = m_doc.ComputePageNumbers();
    info.SetMaxPage(total);
    info.m_nNumPreviewPages = total > 1 ? 2 : 1;
    if (printer && !info.m_bPreview && !info.m_bDirect) {
        CPrintDC measure(*printer);
        SetLastPage(measure, info);
    }
    return total > 0;
}

void CJobPrintout::OnBeginPrinting(CPrintDC& dc, CPrintInfo& info) {
    m_doc.ComputePageNumbers();
    SetLastPage(dc, info);
}

void CJobPrintout::OnPrint(CPrintDC& dc, CPrintInfo& info) {
    m_doc.PrintPage(dc, info);
}

void CJobPrintout::SetLastPage(CPrintDC& dc, CPrintInfo& info) {
    const int groupPages = m_doc.CountGroupSchedulePages(dc);
    // Only group pages beyond the first extend the total: 10 pages with a group schedule of 3 end
    // at 12, with none at 10.
    info.SetMaxPage(m_doc.GetTotalPages() + (groupPages > 0 ? groupPages - 1 : 0));
}
