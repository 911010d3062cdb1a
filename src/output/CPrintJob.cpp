/*
 * Drives a printable through a run: begin once, then for each page reset the context, ask whether
 * to go on, and draw. The printout must be prepared before RunPages, as PrintDirect does.
 * CPrintInfo carries the state between the calls, and clearing its continue flag ends the run.
 */
#include "output/CPrintJob.h"

#include "output/CPrintDC.h"
#include "output/CPrintInfo.h"
#include "output/CPrintable.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

void CPrintable::OnBeginPrinting(CPrintDC&, CPrintInfo&) {}

void CPrintable::OnPrepareDC(CPrintDC&, CPrintInfo& info) {
    info.m_bContinuePrinting = info.m_nCurPage <= info.GetMaxPage();
}

int CPrintJob::RunPages(CPrintable& printable, QPagedPaintDevice& device, CPrintInfo& info) {
    if (info.IsEmpty())
        return 0;
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    CPrintDC dc(painter);
    printable.OnBeginPrinting(dc, info);
    int printed = 0;
    info.m_bContinuePrinting = true;
    const int first =
        info.m_nFromPage > 0 ? std::max(info.m_nFromPage, info.GetMinPage()) : info.GetMinPage();
    for (info.m_nCurPage = first; info.m_nCurPage <= info.GetMaxPage(); ++info.m_nCurPage) {
        if (info.m_nToPage > 0 && info.m_nCurPage > info.m_nToPage)
            break;
        dc.ResetPage();
        printable.OnPrepareDC(dc, info);
        if (!info.m_bContinuePrinting)
            break;
        // The painter opens on a first page, so a new one is asked for only before later pages; a
        // refusal ends the run with the pages drawn so far.
        if (printed > 0 && !device.newPage())
            break;
        printable.OnPrint(dc, info);
        ++printed;
        if (!info.m_bContinuePrinting)
            break;
    }
    painter.end();
    return printed;
}

int CPrintJob::PrintDirect(CPrintable& printable, QPagedPaintDevice& device) {
    CPrintInfo info;
    info.m_bDirect = true;
    if (!printable.OnPreparePrinting(info, nullptr))
        return 0;
    return RunPages(printable, device, info);
}
