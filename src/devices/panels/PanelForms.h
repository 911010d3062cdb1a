#pragma once

class CFormRegistry;

// The forms of the relay, breaker and dimmer panels.
void RegisterPanelForms(CFormRegistry& registry);
