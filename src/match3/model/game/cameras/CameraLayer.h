// Shows the sections that still hold live layers of the goal's colour.
#pragma once

#include "match3/model/game/cameras/CameraSections.h"

namespace match3 {

class CameraLayer : public CameraSections {
public:
    static constexpr std::string_view TYPE = "layer";

    explicit CameraLayer(Game& game) : CameraSections(game, std::string(TYPE)) {}

    bool isValid() const override;
    bool hasObjectives(const GridRect& section) const override;
};

} // namespace match3
