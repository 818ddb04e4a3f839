/*
 * Holds the result of one ranking and turns it into list records, leaving out null items, which
 * have no record.
 */
#include "orvane/minigames/ranking/FacebookRanking.h"

#include <utility>

namespace orvane {

FacebookRanking::FacebookRanking(std::vector<Item> ranking) : ranking(std::move(ranking)) {}

Value FacebookRanking::records() const {
    Value out = Value::array();
    for (const Item& item : ranking)
        if (item)
            out.push_back(item->toRecord());
    return out;
}

} // namespace orvane
