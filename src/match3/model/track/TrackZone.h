// A zone of the track: one place, 1440 pixels wide and `height` high, with its entities.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace match3 {

class TrackEntity;

class TrackZone {
public:
    TrackZone() = default;
    ~TrackZone();
    TrackZone(const TrackZone&) = delete;
    TrackZone& operator=(const TrackZone&) = delete;

    std::string id;
    std::string name;
    unsigned height = 0;
    // In the order added.
    std::vector<std::shared_ptr<TrackEntity>> entities;

    void addEntity(std::shared_ptr<TrackEntity> entity);
    void removeEntity(const TrackEntity& entity);
};

} // namespace match3
