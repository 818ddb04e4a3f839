#include "testing/runtime/native/RecordingAttribution.h"

#include <stdexcept>

namespace rt {

void RecordingAttribution::check(const char* call) const {
    if (failing_.contains(std::string_view(call)))
        throw std::runtime_error(std::string(call) + ": scripted failure");
}

void RecordingAttribution::start(const Config& config) {
    check("start");
    starts_.push_back(config);
}

void RecordingAttribution::addCallbackParameter(const std::string& name, const std::string& value) {
    check("addCallbackParameter");
    parameters_[name] = value;
}

void RecordingAttribution::trackEvent(const std::string& token, std::optional<double> revenue,
                                      const std::string& currency) {
    check("trackEvent");
    events_.push_back({token, revenue, revenue ? currency : std::string(), parameters_});
}

} // namespace rt
