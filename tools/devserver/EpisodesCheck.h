// What the store asks of an episodes configuration before it keeps, publishes or imports one. The
// game builds its episode set from the live configuration at every start, and a start that fails
// reboots into the same content, so a configuration the game cannot start on is refused here: the
// list of episodes, each an object with a text id and a list of level ids (non-empty texts, none in
// two places), the first episode holding at least one level.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class EpisodesCheck {
public:
    static constexpr const char* REFUSAL = "data.invalidEpisodes";

    struct Problem {
        // "duplicate level 7", "empty first episode 1", …
        std::string text;
        // {"problem": "duplicateLevel", "level": "7"}, {"problem": "emptyFirstEpisode", "episode": "1"}, …
        nlohmann::ordered_json params;
    };

    // "episodes/config", also below a key prefix ("p/episodes/config").
    static bool applies(std::string_view key);
    // The first problem found, or none.
    static std::optional<Problem> find(const nlohmann::ordered_json& config);
    // Refuses with REFUSAL and the problem's params.
    static void check(const nlohmann::ordered_json& config);
};

} // namespace devserver
