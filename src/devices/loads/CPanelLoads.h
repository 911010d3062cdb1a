#pragma once

class CBusItemDoc;
struct CLoadProperties;

// The loads of relay, breaker and dimmer panels, each with its load-property record.
class CPanelLoads {
public:
    // The relays in use of a relay panel, the positions of a breaker panel or the outputs of
    // a dimmer panel (at most 8); 0 for any other device.
    static int Count(const CBusItemDoc* device);
    // The record of one load, 0-based; none at or beyond Count.
    static CLoadProperties* Record(CBusItemDoc* device, int load);
};
