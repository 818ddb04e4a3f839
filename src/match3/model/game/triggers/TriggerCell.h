// Fires when the gem has settled, alive, on an exit cell (droppables).
#pragma once

#include "match3/model/game/triggers/Trigger.h"

namespace match3 {

class TriggerCell : public Trigger {
public:
    explicit TriggerCell(Gem& gem) : Trigger(gem) {}

    bool check();
    const char* className() const override { return "TriggerCell"; }
};

} // namespace match3
