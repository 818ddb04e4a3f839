// Follows the lowest droppable item still to bring down, centring the view on it.
#pragma once

#include "match3/model/game/cameras/Camera.h"

namespace match3 {

class CameraDroppable : public Camera {
public:
    static constexpr std::string_view TYPE = "drop";

    explicit CameraDroppable(Game& game) : Camera(game, std::string(TYPE)) {}

    bool isValid() const override;
    GridRect& getViewport(GridRect& viewport) override;
};

} // namespace match3
