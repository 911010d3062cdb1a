#pragma once

class CFormRegistry;

// The form of the contact-input device.
void RegisterContaktForm(CFormRegistry& registry);
