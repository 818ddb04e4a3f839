// The sign on the board of the cell a booster will hit while the player chooses it: the cell view-
// controller makes it on the first selection, shows it again on every later one, fades it when the
// target is confirmed and removes it when selection ends. The engine's sign is a translucent
// diamond.
#pragma once

#include "match3/view/game/VGameContainer.h"
#include "runtime/tween/Animatable.h"

#include <memory>

namespace match3 {

class Cell;
class VGrid;

class VCellSelector : public VGameContainer {
public:
    explicit VCellSelector(CGameRun& crun);

    std::shared_ptr<rt::DisplayObject> icon;
    Cell* cell = nullptr;
    unsigned mode = 0;
    VGrid* vgrid = nullptr;

    using VGameContainer::setup;
    // The icon made on the first call.
    virtual void setup(VGrid* vgrid, Cell* cell, unsigned mode);
    // To the cell's centre, then from half size and transparent to full size in 0.3 s.
    virtual std::shared_ptr<rt::Animatable> playShow();
    // To half size and transparent in 0.2 s, staying where it is.
    virtual std::shared_ptr<rt::Animatable> playHide();

protected:
    // Made once, at the first set-up.
    virtual std::shared_ptr<rt::DisplayObject> createIcon();
};

} // namespace match3
