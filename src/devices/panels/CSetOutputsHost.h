#pragma once

// What the set-outputs dialogs ask of the panel form that opened them, once they have
// changed outputs of its panel. The relay and dimmer panel forms implement it.
class CSetOutputsHost {
public:
    virtual ~CSetOutputsHost() = default;

    // Refills the form's output rows from the panel document.
    virtual void RebuildOutputRows() = 0;
    // Recounts the panel and shows its statistics (relay panel) or space count (dimmer panel).
    virtual void UpdateOutputCounts() = 0;
    // Warns about a relay type picked in the type list, the way the form itself warns
    // (CRelayDoc::CheckObsoleteRelayType); forms without such a warning keep the default.
    virtual void CheckObsoleteRelayType(int /*type*/) {}
};
