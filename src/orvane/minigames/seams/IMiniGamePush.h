// What the shell asks of the push controller: planning the notifications at the end of the boot,
// the member's push switch, and a test notification.
#pragma once

#include "orvane/minigames/MiniGameController.h"

namespace orvane {

class IMiniGamePush : public MiniGameController {
public:
    using MiniGameController::MiniGameController;

    virtual void start() = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void test() = 0;
};

} // namespace orvane
