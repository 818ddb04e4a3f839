// Whether a booster may hit the gem: always.
#pragma once

#include "match3/model/game/triggers/Trigger.h"

namespace match3 {

class Booster;

class TriggerBooster : public Trigger {
public:
    explicit TriggerBooster(Gem& gem) : Trigger(gem) {}

    bool check(const Booster*) const { return true; }
    const char* className() const override { return "TriggerBooster"; }
};

} // namespace match3
