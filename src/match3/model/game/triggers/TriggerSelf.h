// Always fired: the gem resolves itself as soon as a scan finds it (collectibles).
#pragma once

#include "match3/model/game/triggers/Trigger.h"

namespace match3 {

class TriggerSelf : public Trigger {
public:
    explicit TriggerSelf(Gem& gem) : Trigger(gem) { isTriggered = true; }

    bool check() const { return isTriggered; }
    const char* className() const override { return "TriggerSelf"; }
};

} // namespace match3
