/*
 * Holds episodes and levels in the order added and answers lookups over them. Episodes are found
 * by walking the list, levels through a map that addLevel fills beside the list, so a level pushed
 * straight into levels is not found by getLevel. New ids come from the largest numeric id in use.
 */
#include "match3/model/levels/EpisodeSet.h"

#include "match3/model/levels/Episode.h"
#include "match3/model/levels/Level.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace match3 {

namespace {

// The id as a whole number (decimal digits only), if it is one.
bool wholeNumber(std::string_view id, std::uint64_t& out) {
    if (id.empty())
        return false;
    auto res = std::from_chars(id.data(), id.data() + id.size(), out);
    // The whole text must be consumed: "12a" stops at the letter and is refused. A number too
    // large for 64 bits sets an error code and is refused too.
    return res.ec == std::errc() && res.ptr == id.data() + id.size() && id.front() != '-' && id.front() != '+';
}

template <class List> std::string nextId(const List& list) {
    std::uint64_t largest = 0;
    bool any = false;
    for (const auto& item : list) {
        std::uint64_t n = 0;
        // Ids compare as numbers, so "3", "10" and "x2" give "11". Leaving out UINT64_MAX keeps
        // the plus 1 below from wrapping to 0.
        if (item && wholeNumber(item->id, n) && n < UINT64_MAX && (!any || n > largest)) {
            largest = n;
            any = true;
        }
    }
    return any ? std::to_string(largest + 1) : "1";
}

} // namespace

// Episodes are shared and can outlast the set, so their back links are cleared, except where
// another set has taken the episode over.
EpisodeSet::~EpisodeSet() {
    for (const auto& episode : episodes)
        if (episode && episode->episodeSet == this)
            episode->episodeSet = nullptr;
}

void EpisodeSet::addEpisode(std::shared_ptr<Episode> episode) {
    if (!episode)
        throw std::logic_error("EpisodeSet.addEpisode: null episode");
    episode->episodeSet = this;
    episodes.push_back(std::move(episode));
}

void EpisodeSet::addLevel(std::shared_ptr<Level> level) {
    if (!level)
        throw std::logic_error("EpisodeSet.addLevel: null level");
    // With a repeated id the map keeps the later level while the list keeps both. The key is a
    // copy, so changing a level's id afterwards does not move its entry.
    levelsById_[level->id] = level;
    levels.push_back(std::move(level));
}

std::shared_ptr<Episode> EpisodeSet::getEpisode(std::string_view id) const {
    for (const auto& episode : episodes)
        if (episode->id == id)
            return episode;
    return nullptr;
}

std::shared_ptr<Level> EpisodeSet::getLevel(std::string_view id) const {
    auto it = levelsById_.find(id);
    return it == levelsById_.end() ? nullptr : it->second;
}

std::shared_ptr<Episode> EpisodeSet::getNextEpisodeInGroup(const Episode& episode) const {
    std::size_t i = 0;
    // The episode is recognised by address, not by id, so a copy of its id in another object does
    // not count.
    while (i < episodes.size() && episodes[i].get() != &episode)
        ++i;
    if (i == episodes.size())
        throw std::logic_error("EpisodeSet.getNextEpisodeInGroup: episode not in the set");
    // The search starts behind the episode and does not wrap: with groups a, b, a the first leads
    // to the third, and the third to null.
    for (++i; i < episodes.size(); ++i)
        if (episodes[i]->group == episode.group)
            return episodes[i];
    return nullptr;
}

std::string EpisodeSet::getNextEpisodeId() const {
    return nextId(episodes);
}

std::string EpisodeSet::getNextLevelId() const {
    return nextId(levels);
}

} // namespace match3
