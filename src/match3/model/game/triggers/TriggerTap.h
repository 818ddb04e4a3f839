// Fires on a tap while the gem is alive and settled.
#pragma once

#include "match3/model/game/triggers/Trigger.h"

namespace match3 {

class TriggerTap : public Trigger {
public:
    explicit TriggerTap(Gem& gem) : Trigger(gem, PRIORITY_HIGH) {}

    bool check();
    const char* className() const override { return "TriggerTap"; }
};

} // namespace match3
