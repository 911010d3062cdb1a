#include "app/CMainFrame.h"

#include "devices/clock/CEditScheduleDlg.h"
#include "devices/groups/CEditGroupsDlg.h"
#include "devices/groups/CGroupPropertiesDlg.h"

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
    CEditScheduleDlg dialog(m_doc, this);
    dialog.exec();
}
