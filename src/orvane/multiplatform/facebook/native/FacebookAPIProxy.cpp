/*
 * Passes the app id, app name and graph prefix on to FacebookAPI and adds no state or behaviour.
 */
#include "orvane/multiplatform/facebook/native/FacebookAPIProxy.h"

namespace orvane {

FacebookAPIProxy::FacebookAPIProxy(std::optional<std::string> appId, std::optional<std::string> appName,
                                   std::optional<std::string> graphPrefix)
    : FacebookAPI(std::move(appId), std::move(appName), std::move(graphPrefix)) {}

} // namespace orvane
