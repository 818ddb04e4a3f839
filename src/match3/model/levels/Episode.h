// An ordered run of levels with the count of levels released so far.
#pragma once

#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class EpisodeSet;
class Level;

class Episode {
public:
    static constexpr std::string_view GROUP_DEFAULT = "default";

    Episode() = default;
    ~Episode();
    Episode(const Episode&) = delete;
    Episode& operator=(const Episode&) = delete;

    rt::Signal<> signalChanged;
    // Set by EpisodeSet::addEpisode; the set owns the episode.
    EpisodeSet* episodeSet = nullptr;
    std::string id;
    std::string name;
    std::string group{GROUP_DEFAULT};
    std::vector<std::shared_ptr<Level>> levels;
    // How many levels, counted from the first, are released; 0 releases none.
    unsigned published = 0;
    std::shared_ptr<Level> current;

    // 1-based position in the set; 0 without one.
    unsigned index() const;
    void addLevel(std::shared_ptr<Level> level);

    // {"id", "name", "group", "levels": [level ids], "published"}
    orvane::Value toJSON() const;
};

} // namespace match3
