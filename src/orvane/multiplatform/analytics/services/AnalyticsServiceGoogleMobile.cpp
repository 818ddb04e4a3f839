/*
 * Sends reports as hits through a tracker obtained once in the constructor. The base's track
 * methods lead to trackEvent, which filters the data and schedules the hit on the current loop;
 * trackPage adds a screen view of its own. Without a tracker, reports are logged and dropped.
 */
#include "orvane/multiplatform/analytics/services/AnalyticsServiceGoogleMobile.h"

#include "orvane/utils/StringUtils.h"
#include "runtime/loop/Loop.h"

#include <algorithm>

namespace orvane {

AnalyticsServiceGoogleMobile::AnalyticsServiceGoogleMobile(const std::string& trackingId,
                                                           std::shared_ptr<rt::WebAnalytics> analytics) {
    try {
        // Returning here leaves tracker_ null for the provider's whole life, as nothing sets it
        // later.
        if (!analytics || !analytics->isSupported()) {
            log().warn("not supported");
            return;
        }
        tracker_ = analytics->tracker(trackingId);
        if (!tracker_)
            log().error("init failed");
    } catch (const std::exception& error) {
        log().error("init failed", error.what());
    } catch (...) {
        log().error("init failed");
    }
}

void AnalyticsServiceGoogleMobile::trackEvent(const std::string& category, const std::string& name, const Value& data) {
    if (!tracker_) {
        log().debug("trackEvent: no tracker, dropped", category, name);
        return;
    }
    rt::WebAnalyticsTracker::Hit hit;
    hit.kind = rt::WebAnalyticsTracker::Hit::Kind::Event;
    hit.category = category;
    hit.action = name;
    if (data.is_object()) {
        for (const auto& [field, value] : data.items()) {
            // Both the name and the value must pass: {"cents": 499, "pack": null, "note": "x"}
            // sends only cents. Null needs its own test because it counts as primitive.
            const bool listed =
                std::find(PARAMETER_FIELDS.begin(), PARAMETER_FIELDS.end(), field) != PARAMETER_FIELDS.end();
            if (listed && value.is_primitive() && !value.is_null())
                hit.parameters.emplace_back(field, StringUtils::valueToText(value));
        }
    }
    // The tracker, not the provider, is kept: a reboot may drop the provider before the hit goes out.
    rt::Loop::current().setTimeout(SEND_DELAY, [tracker = tracker_, hit = std::move(hit)] {
        // The timer fires after trackEvent has returned, so the hub's catch no longer covers it
        // and errors must be caught here.
        try {
            tracker->send(hit);
        } catch (const std::exception& error) {
            log().error("trackEvent: send failed", hit.category, hit.action, error.what());
        } catch (...) {
            log().error("trackEvent: send failed", hit.category, hit.action);
        }
    });
}

void AnalyticsServiceGoogleMobile::trackPage(const std::string& page) {
    // Only schedules its hit, so the screen view below goes out before the page event.
    trackEvent("page", page);
    if (!tracker_) {
        log().debug("trackPage: no tracker, dropped", page);
        return;
    }
    try {
        // The screen view hit carries no name itself, so the tracker must be given the page before
        // the send.
        tracker_->setScreenName(page);
        rt::WebAnalyticsTracker::Hit hit;
        hit.kind = rt::WebAnalyticsTracker::Hit::Kind::ScreenView;
        tracker_->send(hit);
    } catch (const std::exception& error) {
        log().error("trackPage: send failed", page, error.what());
    } catch (...) {
        log().error("trackPage: send failed", page);
    }
}

void AnalyticsServiceGoogleMobile::trackError(const std::string& type, bool, const Value& data) {
    trackEvent("error", type, data);
}

Log& AnalyticsServiceGoogleMobile::log() {
    static Log& log = Log::use(LogClass("orvane.multiplatform.analytics.services.AnalyticsServiceGoogleMobile"));
    return log;
}

} // namespace orvane
