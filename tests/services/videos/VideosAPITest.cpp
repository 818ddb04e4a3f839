#include "services/FacadeTesting.h"
#include "services/videos/ScriptedVideosService.h"

#include "orvane/Err.h"
#include "orvane/multiplatform/videos/VideosAPI.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvane;
using testing_support::watch;
using videos_testing::ScriptedVideosService;
using Search = ScriptedVideosService::Search;
using Show = ScriptedVideosService::Show;

class VideosTest : public facade_testing::FacadeTest {
protected:
    // A hub in the facade with providers of these names, in this order of preference.
    std::shared_ptr<VideosAPI> hub(std::vector<std::string> names = {"A"}) {
        auto videos = std::make_shared<VideosAPI>();
        external.setVideos(videos);
        videos->signalVideoCompleted.add([this] { ++completed; });
        providers.clear();
        for (const auto& name : names) {
            auto provider = std::make_shared<ScriptedVideosService>(name);
            videos->addService(provider);
            providers[name] = provider;
        }
        return videos;
    }
    std::shared_ptr<testing_support::Outcome<bool>> search(VideosAPI& videos,
                                                           const std::optional<std::string>& placement = std::nullopt) {
        return watch(videos.getVideos("s1", "m7", placement));
    }
    // Finds a video, shows it and lets it run; whether the reward was earned.
    std::optional<bool> watchVideo(VideosAPI& videos, Show show) {
        providers.begin()->second->scriptShow(show);
        search(videos);
        loop.flush();
        auto shown = watch(videos.showVideo());
        loop.advance(show.afterMs);
        return shown->value;
    }

    std::map<std::string, std::shared_ptr<ScriptedVideosService>> providers;
    int completed = 0;
};

TEST_F(VideosTest, WithACooldownASearchSoonAfterARewardAsksNobody) {
    auto videos = hub();
    videos->cooldown = 60000;
    ASSERT_EQ(watchVideo(*videos, {Show::Kind::Completes, 20000}), true);
    const double rewarded = TimeUtils::now();
    EXPECT_EQ(videos->lastCompletion(), rewarded);
    EXPECT_EQ(stored(VideosAPI::RECORD)["lastCompletion"], rewarded);
    analytics->events.clear();

    loop.advance(30000 - LocalData::SAVE_DELAY);
    auto early = search(*videos);
    loop.flush();
    EXPECT_EQ(early->value, false);
    EXPECT_EQ(providers["A"]->userIds.size(), 1u);
    EXPECT_TRUE(analytics->events.empty());

    loop.advance(30001);
    auto later = search(*videos);
    loop.flush();
    EXPECT_EQ(later->value, true);
    EXPECT_EQ(providers["A"]->userIds, (std::vector<std::string>{"s1-m7", "s1-m7"}));
}

TEST_F(VideosTest, SearchesAtOnceShareOneRequest) {
    auto videos = hub();
    providers["A"]->scriptSearch({Search::Kind::Found, 100});
    auto first = search(*videos, "shop");
    auto second = search(*videos, "shop");
    loop.advance(100);
    EXPECT_EQ(first->value, true);
    EXPECT_EQ(second->value, true);
    EXPECT_EQ(providers["A"]->userIds.size(), 1u);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"videos/req_shop", "videos/req_fill_shop"}));
    EXPECT_EQ(videos->currentService(), providers["A"]);
    EXPECT_TRUE(stored(VideosAPI::RECORD)["busy"].is_null());
}

TEST_F(VideosTest, ProvidersWithoutAVideoAreAskedInTurnASilentOneUntilItsTimeLimit) {
    auto videos = hub({"A", "B", "C"});
    videos->providers = {"A", "Missing", "B", "C"};
    providers["A"]->scriptSearch({Search::Kind::Silent, 0});
    providers["B"]->scriptSearch({Search::Kind::Fails, 10});
    auto found = search(*videos);
    loop.advance(10);
    EXPECT_EQ(LocalData(VideosAPI::RECORD, store).data()["busy"],
              (Value{{"type", "req"}, {"placement", nullptr}, {"name", nullptr}}));
    loop.advance(4989);
    EXPECT_FALSE(found->settled());
    EXPECT_TRUE(providers["B"]->userIds.empty());
    loop.advance(1);
    EXPECT_EQ(providers["B"]->userIds.size(), 1u);
    loop.advance(10);
    loop.flush();
    EXPECT_EQ(found->value, true);
    EXPECT_EQ(providers["C"]->userIds.size(), 1u);
    EXPECT_EQ(videos->currentService(), providers["C"]);
    EXPECT_EQ(errorLines({"getVideos: no provider named", "Missing"}).size(), 1u);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"videos/req", "videos/req_fill"}));
}

TEST_F(VideosTest, AVideoClosedEarlyEarnsOnlyAfterTheMinimumPlayingTime) {
    struct Case {
        const char* what;
        Show show;
        bool creditOnClose;
        bool earned;
        const char* event;
    };
    const Case cases[] = {
        {"watched to the end", {Show::Kind::Completes, 30000}, true, true, "videos/show_complete"},
        {"closed at 15 s", {Show::Kind::Closed, 15000}, true, true, "videos/show_complete"},
        {"closed at 14 s", {Show::Kind::Closed, 14000}, true, true, "videos/show_complete"},
        {"closed at 13 s", {Show::Kind::Closed, 13000}, true, false, "videos/show_hidden"},
        {"closed at 15 s, no credit on close", {Show::Kind::Closed, 15000}, false, false, "videos/show_hidden"},
        {"closed before it played", {Show::Kind::Closed, 0}, true, false, "videos/show_error"},
        {"failed", {Show::Kind::Fails, 5000}, true, false, "videos/show_error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LocalData(VideosAPI::RECORD, store).clear();
        auto videos = hub();
        videos->creditOnCloseAllowed = c.creditOnClose;
        completed = 0;
        analytics->events.clear();
        EXPECT_EQ(watchVideo(*videos, c.show), c.earned);
        EXPECT_EQ(analytics->events,
                  (std::vector<std::string>{"videos/req", "videos/req_fill", "videos/show", c.event}));
        EXPECT_EQ(completed, c.earned ? 1 : 0);
        EXPECT_EQ(videos->lastCompletion(), c.earned ? TimeUtils::now() : 0);
        EXPECT_EQ(videos->currentService(), nullptr) << "the next show needs a new search";
        EXPECT_TRUE(stored(VideosAPI::RECORD)["busy"].is_null());
    }
    EXPECT_TRUE(logHolds("closed after 13.00 s of 14.00 s"));
}

TEST_F(VideosTest, TheConfigurationSetsTheSwitchTheCooldownAndTheMinimumPlayingTime) {
    auto videos = hub();
    struct Case {
        const char* config;
        bool enabled;
        double cooldown;
        std::uint32_t minimum;
    };
    const Case cases[] = {
        {R"({"enabled": false, "cooldown": 5000, "minDuration": 20000})", false, 5000, 20000},
        {R"({"minDuration": 0})", true, 0, 14000},
        {R"({})", true, 0, 14000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        videos->applyConfig(Value::parse(c.config));
        EXPECT_EQ(videos->enabled, c.enabled);
        EXPECT_EQ(videos->cooldown, c.cooldown);
        EXPECT_EQ(videos->creditOnCloseMinTime, c.minimum);
    }
}

TEST_F(VideosTest, WithoutProvidersASearchIsReportedAndFindsNothing) {
    auto videos = hub({});
    EXPECT_FALSE(videos->hasProviders());
    EXPECT_FALSE(videos->isAvailable());
    auto found = search(*videos);
    auto shown = watch(videos->showVideo());
    loop.flush();
    EXPECT_EQ(found->value, false);
    EXPECT_EQ(shown->value, false);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"videos/req", "videos/req_nofill"}));

    videos->enabled = false;
    auto refused = search(*videos);
    auto refusedShow = watch(videos->showVideo());
    loop.flush();
    EXPECT_EQ(refused->reason->message(), Err::CANCELLED);
    EXPECT_EQ(refusedShow->reason->message(), Err::CANCELLED);
}

TEST_F(VideosTest, AShowLeftBehindIsReportedAfterThreeSecondsWithoutAPause) {
    storeRecord(VideosAPI::RECORD, Value{{"busy", {{"type", "show"}, {"placement", "shop"}, {"name", "A"}}}});
    auto videos = hub();
    EXPECT_TRUE(LocalData(VideosAPI::RECORD, store).data()["busy"].is_null());
    auto found = search(*videos);
    loop.advance(VideosAPI::CRASH_REPORT_MS - 1);
    EXPECT_EQ(found->value, true);
    EXPECT_EQ(analytics->count("videos/show_crash_shop"), 0u);
    loop.advance(1);
    EXPECT_EQ(analytics->count("videos/show_crash_shop"), 1u);
}

TEST_F(VideosTest, AVideoFinishingAfterDisposeChangesNothing) {
    auto videos = hub();
    providers["A"]->scriptShow({Show::Kind::Completes, 1000});
    search(*videos);
    loop.flush();
    auto shown = watch(videos->showVideo());
    videos->dispose();
    EXPECT_TRUE(providers["A"]->disposed);
    loop.advance(1000);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(videos->lastCompletion(), 0);
}

} // namespace
