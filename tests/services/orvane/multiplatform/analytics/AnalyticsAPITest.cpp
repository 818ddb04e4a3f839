/*
 * Tests the analytics hub with two recording providers that write into one journal, so the order
 * across providers is visible as well as what each one got. The hub keeps counters of visits,
 * logins and purchases in local data, and these decide when the one-time install and conversion
 * events go out. Many tests therefore boot several times on the same store: the old hub is
 * released, the journal emptied, and a new hub continues from the stored counters. Other tests
 * cover the form of each report, providers that throw, a hub without providers and a damaged
 * counter.
 */
#include "services/orvane/multiplatform/analytics/AnalyticsTesting.h"

#include <functional>

namespace {

using namespace orvane;
using analytics_testing::Journal;
using analytics_testing::RecordingService;

class AnalyticsAPITest : public analytics_testing::AnalyticsTest {
protected:
    // A hub with the two providers "a" then "b" on one journal, as a boot builds it once the
    // previous one is gone.
    AnalyticsAPI& boot() {
        // The old hub has to go before the new one is made, so that the new one starts from the
        // counters the old one leaves in the store.
        analytics.reset();
        journal->clear();
        analytics = hub();
        first = std::make_shared<RecordingService>("a", journal);
        second = std::make_shared<RecordingService>("b", journal);
        analytics->addService(first);
        analytics->addService(second);
        return *analytics;
    }
    // What the store keeps of the counters once the hub is gone.
    Value finalCounters() {
        // Releasing the hub first makes its latest counts part of the stored record, without
        // waiting for the save delay.
        analytics.reset();
        return counters();
    }

    std::shared_ptr<AnalyticsAPI> analytics;

    // Shared by both providers and kept over boots, which is why boot() empties it.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<RecordingService> first;
    std::shared_ptr<RecordingService> second;
};

TEST_F(AnalyticsAPITest, FirstBootSendsLaunchThenInstallAndLaterBootsOnlyLaunch) {
    boot().launch(1.2);
    // Each event goes to both providers before the next one starts: both launches come before the
    // first install.
    EXPECT_EQ(*journal, (Journal{"a:launch/launch", "b:launch/launch", "a:install/install", "b:install/install"}));
    EXPECT_EQ(first->params(), (Value{{"build", 1.2}}));
    EXPECT_EQ(first->parentAPI, analytics.get());

    for (int reboot = 2; reboot <= 3; ++reboot) {
        SCOPED_TRACE(reboot);
        boot().launch(1.2);
        EXPECT_EQ(*journal, (Journal{"a:launch/launch", "b:launch/launch"}));
    }
    // The two launches in the loop add to the first, so the counter survived two reboots.
    EXPECT_EQ(finalCounters()["visits"], 3);
}

// The first login sends Registration, the second NAU, and later ones no conversion. Each login
// gets a boot of its own, so the number has to come from the store.
TEST_F(AnalyticsAPITest, LoginsCountByTheirNumberAcrossBoots) {
    const Journal expected[] = {
        {"a:login/login", "b:login/login", "a:conversion/Registration", "b:conversion/Registration"},
        {"a:login/login", "b:login/login", "a:conversion/NAU", "b:conversion/NAU"},
        {"a:login/login", "b:login/login"},
        {"a:login/login", "b:login/login"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("login " + std::to_string(i + 1));
        // Every second login passes an empty device id, which must be left out of the parameters
        // and not sent as an empty value.
        boot().login("s1", "m7", i % 2 ? "" : "dev-9");
        EXPECT_EQ(*journal, expected[i]);
        EXPECT_EQ(second->params(), i % 2 ? (Value{{"serverId", "s1"}, {"memberId", "m7"}})
                                          : (Value{{"serverId", "s1"}, {"memberId", "m7"}, {"deviceId", "dev-9"}}));
    }
    EXPECT_EQ(finalCounters()["logins"], 4);
}

TEST_F(AnalyticsAPITest, LoginWithoutAServerOrMemberIdIsNotCounted) {
    boot();
    analytics->login("s1", "", "dev-9");
    analytics->login("", "m7", "dev-9");
    EXPECT_TRUE(journal->empty());
    EXPECT_TRUE(first->params().empty());
    // Lets a pending save run, so that a login counted by mistake would show in the store.
    loop.advance(LocalData::SAVE_DELAY);
    EXPECT_FALSE(counters().contains("logins"));

    analytics->login("s1", "m7", "dev-9");
    // Registration belongs to login number one, so the two refused logins did not use up that
    // number.
    EXPECT_EQ(journal->back(), "b:conversion/Registration");
}

TEST_F(AnalyticsAPITest, OnlyTheFirstCountedPurchaseSendsTheNewPayingUser) {
    // The last argument, false, keeps this purchase out of the count: the revenue is reported, but
    // no NAPU follows and the next purchase is still the first.
    boot().revenue("payment", 499, Value{{"pack", "coins_1"}}, false);
    EXPECT_EQ(*journal, (Journal{R"(a:revenue/payment {"cents":499.0,"pack":"coins_1"})",
                                 R"(b:revenue/payment {"cents":499.0,"pack":"coins_1"})"}));

    journal->clear();
    // Without the last argument a purchase counts. This is number one, so NAPU follows the revenue
    // at both providers.
    analytics->revenue("payment", 199);
    EXPECT_EQ(*journal, (Journal{R"(a:revenue/payment {"cents":199.0})", R"(b:revenue/payment {"cents":199.0})",
                                 "a:conversion/NAPU", "b:conversion/NAPU"}));

    boot().revenue("payment", 199);
    EXPECT_EQ(*journal, (Journal{R"(a:revenue/payment {"cents":199.0})", R"(b:revenue/payment {"cents":199.0})"}));
    // Three revenues were reported, but the first was not counted.
    EXPECT_EQ(finalCounters()["purchases"], 2);
}

TEST_F(AnalyticsAPITest, ReportsReachEveryProviderThroughTheBaseOperations) {
    struct Case {
        const char* what;
        std::function<void(AnalyticsAPI&)> report;
        std::string event;
    };
    const Case cases[] = {
        {"page", [](AnalyticsAPI& a) { a.page("shop"); }, "page/shop"},
        {"event",
         [](AnalyticsAPI& a) {
             a.event("premium.spend", "booster", Value{{"quantity", -3}});
         },
         R"(premium.spend/booster {"quantity":-3})"},
        {"click", [](AnalyticsAPI& a) { a.click("play"); }, "click/play"},
        {"time", [](AnalyticsAPI& a) { a.time("load", 1500); }, R"(time/load {"time":1500})"},
        {"error", [](AnalyticsAPI& a) { a.error("atlas", false); }, "error/atlas"},
        {"fatal error", [](AnalyticsAPI& a) { a.error("gl", true); }, "error_fatal/gl"},
        {"revenue data extends the cents deeply",
         [](AnalyticsAPI& a) {
             // The given data wins over the hub's own field: cents 5 replaces the 99 passed as the
             // amount, and the nested pack is kept whole. The false keeps NAPU out of the journal.
             a.revenue("payment", 99, Value{{"cents", 5}, {"pack", {{"id", 1}}}}, false);
         },
         R"(revenue/payment {"cents":5,"pack":{"id":1}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new boot per case empties the journal, so the comparison covers this report alone.
        c.report(boot());
        EXPECT_EQ(*journal, (Journal{"a:" + c.event, "b:" + c.event}));
    }
}

TEST_F(AnalyticsAPITest, AThrowingProviderIsLoggedAndTheNextOneStillServed) {
    boot();
    first->throws = true;

    EXPECT_NO_THROW(analytics->launch(1.2));
    EXPECT_NO_THROW(analytics->event("boot", "load"));
    EXPECT_EQ(*journal, (Journal{"b:launch/launch", "b:install/install", "b:boot/load"}));
    // One line each for launch, install and the boot event, as the hub tries the provider again on
    // every report.
    EXPECT_EQ(errorLines({"a is down"}).size(), 3u);
    EXPECT_EQ(errorLines({"trackInstall"}).size(), 1u);

    // A provider that throws while being disposed must not keep the hub from disposing the next
    // one.
    EXPECT_NO_THROW(analytics->dispose());
    EXPECT_TRUE(first->disposed);
    EXPECT_TRUE(second->disposed);
    EXPECT_EQ(errorLines({"dispose: couldn't dispose service", "a cannot let go"}).size(), 1u);
}

TEST_F(AnalyticsAPITest, WithoutProvidersCallsOnlyLogAndStillCount) {
    analytics = hub();
    analytics->launch(1.2);
    analytics->login("s1", "m7", "");
    analytics->revenue("payment", 499);
    analytics->page("shop");

    // Counting belongs to the hub and does not depend on a provider being there.
    EXPECT_EQ(finalCounters(), (Value{{"visits", 1}, {"logins", 1}, {"purchases", 1}}));
    EXPECT_TRUE(errorLines().empty());
    for (const char* logged : {"launch: visits 1", "login: logins 1", "revenue: payment 499", "page: shop"}) {
        bool found = false;
        for (const auto& line : lines)
            found = found || line.find(logged) != std::string::npos;
        EXPECT_TRUE(found) << logged;
    }
}

TEST_F(AnalyticsAPITest, ACounterThatIsNoCountStartsAgainAndIsReported) {
    // Puts text where the hub expects a number, then releases the record so that the hub finds it
    // in the store.
    auto kept = record(AnalyticsAPI::RECORD);
    kept->data()["visits"] = "many";
    kept->save(false);
    kept.reset();

    boot().launch(1.2);
    // The count starts from nothing, so this launch is visit one again and the install goes out
    // with it.
    EXPECT_EQ(journal->back(), "b:install/install");
    EXPECT_EQ(errorLines({"visits"}).size(), 1u);
}

} // namespace
