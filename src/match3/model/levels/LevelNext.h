// What follows a level result: the next level to play, or an episode to go to.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace match3 {

class Episode;
class Level;
class LevelResult;

class LevelNext {
public:
    static constexpr std::string_view TYPE_NORMAL = "normal";
    static constexpr std::string_view TYPE_UNLOCKED = "unlocked";

    explicit LevelNext(std::shared_ptr<LevelResult> result);

    std::shared_ptr<LevelResult> result;
    std::string type{TYPE_NORMAL};
    std::shared_ptr<Level> level;
    std::shared_ptr<Episode> episode;

    bool isUnlocked() const { return type == TYPE_UNLOCKED; }
    bool isLevel() const { return level != nullptr; }
    bool isEpisode() const { return episode != nullptr; }
};

} // namespace match3
