// Shows the sections that still hold gems that count for the gem goal.
#pragma once

#include "match3/model/game/cameras/CameraSections.h"

namespace match3 {

class CameraGem : public CameraSections {
public:
    static constexpr std::string_view TYPE = "gem";

    explicit CameraGem(Game& game) : CameraSections(game, std::string(TYPE)) {}

    bool isValid() const override;
    bool hasObjectives(const GridRect& section) const override;
};

} // namespace match3
