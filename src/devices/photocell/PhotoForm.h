#pragma once

class CFormRegistry;

// The form of the photocell card.
void RegisterPhotoForm(CFormRegistry& registry);
