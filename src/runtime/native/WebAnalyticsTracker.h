// One tracker of the web-analytics extension, bound to a tracking id: event and screen-view hits,
// and the screen name that later screen views carry.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rt {

class WebAnalyticsTracker {
public:
    struct Hit {
        enum class Kind { Event, ScreenView };
        Kind kind = Kind::Event;
        std::string category;
        std::string action;
        // The tracker's screen name when the hit was sent.
        std::string screen;
        std::vector<std::pair<std::string, std::string>> parameters;
    };

    WebAnalyticsTracker() = default;
    virtual ~WebAnalyticsTracker() = default;
    WebAnalyticsTracker(const WebAnalyticsTracker&) = delete;
    WebAnalyticsTracker& operator=(const WebAnalyticsTracker&) = delete;

    virtual void setScreenName(const std::string& name) = 0;
    virtual void send(const Hit& hit) = 0;
};

} // namespace rt
