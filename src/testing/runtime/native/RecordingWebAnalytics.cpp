#include "testing/runtime/native/RecordingWebAnalytics.h"

#include <stdexcept>

namespace rt {

class RecordingWebAnalytics::Tracker : public WebAnalyticsTracker {
public:
    Tracker(std::string trackingId, std::shared_ptr<Record> record)
        : trackingId_(std::move(trackingId)), record_(std::move(record)) {}

    void setScreenName(const std::string& name) override { screen_ = name; }
    void send(const Hit& hit) override {
        if (record_->sendFailing)
            throw std::runtime_error("send: scripted failure");
        Sent sent{trackingId_, hit};
        sent.hit.screen = screen_;
        record_->hits.push_back(std::move(sent));
    }

private:
    std::string trackingId_;
    std::string screen_;
    std::shared_ptr<Record> record_;
};

std::shared_ptr<WebAnalyticsTracker> RecordingWebAnalytics::tracker(const std::string& trackingId) {
    if (trackerFailing_)
        throw std::runtime_error("tracker: scripted failure");
    return std::make_shared<Tracker>(trackingId, record_);
}

} // namespace rt
