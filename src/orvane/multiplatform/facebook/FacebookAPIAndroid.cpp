/*
 * Hands its arguments on to FacebookAPIMobile and adds no behaviour of its own, so logins, dialogs
 * and the picture cache all run in the base class.
 */
#include "orvane/multiplatform/facebook/FacebookAPIAndroid.h"

namespace orvane {

FacebookAPIAndroid::FacebookAPIAndroid(std::optional<std::string> appId, std::optional<std::string> appName,
                                       bool unused, std::optional<std::string> graphPrefix,
                                       std::shared_ptr<rt::SocialLogin> extension,
                                       std::optional<rt::AppStorage> storage)
    : FacebookAPIMobile(std::move(appId), std::move(appName), unused, std::move(graphPrefix), std::move(extension),
                        std::move(storage)) {}

} // namespace orvane
