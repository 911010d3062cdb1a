#pragma once

class CFormRegistry;

// Registers the form of every device kind that has one.
void RegisterDeviceForms(CFormRegistry& registry);
