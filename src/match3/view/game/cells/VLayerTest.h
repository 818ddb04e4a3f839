// The engine's plain layer: a 100-pixel square coloured by lives (dark green for a spreader).
#pragma once

#include "match3/view/game/cells/VLayer.h"

#include <array>
#include <cstdint>

namespace match3 {

class VLayerTest : public VLayer {
public:
    using VLayer::VLayer;

    static constexpr std::uint32_t SPREADER = 0x2C4C03;
    static constexpr std::array<std::uint32_t, 5> COLORS{0x9CE0FB, 0x9CE0FB, 0x26C2FF, 0x0099FF, 0x00156B};

    // The square's colour for the layer as it is now.
    std::uint32_t colour() const;
    std::shared_ptr<rt::Animatable> playPeel() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace match3
