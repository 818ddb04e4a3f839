// Shows the sections that still have enabled cells without a layer to spread onto.
#pragma once

#include "match3/model/game/cameras/CameraSections.h"

namespace match3 {

class CameraLayerSpread : public CameraSections {
public:
    static constexpr std::string_view TYPE = "layerSpread";

    explicit CameraLayerSpread(Game& game) : CameraSections(game, std::string(TYPE)) {}

    bool isValid() const override;
    bool hasObjectives(const GridRect& section) const override;
};

} // namespace match3
