// No social network: no friends to refresh, none to send a request to.
#pragma once

#include "orvane/Err.h"
#include "orvane/minigames/seams/IMiniGameFacebook.h"

namespace orvane {

class NullMiniGameFacebook : public IMiniGameFacebook {
public:
    using IMiniGameFacebook::IMiniGameFacebook;

    void init() override {}
    Promise<void> updateFriends() override { return Promise<void>::resolvedWith(); }
    Promise<Value> showSendRequest(const std::string&, const std::string&) override {
        return Promise<Value>::rejectedWith(Reason(Err::CANCELLED));
    }
};

} // namespace orvane
