/*
 * Tests the provider that turns hub reports into hits of a web analytics tracker. Screen views go
 * out at once, while events are queued on the loop for a fixed delay, so the tests advance the
 * loop before they look for events. The native double records the hits, which the fixture renders
 * as short strings with kind, category, action and screen. Further tests cover which data fields
 * may leave the device, what happens without a tracker, and a send that fails later, when no
 * caller is left to tell.
 */
#include "orvane/multiplatform/analytics/services/AnalyticsServiceGoogleMobile.h"

#include "services/orvane/multiplatform/analytics/AnalyticsTesting.h"
#include "testing/runtime/native/RecordingWebAnalytics.h"

namespace {

using namespace orvane;
using Hit = rt::WebAnalyticsTracker::Hit;
using Parameters = std::vector<std::pair<std::string, std::string>>;

class AnalyticsServiceGoogleMobileTest : public analytics_testing::AnalyticsTest {
protected:
    // Uses whatever double the native member holds now, so a test that wants another one has to
    // replace it before booting.
    std::shared_ptr<AnalyticsAPI> boot() {
        auto built = hub();
        built->addService(std::make_shared<AnalyticsServiceGoogleMobile>("WA-0001", native));
        return built;
    }
    // "kind category/action @screen" per hit sent so far.
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& [id, hit] : native->hits())
            out.push_back(std::string(hit.kind == Hit::Kind::ScreenView ? "view " : "event ") + hit.category + "/" +
                          hit.action + " @" + hit.screen);
        return out;
    }

    std::shared_ptr<rt::RecordingWebAnalytics> native = std::make_shared<rt::RecordingWebAnalytics>();
};

TEST_F(AnalyticsServiceGoogleMobileTest, APageSendsItsScreenViewAtOnceAndItsEventAfterTheDelay) {
    auto analytics = boot();
    analytics->page("shop");
    EXPECT_EQ(sent(), (std::vector<std::string>{"view / @shop"}));

    // One step short of the delay the event must still be waiting. The next step reaches it
    // exactly.
    loop.advance(AnalyticsServiceGoogleMobile::SEND_DELAY - 1);
    EXPECT_EQ(sent().size(), 1u);
    loop.advance(1);
    // The event carries the page as its screen, although a screen view has no category or action
    // of its own.
    EXPECT_EQ(sent(), (std::vector<std::string>{"view / @shop", "event page/shop @shop"}));
    EXPECT_EQ(native->hits()[1].trackingId, "WA-0001");
}

TEST_F(AnalyticsServiceGoogleMobileTest, EveryReportBecomesAnEventHitWithItsListedScalarFields) {
    struct Case {
        const char* what;
        std::function<void(AnalyticsAPI&)> report;
        std::string hit;
        Parameters parameters;
    };
    const Case cases[] = {
        {"spend",
         [](AnalyticsAPI& a) {
             a.event("premium.spend", "booster", {{"quantity", -3}, {"opt", "bomb"}});
         },
         "event premium.spend/booster @",
         {{"quantity", "-3"}, {"opt", "bomb"}}},
        {"revenue keeps the store record and nested data on the device",
         [](AnalyticsAPI& a) {
             // Only cents, amount and pack are expected: rawData is left out although it is a
             // plain string, and abtest because it is nested. The false keeps the purchase
             // uncounted.
             a.revenue(
                 "payment", 499,
                 {{"amount", 5}, {"pack", "coins_1"}, {"rawData", "{\"orderId\":\"GPA.1\"}"}, {"abtest", {{"b", 1}}}},
                 false);
         },
         "event revenue/payment @",
         {{"cents", "499"}, {"amount", "5"}, {"pack", "coins_1"}}},
        {"recipients stay",
         [](AnalyticsAPI& a) {
             // The recipients are a list and not a scalar, so the event is sent without any
             // parameters.
             a.event("facebook", "request_life", {{"to", {"1", "2"}}});
         },
         "event facebook/request_life @",
         {}},
        {"time", [](AnalyticsAPI& a) { a.time("load", 1500); }, "event time/load @", {{"time", "1500"}}},
        {"fatal error", [](AnalyticsAPI& a) { a.error("gl", true); }, "event error/gl @", {}},
        {"launch", [](AnalyticsAPI& a) { a.launch(1.2); }, "event launch/launch @", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new double per case makes the first hit the one this report caused.
        native = std::make_shared<rt::RecordingWebAnalytics>();
        auto analytics = boot();
        c.report(*analytics);
        loop.advance(AnalyticsServiceGoogleMobile::SEND_DELAY);
        ASSERT_FALSE(native->hits().empty());
        // Only the first hit is compared, since a launch on an empty store also reports the
        // install.
        EXPECT_EQ(sent()[0], c.hit);
        EXPECT_EQ(native->hits()[0].hit.parameters, c.parameters);
    }
}

TEST_F(AnalyticsServiceGoogleMobileTest, WithoutATrackerReportsAreDroppedAndLogged) {
    struct Case {
        const char* what;
        bool supported;
        bool trackerFails;
        const char* logged;
    };
    // In the first case the platform has no tracker to offer, in the second creating it fails.
    // Both leave the provider without one, but the log has to tell them apart.
    const Case cases[] = {
        {"extension not supported", false, false, "not supported"},
        {"tracker refused", true, true, "init failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        native = std::make_shared<rt::RecordingWebAnalytics>(c.supported);
        native->setTrackerFailing(c.trackerFails);
        auto analytics = boot();
        EXPECT_NO_THROW(analytics->page("shop"));
        EXPECT_NO_THROW(analytics->event("boot", "load"));
        // Past the delay, so that an event queued by mistake would have been sent by now.
        loop.advance(AnalyticsServiceGoogleMobile::SEND_DELAY);
        EXPECT_TRUE(native->hits().empty());
        bool logged = false;
        for (const auto& line : lines)
            logged = logged || line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(logged);
    }
}

TEST_F(AnalyticsServiceGoogleMobileTest, AFailedSendIsLoggedFromTheLoopAndReachesNoCaller) {
    auto analytics = boot();
    native->setSendFailing(true);
    EXPECT_NO_THROW(analytics->page("shop"));
    // The screen view is sent within the call, so its failure is logged before the loop moves.
    EXPECT_EQ(errorLines({"trackPage: send failed"}).size(), 1u);
    EXPECT_NO_THROW(loop.advance(AnalyticsServiceGoogleMobile::SEND_DELAY));
    // The page's event fails only here, inside the loop, where an exception would have no caller
    // to handle it. The line names category and action, so the lost hit can be identified.
    EXPECT_EQ(errorLines({"trackEvent: send failed", "page", "shop"}).size(), 1u);

    native->setSendFailing(false);
    analytics.reset(); // a hit asked for before a reboot still goes out
    auto rebooted = boot();
    rebooted->event("boot", "load");
    // The hub is gone before the delay is over, so the queued hit must not depend on the provider
    // still existing.
    rebooted.reset();
    loop.advance(AnalyticsServiceGoogleMobile::SEND_DELAY);
    // The failed shop hits are not sent again, and the empty screen shows that the new provider
    // does not take over the page of the previous one.
    EXPECT_EQ(sent(), (std::vector<std::string>{"event boot/load @"}));
}

} // namespace
