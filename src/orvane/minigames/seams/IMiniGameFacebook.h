// What the shell asks of the social-network controller: its set-up once the configuration is in,
// and refreshing the member's friends.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"

namespace orvane {

class IMiniGameFacebook : public MiniGameController {
public:
    using MiniGameController::MiniGameController;

    virtual void init() = 0;
    virtual Promise<void> updateFriends() = 0;
};

} // namespace orvane
