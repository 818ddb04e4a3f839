/*
 * Turns the settings table into a filled PWKConfig, or throws SettingError at the first value that
 * fails. Plain texts go through one lookup that insists on a value; structured ones are parsed on
 * top of that lookup and then checked for shape. The three addresses are judged last, by the same
 * check that is open to other callers.
 */
#include "pwk/entry/PWKConfig.h"

#include "orvane/communication/Http.h"
#include "runtime/native/Settings.h"

#include <nlohmann/json.hpp>

namespace pwk {

namespace {

// An empty text counts as missing, so a setting left blank stops the start just like an absent
// one.
std::string required(const rt::Settings& settings, const char* name) {
    const auto value = settings.get(name);
    if (!value || value->empty())
        throw SettingError(std::string("setting ") + name + ": missing");
    return *value;
}

orvane::Value json(const rt::Settings& settings, const char* name) {
    // The false argument turns parse exceptions off, so malformed text comes back as a discarded
    // value. The library's own message, which can quote the input, therefore never reaches the
    // error.
    orvane::Value value = orvane::Value::parse(required(settings, name), nullptr, false);
    if (value.is_discarded())
        throw SettingError(std::string("setting ") + name + ": not valid JSON");
    return value;
}

} // namespace

void PWKConfig::checkEndpoint(const std::string& name, const std::string& url) {
    switch (orvane::Http::urlPolicy(url)) {
    case orvane::Http::UrlPolicy::Allowed:
        return;
    case orvane::Http::UrlPolicy::Insecure:
        throw SettingError(name + ": plain http is allowed to this machine only; use https");
    // Leaves the switch for the throw below it, which is also where a value outside the three
    // cases would end.
    case orvane::Http::UrlPolicy::Invalid:
        break;
    }
    throw SettingError(name + ": not a valid address");
}

PWKConfig PWKConfig::fromSettings(const rt::Settings& settings) {
    PWKConfig config;
    config.storeAppId = required(settings, STORE_APP_ID);
    config.storePublicKey = required(settings, STORE_PUBLIC_KEY);
    config.pushSenderId = required(settings, PUSH_SENDER_ID);
    config.socialAppId = required(settings, SOCIAL_APP_ID);
    config.socialNamespace = required(settings, SOCIAL_NAMESPACE);
    config.socialGraphPrefix = required(settings, SOCIAL_GRAPH_PREFIX);
    config.webAnalyticsId = required(settings, WEB_ANALYTICS_ID);
    config.attributionId = required(settings, ATTRIBUTION_ID);
    config.attributionTokens = json(settings, ATTRIBUTION_TOKENS);
    if (!config.attributionTokens.is_object())
        throw SettingError(std::string("setting ") + ATTRIBUTION_TOKENS + ": not an object");
    // An empty object passes; {"start": 5} throws and names the key "start", not its value.
    for (const auto& [key, token] : config.attributionTokens.items())
        if (!token.is_string())
            throw SettingError(std::string("setting ") + ATTRIBUTION_TOKENS + ": the token of " + key +
                               " is not a text");
    config.attributionSecret = json(settings, ATTRIBUTION_SECRET);
    if (!config.attributionSecret.is_array() || config.attributionSecret.size() != 5)
        throw SettingError(std::string("setting ") + ATTRIBUTION_SECRET + ": not a list of five numbers");
    // Negative numbers and fractions are refused too: -1 and 2.0 are not stored as unsigned.
    for (const auto& number : config.attributionSecret)
        if (!number.is_number_unsigned())
            throw SettingError(std::string("setting ") + ATTRIBUTION_SECRET + ": not a list of five numbers");
    config.analyticsAppKey = required(settings, ANALYTICS_APP_KEY);
    config.restUrl = required(settings, REST_URL);
    config.configUrl = required(settings, CONFIG_URL);
    config.remoteAssetsUrl = required(settings, ASSETS_URL);
    // Runs after all the settings are read, so a missing configUrl is reported before a malformed
    // restUrl.
    checkEndpoint(std::string("setting ") + REST_URL, config.restUrl);
    checkEndpoint(std::string("setting ") + CONFIG_URL, config.configUrl);
    checkEndpoint(std::string("setting ") + ASSETS_URL, config.remoteAssetsUrl);
    return config;
}

} // namespace pwk
