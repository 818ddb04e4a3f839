// Fires when the gem is swapped with a live, settled gem that can set it off.
#pragma once

#include "match3/model/game/triggers/Trigger.h"

namespace match3 {

class TriggerSwap : public Trigger {
public:
    explicit TriggerSwap(Gem& gem) : Trigger(gem, PRIORITY_HIGH) {}

    // The other gem of the swap when fired.
    Gem* swappedWith = nullptr;

    virtual bool check(Gem* other);
    const char* className() const override { return "TriggerSwap"; }
};

} // namespace match3
