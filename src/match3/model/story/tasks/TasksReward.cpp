/*
 * Turns a saved reward record into an object with the player's boosters and back. Reading checks
 * the record's shape and id first and gives null with a warning if either fails; after that, bad
 * parts are replaced or skipped instead of losing the whole reward.
 */
#include "match3/model/story/tasks/TasksReward.h"

#include "match3/model/player/Booster.h"
#include "match3/model/player/Collection.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/model/player/SavedCount.h"
#include "orvane/log/Log.h"

#include <cmath>
#include <optional>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.model.story.tasks.TasksReward"));
    return log;
}

// Text as it stands, a whole number as its digits.
std::optional<std::string> idText(const orvane::Value& id) {
    if (id.is_string())
        return id.get<std::string>();
    // Read as unsigned, so an id above the signed 64-bit maximum keeps its digits.
    if (id.is_number_unsigned())
        return std::to_string(id.get<std::uint64_t>());
    if (id.is_number_integer())
        return std::to_string(id.get<std::int64_t>());
    if (id.is_number_float()) {
        const double n = id.get<double>();
        // Below 1e15 a double holds whole numbers exactly and the cast fits 64 bits: 7.0 gives
        // "7", while 7.5, infinity and 1e15 itself give no id.
        if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15)
            return std::to_string(static_cast<std::int64_t>(n));
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<TasksReward> TasksReward::fromJSON(const Collection& boosters, const orvane::Value& config) {
    if (!config.is_object()) {
        log().warn("fromJSON: the reward is not an object", config);
        return nullptr;
    }
    const auto foundId = config.find("id");
    const std::optional<std::string> id = foundId == config.end() ? std::nullopt : idText(*foundId);
    if (!id) {
        log().warn("fromJSON: the reward has no usable id", config);
        return nullptr;
    }
    auto reward = std::make_shared<TasksReward>();
    reward->id = *id;
    if (const auto done = config.find("done"); done != config.end())
        reward->done = savedCount(*done);
    if (const auto tasks = config.find("tasks"); tasks != config.end())
        reward->tasks = savedCount(*tasks);
    // A needed count of 0 would make complete() true from the start, since done >= 0 holds at
    // once.
    if (reward->tasks == 0)
        reward->tasks = TASKS_DEFAULT;
    // Packs of another shape than an object are passed over, and the reward is still returned
    // without them.
    if (const auto packs = config.find("boosters"); packs != config.end() && packs->is_object()) {
        for (const auto& [type, quantity] : packs->items()) {
            std::shared_ptr<Booster> booster = boosters.getBooster(type);
            if (booster)
                reward->boosters.push_back(std::make_shared<PackOfBoosters>(booster, savedCount(quantity)));
        }
    }
    return reward;
}

orvane::Value TasksReward::toJSON() const {
    orvane::Value packs = orvane::Value::object();
    // Keyed by booster type, so of two packs with the same type the later one's quantity is saved.
    for (const auto& pack : boosters)
        if (pack && pack->booster)
            packs[pack->booster->type] = pack->quantity;
    return orvane::Value{{"id", id}, {"done", done}, {"tasks", tasks}, {"boosters", std::move(packs)}};
}

} // namespace match3
