#pragma once

class CFormRegistry;

// The form of the thermostat interface.
void RegisterTavoForm(CFormRegistry& registry);
