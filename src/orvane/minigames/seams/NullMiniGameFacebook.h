// No social network: no friends to refresh.
#pragma once

#include "orvane/minigames/seams/IMiniGameFacebook.h"

namespace orvane {

class NullMiniGameFacebook : public IMiniGameFacebook {
public:
    using IMiniGameFacebook::IMiniGameFacebook;

    void init() override {}
    Promise<void> updateFriends() override { return Promise<void>::resolvedWith(); }
};

} // namespace orvane
