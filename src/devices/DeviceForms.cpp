/*
 * Passes one registry to each device kind's own registration function, in the order written here.
 * A further kind needs both its header and its call in this list before its form is registered
 * along with the others.
 */
#include "devices/DeviceForms.h"

#include "devices/breaker/BreakerForm.h"
#include "devices/clock/ClockForm.h"
#include "devices/contact/ContaktForm.h"
#include "devices/dimmer/DimmerForm.h"
#include "devices/interface/InterfaceForm.h"
#include "devices/photocell/PhotoForm.h"
#include "devices/relay/RelayForm.h"
#include "devices/switch/SwitchForm.h"
#include "devices/thermostat/TavoForm.h"

void RegisterDeviceForms(CFormRegistry& registry) {
    RegisterClockForm(registry);
    RegisterRelayForm(registry);
    RegisterBreakerForm(registry);
    RegisterDimmerForm(registry);
    RegisterSwitchForm(registry);
    RegisterContaktForm(registry);
    RegisterPhotoForm(registry);
    RegisterInterfaceForm(registry);
    RegisterTavoForm(registry);
}
