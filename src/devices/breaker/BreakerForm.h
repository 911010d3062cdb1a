#pragma once

class CFormRegistry;

// The form of the breaker panel.
void RegisterBreakerForm(CFormRegistry& registry);
