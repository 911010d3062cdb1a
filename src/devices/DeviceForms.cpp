#include "devices/DeviceForms.h"

#include "devices/breaker/BreakerForm.h"
#include "devices/dimmer/DimmerForm.h"
#include "devices/relay/RelayForm.h"

void RegisterDeviceForms(CFormRegistry& registry) {
    RegisterRelayForm(registry);
    RegisterBreakerForm(registry);
    RegisterDimmerForm(registry);
}
