// Fixed booster tables: prices, the first level each kind is allowed on, and the task-reward
// gifts. Lookups go by a booster's exact class, never by its base classes.
#pragma once

#include "orvane/utils/Value.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace match3 {

class Booster;
class Level;

class DataBoosters {
public:
    // A task reward's content: filled after `tasks` finished tasks, it pays out `boosters`.
    struct Gift {
        std::string id;
        unsigned tasks;
        std::vector<std::pair<std::string, unsigned>> boosters;

        // {"id", "tasks", "boosters": {type key: count}}
        orvane::Value toJSON() const;
    };
    using ClassTable = std::vector<std::pair<std::type_index, unsigned>>;

    DataBoosters() = delete;

    static const ClassTable& PRICES_SINGLE();
    static const ClassTable& PRICES_PACK3();
    static const ClassTable& MIN_LEVELS();
    static const std::vector<Gift>& GIFTS_ORDER();
    static const std::vector<Gift>& GIFTS_ROTATION();

    static unsigned getPriceSingle(const Booster& booster);
    static unsigned getPriceThree(const Booster& booster);
    static bool isAllowedOnLevel(const Booster& booster, const Level& level);

    static const Gift& getDefaultTaskGift();
    // The gift after the reward with that id: "0".."4" step through the order, "5" starts it
    // again, "r" + n steps round the rotation. Any other id gives the default gift.
    static const Gift& getNextTaskGift(std::string_view id);
};

} // namespace match3
