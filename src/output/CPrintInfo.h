#pragma once

// What one printout or preview knows about its pages while it runs: the page range, the
// page being printed, whether it is a preview or a print without a dialog, whether printing
// goes on, and how many pages the preview shows at once.
class CPrintInfo {
public:
    int GetMinPage() const { return m_nMinPage; }
    int GetMaxPage() const { return m_nMaxPage; }
    void SetMinPage(int page) { m_nMinPage = page; }
    void SetMaxPage(int page) { m_nMaxPage = page; }
    // No page in the range: nothing to print.
    bool IsEmpty() const { return m_nMaxPage < m_nMinPage; }

    // The pages chosen in the print dialog; 0 for the whole range.
    int m_nFromPage = 0;
    int m_nToPage = 0;

    int m_nCurPage = 1;
    bool m_bPreview = false;
    bool m_bDirect = false;
    bool m_bContinuePrinting = true;
    int m_nNumPreviewPages = 1;

private:
    int m_nMinPage = 1;
    int m_nMaxPage = 1;
};
