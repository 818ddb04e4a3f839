// Whether a power hitting the gem sets it off: always, unless the gem's own power refuses.
#pragma once

#include "match3/model/game/triggers/Trigger.h"

namespace match3 {

class PropertyPower;

class TriggerPower : public Trigger {
public:
    explicit TriggerPower(Gem& gem) : Trigger(gem) {}

    // The given power's gem.
    Gem* killedBy = nullptr;

    bool check(const PropertyPower* power);
    const char* className() const override { return "TriggerPower"; }
};

} // namespace match3
