// The edition's placement of the game screen: the engine's first, then the HUD moved into the
// header bar at the top and the boosters row over the footer bar at the bottom, both bars
// stretched by the screen's margins.
#pragma once

#include "match3/view/game/games/layouts/LayoutVGameSmartphone.h"

namespace pwk {

class VGamePWK;

class LayoutVGameSmartphonePWK : public match3::LayoutVGameSmartphone {
public:
    explicit LayoutVGameSmartphonePWK(VGamePWK* vgamepwk);

    VGamePWK* const vgamepwk;

    void update(bool resize = false) override;
};

} // namespace pwk
