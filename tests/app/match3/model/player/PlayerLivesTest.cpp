/*
 * Moves a player's lives by count or by date on a clock the tests control, then reads back the
 * lives, the wait for the next one and the wait for all. The expected values fit one rule: the
 * lives date is the moment the set is full, and each started cooldown before it is one life
 * missing. A player reads its time through the same clock, so advancing the loop brings lives back
 * without real waiting. Two shorter tests check what else a new player holds: its boosters and the
 * choice of the current episode.
 */
#include "match3/model/player/Player.h"

#include "common/ManualLoop.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/player/Booster.h"
#include "orvane/utils/TimeUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using match3::Player;

constexpr std::int64_t MINUTE = 60000;
constexpr std::int64_t COOLDOWN = Player::LIVES_COOLDOWN;

class PlayerLives : public testing::Test {
protected:
    // The clock override is static, so the destructor has to give the system clock back or later
    // tests would run at this frozen time.
    PlayerLives() { orvane::TimeUtils::setNow(1700000000000.0); }
    ~PlayerLives() override { orvane::TimeUtils::useSystemClock(); }

    std::int64_t now() const { return Player::now(); }

    testing_support::ManualLoop loop;
};

// Each case starts from a new player, acts on the manual clock, then reads the three values.
TEST_F(PlayerLives, FollowTheClockAndTheirWrites) {
    struct Case {
        std::string name;
        std::function<void(Player&, testing_support::ManualLoop&)> act;
        int lives;
        std::int64_t next;
        std::int64_t all;
    };
    // Lambdas capture this start by value, so their dates stay tied to it even after a case moves
    // the clock.
    const std::int64_t at = now();
    const std::vector<Case> cases = {
        {"a new player", [](Player&, auto&) {}, 5, 0, 0},
        {"one spent", [](Player& p, auto&) { p.setLives(p.lives() - 1); }, 4, COOLDOWN, COOLDOWN},
        {"one spent, a cooldown later",
         [](Player& p, auto& loop) {
             p.setLives(4);
             // One millisecond short of the cooldown the life is still missing; the last
             // millisecond brings it.
             loop.advance(COOLDOWN - 1);
             EXPECT_EQ(p.lives(), 4);
             EXPECT_EQ(p.livesNextTime(), 1);
             loop.advance(1);
         },
         5, 0, 0},
        {"set 7", [](Player& p, auto&) { p.setLives(7); }, 5, 0, 0},
        {"set -2", [](Player& p, auto&) { p.setLives(-2); }, 0, COOLDOWN, 5 * COOLDOWN},
        {"one added at 5", [](Player& p, auto&) { p.setLives(p.lives() + 1); }, 5, 0, 0},
        {"a date in the past", [at](Player& p, auto&) { p.setLivesDate(at - 3 * COOLDOWN); }, 5, 0, 0},
        {"a date far ahead", [at](Player& p, auto&) { p.setLivesDate(at + 5 * COOLDOWN + 1); }, 0, COOLDOWN,
         5 * COOLDOWN},
        {"a date far ahead, all back after the full set",
         [at](Player& p, auto& loop) {
             // Ten cooldowns are held to five, so the set is full after five and not after ten.
             p.setLivesDate(at + 10 * COOLDOWN);
             EXPECT_EQ(p.lives(), 0);
             loop.advance(5 * COOLDOWN - 1);
             EXPECT_EQ(p.lives(), 4);
             loop.advance(1);
         },
         5, 0, 0},
        {"a date 40 minutes ahead", [at](Player& p, auto&) { p.setLivesDate(at + 40 * MINUTE); }, 3, 10 * MINUTE,
         40 * MINUTE},
        // 2 lives with 20 minutes to the next: the run part of the cooldown stays.
        {"one added at 2",
         [at](Player& p, auto&) {
             // 80 minutes ahead at 30 per life: three cooldowns started, so 2 lives and 20 minutes
             // to the next. Adding one takes 30 off and leaves 50.
             p.setLivesDate(at + 2 * COOLDOWN + 20 * MINUTE);
             // A failed ASSERT returns from the lambda only; the checks in the loop below still
             // run for the case.
             ASSERT_EQ(p.lives(), 2);
             ASSERT_EQ(p.livesNextTime(), 20 * MINUTE);
             p.setLives(p.lives() + 1);
         },
         3, 20 * MINUTE, COOLDOWN + 20 * MINUTE},
        {"3 lives, 10 minutes later",
         [at](Player& p, auto& loop) {
             p.setLivesDate(at + COOLDOWN + 10 * MINUTE);
             ASSERT_EQ(p.lives(), 3);
             // 40 minutes less 10 leaves exactly one cooldown: the fourth life is back and the
             // wait for the fifth is a whole cooldown, not 0.
             loop.advance(10 * MINUTE);
         },
         4, COOLDOWN, COOLDOWN},
        {"all spent from 3, part of a cooldown run",
         [at](Player& p, auto&) {
             // 3 lives with 40 minutes left; spending all three adds three cooldowns, 130 minutes
             // in all, and the 10 already counting down stay.
             p.setLivesDate(at + COOLDOWN + 10 * MINUTE);
             p.setLives(0);
         },
         0, 10 * MINUTE, 4 * COOLDOWN + 10 * MINUTE},
        {"a refill from 1",
         [at](Player& p, auto&) {
             p.setLivesDate(at + 3 * COOLDOWN + 5 * MINUTE);
             ASSERT_EQ(p.lives(), 1);
             p.setLives(Player::LIVES_MAX);
         },
         5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop is shared by the cases, so the clock goes back to the start before each new
        // player.
        orvane::TimeUtils::setNow(static_cast<double>(at));
        Player player;
        c.act(player, loop);
        EXPECT_EQ(player.lives(), c.lives);
        EXPECT_EQ(player.livesNextTime(), c.next);
        EXPECT_EQ(player.livesAllTime(), c.all);
        EXPECT_EQ(player.livesDate(), now() + c.all);
    }
}

TEST_F(PlayerLives, AClampedDateIsWhatIsKept) {
    // A moved clock or an edited copy is held to one full set from the read on.
    Player player;
    const std::int64_t at = now();
    player.setLivesDate(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(player.livesDate(), at + Player::LIVES_ALL_MAX);
    // Subtracting now from this value would overflow 64 bits, so it also checks that the clamp
    // copes with the extreme. A past date comes back as now.
    player.setLivesDate(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(player.lives(), 5);
    EXPECT_EQ(player.livesDate(), at);
}

TEST_F(PlayerLives, NewPlayersHoldTheEightBoostersAtZeroInButtonOrder) {
    Player player;
    std::vector<std::string> types;
    for (const auto& booster : player.boosters.all) {
        types.push_back(booster->type);
        EXPECT_EQ(booster->quantity(), 0u);
    }
    EXPECT_EQ(types, (std::vector<std::string>{"killOne", "killHorizontal", "killVertical", "moves", "defuse", "bomb",
                                               "duo", "flies"}));
    // Lives are sold as a booster too but are not in this list; an unlisted type gives null.
    EXPECT_EQ(player.boosters.getBooster("lives"), nullptr);
    EXPECT_EQ(player.boosters.getBooster("gems"), nullptr);
}

TEST_F(PlayerLives, TheCurrentEpisodeIsTheFirstOfItsGroup) {
    Player player;
    const auto episode = [](const char* id, const char* group) {
        auto made = std::make_shared<match3::Episode>();
        made->id = id;
        made->group = group;
        return made;
    };
    // The bonus episode stands first, so taking the head of the list would fail the default
    // lookup.
    player.episodes = {episode("b", "bonus"), episode("1", "default"), episode("2", "default")};
    EXPECT_EQ(player.getCurrentEpisode()->id, "1");
    EXPECT_EQ(player.getCurrentEpisode("bonus")->id, "b");
    EXPECT_EQ(player.getCurrentEpisode("other"), nullptr);
}

} // namespace
