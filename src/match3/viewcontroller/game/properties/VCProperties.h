// The property view-controller of a board run: nothing beyond the base; the gem view-controller
// makes the property views.
#pragma once

#include "match3/controller/game/seams/IVCProperties.h"
#include "match3/viewcontroller/game/VCGameController.h"

namespace match3 {

class VCProperties : public VCGameController<IVCProperties> {
public:
    using VCGameController<IVCProperties>::VCGameController;
};

} // namespace match3
