#include "app/CMainFrame.h"

#include "devices/clock/CDTCDoc.h"
#include "devices/clock/CEditScheduleDlg.h"
#include "devices/groups/CEditGroupsDlg.h"
#include "devices/groups/CGroupPropertiesDlg.h"
#include "document/CBolvarDoc.h"

// The job's own dialogs, run modally over the main window on the bus document.

bool CMainFrame::RunGroupProperties(CGroupProperties& values) {
    return CGroupPropertiesDlg::Run(values, this);
}

void CMainFrame::RunEditGroupsDialog() {
    CEditGroupsDlg dialog(m_doc, this);
    dialog.exec();
}

// The bus document offers the schedules only with the clock at ID#0.
void CMainFrame::RunEditScheduleDialog() {
    if (!dynamic_cast<CDTCDoc*>(m_doc.GetItem(0)))
        return;
    CEditScheduleDlg dialog(m_doc, this);
    dialog.exec();
}
