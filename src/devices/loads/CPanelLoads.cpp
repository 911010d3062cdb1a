/*
 * Gives one way to reach the loads of three unrelated panel classes, telling them apart by
 * dynamic_cast. Record relies on Count for its range check, so a null or other device, having no
 * loads, yields no record.
 */
#include "devices/loads/CPanelLoads.h"

#include "devices/breaker/CBreakerDoc.h"
#include "devices/dimmer/CDimmerDoc.h"
#include "devices/relay/CRelayDoc.h"

#include <algorithm>

int CPanelLoads::Count(const CBusItemDoc* device) {
    if (const auto* relay = dynamic_cast<const CRelayDoc*>(device))
        return relay->GetUsedPositions();
    if (const auto* breaker = dynamic_cast<const CBreakerDoc*>(device))
        return breaker->GetPositionCount();
    // A stored count outside the range is limited: 12 gives 8, -1 gives 0.
    if (const auto* dimmer = dynamic_cast<const CDimmerDoc*>(device))
        return std::clamp(dimmer->m_nOutputCount, 0, int(CDimmerDoc::kMaxOutputs));
    return 0;
}

CLoadProperties* CPanelLoads::Record(CBusItemDoc* device, int load) {
    if (load < 0 || load >= Count(device))
        return nullptr;
    const auto i = static_cast<std::size_t>(load);
    if (auto* relay = dynamic_cast<CRelayDoc*>(device))
        return &relay->m_aLoadProperties[i];
    if (auto* breaker = dynamic_cast<CBreakerDoc*>(device))
        return &breaker->m_aLoadProperties[i];
    // A non-zero Count that is neither relay nor breaker leaves only a dimmer.
    return &dynamic_cast<CDimmerDoc*>(device)->m_aLoadProperties[i];
}
