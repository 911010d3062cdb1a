#pragma once

class CFormRegistry;

// The forms of the clock and the control devices.
void RegisterControlForms(CFormRegistry& registry);
