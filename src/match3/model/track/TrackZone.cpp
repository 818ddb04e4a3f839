/*
 * Keeps a zone's entities in two places, a list in the order added and a map by id, and writes
 * them out as a zone document. addEntity() and removeEntity() keep both in step with the entity's
 * back pointer to its zone, so entities should come and go through them. The height change relies
 * on the initial state stored in each entity: restore, shift, then store the position again.
 */
#include "match3/model/track/TrackZone.h"

#include "match3/model/story/StoryJSON.h"
#include "match3/model/track/TrackEntity.h"

#include <algorithm>
#include <stdexcept>

namespace match3 {

using orvane::Value;

TrackZone::TrackZone(std::string id, std::string name, unsigned height)
    : id(std::move(id)), name(std::move(name)), height(height) {}

// Entities are shared and can outlive the zone, so their back pointers are cleared. One that has
// since been added to another zone keeps its newer pointer.
TrackZone::~TrackZone() {
    for (const auto& entity : entities)
        if (entity->zone == this)
            entity->zone = nullptr;
}

void TrackZone::addEntity(std::shared_ptr<TrackEntity> entity) {
    if (!entity)
        throw std::logic_error("TrackZone.addEntity: null entity");
    entity->zone = this;
    // A second entity under a taken id replaces the map entry, while the list keeps both.
    entitiesById[entity->id] = entity;
    entities.push_back(std::move(entity));
}

void TrackZone::removeEntity(const TrackEntity& entity) {
    // Another entity entered under the same id keeps its entry.
    const auto byId = entitiesById.find(entity.id);
    // Compared by address, not by id. The list still holds its own reference, so the entity stays
    // alive until the erase at the end.
    if (byId != entitiesById.end() && byId->second.get() == &entity)
        entitiesById.erase(byId);
    const auto found =
        std::find_if(entities.begin(), entities.end(), [&](const auto& e) { return e.get() == &entity; });
    if (found == entities.end())
        return;
    if ((*found)->zone == this)
        (*found)->zone = nullptr;
    entities.erase(found);
}

std::string TrackZone::getAvailableId(std::string_view name) const {
    // Gaps are filled: with "tree#1" and "tree#3" taken, "tree" gives "tree#2".
    for (unsigned long long n = 1;; ++n) {
        std::string candidate = std::string(name) + "#" + std::to_string(n);
        if (!entitiesById.contains(candidate))
            return candidate;
    }
}

std::shared_ptr<TrackEntity> TrackZone::getEntity(std::string_view entityId) const {
    const auto found = std::find_if(entities.begin(), entities.end(), [&](const auto& e) { return e->id == entityId; });
    return found != entities.end() ? *found : nullptr;
}

std::vector<std::shared_ptr<TrackEntity>> TrackZone::getEntitiesByGroup(std::string_view group) const {
    std::vector<std::shared_ptr<TrackEntity>> out;
    for (const auto& entity : entities)
        if (entity->inGroup(group))
            out.push_back(entity);
    return out;
}

std::vector<std::shared_ptr<TrackEntity>> TrackZone::getEntitiesByGroupFile(std::string_view groupFile) const {
    std::vector<std::shared_ptr<TrackEntity>> out;
    for (const auto& entity : entities)
        if (entity->groupFile() == groupFile)
            out.push_back(entity);
    return out;
}

void TrackZone::setHeight(unsigned newHeight) {
    // Signed, because a shrinking zone needs a negative shift: from 1024 to 1200 a y of 500
    // becomes 676, from 1200 to 1024 a y of 676 becomes 500.
    const long long delta = static_cast<long long>(newHeight) - static_cast<long long>(height);
    if (delta != 0) {
        for (const auto& entity : entities) {
            // Restored first, so that a y changed during play does not end up in the initial
            // position.
            entity->restore();
            if (!entity->state.is_object())
                entity->state = Value::object();
            Value& y = entity->state["y"];
            // A y that is no number (a broken document) is left as it is.
            if (y.is_null())
                y = StoryJSON::write(static_cast<double>(delta));
            else if (y.is_number())
                y = StoryJSON::write(y.get<double>() + static_cast<double>(delta));
            entity->backupPosition();
        }
    }
    height = newHeight;
}

void TrackZone::restore() {
    for (const auto& entity : entities)
        entity->restore();
}

std::vector<std::string> TrackZone::getAllGroupsUsed() const {
    std::vector<std::string> out;
    for (const auto& entity : entities)
        if (entity->groups)
            for (const std::string& group : *entity->groups)
                if (std::find(out.begin(), out.end(), group) == out.end())
                    out.push_back(group);
    return out;
}

Value TrackZone::toJSON() const {
    Value list = Value::array();
    for (const auto& entity : entities)
        list.push_back(entity->toJSON());
    return Value{{"id", id}, {"height", height}, {"color", color}, {"entities", std::move(list)}};
}

} // namespace match3
