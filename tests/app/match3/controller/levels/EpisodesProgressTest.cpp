// The episodes and levels controllers on small configurations: the episode set built and refused,
// the player's groups restored from saved progress, and the groups moved on by level results.
#include "match3/controller/app/CMain.h"
#include "match3/controller/levels/CEpisodes.h"
#include "match3/controller/levels/CLevels.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/EpisodeSet.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelNext.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/model/player/Player.h"
#include "orvane/Err.h"
#include "orvane/minigames/MiniGameMember.h"
#include "shell/support/ShellTest.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using match3::CEpisodes;
using match3::LevelResult;
using orvane::Value;

// Episode id → its level ids, in order, with an optional group.
Value episode(const std::string& id, std::vector<std::string> levels, const std::string& group = "") {
    // The name is derived from the id, so episode("1", ...) reads back with the name "e1".
    Value out = {{"id", id}, {"name", "e" + id}, {"levels", levels}};
    // An empty group leaves the key out altogether, which lets the tests see the controller fill
    // in "default" by itself.
    if (!group.empty())
        out["group"] = group;
    return out;
}

// Numbering starts at 1: ids("a", 3) gives a1, a2, a3, so the level at zero-based position 11 of
// ids("b", 12) is b12.
std::vector<std::string> ids(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(prefix + std::to_string(i));
    return out;
}

// Holds an app with the episodes and levels controllers and drives them directly, without the play
// flow. A test normally calls restore() to set the configuration and the saved groups, then win()
// to apply a result, then current() to see where each group stands.
class EpisodesProgressTest : public shell_testing::ShellTest {
protected:
    EpisodesProgressTest() : app(orvane::MiniGame::create<match3::CMain>(sprite, makeFacade(), 1.2, "15:3")) {
        app->member->me();
    }
    // CEpisodes::config is static and outlives the app, so the default is put back for the next
    // test, after the app that used it has been released.
    ~EpisodesProgressTest() override {
        app.reset();
        CEpisodes::config = CEpisodes::defaultConfig();
    }

    // The casts are to references, so an app built with another kind of controller throws
    // std::bad_cast here instead of giving a null pointer.
    CEpisodes& episodes() { return dynamic_cast<CEpisodes&>(*app->cepisodes); }
    match3::CLevels& levels() { return dynamic_cast<match3::CLevels&>(*app->clevels); }
    match3::Player& player() { return *app->player; }
    // The lookup goes through the set held at the moment of the call, so look a level up again
    // after setConfigData has replaced the set.
    std::shared_ptr<match3::Level> level(const std::string& id) { return episodes().episodeSet->getLevel(id); }
    // The player's episodes as "episode:current level".
    std::vector<std::string> current() {
        std::vector<std::string> out;
        for (const auto& e : player().episodes)
            out.push_back(e->id + ":" + (e->current ? e->current->id : "none"));
        return out;
    }
    // The order matters: setupCurrentProgress resolves the saved groups against the episode set,
    // so both must be in place before it runs.
    void restore(const Value& config, const Value& groups) {
        episodes().setConfigData(config);
        player().episodeGroups = groups;
        episodes().setupCurrentProgress();
    }
    // The result goes straight to processLevelResult, so no run is created and the level's played
    // count does not move.
    std::shared_ptr<match3::LevelNext> win(const std::string& id, double score) {
        auto result = std::make_shared<LevelResult>();
        result->level = level(id);
        result->type = LevelResult::TYPE_SUCCESS;
        result->score = score;
        return levels().processLevelResult(result);
    }

    std::shared_ptr<match3::CMain> app;
};

TEST_F(EpisodesProgressTest, TheSetIsBuiltInOrderAndReadBack) {
    episodes().setConfigData(
        {{"episodes",
          {episode("1", {"a1", "a2"}), {{"id", "2"}, {"name", "b"}, {"group", "bonus"}, {"published", 1}}}}});
    const auto& set = *episodes().episodeSet;
    ASSERT_EQ(set.episodes.size(), 2u);
    // Two levels for two episodes: the second episode is configured without levels, which is
    // accepted here and leaves its current level null.
    EXPECT_EQ(set.levels.size(), 2u);
    EXPECT_EQ(set.episodes[0]->current, level("a1"));
    EXPECT_EQ(level("a2")->trackingId(), "001-0002 #a2");
    EXPECT_EQ(set.episodes[1]->current, nullptr);
    // Reading back fills in what the configuration left out: the group "default" and published 0
    // for the first episode, an empty level list for the second.
    EXPECT_EQ(
        episodes().getConfigData(),
        Value({{"episodes",
                {{{"id", "1"}, {"name", "e1"}, {"group", "default"}, {"levels", {"a1", "a2"}}, {"published", 0}},
                 {{"id", "2"}, {"name", "b"}, {"group", "bonus"}, {"levels", Value::array()}, {"published", 1}}}}}));
}

TEST_F(EpisodesProgressTest, ABrokenConfigurationIsRefusedNamingItAndTheSetBeforeStays) {
    const Value good = {{"episodes", {episode("1", {"a1", "a2"})}}};
    episodes().setConfigData(good);
    // Holding the shared pointer keeps the earlier set alive, so the later equality check proves
    // that it is the same object and not a new one at a reused address.
    const auto before = episodes().episodeSet;
    struct Case {
        Value config;
        std::string code;
    };
    // A level repeated in another episode is named in the message. The other four have a wrong
    // type somewhere: episodes as a string, a numeric episode id, levels as a string, and a
    // numeric level id.
    const std::vector<Case> cases = {
        {{{"episodes", {episode("1", {"a1", "a2"}), episode("2", {"b1", "a2"})}}}, "Duplicate level a2"},
        {{{"episodes", "1"}}, "invalidData"},
        {{{"episodes", {{{"id", 1}, {"levels", {"a1"}}}}}}, "invalidData"},
        {{{"episodes", {episode("1", {"a1"}), {{"id", "2"}, {"levels", "b1"}}}}}, "invalidData"},
        {{{"episodes", {{{"id", "1"}, {"levels", {"a1", 7}}}}}}, "invalidData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config.dump());
        try {
            episodes().setConfigData(c.config);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "built";
        } catch (const orvane::Err& e) {
            EXPECT_EQ(e.message(), c.code);
        }
        // Both the built set and the static configuration must be untouched, or the two would
        // describe different episodes after a refusal.
        EXPECT_EQ(episodes().episodeSet, before);
        EXPECT_EQ(CEpisodes::config, good);
    }
}

TEST_F(EpisodesProgressTest, SavedGroupsRestoreTheCurrentLevelOfEachGroup) {
    const Value config = {
        {"episodes", {episode("1", ids("a", 3)), episode("2", ids("b", 12)), episode("3", {"c1"}, "bonus")}}};
    struct Case {
        const char* name;
        Value groups;
        std::vector<std::string> current;
        // A null here means that the case does not check the written-back groups.
        Value saved;
    };
    // In a saved group "id" is the episode, "lid" the level id and "lin" the level's zero-based
    // position in that episode.
    const Value firstLevel = {{"default", {{"id", "1"}, {"lid", "a1"}, {"lin", 0}}}};
    // A lid found in the episode decides: b4 without a lin is saved with lin 3. Otherwise lin is
    // used, clamped to the episode: 40 among 12 levels becomes 11 (b12), -5 becomes 0 (b1), and
    // b3, which is not in episode 1, falls back to lin 1 (a2). A default group without an id uses
    // the first episode, while a bonus group with an unknown episode or a non-object entry is
    // dropped.
    const std::vector<Case> cases = {
        {"no saved groups", nullptr, {"1:a1"}, firstLevel},
        {"no key", Value::object(), {"1:a1"}, firstLevel},
        {"a level gone, past the end",
         {{"default", {{"id", "2"}, {"lid", "999"}, {"lin", 40}}}},
         {"2:b12"},
         {{"default", {{"id", "2"}, {"lid", "b12"}, {"lin", 11}}}}},
        {"a level of another episode", {{"default", {{"id", "1"}, {"lid", "b3"}, {"lin", 1}}}}, {"1:a2"}, nullptr},
        {"a position below the start", {{"default", {{"id", "2"}, {"lin", -5}}}}, {"2:b1"}, nullptr},
        {"an entry that is not an object",
         {{"bonus", 7}, {"default", {{"id", "1"}, {"lid", "a2"}, {"lin", 1}}}},
         {"1:a2"},
         {{"default", {{"id", "1"}, {"lid", "a2"}, {"lin", 1}}}}},
        {"the default group without an id", {{"default", {{"lid", "a3"}, {"lin", 2}}}}, {"1:a3"}, nullptr},
        {"an unknown episode",
         {{"default", {{"id", "1"}, {"lid", "a1"}, {"lin", 0}}}, {"bonus", {{"id", "77"}, {"lid", "x"}}}},
         {"1:a1"},
         firstLevel},
        {"two groups",
         {{"bonus", {{"id", "3"}, {"lid", "c1"}}}, {"default", {{"id", "2"}, {"lid", "b4"}}}},
         {"3:c1", "2:b4"},
         {{"bonus", {{"id", "3"}, {"lid", "c1"}, {"lin", 0}}}, {"default", {{"id", "2"}, {"lid", "b4"}, {"lin", 3}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore(config, c.groups);
        // The order is part of the check: the bonus group's episode comes before the default
        // group's.
        EXPECT_EQ(current(), c.current);
        if (!c.saved.is_null()) {
            EXPECT_EQ(app->member->getMemberData()["episodes"], c.saved);
        }
    }
}

TEST_F(EpisodesProgressTest, AnEmptyFirstEpisodeFailsTheRestoreAndChangesNothing) {
    // A good restore first, so that the player holds 1:a1 and the failed restores below have
    // something to leave alone.
    restore({{"episodes", {episode("1", {"a1"})}}}, nullptr);
    const Value saved = {{"default", {{"id", "2"}, {"lid", "b1"}, {"lin", 0}}}};
    for (const Value& config :
         {Value{{"episodes", {episode("1", {}), episode("2", {"b1"})}}}, Value{{"episodes", Value::array()}}}) {
        SCOPED_TRACE(config.dump());
        // Stays outside the try block because both configurations are accepted at this point; it
        // is the restore that refuses them.
        episodes().setConfigData(config);
        // The saved group points at b1 of episode 2, which exists in the first configuration. The
        // restore still fails, because the first episode is empty.
        player().episodeGroups = saved;
        try {
            episodes().setupCurrentProgress();
            ADD_FAILURE() << "restored";
        } catch (const orvane::Err& e) {
            EXPECT_EQ(e.message(), "invalidData");
        }
        EXPECT_EQ(current(), (std::vector<std::string>{"1:a1"}));
        EXPECT_EQ(player().episodeGroups, saved);
    }
}

TEST_F(EpisodesProgressTest, AFirstCompletionOfTheGroupsCurrentLevelMovesTheGroupOn) {
    // Episodes 1 and 3 share the default group with the bonus episode 2 between them, so moving on
    // from a3 must skip b1 and reach c1.
    const Value config = {
        {"episodes",
         {episode("1", {"a1", "a2", "a3"}), episode("2", {"b1", "b2"}, "bonus"), episode("3", {"c1", "c2"})}}};
    struct Case {
        const char* name;
        Value groups;
        const char* played;
        std::string next;
        const char* type;
        std::vector<std::string> current;
    };
    // A group moves only when the level won is its current one. After c2 there is nothing further
    // in the group, so the type is still "unlocked" but the level stays c2. Winning a1 while the
    // group stands at a3 completes a1 and leaves the group where it is.
    const std::vector<Case> cases = {
        {"a middle level", nullptr, "a1", "a2", "unlocked", {"1:a2"}},
        {"the episode's last level, past the other group's episode",
         {{"default", {{"id", "1"}, {"lid", "a3"}}}, {"bonus", {{"id", "2"}, {"lid", "b1"}}}},
         "a3",
         "c1",
         "unlocked",
         {"2:b1", "3:c1"}},
        {"the group's last level", {{"default", {{"id", "3"}, {"lid", "c2"}}}}, "c2", "c2", "unlocked", {"3:c2"}},
        {"an earlier level, replayed after a boot",
         {{"default", {{"id", "1"}, {"lid", "a3"}}}},
         "a1",
         "a1",
         "normal",
         {"1:a3"}},
        {"another group's level", {{"default", {{"id", "1"}, {"lid", "a2"}}}}, "b1", "b1", "normal", {"1:a2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restores from the configuration again, so the played level has no earlier best
        // and a score of 100 is a highscore every time.
        restore(config, c.groups);
        const auto next = win(c.played, 100);
        EXPECT_EQ(next->level->id, c.next);
        EXPECT_EQ(next->type, c.type);
        EXPECT_EQ(next->result->type, "highscore");
        EXPECT_TRUE(level(c.played)->isCompleted());
        EXPECT_EQ(current(), c.current);
    }
}

TEST_F(EpisodesProgressTest, AReplayedCompletedLevelChangesOnlyItsWinsAndBestScore) {
    restore({{"episodes", {episode("1", {"a1", "a2", "a3"})}}}, nullptr);
    EXPECT_EQ(win("a1", 500)->level->id, "a2");
    // The reference stays valid because the episode set owns the level and is not replaced during
    // the rest of the test.
    const auto& a1 = *level("a1");
    struct Case {
        double score;
        const char* type;
        double best;
    };
    // Starts at 1 for the win just above, so the three replays expect 2, 3 and 4.
    unsigned wins = 1;
    // The best score must be beaten, not equalled: 400 leaves 500 standing, 800 replaces it as a
    // highscore, and a second 800 is a plain success.
    for (const Case& c : {Case{400, "success", 500}, Case{800, "highscore", 800}, Case{800, "success", 800}}) {
        SCOPED_TRACE(c.score);
        const auto next = win("a1", c.score);
        EXPECT_EQ(next->result->type, c.type);
        EXPECT_EQ(next->type, "normal");
        EXPECT_EQ(next->level->id, "a1");
        EXPECT_EQ(a1.succeeded, ++wins);
        EXPECT_EQ(a1.score, c.best);
        EXPECT_EQ(current(), (std::vector<std::string>{"1:a2"}));
    }
    EXPECT_EQ(a1.played, 0u) << "only the play flow counts starts";
}

TEST_F(EpisodesProgressTest, FailuresAndQuitsAreCountedAndMoveNothing) {
    restore({{"episodes", {episode("1", {"a1", "a2"})}}}, nullptr);
    // Failure appears twice and quit once, so counters that were mixed up would not give the 2 and
    // 1 expected below.
    for (const std::string_view type : {LevelResult::TYPE_FAILURE, LevelResult::TYPE_QUIT, LevelResult::TYPE_FAILURE}) {
        auto result = std::make_shared<LevelResult>();
        result->level = level("a1");
        result->type = std::string(type);
        const auto next = levels().processLevelResult(result);
        EXPECT_EQ(next->type, "normal");
        // Compares pointers: the next level is the very object that was played.
        EXPECT_EQ(next->level, level("a1"));
    }
    EXPECT_EQ(level("a1")->failed, 2u);
    EXPECT_EQ(level("a1")->quit, 1u);
    EXPECT_FALSE(level("a1")->isCompleted());
    EXPECT_EQ(current(), (std::vector<std::string>{"1:a1"}));
}

TEST_F(EpisodesProgressTest, AdvancingALevelOutsideItsEpisodeIsAProgrammingError) {
    restore({{"episodes", {episode("1", {"a1"}), episode("2", {"b1"})}}}, nullptr);
    const auto& set = *episodes().episodeSet;
    try {
        // Level b1 exists, but in episode 2, so the lookup succeeds and it is the mismatch with
        // episode 1 that is refused. The error is a std::logic_error, unlike the orvane::Err
        // thrown for bad configuration data.
        episodes().incrementLevel(set.episodes[0], level("b1"));
        ADD_FAILURE() << "advanced";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "CEpisodes.incrementLevel: invalid level/episode");
    }
}

} // namespace
