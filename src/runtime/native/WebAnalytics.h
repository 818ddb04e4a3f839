// The web-analytics extension: hands out a tracker per tracking id. This base is the "not
// available" extension.
#pragma once

#include "runtime/native/WebAnalyticsTracker.h"

#include <memory>
#include <string>

namespace rt {

class WebAnalytics {
public:
    WebAnalytics() = default;
    virtual ~WebAnalytics() = default;
    WebAnalytics(const WebAnalytics&) = delete;
    WebAnalytics& operator=(const WebAnalytics&) = delete;

    virtual bool isSupported() { return false; }
    // None when no tracker could be made for the id.
    virtual std::shared_ptr<WebAnalyticsTracker> tracker(const std::string&) { return nullptr; }

    // The extension of this process: this base unless the app set one.
    static std::shared_ptr<WebAnalytics> shared();
    static void setShared(std::shared_ptr<WebAnalytics> analytics);
};

} // namespace rt
