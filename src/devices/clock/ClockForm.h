#pragma once

class CFormRegistry;

// The form of the clock: its front panel.
void RegisterClockForm(CFormRegistry& registry);
