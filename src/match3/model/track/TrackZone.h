// A zone of the track: one place, 1440 pixels wide and `height` high, with its entities by id and by
// group, the initial state each entity came with and the zone document they are written back to.
#pragma once

#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class TrackEntity;

class TrackZone {
public:
    static constexpr unsigned DEFAULT_COLOR = 0xCCCCCC;
    static constexpr unsigned DEFAULT_HEIGHT = 1024;

    explicit TrackZone(std::string id = {}, std::string name = {}, unsigned height = 0);
    ~TrackZone();
    TrackZone(const TrackZone&) = delete;
    TrackZone& operator=(const TrackZone&) = delete;

    // Dispatched by the editor after it changed the colour, name or height.
    rt::Signal<> signalChanged;
    std::string id;
    std::string name;
    unsigned height = 0;
    unsigned color = DEFAULT_COLOR;
    // False until the zone document has been built into the zone; a zone is built once.
    bool isLoaded = false;
    // Left out of what the editor saves; never set by the game.
    bool isPlaceholder = false;
    // In the order added.
    std::vector<std::shared_ptr<TrackEntity>> entities;
    std::map<std::string, std::shared_ptr<TrackEntity>, std::less<>> entitiesById;

    void addEntity(std::shared_ptr<TrackEntity> entity);
    void removeEntity(const TrackEntity& entity);

    // name + "#" + the smallest n from 1 that no entity's id takes.
    std::string getAvailableId(std::string_view name) const;
    // The first entity of the list with that id.
    std::shared_ptr<TrackEntity> getEntity(std::string_view entityId) const;
    std::vector<std::shared_ptr<TrackEntity>> getEntitiesByGroup(std::string_view group) const;
    // An empty file group finds the entities whose id holds no "#".
    std::vector<std::shared_ptr<TrackEntity>> getEntitiesByGroupFile(std::string_view groupFile) const;
    // Every entity back to its initial state, moved down by the change in height, which becomes its
    // initial position: entities keep their distance to the bottom edge.
    void setHeight(unsigned newHeight);
    // Every entity back to its initial state; keys the initial state lacks keep their values.
    void restore();
    // Each group named by an entity, once.
    std::vector<std::string> getAllGroupsUsed() const;

    // {"id", "height", "color", "entities"}.
    orvane::Value toJSON() const;
};

} // namespace match3
