/*
 * Turns each specific report into a category and a name and passes them to the virtual trackEvent,
 * which is empty here. A provider can therefore override trackEvent alone to receive every kind,
 * or a single track method to treat that kind apart. Parameters are only stored; no event built
 * here includes them.
 */
#include "orvane/multiplatform/analytics/AnalyticsService.h"

#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/utils/ObjectUtils.h"

namespace orvane {

void AnalyticsService::addParameter(const std::string& name, const Value& value) {
    // A repeated name replaces the earlier value.
    params_[name] = value;
}

void AnalyticsService::trackLaunch() {
    trackEvent("launch", "launch");
}

void AnalyticsService::trackInstall() {
    trackEvent("install", "install");
}

void AnalyticsService::trackLogin() {
    trackEvent("login", "login");
}

void AnalyticsService::trackRegistration() {
    trackEvent("conversion", "Registration");
}

void AnalyticsService::trackNAU() {
    trackEvent("conversion", "NAU");
}

void AnalyticsService::trackNAPU() {
    trackEvent("conversion", "NAPU");
}

void AnalyticsService::trackPage(const std::string& page) {
    trackEvent("page", page);
}

void AnalyticsService::trackClick(const std::string& type) {
    trackEvent("click", type);
}

void AnalyticsService::trackRevenue(const std::string& type, double cents, const Value& data) {
    Value merged{{"cents", cents}};
    // Null or other non-object data adds nothing: 499 cents without data is sent as {"cents":
    // 499}.
    if (data.is_object())
        ObjectUtils::extend(true, merged, data);
    trackEvent("revenue", type, merged);
}

void AnalyticsService::trackTime(const std::string& type, std::uint64_t time) {
    trackEvent("time", type, Value{{"time", time}});
}

void AnalyticsService::trackError(const std::string& type, bool fatal, const Value& data) {
    trackEvent(fatal ? "error_fatal" : "error", type, data);
}

void AnalyticsService::trackEvent(const std::string&, const std::string&, const Value&) {}

AnalyticsAPI* AnalyticsService::hub() const {
    // Gives null both before the provider is added and when the parent is another kind of hub, so
    // callers must check it.
    return dynamic_cast<AnalyticsAPI*>(parentAPI);
}

} // namespace orvane
