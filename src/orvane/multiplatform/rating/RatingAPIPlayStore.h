// The rating prompt of the Play Store build, for the store application id.
#pragma once

#include "orvane/multiplatform/rating/RatingAPIMobile.h"

#include <optional>

namespace orvane {

class RatingAPIPlayStore : public RatingAPIMobile {
public:
    // The setting that holds the store application id.
    static constexpr const char* APP_ID_SETTING = "storeAppId";

    // The id from the settings when none is given.
    explicit RatingAPIPlayStore(std::optional<std::string> appId = std::nullopt,
                                std::shared_ptr<rt::NativeRater> rater = rt::NativeRater::shared(),
                                std::shared_ptr<rt::DeviceExtension> device = rt::DeviceExtension::shared());
};

} // namespace orvane
