// The install-attribution provider: the hub's parameters become callback parameters, and an event
// or revenue is sent by its token when the table has one for its key. Nothing here reaches the caller.
#pragma once

#include "orvane/log/Log.h"
#include "orvane/multiplatform/analytics/AnalyticsService.h"
#include "runtime/native/Attribution.h"
#include "runtime/native/Settings.h"

#include <memory>
#include <optional>
#include <string>

namespace orvane {

class AnalyticsServiceAttribution : public AnalyticsService {
public:
    static constexpr const char* ENVIRONMENT = "production";
    static constexpr const char* CURRENCY = "EUR";
    // Settings of the deployment; the service's log level is "off" unless set.
    static constexpr const char* APP_TOKEN_SETTING = "attributionAppToken";
    static constexpr const char* EVENT_TOKENS_SETTING = "attributionEventTokens";
    static constexpr const char* APP_SECRET_SETTING = "attributionAppSecret";
    static constexpr const char* LOG_LEVEL_SETTING = "attributionLogLevel";

    // eventTokens: event key -> token (an object; anything else is taken as none). appSecret: five
    // unsigned 32-bit numbers, the secret id first. Configures and starts the service; a failure is
    // logged and the provider stays usable.
    AnalyticsServiceAttribution(const std::string& appToken, const Value& eventTokens, const Value& appSecret = nullptr,
                                std::shared_ptr<rt::Attribution> attribution = rt::Attribution::shared(),
                                const rt::Settings& settings = rt::Settings::shared());

    // The provider of the settings: the token table is a JSON object of texts and the secret a JSON
    // array of five numbers. A missing app token or a malformed value throws std::runtime_error
    // naming the setting, never its value.
    static std::shared_ptr<AnalyticsServiceAttribution>
    fromSettings(const rt::Settings& settings = rt::Settings::shared(),
                 std::shared_ptr<rt::Attribution> attribution = rt::Attribution::shared());

    void addParameter(const std::string& name, const Value& value) override;
    void trackEvent(const std::string& category, const std::string& name, const Value& data = nullptr) override;
    void trackRevenue(const std::string& type, double cents, const Value& data = nullptr) override;

    // The attribution key of a report: category + "_" + name; a level's "-" become "_" so that the
    // level-won events find the table's level keys.
    static std::string eventKey(const std::string& category, const std::string& name);

private:
    std::optional<std::string> tokenFor(const std::string& key) const;
    static Log& log();

    Value eventTokens_;
    std::shared_ptr<rt::Attribution> attribution_;
};

} // namespace orvane
