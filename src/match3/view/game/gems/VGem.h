// The view of one gem, base of every gem skin. This holds what the board's layer stack reads and
// sets on a gem view: its draw layer, the per-frame placement and update, the flag of a view that
// removes itself, and the board it stands on.
#pragma once

#include "match3/view/game/grids/IVGridElement.h"
#include "orvane/scene/containers/Container.h"

namespace match3 {

class VGame;
class VGrid;

class VGem : public orvane::Container, public IVGridElement {
public:
    // The layer stack also calls update every frame.
    bool isUpdateable = false;
    // The view recycles itself at the end of its death; the layer stack then only forgets it.
    bool isRemoveInProgress = false;
    // Draw order in the board's gem layer, higher above.
    unsigned layer = 0;
    // Set by the layer stack for views on the board.
    VGame* vgame = nullptr;
    VGrid* vgrid = nullptr;

    // Places the view at its gem's model position, once per frame on the board.
    virtual void updatePosition() = 0;
    virtual void update(double elapsed) { (void)elapsed; }
};

} // namespace match3
