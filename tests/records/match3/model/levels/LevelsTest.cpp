/*
 * Checks how levels and episodes get their positions and tracking strings, how an episode set
 * looks them up and hands out new ids, and how results and next steps are classified. Tests that
 * need numbering fill a World, then read the numbers back through the objects themselves. Episode
 * numbers come from the set and level numbers from the episode, so an object linked to neither
 * gives zero or a placeholder. Ids play no part in the position; the order of the add calls
 * decides it.
 */
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/EpisodeSet.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelNext.h"
#include "match3/model/levels/LevelResult.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace match3;

namespace {

// Three question marks spelled out, which a literal would turn into a trigraph warning.
const std::string kNoEpisode = std::string(3, '?') + "-0000";

// An episode set filled the way the episodes controller builds one: levels go to the set and the episode.
struct World {
    EpisodeSet set;

    // The episode's index is its place in the order of these calls, counted from 1. The returned
    // pointer lets a test change the episode after it has joined the set.
    std::shared_ptr<Episode> addEpisode(const std::string& id, const std::string& group = "default") {
        auto episode = std::make_shared<Episode>();
        episode->id = id;
        episode->group = group;
        set.addEpisode(episode);
        return episode;
    }
    // Both registrations matter: the set finds the level by id and counts its id for
    // getNextLevelId, while the episode's list gives the level its position and its link back.
    std::shared_ptr<Level> addLevel(Episode& episode, const std::string& id) {
        auto level = std::make_shared<Level>();
        level->id = id;
        set.addLevel(level);
        episode.addLevel(level);
        return level;
    }
};

} // namespace

TEST(Level, TrackingIndexPadsEpisodeAndLevelWithoutCutting) {
    struct Case {
        unsigned episodes, levels;
        const char* expected;
    };
    // The widths of three and four digits are minimums: 3 and 12 become "003-0012", while 1000 and
    // 10000 are longer than the padding and must appear whole.
    for (const Case& c : {Case{1, 3, "001-0003"}, Case{3, 12, "003-0012"}, Case{1000, 10000, "1000-10000"}}) {
        World w;
        std::shared_ptr<Episode> last;
        // Only the last episode is kept, and it receives the levels, so its index equals the
        // number of episodes made.
        for (unsigned e = 1; e <= c.episodes; ++e)
            last = w.addEpisode(std::to_string(e));
        std::shared_ptr<Level> level;
        for (unsigned l = 1; l <= c.levels; ++l)
            level = w.addLevel(*last, std::to_string(l));
        EXPECT_EQ(level->index(), c.levels);
        EXPECT_EQ(level->trackingIndex(), c.expected);
    }
}

// The ids 4, 9 and 17 differ from the positions 1, 2 and 3, so the expected text shows which part
// is the position and which the id.
TEST(Level, TrackingIdAppendsTheId) {
    World w;
    auto episode = w.addEpisode("1");
    w.addLevel(*episode, "4");
    w.addLevel(*episode, "9");
    auto level = w.addLevel(*episode, "17");
    EXPECT_EQ(level->trackingId(), "001-0003 #17");
}

TEST(Level, WithoutEpisode) {
    Level level;
    level.id = "5";
    EXPECT_EQ(level.index(), 0u);
    EXPECT_EQ(level.trackingIndex(), kNoEpisode);
    EXPECT_EQ(level.trackingId(), kNoEpisode + " #5");
    EXPECT_FALSE(level.published());
}

// The level still counts as the first of its episode; only the episode's part falls to 000. This
// differs from a level with no episode, which gets question marks.
TEST(Level, EpisodeOutsideASetCountsAsIndexZero) {
    Episode episode;
    auto level = std::make_shared<Level>();
    episode.addLevel(level);
    EXPECT_EQ(level->trackingIndex(), "000-0001");
}

// The episode's published field is a count from its start, read at the time of the question:
// changing it after the levels were added takes effect without touching them.
TEST(Level, PublishedFollowsTheEpisodeCount) {
    World w;
    auto episode = w.addEpisode("1");
    std::vector<std::shared_ptr<Level>> levels;
    for (int i = 1; i <= 6; ++i)
        levels.push_back(w.addLevel(*episode, std::to_string(i)));

    episode->published = 0;
    for (const auto& level : levels)
        EXPECT_FALSE(level->published()) << level->id;

    episode->published = 5;
    // The vector counts from 0 and positions from 1: levels[4] is the fifth level and still
    // published, levels[5] is the sixth and is not.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(levels[i]->published()) << levels[i]->id;
    EXPECT_FALSE(levels[5]->published());
}

// A completed level also counts as unlocked; the other states answer true to one predicate of the
// table each.
TEST(Level, StatePredicates) {
    struct Case {
        unsigned state;
        bool nextUpdate, wip, unlockable, unlocked, completed;
    };
    const Case cases[] = {
        {Level::STATE_REQUIRES_UPDATE, true, false, false, false, false},
        {Level::STATE_WIP, false, true, false, false, false},
        {Level::STATE_LOCKED, false, false, true, false, false},
        {Level::STATE_UNLOCKED, false, false, false, true, false},
        {Level::STATE_COMPLETED, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        Level level;
        level.state = c.state;
        EXPECT_EQ(level.isInNextUpdate(), c.nextUpdate) << c.state;
        EXPECT_EQ(level.isWIP(), c.wip) << c.state;
        EXPECT_EQ(level.isUnlockable(), c.unlockable) << c.state;
        EXPECT_EQ(level.isUnlocked(), c.unlocked) << c.state;
        // Playable has no column of its own because it must agree with unlocked in every state
        // listed.
        EXPECT_EQ(level.isPlayable(), c.unlocked) << c.state;
        EXPECT_EQ(level.isCompleted(), c.completed) << c.state;
    }
}

TEST(Level, TextForm) {
    Level level;
    level.id = "17";
    level.state = Level::STATE_LOCKED;
    EXPECT_EQ(level.toString(), "Level 17 (2)");
    level.state = Level::STATE_COMPLETED;
    level.stars = 3;
    level.score = 15400;
    EXPECT_EQ(level.toString(), "Level 17 3* (15400)");
    // The score can hold a fraction, which the text keeps, while a whole score such as 15400 is
    // printed without a decimal point.
    level.score = 12.5;
    EXPECT_EQ(level.toString(), "Level 17 3* (12.5)");
}

TEST(Level, OutlivingItsEpisodeLeavesNoDanglingLink) {
    auto level = std::make_shared<Level>();
    {
        // Locals are destroyed in reverse order, so the test's own pointer to the episode goes
        // before the set. The level is declared outside the block and survives both.
        EpisodeSet set;
        auto episode = std::make_shared<Episode>();
        set.addEpisode(episode);
        // The episode takes the level before the set does, the reverse of World::addLevel, and the
        // numbering comes out the same.
        episode->addLevel(level);
        set.addLevel(level);
        EXPECT_EQ(level->trackingIndex(), "001-0001");
    }
    EXPECT_EQ(level->episode, nullptr);
    EXPECT_EQ(level->trackingIndex(), kNoEpisode);
}

// The JSON is compared as text, so key order counts, and the level ids must stay in the order
// added, 8 before 3, not sorted.
TEST(Episode, IndexAndJsonForm) {
    World w;
    w.addEpisode("1");
    auto episode = w.addEpisode("2", "bonus");
    episode->name = "forest";
    episode->published = 2;
    w.addLevel(*episode, "8");
    w.addLevel(*episode, "3");

    EXPECT_EQ(episode->index(), 2u);
    EXPECT_EQ(Episode().index(), 0u);
    EXPECT_EQ(Episode().group, "default");
    EXPECT_EQ(episode->toJSON().dump(),
              R"({"id":"2","name":"forest","group":"bonus","levels":["8","3"],"published":2})");
}

TEST(EpisodeSet, Lookups) {
    World w;
    auto first = w.addEpisode("1");
    auto level = w.addLevel(*first, "12");
    EXPECT_EQ(w.set.getEpisode("1"), first);
    EXPECT_EQ(w.set.getEpisode("2"), nullptr);
    EXPECT_EQ(w.set.getLevel("12"), level);
    // "1" is an episode's id and also the start of the level id "12"; neither may count as a
    // match.
    EXPECT_EQ(w.set.getLevel("1"), nullptr);
}

TEST(EpisodeSet, NextEpisodeInGroupSkipsOtherGroups) {
    World w;
    auto a1 = w.addEpisode("1");
    auto b1 = w.addEpisode("2", "b");
    auto a2 = w.addEpisode("3");
    auto b2 = w.addEpisode("4", "b");

    EXPECT_EQ(w.set.getNextEpisodeInGroup(*a1), a2);
    EXPECT_EQ(w.set.getNextEpisodeInGroup(*b1), b2);
    EXPECT_EQ(w.set.getNextEpisodeInGroup(*a2), nullptr);
    EXPECT_EQ(w.set.getNextEpisodeInGroup(*b2), nullptr);

    // A default episode belongs to the group "default", which the set does contain, yet it was
    // never added itself. That throws, whereas the last episode of a group just gives null.
    Episode stranger;
    EXPECT_THROW(w.set.getNextEpisodeInGroup(stranger), std::logic_error);
}

TEST(EpisodeSet, NextIdsAreOnePastTheLargestWholeNumber) {
    World w;
    EXPECT_EQ(w.set.getNextLevelId(), "1");
    EXPECT_EQ(w.set.getNextEpisodeId(), "1");

    auto episode = w.addEpisode("2");
    w.addEpisode("intro");
    // Ids compare as numbers, so 12 beats 7 and the next is 13. "x20" and "15b" are not whole
    // numbers and are passed over instead of being read as 20 or 15.
    for (const char* id : {"3", "12", "7", "x20", "15b"})
        w.addLevel(*episode, id);
    EXPECT_EQ(w.set.getNextLevelId(), "13");
    EXPECT_EQ(w.set.getNextEpisodeId(), "3");
}

// A high score is also a success, so code that tells the two apart has to ask isHighscore first.
TEST(LevelResult, Predicates) {
    struct Case {
        std::string_view type;
        bool highscore, success, failure, quit;
    };
    const Case cases[] = {
        {LevelResult::TYPE_HIGHSCORE, true, true, false, false},
        {LevelResult::TYPE_SUCCESS, false, true, false, false},
        {LevelResult::TYPE_FAILURE, false, false, true, false},
        {LevelResult::TYPE_QUIT, false, false, false, true},
    };
    for (const Case& c : cases) {
        LevelResult result;
        result.type = c.type;
        EXPECT_EQ(result.isHighscore(), c.highscore) << c.type;
        EXPECT_EQ(result.isSuccess(), c.success) << c.type;
        EXPECT_EQ(result.isFailure(), c.failure) << c.type;
        EXPECT_EQ(result.isQuit(), c.quit) << c.type;
    }
    // A result whose type was never set reads as a quit.
    EXPECT_TRUE(LevelResult().isQuit());
}

TEST(LevelNext, DefaultsAndPredicates) {
    auto result = std::make_shared<LevelResult>();
    LevelNext next(result);
    EXPECT_EQ(next.result, result);
    EXPECT_EQ(next.type, "normal");
    EXPECT_FALSE(next.isUnlocked());
    EXPECT_FALSE(next.isLevel());
    EXPECT_FALSE(next.isEpisode());

    next.type = LevelNext::TYPE_UNLOCKED;
    next.level = std::make_shared<Level>();
    EXPECT_TRUE(next.isUnlocked());
    EXPECT_TRUE(next.isLevel());
}
