// One ranked person: the friend, the score in the ranked field and the place in the ranking. The
// ranking keeps the same item from one query to the next, so its place carries over.
#pragma once

#include "orvane/multiplatform/facebook/FacebookFriend.h"
#include "orvane/utils/Value.h"

#include <optional>

namespace orvane {

class FacebookRankingItem {
public:
    // The place of an item that has not been ranked yet.
    static constexpr unsigned UNRANKED = 99;

    FacebookRankingItem(FacebookFriend f, double score);

    FacebookFriend friend_;
    unsigned position = UNRANKED;
    double score = 0;
    // Left to the game; the ranking does not fill it.
    unsigned stars = 0;

    // The form a list of ranking tiles holds: {"friend": the friend's saved form, "position",
    // "score", "stars"}.
    Value toRecord() const;
    // None for anything but such a record with a friend object.
    static std::optional<FacebookRankingItem> fromRecord(const Value& record);
};

} // namespace orvane
