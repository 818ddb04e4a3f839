// A power gem's swap detector: it fires on every swap, also into an empty cell.
#pragma once

#include "match3/model/game/triggers/TriggerSwap.h"

namespace match3 {

class TriggerSwapPowerful : public TriggerSwap {
public:
    using TriggerSwap::TriggerSwap;

    bool check(Gem* other) override {
        isTriggered = true;
        swappedWith = other;
        return isTriggered;
    }
    const char* className() const override { return "TriggerSwapPowerful"; }
};

} // namespace match3
