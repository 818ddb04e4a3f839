// What the app controller asks of the episodes controller at start-up: the episodes configuration
// and the player's progress in it. The level flow implements it; NullCEpisodes stands in.
#pragma once

#include "orvane/utils/Value.h"

namespace match3 {

class ICEpisodes {
public:
    virtual ~ICEpisodes() = default;

    // The value of "episodes/config".
    virtual void setConfigData(const orvane::Value& config) = 0;
    virtual void setupCurrentProgress() = 0;
    virtual void dispose() {}
};

} // namespace match3
