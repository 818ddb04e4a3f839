/*
 * Cuts a service's tie to the facade and sends its analytics events, turning failures into log
 * entries rather than exceptions for the caller.
 */
#include "orvane/multiplatform/ExternalBaseAPI.h"

#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"

namespace orvane {

void ExternalBaseAPI::dispose() {
    external_ = nullptr;
    // Dropping this reference expires the tokens handed out by lifeToken() and makes disposed()
    // true; a second call changes nothing.
    life_.reset();
}

void ExternalBaseAPI::event(const std::string& category, const std::string& name, const Value& data) {
    auto failed = [&](const std::string& why) { log().error("event:", category, name, data, "failed", why); };
    try {
        if (!external_)
            return failed("no facade");
        const auto& analytics = external_->analytics();
        if (!analytics)
            return failed("no analytics service");
        analytics->event(category, name, data);
    } catch (...) {
        failed(Log::uncaughtText(std::current_exception()));
    }
}

Log& ExternalBaseAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.ExternalBaseAPI"));
    return log;
}

} // namespace orvane
