// Test double of the web-analytics extension: every hit of its trackers recorded in order with the
// tracking id, tracker creation that can fail, and sends that can be made to throw.
#pragma once

#include "runtime/native/WebAnalytics.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {

class RecordingWebAnalytics : public WebAnalytics {
public:
    struct Sent {
        std::string trackingId;
        WebAnalyticsTracker::Hit hit;
    };

    explicit RecordingWebAnalytics(bool supported = true) : supported_(supported) {}

    bool isSupported() override { return supported_; }
    // Throws while tracker creation is made to fail.
    std::shared_ptr<WebAnalyticsTracker> tracker(const std::string& trackingId) override;

    void setTrackerFailing(bool failing) { trackerFailing_ = failing; }
    // While set, every send throws and records nothing.
    void setSendFailing(bool failing) { record_->sendFailing = failing; }

    const std::vector<Sent>& hits() const { return record_->hits; }

private:
    struct Record {
        bool sendFailing = false;
        std::vector<Sent> hits;
    };
    class Tracker;

    bool supported_;
    bool trackerFailing_ = false;
    std::shared_ptr<Record> record_ = std::make_shared<Record>();
};

} // namespace rt
