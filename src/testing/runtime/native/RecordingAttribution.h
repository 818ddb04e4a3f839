// Stand-in of the attribution extension: keeps the configuration, the callback parameters and every
// event it was given, in order, and can be made to fail a named call.
#pragma once

#include "runtime/native/Attribution.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace rt {

class RecordingAttribution : public Attribution {
public:
    struct Event {
        std::string token;
        std::optional<double> revenue;
        std::string currency;
        // The callback parameters in force when it was sent.
        std::map<std::string, std::string> parameters;
    };

    explicit RecordingAttribution(bool supported = true) : supported_(supported) {}

    bool isSupported() override { return supported_; }
    void start(const Config& config) override;
    void addCallbackParameter(const std::string& name, const std::string& value) override;
    void trackEvent(const std::string& token, std::optional<double> revenue, const std::string& currency) override;

    // The named call ("start", "addCallbackParameter", "trackEvent") throws from now on.
    void failOn(std::string call) { failing_.insert(std::move(call)); }

    // The configuration of each start, in order.
    const std::vector<Config>& starts() const { return starts_; }
    const std::map<std::string, std::string>& parameters() const { return parameters_; }
    const std::vector<Event>& events() const { return events_; }
    void clearEvents() { events_.clear(); }

private:
    void check(const char* call) const;

    bool supported_;
    std::set<std::string, std::less<>> failing_;
    std::vector<Config> starts_;
    std::map<std::string, std::string> parameters_;
    std::vector<Event> events_;
};

} // namespace rt
