// What the app controller asks of the track controller: the zones half of "story/config" and the
// track it holds. The
// story library implements it; NullCTrack stands in until it is there.
#pragma once

#include "orvane/utils/Value.h"

#include <memory>

namespace match3 {

class Track;

class ICTrack {
public:
    virtual ~ICTrack() = default;

    // {"zones": [{"id", "name", "height"}]}.
    virtual void setZonesData(const orvane::Value& zones) = 0;
    // The track the main screen's track view shows; none without a track.
    virtual std::shared_ptr<Track> getTrack() const { return nullptr; }
    virtual void dispose() {}
};

} // namespace match3
