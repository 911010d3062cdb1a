#pragma once

class CFormRegistry;

// The form of the dimmer panel.
void RegisterDimmerForm(CFormRegistry& registry);
