// The web-analytics provider: every report becomes an event hit sent a moment later, a page also a
// screen view at once. Only scalar fields of a fixed list go out as hit parameters.
#pragma once

#include "orvane/log/Log.h"
#include "orvane/multiplatform/analytics/AnalyticsService.h"
#include "runtime/native/WebAnalytics.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace orvane {

class AnalyticsServiceGoogleMobile : public AnalyticsService {
public:
    // Milliseconds between a report and its event hit.
    static constexpr double SEND_DELAY = 50;
    static constexpr const char* TRACKING_ID_SETTING = "webAnalyticsTrackingId";
    // The data fields that may leave the device; anything else (raw store data, recipients) stays.
    static constexpr std::array<std::string_view, 8> PARAMETER_FIELDS{"cents",  "time", "quantity", "opt",
                                                                      "amount", "type", "pack",     "abtest"};

    explicit AnalyticsServiceGoogleMobile(const std::string& trackingId,
                                          std::shared_ptr<rt::WebAnalytics> analytics = rt::WebAnalytics::shared());

    void trackPage(const std::string& page) override;
    void trackEvent(const std::string& category, const std::string& name, const Value& data = nullptr) override;
    // The fatal flag is not sent: the hit's category is "error" either way.
    void trackError(const std::string& type, bool fatal, const Value& data = nullptr) override;

    // None when the extension is not supported or gave none.
    const std::shared_ptr<rt::WebAnalyticsTracker>& tracker() const { return tracker_; }

private:
    static Log& log();

    std::shared_ptr<rt::WebAnalyticsTracker> tracker_;
};

} // namespace orvane
