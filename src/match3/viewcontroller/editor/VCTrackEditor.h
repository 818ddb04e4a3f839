// The editor's track view-controller: the game's, which also makes the zone it travels to the
// editor's selected zone.
#pragma once

#include "match3/viewcontroller/story/VCTrack.h"

namespace match3 {

class VCTrackEditor : public VCTrack {
public:
    using VCTrack::VCTrack;

    // The base travel; its zone view becomes the track editor's selected zone.
    ZonePromise goToZoneView(const std::string& id, double time = 2) override;
};

} // namespace match3
