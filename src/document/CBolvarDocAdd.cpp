/*
 * Puts new devices on the bus. An adder checks address and size first, so a refusal shows its
 * message and leaves the table untouched. It then has the device created and placed with its
 * address count, fills in the fields of that device type, and ends with the shared finishing step
 * that refreshes the free addresses, gives a number where one is taken and marks the job modified.
 * The clock takes a shorter path, because it sits at the one address the other adders refuse.
 */
#include "document/CBolvarDoc.h"

#include "devices/breaker/CBreakerDoc.h"
#include "devices/clock/CDTCDoc.h"
#include "devices/contact/CContaktDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/interface/CInterfaceDoc.h"
#include "devices/photocell/CPhotoDoc.h"
#include "devices/relay/CRelayDoc.h"
#include "devices/switch/CSwitchDoc.h"
#include "devices/thermostat/CTavoDoc.h"
#include "document/CBusItemDoc.h"
#include "document/CDeviceFactory.h"
#include "platform/CPrompt.h"

// TRUE means refused with the message already shown, so the caller only has to return false. ID#0
// fails here because the range starts at kFirstBusAddress.
bool CBolvarDoc::RefuseAddress(int a, int highest) {
    if (a >= kFirstBusAddress && a <= highest)
        return false;
    m_prompt.Refuse(QStringLiteral("Cannot use <ID#%1> for this device.").arg(a));
    return true;
}

// Counts below 1 are refused like counts that are too large.
bool CBolvarDoc::RefuseSize(int size, int largest, const QString& message) {
    if (size >= 1 && size <= largest)
        return false;
    // The message must contain %1, which takes the rejected size.
    m_prompt.Refuse(message.arg(size));
    return true;
}

// The new device at its address, owned by the table; none when it does not fit (no message).
template <typename Doc> Doc* CBolvarDoc::CreateAndPlace(int a, int type, int count) {
    std::unique_ptr<CBusItemDoc> item = CDeviceFactory::Create(type, this);
    // Set before placing, since the placement checks this count against the room behind the
    // address.
    item->m_nAddressCount = count;
    // Taken before the move empties item. The cast is unchecked, so type must be the factory
    // number that yields a Doc.
    auto* placed = static_cast<Doc*>(item.get());
    // Failure is -1 and the callers have already excluded address 0, so a positive result means
    // placed. On failure the device is gone and the pointer must not be used.
    return PlaceNewItem(a, std::move(item)) > 0 ? placed : nullptr;
}

// Call it last, once the device is in the table and its fields are set. It returns true so that an
// adder can return its result directly.
bool CBolvarDoc::FinishAdd(CBusItemDoc* item) {
    UpdateFreeAddresses();
    if (TakesLcpNumber(item))
        AssignFreeLcpNumber(item);
    SetModifiedFlag(true);
    return true;
}

bool CBolvarDoc::AddDTCClock(bool warn) {
    // EnterItem replaces whatever is at the entry, so this test must come first.
    if (ItemAt(0)) {
        m_prompt.Refuse(QStringLiteral("A DTC Clock is already present on the bus."));
        return false;
    }
    if (warn)
        m_prompt.ShowMessage(QStringLiteral("The DTC Clock must always be at <ID#0>."),
                             CPrompt::Icon::Information, CPrompt::Buttons::Ok);
    std::unique_ptr<CBusItemDoc> clock = CDeviceFactory::Create(1, this);
    clock->m_nAddressCount = 1;
    EnterItem(0, std::move(clock));
    m_abFree[0] = false;
    SetModifiedFlag(true);
    return true;
}

// Rounds the loads up to the next panel size and leaves the surplus relays as spaces. With 10
// loads the panel has 16 relays, 2 addresses and model 2, and relays from index 10 on become
// RelaySpace. The third argument is ignored.
bool CBolvarDoc::AddRelayPanel(int a, int loads, int) {
    struct Size {
        int relays, addresses, model;
    };
    static constexpr Size kSizes[] = {{4, 1, 5}, {8, 2, 1}, {16, 2, 2}, {32, 4, 3}, {48, 6, 4}};
    if (RefuseAddress(a, kAddressCount - 1) ||
        RefuseSize(loads, 48,
                   QStringLiteral("Invalid load number (%1).\nValid possible values are 4, 8, 16, 32 "
                                  "and 48.")))
        return false;
    // Relies on kSizes ascending and on the limit of 48 checked above; a larger count would
    // dereference the end of the table.
    const Size& size =
        *std::find_if(std::begin(kSizes), std::end(kSizes), [&](const Size& s) { return loads <= s.relays; });
    auto* panel = CreateAndPlace<CRelayDoc>(a, 2, size.addresses);
    if (!panel)
        return false;
    panel->m_nRelayCount = size.relays;
    panel->m_nModel = size.model;
    for (int r = loads; r < CRelayDoc::kMaxRelays; ++r)
        panel->m_anRelayType[static_cast<std::size_t>(r)] = CRelayDoc::RelaySpace;
    // The first relay panel of the job holds the clock and its modem.
    if (!HasMasterPanel())
        panel->m_nClockOption = CRelayDoc::ClockDtcModem;
    panel->UpdateStandardDimensions();
    return FinishAdd(panel);
}

bool CBolvarDoc::AddSwitch(int a, int buttons) {
    if (RefuseAddress(a, kAddressCount - 1) ||
        RefuseSize(
            buttons, 6,
            QStringLiteral("Invalid button number (%1).\nValid possible values are 1, 2, 3, 4, 5 and 6.")))
        return false;
    auto* sw = CreateAndPlace<CSwitchDoc>(a, 3, 1);
    if (!sw)
        return false;
    sw->m_nButtonCount = buttons;
    return FinishAdd(sw);
}

bool CBolvarDoc::AddContactInput(int a, int inputs) {
    if (RefuseAddress(a, kAddressCount - 1))
        return false;
    auto* contakt = CreateAndPlace<CContaktDoc>(a, 4, 1);
    if (!contakt)
        return false;
    // Counts other than 14 become 8 without a message, so 10 also gives 8.
    contakt->m_nInputCount = inputs == 14 ? 14 : 8;
    return FinishAdd(contakt);
}

bool CBolvarDoc::AddPhotocell(int a) {
    if (RefuseAddress(a, kAddressCount - 1))
        return false;
    // No type-specific field is set here, so the base class pointer is enough.
    CBusItemDoc* photo = CreateAndPlace<CBusItemDoc>(a, 5, 1);
    return photo && FinishAdd(photo);
}

bool CBolvarDoc::AddInterfaceCard(int a) {
    if (RefuseAddress(a, kAddressCount - 1))
        return false;
    CBusItemDoc* card = CreateAndPlace<CBusItemDoc>(a, 6, 1);
    return card && FinishAdd(card);
}

bool CBolvarDoc::AddBreakerPanel(int a, int breakers) {
    if (RefuseAddress(a, kAddressCount - 1))
        return false;
    // Only the exact sizes pass; unlike relay panels, 36 is refused rather than rounded up to 42.
    if (breakers != 30 && breakers != 42) {
        m_prompt.Refuse(
            QStringLiteral("Invalid load number (%1).\nValid values are 30 and 42.").arg(breakers));
        return false;
    }
    // Both sizes occupy six addresses.
    auto* panel = CreateAndPlace<CBreakerDoc>(a, 7, 6);
    if (!panel)
        return false;
    panel->m_nSizeIndex = breakers == 30 ? CBreakerDoc::kSize30 : CBreakerDoc::kSize42;
    panel->m_nFeedCurrent = breakers == 30 ? 0 : 1; // "100AMP", "225AMP"
    return FinishAdd(panel);
}

bool CBolvarDoc::AddDimmerPanel(int a, int loads) {
    if (RefuseAddress(a, kAddressCount - 1) ||
        RefuseSize(loads, 8, QStringLiteral("Invalid load number (%1).\nValid possible value is 4 and 8.")))
        return false;
    auto* panel = CreateAndPlace<CDimmerDoc>(a, 8, 2);
    if (!panel)
        return false;
    // With 3 loads this picks the 4 board, and the loop below marks outputs from index 3 on as
    // spaces. The address count and m_nOutputCount are the same for both boards.
    panel->m_nBoardType = loads <= 4 ? CDimmerDoc::BoardDimmer4 : CDimmerDoc::BoardDimmer8;
    panel->m_nOutputCount = CDimmerDoc::kMaxOutputs;
    for (int o = loads; o < CDimmerDoc::kMaxOutputs; ++o)
        panel->m_anRelayType[static_cast<std::size_t>(o)] = CRelayDoc::RelaySpace;
    panel->AlignSceneOutputKinds();
    panel->UpdateStandardDimensions();
    return FinishAdd(panel);
}

bool CBolvarDoc::AddThermostatInterface(int a, int thermostats) {
    // The highest first address is 120 here, even for an interface that needs a single address.
    if (RefuseAddress(a, 120) ||
        RefuseSize(thermostats, 32,
                   QStringLiteral("Invalid load number (%1).\n Valid possible value is between 1 to 32.")))
        return false;
    // One address per eight thermostats, rounded up: 8 give 1, 9 give 2 and 32 give 4.
    auto* tavo = CreateAndPlace<CTavoDoc>(a, 9, (thermostats + 7) / 8);
    if (!tavo)
        return false;
    tavo->m_nTstatCount = thermostats;
    return FinishAdd(tavo);
}
