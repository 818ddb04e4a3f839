// The level play flow end to end: a headless app booted against the stand-in (content/, a free
// loopback port, a temporary database) with the real episodes, levels, game, member and player
// controllers, the edition's runs on the engine's null views, and the level view-controller's
// hooks recorded. A driver plays each run on the manual clock; the checks read what the server then
// holds.
#include "app/match3/controller/levels/LevelFlowSupport.h"
#include "app/support/AppTest.h"
#include "devserver/Database.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/controller/levels/CEpisodes.h"
#include "match3/controller/levels/CGame.h"
#include "match3/controller/levels/CLevels.h"
#include "match3/controller/player/CMember.h"
#include "match3/controller/player/CPlayer.h"
#include "match3/controller/player/CPremiumLedger.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/EpisodeSet.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelNext.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/model/player/Player.h"
#include "orvane/minigames/MiniGameMember.h"
#include "pwk/controller/levels/CGamePWK.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

using levels_testing::RecordingVCLevels;
using levels_testing::RunDriver;
using match3::Level;
using match3::LevelNext;
using ::testing::ElementsAre;

// Each test boots the app, plays a level through playLevel and compares three things: the model in
// memory, the hooks recorded by vclevels and the record the server holds. The driver answers for
// the player, and its plays list decides how each run ends.
class LevelFlowE2E : public app_testing::AppTest {
protected:
    // A seed on which the engine's best moves win the first level.
    static constexpr std::uint64_t SEED = 1;

    LevelFlowE2E() {
        // The factories are only stored here and run when the app is built, so they must be set
        // before bootApp. They capture this and read the driver and counters at the time of the
        // call.
        adjustFactories = [this](match3::CMainFactories& f) {
            using namespace match3;
            f.member = [](CMain& a) { return std::make_shared<CMember>(&a); };
            f.payments = [](CMain& a) { return std::make_shared<CPremiumLedger>(&a); };
            f.levels = [](CMain& a) { return std::make_shared<CLevels>(&a); };
            f.episodes = [](CMain& a) { return std::make_shared<CEpisodes>(&a); };
            f.game = [](CMain& a) {
                auto game = std::make_shared<pwk::CGamePWK>(&a);
                // A fixed seed gives each test the same board, which the winning runs depend on.
                game->seed = SEED;
                return game;
            };
            // What the board views' sets would do, counting the runs before the driver sees them;
            // then the driver takes the run over.
            f.runViewControllers = [this](CGameRun& run) {
                // The counts are equal only while the driver has not yet seen this run: at the
                // first run 0 equals 0 and runsGivenViews becomes 1, then give() raises
                // driver->runs to 1. Calling give() first would break the comparison.
                if (driver->runs == runsGivenViews)
                    ++runsGivenViews;
                driver->give(run);
            };
            f.vcLevels = [this](CMain& a) {
                // The fixture keeps its own pointer so that the tests can read the recorded calls
                // and set the number of retries.
                vclevels = std::make_shared<RecordingVCLevels>(&a);
                return vclevels;
            };
        };
    }
    // These values are static and outlive the app; the edition under test changes the spacing to
    // 0, which would leak into later tests.
    ~LevelFlowE2E() override {
        match3::CEpisodes::config = match3::CEpisodes::defaultConfig();
        // The engine's geometry again for the tests after.
        match3::BoardGeometry::CELL_SIZE = 114;
        match3::BoardGeometry::CELL_SPACING = 4;
    }

    match3::CGame& cgame() { return dynamic_cast<match3::CGame&>(*app->cgame); }
    match3::Player& player() { return *app->player; }
    std::string memberId() { return app->member->me()->memberId.value_or(""); }
    std::shared_ptr<Level> currentLevel() { return player().getCurrentEpisode("default")->current; }

    // The manual clock on in steps of 4 ms while real time passes for the server; the driver plays
    // the run at each step. Stops when done holds, or after ms of manual time.
    bool play(const std::function<bool()>& done, double ms = 300000) {
        // The driver acts before the clock advances, so a touch it queues is already there for
        // that step. The short sleep gives the server real time to answer. The default limit of
        // 300000 ms makes at most 75000 steps, which is at least 15 seconds of real sleeping.
        for (double t = 0; t < ms && !done(); t += 4) {
            driver->pump();
            loop.advance(4);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Evaluates done once more, so a condition met by the very last step still counts. The
        // predicate is therefore called repeatedly and must tolerate that.
        return done();
    }
    std::shared_ptr<testing_support::Outcome<std::shared_ptr<LevelNext>>> playLevel(std::shared_ptr<Level> level) {
        auto outcome = testing_support::watch(cgame().playLevel(std::move(level)));
        // The result of play is ignored: if time runs out, the outcome holds neither value nor
        // reason, which the tests report as "still playing".
        play([&] { return outcome->settled(); });
        return outcome;
    }
    // Two more seconds of the clock, then until the server holds that many level and premium actions.
    Json savedRecord(std::size_t actions) {
        // The predicate never holds, so this always runs the full 2000 ms, or 500 steps.
        play([] { return false; }, 2000);
        Json held;
        play(
            [&] {
                // The record is read again at each step until enough actions are stored and the
                // member's own queue is empty. On a timeout the last record read is returned, and
                // the caller's comparison shows what is absent.
                held = record(memberId());
                return storedActions(held).size() >= actions && app->member->me()->actions.empty();
            },
            20000);
        return held;
    }
    // The stored level and premium actions, each without its dates.
    static std::vector<Json> storedActions(const Json& record) {
        std::vector<Json> out;
        // Each action is copied, so erasing the dates leaves the record passed in unchanged.
        for (Json action : record["storedActions"]) {
            const std::string name = action.value("_a", "");
            // rfind with position 0 tests for a prefix: "level/start" gives 0 and is kept, and
            // other names are skipped unless they are exactly "/premium".
            if (name.rfind("level/", 0) != 0 && name != "/premium")
                continue;
            action.erase("_d");
            action.erase("_t");
            out.push_back(std::move(action));
        }
        return out;
    }
    long analyticsCount(const std::string& event) const {
        return std::count(analytics->begin(), analytics->end(), event);
    }

    std::shared_ptr<RunDriver> driver = std::make_shared<RunDriver>();
    int runsGivenViews = 0;
    std::shared_ptr<RecordingVCLevels> vclevels;
};

TEST_F(LevelFlowE2E, TheDefaultGroupsCurrentLevelWonIsStoredWithItsCoinsAndTheGroupMovesOn) {
    bootApp();
    ASSERT_TRUE(runUntilAppReady());
    const std::shared_ptr<Level> level = currentLevel();
    ASSERT_EQ(level->id, "1");
    EXPECT_EQ(player().lives(), 5);

    const auto outcome = playLevel(level);
    ASSERT_TRUE(outcome->value) << (outcome->reason ? testing_support::describe(*outcome->reason) : "still playing");
    const std::shared_ptr<LevelNext> next = *outcome->value;
    const match3::LevelResult& result = *next->result;
    ASSERT_TRUE(result.isSuccess()) << result.type << " after " << driver->moves << " moves";
    EXPECT_EQ(result.type, "highscore") << "the first win beats the best of this run of the app";
    // Only a lower bound, since the amount comes from the play; the checks below compare against
    // result.coins itself.
    EXPECT_GE(result.coins, 50u);
    EXPECT_TRUE(next->isUnlocked());
    EXPECT_EQ(next->level->id, "2");
    EXPECT_EQ(driver->runs, 1);
    EXPECT_EQ(runsGivenViews, 1) << "the factory table's board views come first";
    EXPECT_TRUE(driver->allBeforeInit) << "the run views are given before the run's init";
    EXPECT_EQ(match3::BoardGeometry::CELL_SIZE, 114);
    EXPECT_EQ(match3::BoardGeometry::CELL_SPACING, 0) << "the edition's board geometry";
    EXPECT_EQ(level->played, 1u);
    EXPECT_EQ(level->succeeded, 1u);
    EXPECT_TRUE(level->isCompleted());
    // The order shows that the game screen is left and the level unloaded before the success and
    // next-level steps are shown.
    EXPECT_THAT(vclevels->calls, ElementsAre("toGame", "toTrack", "unload 1", "success " + std::to_string(result.coins),
                                             "end highscore", "next 2 unlocked"));

    // Three actions are expected: the start, the success and the premium entry that carries the
    // coins.
    const Json held = savedRecord(3);
    const std::string score = Json(result.score).dump();
    EXPECT_THAT(
        storedActions(held),
        ElementsAre(
            Json{{"level", "001-0001 #1"}, {"_a", "level/start"}},
            Json{{"level", "001-0001 #1"}, {"score", result.score}, {"stars", result.stars}, {"_a", "level/success"}},
            Json{{"type", "level"}, {"quantity", result.coins}, {"opt", "001-0001 #1"}, {"_a", "/premium"}}))
        << held["storedActions"].dump();
    // The position is zero-based, so lin 1 is the second level of episode 1.
    EXPECT_EQ(held["data"]["episodes"]["default"], Json({{"id", "1"}, {"lid", "2"}, {"lin", 1}}));
    // A won run leaves the five lives as they were; the failure and quit tests end with 4.
    EXPECT_EQ(held["data"]["lives"]["nb"], 5);
    EXPECT_EQ(held["premium"], result.coins) << "a new member starts at 0";
    EXPECT_EQ(app->member->me()->premium(), result.coins);
    EXPECT_EQ(analyticsCount("level/001-0001"), 1);
}

TEST_F(LevelFlowE2E, AFailureThenARetryWonStoresBothRunsInOrderAndSpendsOneLife) {
    // The list is indexed by run: the first run loses and the second wins.
    driver->plays = {RunDriver::Play::Lose, RunDriver::Play::Win};
    bootApp();
    ASSERT_TRUE(runUntilAppReady());
    // Allows one retry; without it the recorder rejects the retry dialog with "cancelled".
    vclevels->retries = 1;
    const std::shared_ptr<Level> level = currentLevel();

    const auto outcome = playLevel(level);
    ASSERT_TRUE(outcome->value) << (outcome->reason ? testing_support::describe(*outcome->reason) : "still playing");
    const match3::LevelResult& result = *(*outcome->value)->result;
    ASSERT_TRUE(result.isSuccess()) << result.type;
    EXPECT_EQ(driver->runs, 2);
    EXPECT_EQ(runsGivenViews, 2);
    // Both starts are counted on the level, although only the second run's result is applied to
    // it.
    EXPECT_EQ(level->played, 2u);
    EXPECT_EQ(level->failed, 0u) << "the failed run is not applied: the retry's return is the play's";
    EXPECT_EQ(level->succeeded, 1u);
    EXPECT_THAT(vclevels->calls,
                ElementsAre("toGame", "retry 1 failure", "toGame", "toTrack", "unload 1",
                            "success " + std::to_string(result.coins), "end highscore", "next 2 unlocked"));

    // Five actions: a start and an end for each of the two runs, then the premium entry for the
    // won one.
    const Json held = savedRecord(5);
    std::vector<std::string> names;
    for (const Json& action : storedActions(held))
        names.push_back(action["_a"]);
    EXPECT_THAT(names, ElementsAre("level/start", "level/failure", "level/start", "level/success", "/premium"));
    EXPECT_EQ(storedActions(held)[1],
              Json({{"level", "001-0001 #1"}, {"score", 0}, {"stars", 0}, {"_a", "level/failure"}}));
    // The failed run takes one of the five lives and the won retry takes none in the end, which
    // gives 4.
    EXPECT_EQ(held["data"]["lives"]["nb"], 4);
    EXPECT_EQ(player().lives(), 4);
    EXPECT_EQ(held["premium"], result.coins) << "only the won run pays";
    EXPECT_EQ(held["data"]["episodes"]["default"], Json({{"id", "1"}, {"lid", "2"}, {"lin", 1}}));
}

TEST_F(LevelFlowE2E, AQuitIsStoredWithNoScoreKeepsTheSpentLifeAndPaysNothing) {
    driver->plays = {RunDriver::Play::Quit};
    bootApp();
    ASSERT_TRUE(runUntilAppReady());
    const std::shared_ptr<Level> level = currentLevel();

    const auto outcome = playLevel(level);
    ASSERT_TRUE(outcome->value) << (outcome->reason ? testing_support::describe(*outcome->reason) : "still playing");
    EXPECT_TRUE((*outcome->value)->result->isQuit());
    EXPECT_FALSE((*outcome->value)->isUnlocked());
    EXPECT_EQ(level->quit, 1u);
    // None of the success, end or next-level hooks is called after a quit.
    EXPECT_THAT(vclevels->calls, ElementsAre("toGame", "toTrack", "unload 1"));

    const Json held = savedRecord(2);
    EXPECT_THAT(storedActions(held),
                ElementsAre(Json{{"level", "001-0001 #1"}, {"_a", "level/start"}},
                            Json{{"level", "001-0001 #1"}, {"score", 0}, {"stars", 0}, {"_a", "level/quit"}}));
    EXPECT_EQ(held["data"]["lives"]["nb"], 4);
    EXPECT_EQ(held["premium"], 0);
    // The group has not moved: still the first level, at position 0.
    EXPECT_EQ(held["data"]["episodes"]["default"], Json({{"id", "1"}, {"lid", "1"}, {"lin", 0}}));
    EXPECT_EQ(analyticsCount("level/001-0001"), 0);
}

TEST_F(LevelFlowE2E, ALevelWithoutADocumentOrWithAnEmptyOneSpendsAndQueuesNothing) {
    // Works on a copy, so the content that the other tests read is not changed.
    const std::filesystem::path content = copyContent();
    {
        std::ifstream in(content / "episodes" / "config.json");
        Json config = Json::parse(in);
        // Both ids go to the end of the third episode, which leaves the first level and the
        // starting progress as they were. Level 404 is given no document, while 13 gets an empty
        // object.
        config["episodes"][2]["levels"].push_back("404");
        config["episodes"][2]["levels"].push_back("13");
        // The temporary stream is destroyed at the end of the statement, so the file is written
        // and closed before the content is served.
        std::ofstream(content / "episodes" / "config.json") << config.dump();
        std::ofstream(content / "level" / "13.json") << "{}";
    }
    serveContent(content, true);
    bootApp();
    ASSERT_TRUE(runUntilAppReady());
    auto& episodes = dynamic_cast<match3::CEpisodes&>(*app->cepisodes);
    // Compared with a baseline and not with zero, because the boot may already have queued
    // actions.
    const std::size_t queued = app->member->me()->actions.size();

    struct Case {
        const char* id;
        std::string failure;
    };
    for (const Case& c : {Case{"404", "notFound|level/404"}, Case{"13", "invalidData|level/13"}}) {
        SCOPED_TRACE(c.id);
        const std::shared_ptr<Level> level = episodes.episodeSet->getLevel(c.id);
        ASSERT_TRUE(level);
        const auto outcome = playLevel(level);
        ASSERT_TRUE(outcome->reason);
        EXPECT_EQ(testing_support::describe(*outcome->reason), c.failure);
        EXPECT_EQ(player().lives(), 5);
        EXPECT_EQ(level->played, 0u);
        // The empty document of level 13 is not kept on the level either.
        EXPECT_TRUE(level->levelData.is_null());
        EXPECT_EQ(app->member->me()->actions.size(), queued);
    }
    // Both failures come before a run is created, so no life is spent, no start is queued and no
    // screen transition is made.
    EXPECT_EQ(driver->runs, 0);
    EXPECT_TRUE(vclevels->calls.empty());
}

TEST_F(LevelFlowE2E, AnEmptyFirstEpisodeFailsTheBootCleanly) {
    {
        // Stored live before the stand-in refused such configurations.
        devserver::Database db(standIn->settings().dbPath);
        // Writes the configuration straight into the database, before the app boots, so that the
        // boot itself reads the empty first episode. Episode 2 does hold a level, which shows that
        // a later usable episode does not rescue the boot.
        db.transaction([&] {
            db.prepare("UPDATE content SET data = ? WHERE key = 'episodes/config'")
                .bind(1,
                      Json{{"episodes", {{{"id", "1"}, {"levels", Json::array()}}, {{"id", "2"}, {"levels", {"1"}}}}}}
                          .dump())
                .run();
        });
    }
    // Held alerts stay in dialogs->held, which is what the wait below watches for; the app never
    // becomes ready in this test.
    dialogs->holdAlerts = true;
    bootApp();
    ASSERT_TRUE(runUntil([&] { return !dialogs->held.empty(); }));
    EXPECT_EQ(app->loadConnectedFailure, "invalidData|episodes/config: the first episode 1 holds no level");
    EXPECT_TRUE(logHolds("the first episode 1 holds no level"));
    EXPECT_EQ(app->readyRuns, 0);
    EXPECT_TRUE(player().episodes.empty());
}

} // namespace
