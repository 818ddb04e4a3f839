/*
 * Checks how a stored record becomes a TasksReward and is written back. Boosters in the record are
 * matched by id against the Collection the player holds, so the same record can give different
 * rewards for different collections. The second test feeds damaged records and expects either
 * clamped values or no reward.
 */
#include "match3/model/story/tasks/TasksReward.h"

#include "match3/model/player/BoosterBomb.h"
#include "match3/model/player/BoosterKillOne.h"
#include "match3/model/player/Collection.h"
#include "match3/model/player/DataBoosters.h"
#include "match3/model/player/PackOfBoosters.h"

#include <gtest/gtest.h>

namespace {

using match3::TasksReward;
using orvane::Value;

match3::Collection heldBoosters() {
    match3::Collection held;
    held.all = {std::make_shared<match3::BoosterKillOne>(), std::make_shared<match3::BoosterBomb>()};
    return held;
}

TEST(TasksReward, AGiftBecomesARewardOfTheHeldBoostersAndItsRecord) {
    const match3::Collection held = heldBoosters();
    // The boosters follow the gift's order, not the collection's: bomb comes first although
    // killOne is held first, and the reward points to the held object itself.
    const auto reward = TasksReward::fromJSON(held, match3::DataBoosters::GIFTS_ROTATION()[0].toJSON());
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->id, "r0");
    EXPECT_EQ(reward->done, 0u);
    EXPECT_EQ(reward->tasks, 15u);
    ASSERT_EQ(reward->boosters.size(), 2u);
    EXPECT_EQ(reward->boosters[0]->booster, held.getBooster("bomb"));
    EXPECT_EQ(reward->boosters[1]->quantity, 2u);
    EXPECT_FALSE(reward->complete());
    reward->done = 15;
    EXPECT_TRUE(reward->complete());
    EXPECT_EQ(reward->toJSON(),
              (Value{{"id", "r0"}, {"done", 15}, {"tasks", 15}, {"boosters", {{"bomb", 3}, {"killOne", 2}}}}));
}

TEST(TasksReward, BrokenRecordsReadWithoutAWrap) {
    const match3::Collection held = heldBoosters();
    struct Case {
        Value record;
        Value expected; // null: no reward
    };
    // Tasks of 0 or none become 15 and 1e12 is capped at 999999; a negative or textual done
    // becomes 0, and 2.7 bombs become 2. The duo is not held, so it is dropped, while a null
    // quantity stays as 0. An integer id turns into text, but a missing, null or fractional one
    // gives no reward.
    const std::vector<Case> cases = {
        {Value{{"id", 3}, {"done", -2}, {"tasks", 0}, {"boosters", {{"bomb", 2.7}, {"duo", 3}}}},
         Value{{"id", "3"}, {"done", 0}, {"tasks", 15}, {"boosters", {{"bomb", 2}}}}},
        {Value{{"id", "x"}, {"done", "4"}, {"tasks", 1e12}, {"boosters", {{"killOne", nullptr}}}},
         Value{{"id", "x"}, {"done", 0}, {"tasks", 999999}, {"boosters", {{"killOne", 0}}}}},
        {Value{{"id", "1"}, {"boosters", "bomb"}},
         Value{{"id", "1"}, {"done", 0}, {"tasks", 15}, {"boosters", Value::object()}}},
        {Value{{"id", nullptr}}, nullptr},
        {Value{{"id", 1.5}}, nullptr},
        {Value{{"done", 1}}, nullptr},
        {Value("r1"), nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.dump());
        const auto reward = TasksReward::fromJSON(held, c.record);
        EXPECT_EQ(reward ? reward->toJSON() : Value(nullptr), c.expected);
    }
}

} // namespace
