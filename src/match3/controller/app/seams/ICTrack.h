// What the app controller asks of the track controller: the zones half of "story/config". The
// story library implements it; NullCTrack stands in until it is there.
#pragma once

#include "orvane/utils/Value.h"

namespace match3 {

class ICTrack {
public:
    virtual ~ICTrack() = default;

    // {"zones": [{"id", "name", "height"}]}.
    virtual void setZonesData(const orvane::Value& zones) = 0;
    virtual void dispose() {}
};

} // namespace match3
