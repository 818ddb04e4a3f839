// The member account of the match-3 game: the shell's member plus lives that come back with time,
// the boosters held, the story and episode progress and the task reward. Lives are never stored as
// a count, only as the moment all of them are back, so they come back while the app is closed; the
// values are worked out from the device clock on every read.
#pragma once

#include "match3/model/player/Collection.h"
#include "orvane/minigames/Member.h"
#include "orvane/utils/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class Episode;
class StoryChapter;
class StoryParagraph;
class TasksReward;

class Player : public orvane::Member {
public:
    static constexpr int LIVES_MAX = 5;
    static constexpr std::int64_t LIVES_COOLDOWN = 1800000;
    // The furthest all lives can be away: the time for a whole set.
    static constexpr std::int64_t LIVES_ALL_MAX = LIVES_MAX * LIVES_COOLDOWN;

    Player();

    // killOne, killHorizontal, killVertical, moves, defuse, bomb, duo, flies, each at 0.
    Collection boosters;
    // Null: the first chapter.
    std::optional<std::string> chapterId;
    // Paragraph id -> true (seen) or the number of tasks done.
    orvane::Value paragraphTasks = orvane::Value::object();
    // The saved episode progress as read, group -> {id, lid, lin}; null until read.
    orvane::Value episodeGroups = nullptr;
    std::shared_ptr<StoryChapter> chapter;
    std::vector<std::shared_ptr<StoryParagraph>> paragraphs;
    std::shared_ptr<TasksReward> tasksReward;
    // The current episode of each group.
    std::vector<std::shared_ptr<Episode>> episodes;

    // The moment (ms since 1970) all lives are back, kept within [now, now + LIVES_ALL_MAX].
    std::int64_t livesDate();
    void setLivesDate(std::int64_t date);
    // 0 to LIVES_MAX.
    int lives();
    // Clamped into [0, LIVES_MAX]; the part of a cooldown already run stays.
    void setLives(int lives);
    // Until all lives are back; 0 when full.
    std::int64_t livesAllTime();
    // Until the next life; 0 when full, else within (0, LIVES_COOLDOWN].
    std::int64_t livesNextTime();

    std::shared_ptr<Episode> getCurrentEpisode(std::string_view group = "default") const;

    // The device clock, in whole milliseconds.
    static std::int64_t now();

private:
    // The time left until all lives are back, after the clamp.
    std::int64_t remaining();

    std::int64_t livesDate_;
};

} // namespace match3
