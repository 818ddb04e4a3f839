// All episodes and levels of the game, with lookups by id.
#pragma once

#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace match3 {

class Episode;
class Level;

class EpisodeSet {
public:
    EpisodeSet() = default;
    ~EpisodeSet();
    EpisodeSet(const EpisodeSet&) = delete;
    EpisodeSet& operator=(const EpisodeSet&) = delete;

    rt::Signal<> signalChanged;
    std::vector<std::shared_ptr<Episode>> episodes;
    // Every level in the order added.
    std::vector<std::shared_ptr<Level>> levels;

    void addEpisode(std::shared_ptr<Episode> episode);
    void addLevel(std::shared_ptr<Level> level);

    std::shared_ptr<Episode> getEpisode(std::string_view id) const;
    std::shared_ptr<Level> getLevel(std::string_view id) const;
    // The first later episode of the same group, or null. Throws when the episode is not in the set.
    std::shared_ptr<Episode> getNextEpisodeInGroup(const Episode& episode) const;

    // The largest id read as a whole number, plus 1; "1" when none is a whole number.
    std::string getNextEpisodeId() const;
    std::string getNextLevelId() const;

private:
    // Looked up by string_view without building a string.
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };
    std::unordered_map<std::string, std::shared_ptr<Level>, IdHash, std::equal_to<>> levelsById_;
};

} // namespace match3
