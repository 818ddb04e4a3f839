/*
 * Forwards parameters and reports to the attribution extension, sending only those events for
 * which the token table has an entry. fromSettings checks the settings strictly and throws, while
 * the constructor logs a failed start and leaves an object that can still be called. Afterwards an
 * event's key is built, looked up through tokenFor and sent by its token. Exceptions from the
 * extension are caught and logged in each reporting method.
 */
#include "orvane/multiplatform/analytics/services/AnalyticsServiceAttribution.h"

#include "orvane/utils/StringUtils.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace orvane {

namespace {

// Null means that no secret is configured and is valid; any other value must be a complete list,
// since a partial one throws.
std::optional<std::array<std::uint32_t, 5>> secretOf(const Value& secret) {
    if (secret.is_null())
        return std::nullopt;
    if (!secret.is_array() || secret.size() != 5)
        throw std::invalid_argument("the app secret is not a list of five numbers");
    std::array<std::uint32_t, 5> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Value& part = secret[i];
        // The type is tested before the number is read, and the range before it is narrowed:
        // 4294967295 is the largest part accepted, while 4294967296 would wrap to 0 in the cast.
        if (!part.is_number_integer() || part.get<std::int64_t>() < 0 ||
            part.get<std::int64_t>() > std::numeric_limits<std::uint32_t>::max())
            throw std::invalid_argument("the app secret holds a part that is not a 32-bit unsigned number");
        parts[i] = static_cast<std::uint32_t>(part.get<std::int64_t>());
    }
    return parts;
}

// An absent setting gives null, which the callers take as not configured; an empty text is present
// but not JSON, so it throws.
Value parseSetting(const rt::Settings& settings, const char* name) {
    const auto text = settings.get(name);
    if (!text)
        return nullptr;
    try {
        return Value::parse(*text);
    } catch (const std::exception&) {
        // The parser's own message is dropped, because it may quote part of the setting's text.
        throw std::runtime_error(std::string("setting ") + name + ": not JSON");
    }
}

} // namespace

AnalyticsServiceAttribution::AnalyticsServiceAttribution(const std::string& appToken, const Value& eventTokens,
                                                         const Value& appSecret,
                                                         std::shared_ptr<rt::Attribution> attribution,
                                                         const rt::Settings& settings)
    : eventTokens_(eventTokens.is_object() ? eventTokens : Value::object()), attribution_(std::move(attribution)) {
    try {
        // Thrown inside the try, so a missing extension ends as a log line like any other failed
        // start. attribution_ then stays null, which the reporting methods check.
        if (!attribution_)
            throw std::runtime_error("no attribution extension");
        rt::Attribution::Config config;
        config.appToken = appToken;
        config.environment = ENVIRONMENT;
        // Off unless the deployment asks: the service's own log may carry the tokens.
        if (auto level = settings.get(LOG_LEVEL_SETTING); level && !level->empty())
            config.logLevel = std::move(*level);
        // A malformed secret throws here, before start, so the service is not started with a wrong
        // one.
        config.secret = secretOf(appSecret);
        attribution_->start(config);
    } catch (const std::exception& error) {
        log().error("initialize failed", error.what());
    } catch (...) {
        log().error("initialize failed");
    }
}

std::shared_ptr<AnalyticsServiceAttribution>
AnalyticsServiceAttribution::fromSettings(const rt::Settings& settings, std::shared_ptr<rt::Attribution> attribution) {
    // Everything is checked before the provider is built, because the constructor would only log a
    // bad secret and would take a table that is not an object as empty.
    const auto appToken = settings.get(APP_TOKEN_SETTING);
    if (!appToken || appToken->empty())
        throw std::runtime_error(std::string("setting ") + APP_TOKEN_SETTING + ": missing");
    Value tokens = parseSetting(settings, EVENT_TOKENS_SETTING);
    if (!tokens.is_null()) {
        if (!tokens.is_object())
            throw std::runtime_error(std::string("setting ") + EVENT_TOKENS_SETTING + ": not an object");
        for (const auto& [key, token] : tokens.items()) {
            // The error names the event key but not the token.
            if (!token.is_string())
                throw std::runtime_error(std::string("setting ") + EVENT_TOKENS_SETTING + ": the token of " + key +
                                         " is not a text");
        }
    }
    Value secret = parseSetting(settings, APP_SECRET_SETTING);
    try {
        // Run only for its checks; the constructor converts the secret again. The catch puts the
        // setting's name in front of the message.
        secretOf(secret);
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(std::string("setting ") + APP_SECRET_SETTING + ": " + error.what());
    }
    return std::make_shared<AnalyticsServiceAttribution>(*appToken, tokens, secret, std::move(attribution), settings);
}

// For example, "level" with "3-won" gives "level_3_won", while "page" with "shop-main" keeps its
// hyphen as "page_shop-main".
std::string AnalyticsServiceAttribution::eventKey(const std::string& category, const std::string& name) {
    std::string key = category + "_" + name;
    if (category == "level")
        std::replace(key.begin() + static_cast<std::ptrdiff_t>(category.size()) + 1, key.end(), '-', '_');
    return key;
}

std::optional<std::string> AnalyticsServiceAttribution::tokenFor(const std::string& key) const {
    const auto found = eventTokens_.find(key);
    // The constructor accepts a table without looking at its entries, so one that is not a text is
    // treated here as no token.
    if (found == eventTokens_.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

void AnalyticsServiceAttribution::addParameter(const std::string& name, const Value& value) {
    // Stored in the base first, so params() has the value even if the extension is absent or
    // throws.
    AnalyticsService::addParameter(name, value);
    if (!attribution_)
        return;
    try {
        attribution_->addCallbackParameter(name, StringUtils::valueToText(value));
    } catch (const std::exception& error) {
        log().error("addParameter failed", name, error.what());
    } catch (...) {
        log().error("addParameter failed", name);
    }
}

// The data is not sent. The base's reports arrive here too, so a registration looks up
// "conversion_Registration". A key without a token is dropped without a log line.
void AnalyticsServiceAttribution::trackEvent(const std::string& category, const std::string& name, const Value&) {
    try {
        const auto key = eventKey(category, name);
        if (const auto token = tokenFor(key); token && attribution_)
            attribution_->trackEvent(*token);
    } catch (const std::exception& error) {
        log().error("trackEvent failed", category, name, error.what());
    } catch (...) {
        log().error("trackEvent failed", category, name);
    }
}

void AnalyticsServiceAttribution::trackRevenue(const std::string& type, double cents, const Value&) {
    try {
        // The key is built directly, so hyphens in the type stay. The extension receives whole
        // currency units: 499 cents go out as 4.99. The base version is not called, so no generic
        // revenue event is sent as well.
        if (const auto token = tokenFor("revenue_" + type); token && attribution_)
            attribution_->trackEvent(*token, cents / 100, CURRENCY);
    } catch (const std::exception& error) {
        log().error("trackRevenue failed", type, error.what());
    } catch (...) {
        log().error("trackRevenue failed", type);
    }
}

Log& AnalyticsServiceAttribution::log() {
    static Log& log = Log::use(LogClass("orvane.multiplatform.analytics.services.AnalyticsServiceAttribution"));
    return log;
}

} // namespace orvane
