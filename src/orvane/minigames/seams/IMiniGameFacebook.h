// What the shell and the game ask of the social-network controller: its set-up once the
// configuration is in, refreshing the member's friends, a request to friends the member picks, the
// player's own profile, and a share or a microblog post.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/multiplatform/facebook/FacebookFriend.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <optional>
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

    virtual const FacebookFriend& me() = 0;
    // The folder of the pictures shares show, and the version parameter their addresses carry.
    virtual std::string publicUrl() const = 0;
    virtual std::string publicParams() const = 0;
    // A post on the social network, to one friend when `to` is given; rejects when it is not shared.
    virtual Promise<Value> share(const std::string& type, const std::string& title, const std::string& message,
                                 const std::string& url, const std::string& picture,
                                 const std::optional<std::string>& to = std::nullopt,
                                 const std::optional<std::string>& ref = std::nullopt) = 0;
    virtual Promise<bool> tweet(const std::string& type, const std::string& message, const std::string& url) = 0;
};

} // namespace orvane
