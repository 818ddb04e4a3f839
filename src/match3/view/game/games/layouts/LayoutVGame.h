// The base of the game screen's layouts: bound to its screen, which it places on every resize; it
// places nothing of its own and creates nothing.
#pragma once

#include "orvane/scene/layouts/Layout.h"

namespace match3 {

class VGame;

class LayoutVGame : public orvane::Layout {
public:
    explicit LayoutVGame(VGame* vgame);

    VGame* const vgame;

    // The flag is not used.
    void update(bool resize = false) override;
};

} // namespace match3
