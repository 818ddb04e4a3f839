/*
 * Checks that the install event travels from the hub through the Facebook provider to the facade's
 * social network service, once over two boots, and that a missing service does no harm.
 */
#include "orvane/multiplatform/analytics/services/AnalyticsServiceFacebook.h"

#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/facebook/FacebookAPI.h"
#include "services/orvane/multiplatform/analytics/AnalyticsTesting.h"

namespace {

using namespace orvane;

class CountingFacebook : public FacebookAPI {
public:
    void trackInstall() override { ++installs; }
    int installs = 0;
};

using AnalyticsServiceFacebookTest = analytics_testing::AnalyticsTest;

TEST_F(AnalyticsServiceFacebookTest, TheFirstLaunchReportsTheInstallToTheSocialNetworkService) {
    auto facebook = std::make_shared<CountingFacebook>();
    for (int boot = 0; boot < 2; ++boot) {
        // Facade and hub are new on each boot while the counting service stays. The second launch
        // sends no install because the visit counter is stored.
        ExternalAPI external;
        external.setFacebook(facebook);
        auto analytics = hub();
        external.setAnalytics(analytics);
        analytics->addService(std::make_shared<AnalyticsServiceFacebook>());
        analytics->launch(1.2);
        analytics->event("boot", "load");
    }
    EXPECT_EQ(facebook->installs, 1);
}

TEST_F(AnalyticsServiceFacebookTest, WithoutASocialNetworkServiceTheInstallIsOnlyLogged) {
    ExternalAPI external;
    // The facade fills this slot by default, so it has to be emptied for the case to occur.
    external.setFacebook(nullptr);
    auto analytics = hub();
    external.setAnalytics(analytics);
    analytics->addService(std::make_shared<AnalyticsServiceFacebook>());
    EXPECT_NO_THROW(analytics->launch(1.2));
    EXPECT_TRUE(errorLines().empty());
}

} // namespace
