// The social network service of the Android store build.
#pragma once

#include "orvane/multiplatform/facebook/native/FacebookAPIMobile.h"

namespace orvane {

class FacebookAPIAndroid : public FacebookAPIMobile {
public:
    // The flag ends in a base constructor parameter without a name, so either value gives the same
    // service. Without a storage, the picture cache takes the shared record store's on first use.
    FacebookAPIAndroid(std::optional<std::string> appId, std::optional<std::string> appName = std::nullopt,
                       bool unused = true, std::optional<std::string> graphPrefix = std::nullopt,
                       std::shared_ptr<rt::SocialLogin> extension = rt::SocialLogin::shared(),
                       std::optional<rt::AppStorage> storage = std::nullopt);
};

} // namespace orvane
