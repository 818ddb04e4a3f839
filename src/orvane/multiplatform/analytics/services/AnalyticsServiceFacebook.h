// The social network's install report: the install goes to the facade's social-network service.
#pragma once

#include "orvane/log/Log.h"
#include "orvane/multiplatform/analytics/AnalyticsService.h"

namespace orvane {

class AnalyticsServiceFacebook : public AnalyticsService {
public:
    void trackInstall() override;

private:
    static Log& log();
};

} // namespace orvane
