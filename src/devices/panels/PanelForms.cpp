#include "devices/panels/PanelForms.h"

#include "views/CFormRegistry.h"

void RegisterPanelForms(CFormRegistry&) {}
