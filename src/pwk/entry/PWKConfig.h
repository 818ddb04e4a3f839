// The edition's outside-service identifiers and secrets and the game server's addresses, read from
// the program's settings table. Nothing is built in: a missing or malformed setting stops the start
// naming the setting, never its value, and no value is ever logged.
#pragma once

#include "orvane/utils/Value.h"

#include <stdexcept>
#include <string>

namespace rt {
class Settings;
}

namespace pwk {

// Names the setting only.
class SettingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PWKConfig {
    static constexpr const char* STORE_APP_ID = "storeAppId";
    static constexpr const char* STORE_PUBLIC_KEY = "billingPublicKey";
    static constexpr const char* PUSH_SENDER_ID = "pushSenderId";
    static constexpr const char* SOCIAL_APP_ID = "socialAppId";
    static constexpr const char* SOCIAL_NAMESPACE = "socialNamespace";
    static constexpr const char* SOCIAL_GRAPH_PREFIX = "socialGraphPrefix";
    static constexpr const char* WEB_ANALYTICS_ID = "webAnalyticsTrackingId";
    static constexpr const char* ATTRIBUTION_ID = "attributionAppToken";
    static constexpr const char* ATTRIBUTION_TOKENS = "attributionEventTokens";
    static constexpr const char* ATTRIBUTION_SECRET = "attributionAppSecret";
    static constexpr const char* ANALYTICS_APP_KEY = "analyticsAppKey";
    static constexpr const char* REST_URL = "restUrl";
    static constexpr const char* CONFIG_URL = "configUrl";
    static constexpr const char* ASSETS_URL = "remoteAssetsUrl";

    std::string storeAppId;
    std::string storePublicKey;
    std::string pushSenderId;
    std::string socialAppId;
    std::string socialNamespace;
    std::string socialGraphPrefix;
    std::string webAnalyticsId;
    std::string attributionId;
    // Event key -> token, and the five numbers of the app secret.
    orvane::Value attributionTokens;
    orvane::Value attributionSecret;
    std::string analyticsAppKey;
    std::string restUrl;
    std::string configUrl;
    std::string remoteAssetsUrl;

    // Every setting above; throws SettingError for the first one missing or malformed. The
    // addresses must be https, or plain http to this machine.
    static PWKConfig fromSettings(const rt::Settings& settings);
    // The same check for one address, for the command line's server.
    static void checkEndpoint(const std::string& name, const std::string& url);
};

} // namespace pwk
