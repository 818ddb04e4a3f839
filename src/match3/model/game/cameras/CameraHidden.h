// Shows the sections that still hold hidden shapes of the goal's type.
#pragma once

#include "match3/model/game/cameras/CameraSections.h"

namespace match3 {

class CameraHidden : public CameraSections {
public:
    static constexpr std::string_view TYPE = "hidden";

    explicit CameraHidden(Game& game) : CameraSections(game, std::string(TYPE)) {}

    bool isValid() const override;
    bool hasObjectives(const GridRect& section) const override;
};

} // namespace match3
