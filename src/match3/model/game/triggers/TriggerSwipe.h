// A chain of same-coloured neighbours drawn by a swipe; no gem of this game is given one.
#pragma once

#include "match3/model/game/triggers/Trigger.h"

#include <vector>

namespace match3 {

class TriggerSwipe : public Trigger {
public:
    explicit TriggerSwipe(Gem& gem) : Trigger(gem) {}

    std::vector<Gem*> swipedAll;

    // A settled gem of the same colour less than 1.5 cells away, diagonals included.
    bool isChainable(const Gem* chain) const;
    const char* className() const override { return "TriggerSwipe"; }
};

} // namespace match3
