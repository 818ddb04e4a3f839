/*
 * Keeps the zones in the order added beside a sorted list of their ids. The two lists are filled
 * together, so zones should enter through addZone or addZones and be renamed through setZoneId.
 */
#include "match3/model/track/Track.h"

#include "match3/model/story/StoryIds.h"
#include "match3/model/track/TrackZone.h"

#include <algorithm>
#include <stdexcept>

namespace match3 {

void Track::addZone(std::shared_ptr<TrackZone> zone) {
    if (!zone)
        throw std::logic_error("Track.addZone: null zone");
    // The id is read before the move on the next line, which leaves the pointer null.
    zoneIds.push_back(zone->id);
    zones.push_back(std::move(zone));
    std::sort(zoneIds.begin(), zoneIds.end());
}

void Track::addZones(std::vector<std::shared_ptr<TrackZone>> added) {
    // The whole list is checked before the first zone is added, so a null in it leaves the track
    // unchanged.
    for (const auto& zone : added)
        if (!zone)
            throw std::logic_error("Track.addZones: null zone");
    zoneIds.reserve(zoneIds.size() + added.size());
    zones.reserve(zones.size() + added.size());
    for (auto& zone : added) {
        zoneIds.push_back(zone->id);
        zones.push_back(std::move(zone));
    }
    std::sort(zoneIds.begin(), zoneIds.end());
}

void Track::setZoneId(TrackZone& zone, std::string id) {
    // Searches by the old id, so the zone itself is renamed last. If the list lacks the old id,
    // only the zone changes.
    const auto found = std::find(zoneIds.begin(), zoneIds.end(), zone.id);
    if (found != zoneIds.end())
        *found = id;
    zone.id = std::move(id);
}

std::shared_ptr<TrackZone> Track::getZone(std::string_view zoneId) const {
    const auto found = std::find_if(zones.begin(), zones.end(), [&](const auto& z) { return z->id == zoneId; });
    return found != zones.end() ? *found : nullptr;
}

std::string Track::getNewZoneId() const {
    StoryIds ids;
    for (const auto& zone : zones)
        ids.add(zone->id);
    return ids.next();
}

} // namespace match3
