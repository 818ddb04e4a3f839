#include "match3/model/track/TrackZone.h"

#include "match3/model/track/TrackEntity.h"

#include <algorithm>
#include <stdexcept>

namespace match3 {

TrackZone::~TrackZone() {
    for (const auto& entity : entities)
        if (entity->zone == this)
            entity->zone = nullptr;
}

void TrackZone::addEntity(std::shared_ptr<TrackEntity> entity) {
    if (!entity)
        throw std::logic_error("TrackZone.addEntity: null entity");
    entity->zone = this;
    entities.push_back(std::move(entity));
}

void TrackZone::removeEntity(const TrackEntity& entity) {
    const auto found =
        std::find_if(entities.begin(), entities.end(), [&](const auto& e) { return e.get() == &entity; });
    if (found == entities.end())
        return;
    if ((*found)->zone == this)
        (*found)->zone = nullptr;
    entities.erase(found);
}

} // namespace match3
