// Fires when the gem is swapped with a live, settled gem that can be a combine partner.
#pragma once

#include "match3/model/game/triggers/Trigger.h"

namespace match3 {

class TriggerCombine : public Trigger {
public:
    explicit TriggerCombine(Gem& gem) : Trigger(gem, PRIORITY_HIGH) {}

    // The partner when fired.
    Gem* combinedWith = nullptr;

    virtual bool check(Gem* other);
    const char* className() const override { return "TriggerCombine"; }
};

} // namespace match3
