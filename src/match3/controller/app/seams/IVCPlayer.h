// What the meta-game asks of the player's view-controller: the lives dialog, where lives are
// bought or asked for. The main screen's view-controllers implement it; NullVCPlayer stands in.
#pragma once

#include "match3/viewcontroller/VCController.h"
#include "orvane/promise/Promise.h"

namespace match3 {

class IVCPlayer : public VCController {
public:
    using VCController::VCController;

    // Settles when the dialog has left the screen; rejects when it cannot be shown.
    virtual orvane::Promise<void> showLives() = 0;
};

} // namespace match3
