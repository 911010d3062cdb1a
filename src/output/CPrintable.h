#pragma once

class CPrintDC;
class CPrintInfo;
class QPagedPaintDevice;

// Something that prints as a run of pages: the job, or the one device of a form. The page
// loop (CPrintJob) and the print commands call these in the order a printout needs them.
class CPrintable {
public:
    virtual ~CPrintable() = default;

    // Sets the page range and the preview page count. A real print (neither preview nor
    // direct) is given the printer it will go to, so that it can measure pages on it; none
    // otherwise. FALSE: there is nothing to print.
    virtual bool OnPreparePrinting(CPrintInfo& info, QPagedPaintDevice* printer) = 0;
    // Once the device is open, before the first page.
    virtual void OnBeginPrinting(CPrintDC& dc, CPrintInfo& info);
    // Before each page: whether printing goes on with the current page.
    virtual void OnPrepareDC(CPrintDC& dc, CPrintInfo& info);
    // Draws the current page.
    virtual void OnPrint(CPrintDC& dc, CPrintInfo& info) = 0;
};
