// The ranking controller's slot: the game object only disposes it. The community library fills it.
#pragma once

#include "orvane/minigames/MiniGameController.h"

namespace orvane {

class IMiniGameRanking : public MiniGameController {
public:
    using MiniGameController::MiniGameController;
};

} // namespace orvane
