/*
 * Tests the analytics provider that hands events to a native attribution service. That service
 * knows events by token, so the provider builds a key from category and name, looks it up in the
 * deployment's table and drops what has no entry. The native double outlives the hubs, so starts
 * and events from several boots add up in it. The tests follow an event from the hub's report to
 * the token, revenue and parameters the double receives, and check that native failures stay
 * inside the provider. The last test builds the provider from settings and checks how bad settings
 * are refused.
 */
#include "orvane/multiplatform/analytics/services/AnalyticsServiceAttribution.h"

#include "services/orvane/multiplatform/analytics/AnalyticsTesting.h"
#include "testing/runtime/native/RecordingAttribution.h"

#include <optional>

namespace {

using namespace orvane;

// Tokens by the form the deployment gives them: event key -> 6 lower-case letters and digits.
const Value TOKENS = {{"launch_launch", "lnch01"},   {"conversion_Registration", "reg001"},
                      {"conversion_NAU", "nau001"},  {"conversion_NAPU", "napu01"},
                      {"revenue_payment", "pay001"}, {"level_001_0001", "lvl001"},
                      {"level_001_0100", "lvl100"},  {"page_shop", "shop01"},
                      {"error_fatal_gl", "glft01"}};
const Value SECRET = {1, 301234567, 1938475610, 4294967295u, 2718281828u};

// Settings and native double belong to the fixture, so each boot of one test sees the same ones
// and reboots can be compared.
class AnalyticsServiceAttributionTest : public analytics_testing::AnalyticsTest {
protected:
    // Without an argument the secret is null, which the provider takes as having none.
    std::shared_ptr<AnalyticsAPI> boot(const Value& secret = nullptr) {
        auto built = hub();
        built->addService(
            std::make_shared<AnalyticsServiceAttribution>("abc123def456", TOKENS, secret, native, settings));
        return built;
    }
    std::vector<std::string> tokens() const {
        std::vector<std::string> sent;
        for (const auto& event : native->events())
            sent.push_back(event.token);
        return sent;
    }

    rt::Settings settings;
    std::shared_ptr<rt::RecordingAttribution> native = std::make_shared<rt::RecordingAttribution>();
};

TEST_F(AnalyticsServiceAttributionTest, EachConstructionStartsTheServiceInProductionWithItsLogOff) {
    boot(SECRET);
    // Set between the two boots: the first start shows the default level, the second the
    // configured one. The setting is read anew at each construction.
    settings.set(AnalyticsServiceAttribution::LOG_LEVEL_SETTING, "verbose");
    boot();

    ASSERT_EQ(native->starts().size(), 2u);
    const auto& first = native->starts()[0];
    EXPECT_EQ(first.appToken, "abc123def456");
    EXPECT_EQ(first.environment, "production");
    EXPECT_EQ(first.logLevel, "off");
    ASSERT_TRUE(first.secret);
    EXPECT_EQ((*first.secret)[0], 1u);
    // The largest value 32 unsigned bits can hold, so a conversion through a signed or smaller
    // type on the way would show here.
    EXPECT_EQ((*first.secret)[3], 4294967295u);
    EXPECT_EQ(native->starts()[1].logLevel, "verbose");
    EXPECT_FALSE(native->starts()[1].secret);
    // The app token must not appear in any log line, at whatever level it was written.
    for (const auto& line : lines)
        EXPECT_EQ(line.find("abc123def456"), std::string::npos) << line;
}

TEST_F(AnalyticsServiceAttributionTest, LaunchIsSentOnEveryBootAndTheInstallNever) {
    for (int reboot = 0; reboot < 2; ++reboot)
        boot()->launch(1.2);
    EXPECT_EQ(tokens(), (std::vector<std::string>{"lnch01", "lnch01"}));
    // Parameters reach the native side as text, so the number 1.2 arrives as a string.
    EXPECT_EQ(native->events()[0].parameters.at("build"), "1.2");
}

TEST_F(AnalyticsServiceAttributionTest, TheFirstPurchaseSendsItsRevenueInEurosThenTheNewPayingUser) {
    auto analytics = boot();
    // The revenue comes from the cents: 499 becomes 4.99. The amount of 100 in the data must have
    // no effect on it.
    analytics->revenue("payment", 499, Value{{"amount", 100}});
    analytics->revenue("payment", 1999);

    EXPECT_EQ(tokens(), (std::vector<std::string>{"pay001", "napu01", "pay001"}));
    const auto& paid = native->events();
    ASSERT_TRUE(paid[0].revenue);
    EXPECT_DOUBLE_EQ(*paid[0].revenue, 4.99);
    EXPECT_EQ(paid[0].currency, "EUR");
    // The new paying user event is a plain one. Carrying the revenue again would count the same
    // purchase twice.
    EXPECT_FALSE(paid[1].revenue);
    EXPECT_DOUBLE_EQ(*paid[2].revenue, 19.99);
}

TEST_F(AnalyticsServiceAttributionTest, AReportIsSentOnlyWhenItsKeyHasAToken) {
    struct Case {
        const char* category;
        const char* name;
        std::optional<std::string> token;
    };
    // The dash in a name becomes an underscore in the key: level with 001-0001 looks up
    // level_001_0001. Level 001-0002 is formed the same way but has no entry, so nothing is sent.
    const Case cases[] = {
        {"level", "001-0001", "lvl001"}, {"level", "001-0100", "lvl100"}, {"level", "001-0002", std::nullopt},
        {"boot", "load", std::nullopt},  {"launch", "launch", "lnch01"},
    };
    auto analytics = boot();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.name);
        // Each case is compared with the full list of tokens, so the events of the one before have
        // to go.
        native->clearEvents();
        analytics->event(c.category, c.name, Value{{"quantity", 1}});
        EXPECT_EQ(tokens(), c.token ? std::vector<std::string>{*c.token} : std::vector<std::string>{});
    }
    native->clearEvents();
    analytics->page("shop");
    analytics->error("gl", true);
    analytics->error("gl", false);
    analytics->time("load", 10);
    // The fatal error finds its token under error_fatal_gl. The same error reported as not fatal
    // has another key without a token, and so has the time report.
    EXPECT_EQ(tokens(), (std::vector<std::string>{"shop01", "glft01"}));
}

TEST_F(AnalyticsServiceAttributionTest, ParametersGoWithEverythingSentAfterThem) {
    auto analytics = boot();
    analytics->login("s1", "m7", "dev-9");
    EXPECT_EQ(native->parameters(),
              (std::map<std::string, std::string>{{"serverId", "s1"}, {"memberId", "m7"}, {"deviceId", "dev-9"}}));
    // The login event itself has no token, so the registration is the first event sent, and it
    // already carries the login's parameters.
    ASSERT_EQ(tokens(), (std::vector<std::string>{"reg001"}));
    EXPECT_EQ(native->events()[0].parameters.at("memberId"), "m7");
}

TEST_F(AnalyticsServiceAttributionTest, AFailingServiceIsLoggedAndNeverReachesTheHub) {
    // Makes all the native calls the provider needs here fail, from the start of the service to
    // parameters and events.
    native->failOn("start");
    native->failOn("addCallbackParameter");
    native->failOn("trackEvent");
    auto analytics = boot();
    auto after =
        std::make_shared<analytics_testing::RecordingService>("b", std::make_shared<analytics_testing::Journal>());
    // Added after the failing provider, so it shows whether the hub gets past that one.
    analytics->addService(after);

    EXPECT_NO_THROW(analytics->launch(1.2));
    EXPECT_NO_THROW(analytics->revenue("payment", 499));
    EXPECT_EQ(errorLines({"initialize failed"}).size(), 1u);
    // Launch sets one parameter, the build.
    EXPECT_EQ(errorLines({"addParameter failed"}).size(), 1u);
    EXPECT_EQ(errorLines({"trackEvent failed"}).size(), 2u); // launch and the new paying user
    EXPECT_EQ(errorLines({"trackRevenue failed"}).size(), 1u);
    // The hub writes this line when a provider throws. None may appear, since the provider has to
    // catch and log its native errors itself.
    EXPECT_EQ(errorLines({"service failed"}).size(), 0u);
    EXPECT_EQ(after->params()["build"], 1.2);
}

TEST_F(AnalyticsServiceAttributionTest, SettingsGiveTheProviderAndAFaultNamesTheSettingOnly) {
    settings.set(AnalyticsServiceAttribution::APP_TOKEN_SETTING, "abc123def456");
    // A setting holds text, so the table and the secret are stored as JSON and parsed by
    // fromSettings.
    settings.set(AnalyticsServiceAttribution::EVENT_TOKENS_SETTING, TOKENS.dump());
    settings.set(AnalyticsServiceAttribution::APP_SECRET_SETTING, SECRET.dump());
    auto analytics = hub();
    analytics->addService(AnalyticsServiceAttribution::fromSettings(settings, native));
    analytics->launch(1.2);
    EXPECT_EQ(tokens(), (std::vector<std::string>{"lnch01"}));
    ASSERT_EQ(native->starts().size(), 1u);
    EXPECT_TRUE(native->starts()[0].secret);

    struct Case {
        const char* setting;
        const char* value; // none removes the setting
    };
    // In order: a missing token, a table whose token is a number, text that is not JSON, a secret
    // with three numbers where five are needed, and one whose last number exceeds 32 bits.
    const Case faults[] = {
        {AnalyticsServiceAttribution::APP_TOKEN_SETTING, nullptr},
        {AnalyticsServiceAttribution::EVENT_TOKENS_SETTING, R"({"launch_launch": 77})"},
        {AnalyticsServiceAttribution::EVENT_TOKENS_SETTING, "secretish{"},
        {AnalyticsServiceAttribution::APP_SECRET_SETTING, "[1, 2, 3]"},
        {AnalyticsServiceAttribution::APP_SECRET_SETTING, "[1, 2, 3, 4, 99999999999]"},
    };
    for (const auto& c : faults) {
        SCOPED_TRACE(std::string(c.setting) + " = " + (c.value ? c.value : "none"));
        // Each case spoils one setting in a fresh copy, so the others stay valid and the error can
        // only come from that one.
        rt::Settings faulty = settings;
        if (c.value)
            faulty.set(c.setting, c.value);
        else
            faulty.remove(c.setting);
        try {
            AnalyticsServiceAttribution::fromSettings(faulty, native);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            // The message may end up in a log, so it has to say which setting is wrong without
            // repeating its value, which can be confidential.
            const std::string text = error.what();
            EXPECT_NE(text.find(c.setting), std::string::npos) << text;
            // With the setting removed there is no value to search for, and passing null to find
            // would be undefined.
            if (c.value) {
                EXPECT_EQ(text.find(c.value), std::string::npos) << text;
            }
        }
    }
}

} // namespace
