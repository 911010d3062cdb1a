#pragma once

class CFormRegistry;

// The form of the interface card.
void RegisterInterfaceForm(CFormRegistry& registry);
