#pragma once

class CFormRegistry;

// The form of the wall switch.
void RegisterSwitchForm(CFormRegistry& registry);
