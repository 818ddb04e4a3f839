// The step between the plain social network service and its native implementations.
#pragma once

#include "orvane/multiplatform/facebook/FacebookAPI.h"

namespace orvane {

class FacebookAPIProxy : public FacebookAPI {
public:
    explicit FacebookAPIProxy(std::optional<std::string> appId, std::optional<std::string> appName = std::nullopt,
                              std::optional<std::string> graphPrefix = std::nullopt);
};

} // namespace orvane
