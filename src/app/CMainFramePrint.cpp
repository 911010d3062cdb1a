#include "app/CMainFrame.h"

#include "document/CBolvarDoc.h"

// Print and Print Preview go where the framework's routing took them: to the form that has
// the focus when it shows a device, else to the tree, which prints the job.
CPrintable& CMainFrame::PrintTarget() {
    if (IsFormActive() && m_pForm && m_pForm->GetDocument())
        return *m_pForm;
    if (!m_pJobPrintout)
        m_pJobPrintout = std::make_unique<CJobPrintout>(m_doc);
    return *m_pJobPrintout;
}

CPrintRunner& CMainFrame::PrintRunner() {
    if (!m_pPrintRunner)
        m_pPrintRunner = std::make_unique<CPrintRunner>();
    return *m_pPrintRunner;
}

void CMainFrame::OnFilePrint(bool preview) {
    CPrintable& target = PrintTarget();
    if (preview)
        PrintRunner().Preview(target, this);
    else
        PrintRunner().Print(target, this);
}

void CMainFrame::OnPrintSetup() {
    PrintRunner().PrintSetup(this);
}
