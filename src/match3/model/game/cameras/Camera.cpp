/*
 * Builds the list of cameras and gives them a shared way to look up unfinished goals. Each camera
 * holds a copy of the same objective source and calls it anew on every query, so a goal that
 * succeeds drops out of the next answer.
 */
#include "match3/model/game/cameras/Camera.h"

#include "match3/model/game/cameras/CameraDroppable.h"
#include "match3/model/game/cameras/CameraGem.h"
#include "match3/model/game/cameras/CameraHidden.h"
#include "match3/model/game/cameras/CameraLayer.h"
#include "match3/model/game/cameras/CameraLayerSpread.h"
#include "match3/model/game/objectives/Objective.h"

#include <algorithm>

namespace match3 {

Camera::Camera(Game& g, std::string t) : type(std::move(t)), game(&g) {}

Camera::~Camera() = default;

orvane::Value Camera::toJSON() const {
    return type.empty() ? orvane::Value() : orvane::Value(type);
}

// Without a source the result is empty, so a camera that depends on goals is then not valid.
Camera::ObjectiveList Camera::pending(std::initializer_list<std::string_view> types) const {
    ObjectiveList out;
    if (!objectives)
        return out;
    for (Objective* objective : objectives())
        if (objective != nullptr && !objective->isSuccess() &&
            std::find(types.begin(), types.end(), objective->type) != types.end())
            out.push_back(objective);
    return out;
}

// The grid must be read first, since the section cameras cut their sections while being
// constructed. The spread camera precedes the layer one, which accepts spread goals as well, and
// the default is last because it is valid in any state.
std::vector<std::shared_ptr<Camera>> Camera::createCameras(Game& game, const ObjectiveSource& objectives) {
    std::vector<std::shared_ptr<Camera>> cameras{
        std::make_shared<CameraDroppable>(game), std::make_shared<CameraLayerSpread>(game),
        std::make_shared<CameraLayer>(game),     std::make_shared<CameraHidden>(game),
        std::make_shared<CameraGem>(game),       std::make_shared<Camera>(game),
    };
    for (auto& camera : cameras)
        camera->objectives = objectives;
    return cameras;
}

} // namespace match3
