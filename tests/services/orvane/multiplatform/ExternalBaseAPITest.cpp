/*
 * Covers what a service inherits from the common base: sending an event through the facade to its
 * analytics service, and letting go of the facade on disposal. A probe stands in the facade's
 * twitter slot and a recording analytics service in its analytics slot. An event takes the path
 * from probe to facade to analytics, and a break at any of these steps must end in one error line,
 * not in an exception at the caller.
 */
#include "services/ServicesTesting.h"

#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/twitter/TwitterAPI.h"

#include <memory>
#include <stdexcept>

namespace {

using namespace orvane;

// The using declarations make both members public here, so the tests can call them directly.
class Probe : public TwitterAPI {
public:
    using TwitterAPI::event;
    using TwitterAPI::lifeToken;
};

class RecordingAnalytics : public AnalyticsAPI {
public:
    void event(const std::string& category, const std::string& name, const Value& data) override {
        // Throws before recording, so a failed event leaves the list empty.
        if (throws)
            throw std::runtime_error("analytics down");
        events.push_back({category, name, data});
    }
    bool throws = false;
    std::vector<std::tuple<std::string, std::string, Value>> events;
};

using ExternalBaseAPITest = services_testing::ServicesTest;

TEST_F(ExternalBaseAPITest, EventReachesTheFacadesAnalytics) {
    ExternalAPI api;
    auto analytics = std::make_shared<RecordingAnalytics>();
    api.setAnalytics(analytics);
    auto probe = std::make_shared<Probe>();
    api.setTwitter(probe);

    probe->event("twitter", "tweet_level", Value{{"to", 3}});

    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0],
              std::make_tuple(std::string("twitter"), std::string("tweet_level"), Value{{"to", 3}}));
    EXPECT_TRUE(errorLines().empty());
}

// Each case breaks the path at a different place, and the log line has to give the matching
// reason.
TEST_F(ExternalBaseAPITest, EventThatCannotBeSentLogsOneErrorLineAndReturns) {
    struct Case {
        const char* what;
        std::function<void(ExternalAPI&, const std::shared_ptr<Probe>&, RecordingAnalytics&)> arrange;
        const char* why;
    };
    const Case cases[] = {
        {"never in a facade", [](ExternalAPI&, const std::shared_ptr<Probe>&, RecordingAnalytics&) {}, "no facade"},
        {"facade disposed",
         [](ExternalAPI& api, const std::shared_ptr<Probe>& probe, RecordingAnalytics&) {
             api.setTwitter(probe);
             // Disposing the facade disposes the probe in its twitter slot, which clears the
             // probe's back reference. The outcome is therefore the same as for a probe that was
             // never set.
             api.dispose();
         },
         "no facade"},
        {"no analytics service",
         [](ExternalAPI& api, const std::shared_ptr<Probe>& probe, RecordingAnalytics&) {
             api.setTwitter(probe);
             // The slot has to be emptied explicitly, as the test has already filled it with the
             // recording service.
             api.setAnalytics(nullptr);
         },
         "no analytics service"},
        {"analytics throws",
         [](ExternalAPI& api, const std::shared_ptr<Probe>& probe, RecordingAnalytics& analytics) {
             api.setTwitter(probe);
             analytics.throws = true;
         },
         "analytics down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The lines of the previous case would otherwise be counted in this one.
        lines.clear();
        ExternalAPI api;
        auto analytics = std::make_shared<RecordingAnalytics>();
        api.setAnalytics(analytics);
        auto probe = std::make_shared<Probe>();
        c.arrange(api, probe, *analytics);

        EXPECT_NO_THROW(probe->event("boot", "load"));

        EXPECT_EQ(errorLines().size(), 1u);
        // The call passes no data, which the line shows as null. Together with the total of one
        // above, this proves that the only error line is the expected one.
        EXPECT_EQ(errorLines({"event: boot load null failed", c.why}).size(), 1u);
        EXPECT_TRUE(analytics->events.empty());
    }
}

TEST_F(ExternalBaseAPITest, DisposeClearsTheFacadeAndExpiresTheLifeToken) {
    ExternalAPI api;
    auto probe = std::make_shared<Probe>();
    api.setTwitter(probe);
    // A weak token: holding it does not keep the service alive, and a callback can ask it whether
    // the service is still there.
    const auto token = probe->lifeToken();
    EXPECT_FALSE(token.expired());

    probe->dispose();

    EXPECT_EQ(probe->external(), nullptr);
    EXPECT_TRUE(token.expired());
    // Asking again after disposal must not create a fresh token, or late callbacks would take the
    // service for a live one.
    EXPECT_TRUE(probe->lifeToken().expired());
}

} // namespace
