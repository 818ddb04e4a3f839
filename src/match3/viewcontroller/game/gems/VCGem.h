// The gem view-controller of a board run, the only maker and recycler of gem views. This holds
// what the board's layer stack asks of it: a view for a gem, and taking a view back (off the
// stage and disposed).
#pragma once

#include "match3/controller/game/seams/IVCGem.h"
#include "match3/viewcontroller/game/VCGameController.h"

#include <memory>

namespace match3 {

class Gem;
class VGem;

class VCGem : public VCGameController<IVCGem> {
public:
    using VCGameController<IVCGem>::VCGameController;

    // Set up for the gem; isOnGrid for the board's own view of it.
    virtual std::shared_ptr<VGem> createVGem(Gem& gem, bool isOnGrid) = 0;
    virtual void recycleVGem(const std::shared_ptr<VGem>& vgem) = 0;
};

} // namespace match3
