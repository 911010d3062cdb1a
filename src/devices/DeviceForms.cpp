#include "devices/DeviceForms.h"

#include "devices/breaker/BreakerForm.h"
#include "devices/contact/ContaktForm.h"
#include "devices/dimmer/DimmerForm.h"
#include "devices/photocell/PhotoForm.h"
#include "devices/relay/RelayForm.h"
#include "devices/switch/SwitchForm.h"

void RegisterDeviceForms(CFormRegistry& registry) {
    RegisterRelayForm(registry);
    RegisterBreakerForm(registry);
    RegisterDimmerForm(registry);
    RegisterSwitchForm(registry);
    RegisterContaktForm(registry);
    RegisterPhotoForm(registry);
}
