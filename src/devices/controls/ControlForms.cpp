/*
 * Supplies an entry point that leaves the form registry unchanged.
 */
#include "devices/controls/ControlForms.h"

#include "views/CFormRegistry.h"

void RegisterControlForms(CFormRegistry&) {}
