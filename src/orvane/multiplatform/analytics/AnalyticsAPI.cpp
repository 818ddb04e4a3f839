#include "orvane/multiplatform/analytics/AnalyticsAPI.h"

namespace orvane {

void AnalyticsAPI::event(const std::string& category, const std::string& name, const Value& data) {
    log().info("event:", category, name, data);
}

Log& AnalyticsAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.analytics.AnalyticsAPI"));
    return log;
}

} // namespace orvane
