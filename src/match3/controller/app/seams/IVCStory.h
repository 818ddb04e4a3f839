// What the app controller asks of the story player: playing on from the player's progress. The
// story views implement it; NullVCStory stands in.
#pragma once

#include "orvane/promise/Promise.h"

namespace match3 {

class IVCStory {
public:
    virtual ~IVCStory() = default;

    // Plays a finished but unseen paragraph of the player, if any.
    virtual orvane::Promise<void> playOn() = 0;
    virtual void dispose() {}
};

} // namespace match3
