#pragma once

class CFormRegistry;

// The form of the relay panel.
void RegisterRelayForm(CFormRegistry& registry);
