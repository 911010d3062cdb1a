#include "devices/DeviceForms.h"

#include "devices/breaker/BreakerForm.h"
#include "devices/clock/ClockForm.h"
#include "devices/dimmer/DimmerForm.h"
#include "devices/relay/RelayForm.h"

void RegisterDeviceForms(CFormRegistry& registry) {
    RegisterClockForm(registry);
    RegisterRelayForm(registry);
    RegisterBreakerForm(registry);
    RegisterDimmerForm(registry);
}
