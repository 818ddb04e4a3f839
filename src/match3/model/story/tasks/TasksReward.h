// The reward that finished tasks fill: the gift's id, the tasks counted and needed, and the booster
// packs it pays out. Saved under the member data key "tasksReward" as
// {"id", "done", "tasks", "boosters": {type: quantity}}, the shape of a gift of the booster tables.
#pragma once

#include "orvane/utils/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace match3 {

class Collection;
class PackOfBoosters;

class TasksReward {
public:
    static constexpr unsigned INC_NOTHING = 0;
    static constexpr unsigned INC_PROGRESS = 1;
    static constexpr unsigned INC_REWARD = 2;
    // Needed when the record gives none.
    static constexpr unsigned TASKS_DEFAULT = 15;

    std::string id;
    unsigned done = 0;
    unsigned tasks = TASKS_DEFAULT;
    // In the order of the record's keys; each holds the player's own booster.
    std::vector<std::shared_ptr<PackOfBoosters>> boosters;

    bool complete() const { return done >= tasks; }

    // A reward from a record or a gift, with packs of the boosters the player holds; keys naming no
    // booster are dropped. The record is outside input: one that is not an object, or whose id is
    // neither text nor a whole number, gives no reward. Counts are read as saved counts, and a
    // missing or 0 "tasks" is 15.
    static std::shared_ptr<TasksReward> fromJSON(const Collection& boosters, const orvane::Value& config);
    orvane::Value toJSON() const;
};

} // namespace match3
