// A camera rule: whether it applies now and where it wants the viewport. The game's cameras are
// asked in a fixed order; the default one (no type) always applies and leaves the viewport be.
#pragma once

#include "match3/model/game/GridRect.h"
#include "orvane/utils/Value.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class Game;
class Objective;

class Camera {
public:
    // The level's objectives, in the game's order.
    using ObjectiveList = std::vector<Objective*>;
    using ObjectiveSource = std::function<ObjectiveList()>;

    explicit Camera(Game& game, std::string type = {});
    virtual ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    std::string type;
    Game* game;
    // Where the objectives are read from; set by whoever builds the cameras.
    ObjectiveSource objectives;

    virtual bool isValid() const { return true; }
    // The wanted viewport; may change and return the one it is given.
    virtual GridRect& getViewport(GridRect& viewport) { return viewport; }
    virtual orvane::Value toJSON() const;

    // The six cameras every level gets, in the order they are asked.
    static std::vector<std::shared_ptr<Camera>> createCameras(Game& game, const ObjectiveSource& objectives);

protected:
    // The objectives of one of these types that are not in success, in the game's order.
    ObjectiveList pending(std::initializer_list<std::string_view> types) const;
};

} // namespace match3
