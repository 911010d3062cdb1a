#include "app/CMainFrame.h"

#include "devices/groups/CGroupPropertiesDlg.h"

// The job's own dialogs, run modally over the main window on the bus document.

bool CMainFrame::RunGroupProperties(CGroupProperties& values) {
    return CGroupPropertiesDlg::Run(values, this);
}
