/*
 * Sets up the mobile rating prompt with the caller's store id or, when none is given, the id held
 * in the settings.
 */
#include "orvane/multiplatform/rating/RatingAPIPlayStore.h"

#include "runtime/native/Settings.h"

namespace orvane {

RatingAPIPlayStore::RatingAPIPlayStore(std::optional<std::string> appId, std::shared_ptr<rt::NativeRater> rater,
                                       std::shared_ptr<rt::DeviceExtension> device)
    : RatingAPIMobile(appId ? std::move(*appId) : rt::Settings::shared().get(APP_ID_SETTING, ""), std::move(rater),
                      std::move(device)) {}

} // namespace orvane
