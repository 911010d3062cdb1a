#pragma once

class CPrintable;
class CPrintInfo;
class QPagedPaintDevice;

// The page loop: runs a printable onto a printer, a preview or a PDF writer.
class CPrintJob {
public:
    // Prints the pages of a prepared printout from its first page (or the first one chosen)
    // while the printable goes on and the page lies in the range (and the pages chosen). An empty range opens
    // nothing on the device, so no blank page comes out. Returns the number of pages drawn.
    static int RunPages(CPrintable& printable, QPagedPaintDevice& device, CPrintInfo& info);
    // Prepares the printout as a print without a dialog and prints it.
    static int PrintDirect(CPrintable& printable, QPagedPaintDevice& device);
};
