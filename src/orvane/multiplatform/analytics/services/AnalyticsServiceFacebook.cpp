/*
 * Hands the install report on to the facade's social-network service, reached through the hub that
 * added this provider; the other reports end in the base's empty trackEvent.
 */
#include "orvane/multiplatform/analytics/services/AnalyticsServiceFacebook.h"

#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/facebook/FacebookAPI.h"

namespace orvane {

void AnalyticsServiceFacebook::trackInstall() {
    try {
        const AnalyticsAPI* analytics = hub();
        ExternalAPI* external = analytics ? analytics->external() : nullptr;
        // Either no hub or facade is attached yet, or the facade has no such service. The install
        // is then only logged as a warning and not kept for later.
        if (!external || !external->facebook()) {
            log().warn("trackInstall: no social network service");
            return;
        }
        external->facebook()->trackInstall();
    } catch (const std::exception& error) {
        log().error("trackInstall failed", error.what());
    } catch (...) {
        log().error("trackInstall failed");
    }
}

Log& AnalyticsServiceFacebook::log() {
    static Log& log = Log::use(LogClass("orvane.multiplatform.analytics.services.AnalyticsServiceFacebook"));
    return log;
}

} // namespace orvane
