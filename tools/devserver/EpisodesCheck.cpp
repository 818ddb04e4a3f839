/*
 * Decides whether a stored key holds an episodes configuration and looks for the first reason to
 * refuse its value. applies picks the keys concerned, find walks the episodes in list order and
 * stops at the first problem, and check turns that problem into an ApiError.
 */
#include "devserver/EpisodesCheck.h"

#include "devserver/ApiError.h"

#include <set>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view KEY = "episodes/config";

EpisodesCheck::Problem problem(std::string text, Json params) {
    return {std::move(text), std::move(params)};
}

} // namespace

bool EpisodesCheck::applies(std::string_view key) {
    if (key == KEY)
        return true;
    // The size test comes first because the index of the character before the suffix would wrap
    // below zero otherwise. "p/episodes/config" has '/' at 17 - 15 - 1 = 1 and applies;
    // "myepisodes/config" has 'y' there and does not.
    return key.size() > KEY.size() && key.substr(key.size() - KEY.size()) == KEY &&
           key[key.size() - KEY.size() - 1] == '/';
}

std::optional<EpisodesCheck::Problem> EpisodesCheck::find(const Json& config) {
    if (!config.is_object() || !config.contains("episodes") || !config["episodes"].is_array())
        return problem("no list of episodes", {{"problem", "noEpisodes"}});
    const Json& episodes = config["episodes"];
    if (episodes.empty())
        return problem("no first episode", {{"problem", "emptyFirstEpisode"}, {"episode", nullptr}});
    // Lives outside the loop, so a level id repeated within one episode is refused just like one
    // shared by two.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        const Json& episode = episodes[i];
        if (!episode.is_object() || !episode.contains("id") || !episode["id"].is_string())
            return problem("episode " + std::to_string(i) + " has no text id",
                           {{"problem", "invalidEpisode"}, {"index", i}});
        const std::string id = episode["id"].get<std::string>();
        const auto levels = episode.find("levels");
        if (levels != episode.end() && !levels->is_array())
            return problem("episode " + id + " has no list of levels",
                           {{"problem", "invalidEpisode"}, {"episode", id}});
        // Only the first episode must hold a level; later ones may have an empty list or none.
        if (i == 0 && (levels == episode.end() || levels->empty()))
            return problem("empty first episode " + id, {{"problem", "emptyFirstEpisode"}, {"episode", id}});
        if (levels == episode.end())
            continue;
        for (const Json& level : *levels) {
            if (!level.is_string() || level.get_ref<const std::string&>().empty())
                return problem("episode " + id + " has a level id that is not a text",
                               {{"problem", "invalidLevel"}, {"episode", id}});
            if (!seen.insert(level.get<std::string>()).second)
                return problem("duplicate level " + level.get<std::string>(),
                               {{"problem", "duplicateLevel"}, {"level", level}});
        }
    }
    return std::nullopt;
}

void EpisodesCheck::check(const Json& config) {
    if (const std::optional<Problem> found = find(config))
        throw ApiError(REFUSAL, found->params);
}

} // namespace devserver
