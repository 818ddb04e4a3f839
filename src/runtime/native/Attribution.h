// The install-attribution extension: configured and started once per construction of its user, then
// callback parameters and events by token. This base is the "not available" extension.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace rt {

class Attribution {
public:
    struct Config {
        std::string appToken;
        std::string environment;
        // "off" keeps the service's own log silent: it may carry the tokens.
        std::string logLevel = "off";
        // The secret id followed by its four 32-bit parts.
        std::optional<std::array<std::uint32_t, 5>> secret;
    };

    Attribution() = default;
    virtual ~Attribution() = default;
    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;

    virtual bool isSupported() { return false; }
    virtual void start(const Config&) {}
    // Attached to everything sent from then on.
    virtual void addCallbackParameter(const std::string&, const std::string&) {}
    // An event by its token, with a revenue in the currency when one is given.
    virtual void trackEvent(const std::string&, std::optional<double> = std::nullopt, const std::string& = "") {}

    // The extension of this process: this base unless the app set one.
    static std::shared_ptr<Attribution> shared();
    static void setShared(std::shared_ptr<Attribution> attribution);
};

} // namespace rt
