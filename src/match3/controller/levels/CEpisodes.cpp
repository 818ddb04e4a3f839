/*
 * Turns the episodes configuration into a set of episodes and levels, then ties the player's saved
 * progress to it. A set is built whole or not at all: the build throws at the first entry it
 * cannot use, and the stored set and configuration change after it has succeeded. Restoring
 * progress builds a set from the stored configuration if there is none yet, then points each
 * usable group's episode at its saved level. Stepping past a level moves that pointer on, or
 * brings in the group's next episode at the end.
 */
#include "match3/controller/levels/CEpisodes.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/EpisodeSet.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/Player.h"
#include "orvane/Err.h"
#include "orvane/log/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace match3 {

namespace {

using orvane::Err;
using orvane::Value;

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.CEpisodes"));
    return log;
}

// Must not return: the callers read the value they have just tested straight after the call, and
// would go on with data of the wrong shape.
[[noreturn]] void invalid(const std::string& what) {
    log().error("setConfigData:", what);
    throw Err(Err::INVALID_DATA, "episodes/config: " + what);
}

// A missing key and a value of another type both give the fallback, so a name of 5 reads as no
// name.
std::string textOr(const Value& object, const char* key, std::string fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// A count of released levels; anything but a number reads 0.
unsigned countOf(const Value& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number())
        return 0;
    const double n = found->get<double>();
    // The clamp comes before the cast because converting a double outside the range of unsigned is
    // undefined. Fractions are cut: 2.9 gives 2, -3 gives 0 and 1e12 gives 4294967295.
    return std::isfinite(n) && n > 0 ? static_cast<unsigned>(std::min(n, 4294967295.0)) : 0;
}

// The saved position, clamped into the episode; anything but a number reads 0.
std::size_t positionOf(const Value& entry, std::size_t count) {
    const auto found = entry.find("lin");
    if (found == entry.end() || !found->is_number())
        return 0;
    const double n = found->get<double>();
    // Written as a negation so that NaN, which fails the comparison, gives 0 just as negative
    // numbers do.
    if (!(n > 0))
        return 0;
    // The count must be at least 1, since count - 1 wraps round for 0; the caller turns empty
    // episodes away first. With 5 levels a saved 7 gives 4, and 2.9 gives 2.
    return n >= static_cast<double>(count - 1) ? count - 1 : static_cast<std::size_t>(n);
}

} // namespace

// The one episode here has no levels, so a set can be built from it but setupCurrentProgress
// throws on it. A configuration with levels has to come first.
Value CEpisodes::defaultConfig() {
    return {{"episodes", Value::array({{{"id", "1"}, {"name", "intro"}, {"levels", Value::array()}}})}};
}

void CEpisodes::setConfigData(const Value& configData) {
    // Building comes before both assignments, so a throw leaves the previous configuration and set
    // in place. Null builds again from the stored configuration, which makes new Episode and Level
    // objects.
    std::shared_ptr<EpisodeSet> built = build(configData.is_null() ? config : configData);
    if (!configData.is_null())
        config = configData;
    episodeSet = std::move(built);
}

std::shared_ptr<EpisodeSet> CEpisodes::build(const Value& source) const {
    if (!source.is_object() || !source.contains("episodes") || !source["episodes"].is_array())
        invalid("no list of episodes");
    auto set = std::make_shared<EpisodeSet>();
    // Counts from 0 and names an entry in the error text when it has no id to be named by.
    std::size_t index = 0;
    for (const Value& entry : source["episodes"]) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string())
            invalid("episode " + std::to_string(index) + " has no text id");
        auto episode = std::make_shared<Episode>();
        episode->id = entry["id"].get<std::string>();
        episode->name = textOr(entry, "name", "");
        episode->group = textOr(entry, "group", std::string(Episode::GROUP_DEFAULT));
        episode->published = countOf(entry, "published");
        // A missing list is accepted and leaves the episode without levels; a value that is not a
        // list is an error.
        if (const auto levels = entry.find("levels"); levels != entry.end()) {
            if (!levels->is_array())
                invalid("episode " + episode->id + " has no list of levels");
            for (const Value& id : *levels) {
                if (!id.is_string() || id.get_ref<const std::string&>().empty())
                    invalid("episode " + episode->id + " has a level id that is not a text");
                const std::string& levelId = id.get_ref<const std::string&>();
                // Looks through the whole set, not just this episode: "a" listed under two
                // episodes fails at the second. Saved progress looks a level up by its id alone,
                // so ids have to be unique across episodes.
                if (set->getLevel(levelId)) {
                    log().error("setConfigData: Duplicate level", levelId);
                    throw Err("Duplicate level " + levelId, levelId);
                }
                auto level = std::make_shared<Level>();
                level->id = levelId;
                set->addLevel(level);
                episode->addLevel(std::move(level));
            }
        }
        // The starting point until saved progress or incrementLevel moves it. The test is needed
        // because front() on an empty list is undefined.
        if (!episode->levels.empty())
            episode->current = episode->levels.front();
        set->addEpisode(std::move(episode));
        ++index;
    }
    return set;
}

// Before a set is built this gives an empty list, not the stored configuration.
Value CEpisodes::getConfigData() const {
    Value episodes = Value::array();
    if (episodeSet)
        for (const auto& episode : episodeSet->episodes)
            episodes.push_back(episode->toJSON());
    return {{"episodes", std::move(episodes)}};
}

void CEpisodes::setupCurrentProgress() {
    if (!episodeSet)
        episodeSet = build(config);
    const std::shared_ptr<Episode> first = episodeSet->episodes.empty() ? nullptr : episodeSet->episodes.front();
    if (!first || first->levels.empty()) {
        const std::string what = first ? "the first episode " + first->id + " holds no level" : "there is no episode";
        log().error("setupCurrentProgress:", what);
        throw Err(Err::INVALID_DATA, "episodes/config: " + what);
    }
    Player& player = this->player();
    // The loop below appends, so without this a second call would list the episodes twice.
    player.episodes.clear();
    // A reference, so the default entry and the erasures below change the player's saved value
    // itself.
    Value& groups = player.episodeGroups;
    if (!groups.is_object() || groups.empty())
        groups = {
            {std::string(Episode::GROUP_DEFAULT), {{"id", first->id}, {"lid", first->levels.front()->id}, {"lin", 0}}}};

    // Groups that cannot be restored drop out of the saved progress.
    std::vector<std::string> dropped;
    for (const auto& [group, entry] : groups.items()) {
        if (!entry.is_object()) {
            log().warn("setupCurrentProgress: invalid group", group);
            dropped.push_back(group);
            continue;
        }
        std::string id = textOr(entry, "id", "");
        if (!(entry.contains("id") && entry["id"].is_string()) && group == Episode::GROUP_DEFAULT) {
            log().warn("setupCurrentProgress: the default group names no episode, repaired to 1");
            id = "1";
        }
        const std::shared_ptr<Episode> episode = episodeSet->getEpisode(id);
        if (!episode) {
            log().warn("setupCurrentProgress: unknown episode", id, "of group", group);
            dropped.push_back(group);
            continue;
        }
        if (episode->levels.empty()) {
            log().warn("setupCurrentProgress: episode", id, "of group", group, "holds no level");
            dropped.push_back(group);
            continue;
        }
        std::shared_ptr<Level> level;
        if (const auto lid = entry.find("lid"); lid != entry.end() && lid->is_string())
            level = episodeSet->getLevel(lid->get_ref<const std::string&>());
        // The lookup by id covers the whole set, so it can find a level that now sits in another
        // episode; that counts as not found. A saved position of 3 then takes the fourth level, or
        // the last one of a shorter episode.
        if (!level || level->episode != episode.get()) {
            level = episode->levels[positionOf(entry, episode->levels.size())];
            log().warn("setupCurrentProgress: level", textOr(entry, "lid", ""), "not in episode", id, "taken",
                       level->id);
        }
        episode->current = std::move(level);
        player.episodes.push_back(episode);
    }
    // Erased after the loop, because removing entries while they are being walked would disturb
    // the iteration.
    for (const std::string& group : dropped)
        groups.erase(group);
}

std::shared_ptr<Level> CEpisodes::incrementLevel(const std::shared_ptr<Episode>& episode,
                                                 const std::shared_ptr<Level>& level) {
    if (!episode || !level)
        throw std::logic_error("CEpisodes.incrementLevel: invalid level/episode");
    // Compares pointers, not ids: a level object kept from an earlier set is not found here, even
    // with the same id, and the call throws.
    const auto at = std::find(episode->levels.begin(), episode->levels.end(), level);
    if (at == episode->levels.end())
        throw std::logic_error("CEpisodes.incrementLevel: invalid level/episode");
    if (std::next(at) != episode->levels.end()) {
        episode->current = *std::next(at);
        return episode->current;
    }
    const std::shared_ptr<Episode> next = episodeSet ? episodeSet->getNextEpisodeInGroup(*episode) : nullptr;
    // The group has nothing further, so the current level stays where it is and is returned.
    if (!next)
        return episode->current;
    std::vector<std::shared_ptr<Episode>>& episodes = player().episodes;
    // The finished episode leaves the list and its successor goes to the end, so the two do not
    // stand in it together.
    std::erase(episodes, episode);
    episodes.push_back(next);
    return next->current;
}

} // namespace match3
