// What the shell asks of the social-network controller: its set-up once the configuration is in,
// refreshing the member's friends, and a request to friends the member picks.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <string>

namespace orvane {

class IMiniGameFacebook : public MiniGameController {
public:
    using MiniGameController::MiniGameController;

    virtual void init() = 0;
    virtual Promise<void> updateFriends() = 0;
    // The friend picker, then a request of that type with the message to the friends picked;
    // settles with the request.
    virtual Promise<Value> showSendRequest(const std::string& type, const std::string& message) = 0;
};

} // namespace orvane
