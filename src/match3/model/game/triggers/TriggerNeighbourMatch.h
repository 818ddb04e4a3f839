// Fires when a neighbour dies in a match while the gem is alive and settled (boxes, blockers,
// creepers, wrappers).
#pragma once

#include "match3/model/game/triggers/Trigger.h"

namespace match3 {

class TriggerNeighbourMatch : public Trigger {
public:
    explicit TriggerNeighbourMatch(Gem& gem) : Trigger(gem) {}

    // The dying gem.
    Gem* neighbour = nullptr;

    bool check(Gem* dying);
    const char* className() const override { return "TriggerNeighbourMatch"; }
};

} // namespace match3
