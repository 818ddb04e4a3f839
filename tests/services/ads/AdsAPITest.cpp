/*
 * Drives the ads hub with scripted providers, from choosing a configuration rule to searching,
 * showing, reporting and disposal. init() hands ids and rates to the providers, getAd() looks for
 * an ad at one of them, and showAd() shows what was found if the spacing rules allow it. The hub
 * keeps its first date and its busy entry in a stored record that outlives it, so a second hub in
 * the same test starts from what the first one left.
 */
#include "services/FacadeTesting.h"
#include "services/ads/ScriptedAdsService.h"

#include "orvane/Err.h"
#include "orvane/multiplatform/ads/AdsAPI.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvane;
using ads_testing::ScriptedAdsService;
using testing_support::watch;

class AdsTest : public facade_testing::FacadeTest {
protected:
    // A hub in the facade with providers of these names, registered in this order.
    std::shared_ptr<AdsAPI> hub(std::vector<std::string> names = {"A", "B"}) {
        auto ads = std::make_shared<AdsAPI>();
        external.setAds(ads);
        // The map describes the newest hub only, so after another call of hub() the former
        // providers can no longer be reached through it.
        providers.clear();
        for (const auto& name : names) {
            auto provider = std::make_shared<ScriptedAdsService>(name);
            ads->addService(provider);
            providers[name] = provider;
        }
        return ads;
    }
    // The fixed arguments matter to the tests: the ids combine to the user id "s1-m7", and rules
    // are matched against android and build 1.2. registrationTime is the account's age in
    // milliseconds and not a date: 3 days gives a first date of NOW minus 3 days.
    void init(AdsAPI& ads, const Value& config, const std::string& country = "FR", double registrationTime = 0,
              bool payer = false) {
        ads.init(config, "s1", "m7", payer, country, registrationTime, "android", 1.2);
    }
    // Requests an ad and shows it; the name of the provider that showed it, or the refusal.
    std::string requestAndShow(AdsAPI& ads, const std::optional<std::string>& placement = std::nullopt) {
        // The number of shows is noted for each provider, because the promise of a show does not
        // tell who served it; the one whose count grew is the answer.
        std::map<std::string, std::size_t> before;
        for (const auto& [name, provider] : providers)
            before[name] = provider->shows.size();
        watch(ads.getAd(placement));
        loop.flush();
        auto shown = watch(ads.showAd(placement));
        loop.flush();
        // Covers a refusal by the hub. A show that the provider itself fails does not end up here,
        // so the result is then still that provider's name.
        if (shown->reason)
            return shown->reason->message();
        for (const auto& [name, provider] : providers)
            if (provider->shows.size() > before[name])
                return name;
        return "(nobody)";
    }
    std::map<std::string, double> rates() const {
        std::map<std::string, double> out;
        for (const auto& [name, provider] : providers)
            out[name] = provider->rate;
        return out;
    }

    std::map<std::string, std::shared_ptr<ScriptedAdsService>> providers;
};

TEST_F(AdsTest, WithoutConfigurationInitSetsOnlyTheIdsAndThePayerFlag) {
    auto ads = hub();
    providers["A"]->rate = 2;
    // A null configuration leaves the rates alone: A keeps the 2 set above and B its initial 0.
    init(*ads, nullptr, "FR", 0, true);
    EXPECT_EQ(ads->userId, "s1-m7");
    EXPECT_TRUE(ads->isPayer);
    EXPECT_TRUE(ads->enabled);
    EXPECT_FALSE(ads->frequency);
    EXPECT_EQ(ads->minimumTime(), 0);
    EXPECT_EQ(rates(), (std::map<std::string, double>{{"A", 2}, {"B", 0}}));
}

TEST_F(AdsTest, TheRuleOfThisDeviceBuildAndCountryIsChosenElseTheLastFallbackElseEqualRates) {
    // For android, build 1.2, the first five rules never match: wrong device, excluded device,
    // build too low, build too high, and a country list that is empty and so admits nobody. The
    // sixth and the last have no conditions and serve as fallbacks, of which the last wins. The
    // country rule beats both, although one stands before it.
    const Value rules = Value::parse(R"([
        {"devices": ["ios"], "rates": [{"className": "A", "rate": 5}]},
        {"devicesExcluded": ["android"], "rates": [{"className": "A", "rate": 6}]},
        {"buildMin": 2, "rates": [{"className": "A", "rate": 7}]},
        {"buildMax": 1, "rates": [{"className": "A", "rate": 8}]},
        {"countries": [], "rates": [{"className": "A", "rate": 9}]},
        {"rates": [{"className": "A", "rate": 1}]},
        {"countries": ["FR", "BE"], "devices": ["android"], "buildMin": 1, "buildMax": 2,
         "rates": [{"className": "B", "rate": 4, "forPayer": true, "placementPrefix": "fr"}]},
        {"rates": [{"className": "A", "rate": 2}, {"className": "C", "rate": 3, "fallback": "B"}]}
    ])");
    struct Case {
        const char* what;
        Value config;
        std::string country;
        std::map<std::string, double> rates;
    };
    // The configuration may be an object with rules, a bare list or a single rule. A provider that
    // the chosen rule leaves out gets rate 0, while equal rates split 1 among the providers, 0.5
    // each for two. For US, the 3 of the unregistered C goes to its fallback B.
    const Case cases[] = {
        {"a country rule", Value{{"rules", rules}}, "BE", {{"A", 0}, {"B", 4}}},
        {"the last fallback, a missing provider's rate going to its fallback", rules, "US", {{"A", 2}, {"B", 3}}},
        {"only other countries",
         Value::parse(R"([{"countries": ["DE"], "rates": [{"className": "A", "rate": 5}]}])"),
         "FR",
         {{"A", 0.5}, {"B", 0.5}}},
        {"an empty country list",
         Value::parse(R"({"rules": [{"countries": [], "rates": []}]})"),
         "FR",
         {{"A", 0.5}, {"B", 0.5}}},
        {"one rule without a list",
         Value::parse(R"({"rates": [{"className": "B", "rate": 3}]})"),
         "FR",
         {{"A", 0}, {"B", 3}}},
        {"a rule without rates", Value::parse(R"([{"frequency": []}])"), "FR", {{"A", 0.5}, {"B", 0.5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto ads = hub();
        init(*ads, c.config, c.country);
        EXPECT_EQ(rates(), c.rates);
        EXPECT_TRUE(ads->enabled);
        EXPECT_EQ(providers["A"]->userIds, (std::vector<std::string>{"s1-m7"}));
    }
    auto ads = hub();
    init(*ads, Value{{"rules", rules}}, "FR");
    EXPECT_TRUE(providers["B"]->forPayer);
    EXPECT_EQ(providers["B"]->placementPrefix, "fr");
    EXPECT_EQ(providers["B"]->getPlacement("level"), "fr.level");

    // No rule fits FR here, so the equal rates apply and the hub logs it. A provider named in a
    // rule without forPayer, by contrast, is kept from payers.
    init(*hub(), Value::parse(R"([{"countries": ["DE"]}])"), "FR");
    EXPECT_TRUE(providers["A"]->forPayer) << "equal rates serve payers too";
    EXPECT_TRUE(logHolds("init: couldn't find compatible ad config"));
}

TEST_F(AdsTest, DisabledAdsFindNothingAndRefuseShows) {
    // Ads can be switched off for the whole configuration or by the chosen rule alone. A search
    // then answers false, while a show is rejected.
    for (const char* config : {R"({"enabled": false})", R"({"rules": [{"enabled": false}]})"}) {
        SCOPED_TRACE(config);
        auto ads = hub();
        init(*ads, Value::parse(config));
        EXPECT_FALSE(ads->enabled);
        auto found = watch(ads->getAd());
        auto shown = watch(ads->showAd());
        loop.flush();
        EXPECT_EQ(found->value, false);
        EXPECT_EQ(shown->reason->message(), Err::CANCELLED);
        EXPECT_TRUE(providers["A"]->requests.empty());
    }
}

TEST_F(AdsTest, TheMinimumTimeDependsOnTheAccountsAge) {
    const Value both =
        Value::parse(R"({"frequency": [{"days": 0, "minTime": 600000}, {"days": 7, "minTime": 300000}]})");
    const Value later = Value::parse(R"({"frequency": [{"days": 7, "minTime": 300000}]})");
    struct Case {
        const Value& config;
        double ageDays;
        double minimum;
    };
    // The entry with the most days that the account has reached applies: at 10 days that is the
    // one for 7, at 3 days the one for 0. Reaching the day exactly is enough, and with no entry
    // reached the minimum is infinite.
    const Case cases[] = {{both, 10, 300000}, {both, 3, 600000}, {later, 3, INFINITY}, {later, 7, 300000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ageDays);
        // The stored first date never moves forward, so without clearing it the 3 day old account
        // would still count as 10 days old.
        LocalData(AdsAPI::RECORD, store).clear();
        auto ads = hub();
        init(*ads, c.config, "FR", c.ageDays * TimeUtils::DAY);
        EXPECT_EQ(ads->minimumTime(), c.minimum);
    }
    // No entry holds yet: no show, unless testing.
    LocalData(AdsAPI::RECORD, store).clear();
    auto ads = hub({"A"});
    init(*ads, later, "FR", 3 * TimeUtils::DAY);
    EXPECT_EQ(requestAndShow(*ads), Err::NOT_READY);
    EXPECT_TRUE(logHolds("on cooldown"));
    // Testing lifts the cooldown, even an infinite one.
    ads->testing = true;
    EXPECT_EQ(requestAndShow(*ads), "A");

    // The first date never moves forward.
    EXPECT_EQ(stored(AdsAPI::RECORD)["firstDate"], NOW - 3 * TimeUtils::DAY);
    // An age of one day would put the first date at a later time than the stored one, so the
    // stored one stays.
    init(*hub(), later, "FR", TimeUtils::DAY);
    EXPECT_EQ(stored(AdsAPI::RECORD)["firstDate"], NOW - 3 * TimeUtils::DAY);
}

TEST_F(AdsTest, ShowsAreSpacedByTheMinimumTimeFromTheLastCompletedShow) {
    auto ads = hub({"A"});
    init(*ads, Value::parse(R"({"frequency": [{"days": 0, "minTime": 60000}]})"));
    EXPECT_EQ(requestAndShow(*ads), "A");
    // The wait must be longer than the minimum: exactly 60000 ms after the show is still refused,
    // and one more millisecond is enough.
    loop.advance(60000);
    EXPECT_EQ(requestAndShow(*ads), Err::NOT_READY);
    loop.advance(1);
    EXPECT_EQ(requestAndShow(*ads), "A");

    // A failed show leaves the time of the last completed one.
    providers["A"]->scriptShow({false, 0, true});
    loop.advance(60001);
    EXPECT_EQ(requestAndShow(*ads), "A");
    // No time has passed since the failed show. Had that one counted, this would be refused as not
    // ready.
    EXPECT_EQ(requestAndShow(*ads), "A");
}

TEST_F(AdsTest, RatesThreeAndOneGiveTheSecondProviderOneRequestInFour) {
    auto ads = hub();
    init(*ads, Value::parse(R"({"rates": [{"className": "A", "rate": 3}, {"className": "B", "rate": 1}]})"));
    // Lifts the spacing, so that eight shows can follow one another without waiting and the rates
    // alone decide.
    ads->testing = true;
    std::vector<std::string> served;
    for (int i = 0; i < 8; ++i)
        served.push_back(requestAndShow(*ads));
    // B's share is 1 / (3 + 1), and the exact sequence is expected, so the choice must follow the
    // rates in a fixed pattern and not at random.
    EXPECT_EQ(served, (std::vector<std::string>{"A", "A", "A", "B", "A", "A", "A", "B"}));

    // A paying member and only providers that are not for payers: nobody.
    auto payers = hub();
    // Neither rate is marked forPayer, so no provider is left for this member and the show is
    // refused as not found, not as not ready.
    init(*payers, Value::parse(R"({"rates": [{"className": "A", "rate": 3}, {"className": "B", "rate": 1}]})"), "FR", 0,
         true);
    auto found = watch(payers->getAd());
    auto shown = watch(payers->showAd());
    loop.flush();
    EXPECT_EQ(found->value, false);
    EXPECT_EQ(shown->reason->message(), Err::NOT_FOUND);
}

TEST_F(AdsTest, RequestsAndShowsAreReportedAndMarkedBusyUntilTheySettle) {
    auto ads = hub({"A"});
    init(*ads, Value::parse(R"({"rates": [{"className": "A", "rate": 1}]})"));
    // A script gives the answer, the delay in milliseconds and whether the call fails.
    providers["A"]->scriptSearch({true, 100, false});
    auto found = watch(ads->getAd("level_end"));
    loop.advance(50);
    // stored() itself moves the loop on by SAVE_DELAY, so the search has to last longer than that
    // and the 50 ms before it, or the busy entry would be gone when it is read.
    EXPECT_EQ(stored(AdsAPI::RECORD)["busy"], (Value{{"type", "req"}, {"placement", "level_end"}, {"name", "A"}}));
    loop.advance(50);
    EXPECT_EQ(found->value, true);
    EXPECT_TRUE(stored(AdsAPI::RECORD)["busy"].is_null());
    EXPECT_TRUE(ads->isPreloaded());

    providers["A"]->scriptShow({true, 100, false});
    auto clicked = watch(ads->showAd("level_end"));
    loop.advance(50);
    EXPECT_EQ(stored(AdsAPI::RECORD)["busy"]["type"], "show");
    loop.advance(50);
    EXPECT_EQ(clicked->value, true);
    EXPECT_TRUE(stored(AdsAPI::RECORD)["busy"].is_null());

    // Without an ad ready the show is refused before reaching the provider.
    auto notReady = watch(ads->showAd());
    providers["A"]->scriptSearch({false, 0, true});
    auto failed = watch(ads->getAd());
    loop.flush();
    EXPECT_EQ(notReady->reason->message(), Err::NOT_READY);
    EXPECT_EQ(failed->value, false);
    EXPECT_TRUE(stored(AdsAPI::RECORD)["busy"].is_null());

    // The refused show leaves no event, since it never reached a provider. A failed search reports
    // an error in place of a fill, and without a placement the names carry no suffix.
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"ads/req_level_end", "ads/req_fill_level_end", "ads/show_level_end",
                                        "ads/show_clicked_level_end", "ads/req", "ads/req_error"}));
}

TEST_F(AdsTest, AShowLeftBehindIsReportedAfterThreeSecondsAndPausesShowsForFiveMinutes) {
    // This is the state left by a run that ended during a show. It has to be stored before the hub
    // is made, because the hub picks it up and clears it without waiting for init().
    storeRecord(AdsAPI::RECORD, Value{{"firstDate", NOW - TimeUtils::DAY},
                                      {"busy", {{"type", "show"}, {"placement", "level_end"}, {"name", "A"}}}});
    auto ads = hub({"A"});
    EXPECT_TRUE(LocalData(AdsAPI::RECORD, store).data()["busy"].is_null()) << "cleared at once";
    EXPECT_EQ(LocalData(AdsAPI::RECORD, store).data()["firstDate"], NOW - TimeUtils::DAY);
    init(*ads, Value::parse(R"({"frequency": [{"days": 0, "minTime": 1000}]})"));
    loop.advance(AdsAPI::CRASH_REPORT_MS - 1);
    EXPECT_TRUE(analytics->events.empty());
    loop.advance(1);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"ads/show_crash_level_end"}));

    // Brings the time since the hub was made to the pause plus the minimum time of 1000 ms. The
    // minimum counts from the end of the pause and must be exceeded, hence the one further
    // millisecond below.
    loop.advance(AdsAPI::CRASH_PAUSE_MS + 1000 - AdsAPI::CRASH_REPORT_MS);
    EXPECT_EQ(requestAndShow(*ads), Err::NOT_READY);
    loop.advance(1);
    EXPECT_EQ(requestAndShow(*ads), "A");

    // A request left behind, without a placement.
    storeRecord(AdsAPI::RECORD, Value{{"busy", {{"type", "req"}, {"placement", nullptr}, {"name", "A"}}}});
    analytics->events.clear();
    // The report is made even though init() is never called on this hub.
    hub({"A"});
    loop.advance(AdsAPI::CRASH_REPORT_MS);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"ads/req_crash"}));
}

TEST_F(AdsTest, ThisGamesHubFindsNoAdAndShowsNone) {
    // The facade's own hub, with no provider added: a search answers false and a show is refused
    // as not found.
    const std::shared_ptr<AdsAPI>& ads = external.ads();
    ads->init(nullptr, "s1", "m7", false, "US", -1, "android", 1.2);
    auto found = watch(ads->getAd());
    auto shown = watch(ads->showAd());
    loop.flush();
    EXPECT_EQ(found->value, false);
    EXPECT_EQ(shown->reason->message(), Err::NOT_FOUND);
}

TEST_F(AdsTest, GoingToTheBackgroundClearsTheBusyEntryAndDisposeLetsEveryProviderGo) {
    auto ads = hub();
    // Counted once the hub is listening, so that its disposal must bring the number down by
    // exactly one.
    const std::size_t listening = external.device()->signalDeactivated.numListeners();
    // The search lasts long enough to be still running when the app is deactivated below.
    providers["A"]->scriptSearch({true, 1000, false});
    init(*ads, Value::parse(R"({"rates": [{"className": "A", "rate": 1}]})"));
    watch(ads->getAd());
    EXPECT_FALSE(stored(AdsAPI::RECORD)["busy"].is_null());
    // The entry goes although the search has not settled. An app that ends in the background
    // therefore leaves nothing for the next start to report as a crash.
    external.device()->signalDeactivated.dispatch();
    EXPECT_TRUE(stored(AdsAPI::RECORD)["busy"].is_null());

    // A is disposed first and throws. The hub must log that once and still go on to B and to its
    // own listener.
    providers["A"]->throwsOnDispose = true;
    ads->dispose();
    EXPECT_TRUE(providers["A"]->disposed);
    EXPECT_TRUE(providers["B"]->disposed);
    EXPECT_EQ(errorLines({"dispose: failed", "A cannot let go"}).size(), 1u);
    EXPECT_EQ(external.device()->signalDeactivated.numListeners(), listening - 1);
}

} // namespace
