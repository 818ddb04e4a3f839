/*
 * Works out the life count and both countdowns from one stored moment, livesDate_. Reads go
 * through remaining(), which first clamps that moment to the present clock, so even the getters
 * write state and cannot be const.
 */
#include "match3/model/player/Player.h"

#include "match3/model/levels/Episode.h"
#include "match3/model/player/BoosterBomb.h"
#include "match3/model/player/BoosterDefuse.h"
#include "match3/model/player/BoosterDuo.h"
#include "match3/model/player/BoosterFlies.h"
#include "match3/model/player/BoosterKillLineHorizontal.h"
#include "match3/model/player/BoosterKillLineVertical.h"
#include "match3/model/player/BoosterKillOne.h"
#include "match3/model/player/BoosterMoves.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/tasks/TasksReward.h"
#include "orvane/utils/TimeUtils.h"

#include <algorithm>
#include <cmath>

namespace match3 {

Player::Player() : livesDate_(now()) {
    boosters.all = {std::make_shared<BoosterKillOne>(),
                    std::make_shared<BoosterKillLineHorizontal>(),
                    std::make_shared<BoosterKillLineVertical>(),
                    std::make_shared<BoosterMoves>(),
                    std::make_shared<BoosterDefuse>(),
                    std::make_shared<BoosterBomb>(),
                    std::make_shared<BoosterDuo>(),
                    std::make_shared<BoosterFlies>()};
}

std::int64_t Player::now() {
    return static_cast<std::int64_t>(std::floor(orvane::TimeUtils::now()));
}

std::int64_t Player::remaining() {
    // The clock is read once, so that the clamp and the subtraction use the same moment.
    const std::int64_t at = now();
    // A moved clock or an edited copy is held to one whole set of lives.
    livesDate_ = std::clamp(livesDate_, at, at + LIVES_ALL_MAX);
    return livesDate_ - at;
}

std::int64_t Player::livesDate() {
    remaining();
    return livesDate_;
}

void Player::setLivesDate(std::int64_t date) {
    remaining();
    // Stored as given; the next read clamps it.
    livesDate_ = date;
}

int Player::lives() {
    const std::int64_t left = remaining();
    // ceil(left / cooldown) on whole milliseconds.
    const std::int64_t missing = (left + LIVES_COOLDOWN - 1) / LIVES_COOLDOWN;
    // A life still cooling down counts as missing: 1 ms left gives 4 lives, 9000000 ms gives 0.
    return LIVES_MAX - static_cast<int>(missing);
}

void Player::setLives(int value) {
    const int target = std::clamp(value, 0, LIVES_MAX);
    const int current = lives();
    // Shifts by whole cooldowns: at 4 lives with 600000 ms left, setting 3 makes it 2400000 ms.
    // Setting 5 puts the date in the past, and the next read pulls it up to now.
    livesDate_ -= static_cast<std::int64_t>(target - current) * LIVES_COOLDOWN;
}

std::int64_t Player::livesAllTime() {
    return remaining();
}

std::int64_t Player::livesNextTime() {
    // Taking 1 off before the remainder and adding it back makes an exact multiple read as a whole
    // cooldown: 1800000 left gives 1800000, 1800001 gives 1.
    const std::int64_t left = remaining();
    // Full cooldown right after a life is spent or comes back, never 0 below full lives.
    return left == 0 ? 0 : (left - 1) % LIVES_COOLDOWN + 1;
}

std::shared_ptr<Episode> Player::getCurrentEpisode(std::string_view group) const {
    for (const auto& episode : episodes)
        if (episode && episode->group == group)
            return episode;
    return nullptr;
}

} // namespace match3
