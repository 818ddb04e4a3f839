// The track: every zone of the story, and the zones the track view shows, lowest first.
#pragma once

#include "runtime/signal/Signal.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class TrackZone;

class Track {
public:
    // Dispatched by the editor after a zone's properties changed.
    rt::Signal<> signalChanged;
    // Sorted as text: "10" before "2".
    std::vector<std::string> zoneIds;
    // In the order added.
    std::vector<std::shared_ptr<TrackZone>> zones;
    std::vector<std::shared_ptr<TrackZone>> zonesDisplayed;

    void addZone(std::shared_ptr<TrackZone> zone);
    // Each zone added in turn, zoneIds sorted once: a long zone list costs no sort per zone.
    void addZones(std::vector<std::shared_ptr<TrackZone>> added);
    // The new id takes the old one's place in zoneIds, without a new sort.
    void setZoneId(TrackZone& zone, std::string id);
    std::shared_ptr<TrackZone> getZone(std::string_view zoneId) const;
    std::string getNewZoneId() const;
};

} // namespace match3
