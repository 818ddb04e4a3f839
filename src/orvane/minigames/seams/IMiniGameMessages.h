// The inbox controller's slot: the shell holds it and never disposes it. The community library fills it.
#pragma once

#include "orvane/minigames/MiniGameController.h"

namespace orvane {

class IMiniGameMessages : public MiniGameController {
public:
    using MiniGameController::MiniGameController;
};

} // namespace orvane
